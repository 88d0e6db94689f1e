import QtQuick 2.12
import QtQuick.Dialogs 1.3

// The editor's file dialog for saving, made on first use like the recall
// dialog (RecallDialog.qml), whose signals it shares.
Item {
    id: root

    property alias dialog: fileDialog
    signal chosen(url fileUrl)
    signal shownChanged(bool shown)

    FileDialog {
        id: fileDialog
        objectName: "saveDialog"
        title: qsTr("Select name for config save")
        selectExisting: false
        nameFilters: [qsTr("Configuration files (*.cfg)")]
        folder: shortcuts.documents
        onAccepted: root.chosen(fileUrl)
        onVisibleChanged: root.shownChanged(visible)
    }
}
