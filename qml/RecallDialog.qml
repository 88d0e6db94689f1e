import QtQuick 2.12
import QtQuick.Dialogs 1.3

// The loader window's file dialog, in a file of its own: the window loads
// it, and with it Qt's dialog module, only when the user first opens it.
Item {
    id: root

    property alias dialog: fileDialog
    signal chosen(url fileUrl)
    signal shownChanged(bool shown)

    FileDialog {
        id: fileDialog
        objectName: "recallDialog"
        title: qsTr("Select config file to restore")
        selectExisting: true
        nameFilters: [qsTr("Configuration files (*.cfg)")]
        folder: shortcuts.documents
        onAccepted: root.chosen(fileUrl)
        onVisibleChanged: root.shownChanged(visible)
    }
}
