import QtQuick 2.12
import QtQuick.Dialogs 1.3

// The loader window's message dialog for link errors, loaded on the first
// error only (see RecallDialog.qml).
Item {
    property alias dialog: messageDialog

    MessageDialog {
        id: messageDialog
        objectName: "errorDialog"
    }
}
