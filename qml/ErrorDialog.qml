import QtQuick 2.12
import QtQuick.Dialogs 1.3

// The windows' message dialog for link errors, loaded on the first error
// only (see RecallDialog.qml).
Item {
    property alias dialog: messageDialog

    function errorText(whichError) {
        switch (whichError) {
        case 1:
            return qsTr("Device already in use.\nClose all other apps connected to your Narlo device.")
        case 2:
            return qsTr("Device connection failure.\nEnsure your cable is securely fitted.")
        case 3:
            return qsTr("Timeout occured. Please try again.")
        default:
            return ""
        }
    }

    // Opens the dialog, titled `title`, for the errors that have a text.
    function show(whichError, title) {
        var text = errorText(whichError)
        if (text === "")
            return
        messageDialog.title = title
        messageDialog.text = text
        messageDialog.open()
    }

    MessageDialog {
        id: messageDialog
        objectName: "errorDialog"
    }
}
