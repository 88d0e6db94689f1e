import QtQuick 2.12
import QtQuick.Window 2.12
import Narlo 1.0

// The loader window: connects to the device or disconnects, shows the link
// state and errors, and recalls a configuration file into the device. Its
// dialogs and port popup live in files of their own, loaded on first use:
// Qt's dialog and controls modules cost more start-up time than the whole
// rest of the window.
Window {
    id: window
    objectName: "loaderWindow"
    visible: true
    width: 420
    // Created at the size it is held to: without a window manager to apply
    // the limits (a bare X server) it would otherwise stay 240 high.
    height: 300
    minimumWidth: 420
    maximumWidth: 420
    minimumHeight: 300
    maximumHeight: 300
    title: qsTr("Narlo Loader - ") + _App.versionAndRevisionString

    readonly property QtObject serial: _App.backendSerialConnection
    readonly property QtObject saves: _App.backendSavesDialog

    readonly property int toolBarHeight: 45
    readonly property int toolButtonHeight: 40
    readonly property int messageBoxHeight: 50
    readonly property int logoSize: 256
    readonly property int logoBoxHeight: height - (toolBarHeight + messageBoxHeight
                                                   + 2 * Styles.spacing + 2 * Styles.margin)

    onHeightChanged: {
        if (height !== 0)
            _App.setWindowHScale(height / minimumHeight)
    }
    onWidthChanged: _App.setWindowWScale(width / minimumWidth)

    component ImageButton: Item {
        property alias source: icon.source
        readonly property bool down: touch.pressed
        signal clicked()

        height: window.toolButtonHeight
        width: window.toolButtonHeight * 64 / 56
        opacity: enabled ? 1.0 : 0.35

        Rectangle {
            anchors.fill: parent
            radius: Styles.radius
            color: parent.down ? Styles.colorHighlight : "transparent"
        }
        Image {
            id: icon
            anchors.fill: parent
            fillMode: Image.PreserveAspectFit
            sourceSize.width: width
            sourceSize.height: height
        }
        MouseArea {
            id: touch
            anchors.fill: parent
            onClicked: parent.clicked()
        }
    }

    component MessageText: Text {
        width: parent.width
        height: 25
        font.bold: true
        font.pixelSize: 14
        font.family: Styles.fonts.family
        color: Styles.fonts.colorText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    function setOverlay(on) {
        mainArea.enabled = !on
        overlay.enabled = on
    }

    function connectClicked() {
        if (serial.connect) {
            serial.disconnectFromUnit()
        } else if (serial.portNames.length === 1) {
            serial.connectToUnit()
        } else if (serial.portNames.length > 1) {
            portPopupLoader.active = true
            portPopupLoader.item.popup.open()
        }
    }

    function statusText() {
        if (!serial.connect && serial.portNames.length === 0)
            return qsTr("Status: No devices detected")
        switch (serial.state) {
        case ConnectionState.NOT_CONNECTED:
            return serial.connect ? qsTr("Status: Attempting to connect") : qsTr("Status: Not connected")
        case ConnectionState.PORT_OPEN:
            return qsTr("Status: Port Open")
        case ConnectionState.CONNECTED:
            return qsTr("Status: Connected, ") + serial.version
        case ConnectionState.GETTING_SYNC:
            return qsTr("Status: Getting Sync")
        case ConnectionState.SYNCING:
            setOverlay(true)
            askForSync()
            return qsTr("Status: Syncing")
        case ConnectionState.NO_REPLY:
            return qsTr("Status: No Reply")
        default:
            return ""
        }
    }

    // The status is shown again on every change of the link's properties; the
    // device is synced once each time the link starts syncing.
    property bool syncAsked: false

    function askForSync() {
        if (!syncAsked) {
            syncAsked = true
            saves.syncDevice()
        }
    }

    function updateStatus() {
        if (serial.state !== ConnectionState.SYNCING)
            syncAsked = false
        resultLine.text = ""
        statusLine.text = statusText()
    }

    // The file's name as the user sees it: its URL text escapes spaces,
    // "%", "#" and more, which the last path segment must not show.
    function chosenFileName() {
        var url = recallDialogLoader.item.dialog.fileUrl.toString()
        return decodeURIComponent(url.substring(url.lastIndexOf("/") + 1))
    }

    function openRecallDialog() {
        recallDialogLoader.active = true
        recallDialogLoader.item.dialog.open()
    }

    Component.onCompleted: updateStatus()

    Connections {
        target: serial
        function onConnectChanged() { window.updateStatus() }
        function onPortNamesChanged() { window.updateStatus() }
        function onStateChanged() { window.updateStatus() }
        function onVersionChanged() { window.updateStatus() }
        function onErrorEvent(whichError) {
            errorDialogLoader.active = true
            errorDialogLoader.item.show(whichError, window.title)
        }
    }

    Connections {
        target: saves
        function onOperationSuccessChanged() {
            resultLine.text = qsTr("Recall ") + window.chosenFileName()
                    + (saves.operationSuccess ? qsTr(" Successful") : qsTr(" Failed"))
        }
    }

    Rectangle {
        id: mainArea
        objectName: "mainArea"
        anchors.fill: parent
        color: Styles.colorBG

        Column {
            anchors.fill: parent
            anchors.margins: Styles.margin
            spacing: Styles.spacing

            Row {
                id: toolBar
                anchors.horizontalCenter: parent.horizontalCenter
                height: window.toolBarHeight
                spacing: 20

                ImageButton {
                    id: connectButton
                    objectName: "connectButton"
                    anchors.verticalCenter: parent.verticalCenter
                    source: serial.connect && serial.state === ConnectionState.CONNECTED
                            ? "qrc:/Connected.svg" : "qrc:/Connect.svg"
                    onClicked: window.connectClicked()
                }

                // A recall sends frames the link drops unless it is connected,
                // so the file dialog opens only then.
                ImageButton {
                    id: recallButton
                    objectName: "recallButton"
                    anchors.verticalCenter: parent.verticalCenter
                    source: "qrc:/LoadConfig.svg"
                    enabled: serial.state === ConnectionState.CONNECTED
                    onClicked: window.openRecallDialog()
                }
            }

            Rectangle {
                width: parent.width
                height: window.messageBoxHeight
                radius: Styles.radius
                color: Styles.colorFG

                Column {
                    anchors.centerIn: parent
                    width: parent.width

                    MessageText {
                        id: statusLine
                        objectName: "statusLine"
                    }
                    MessageText {
                        id: resultLine
                        objectName: "resultLine"
                        visible: text !== ""
                        elide: Text.ElideLeft
                    }
                }
            }

            Rectangle {
                id: logoBox
                objectName: "logoBox"
                width: parent.width
                height: window.logoBoxHeight
                radius: Styles.radius
                color: Styles.colorFG

                // The box is lower than the logo: scale it down to fit inside
                // the box's margins rather than spill over the message box.
                // Decoded at the size shown, so it needs no mipmaps: building
                // them cost a software renderer more than the rest of the
                // first frame.
                Image {
                    objectName: "logo"
                    anchors.centerIn: parent
                    width: Math.min(window.logoSize, parent.width - 2 * Styles.margin)
                    height: Math.min(window.logoSize, parent.height - 2 * Styles.margin)
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/NarloLogo.png"
                    sourceSize.width: width
                    sourceSize.height: height
                }
            }
        }
    }

    Rectangle {
        id: overlay
        objectName: "overlay"
        anchors.fill: parent
        color: "black"
        opacity: 0.5
        enabled: false
        visible: enabled
    }

    Loader {
        id: portPopupLoader
        active: false
        source: "qrc:/PortSelectionPopup.qml"
        onLoaded: item.portNames = Qt.binding(function() { return serial.portNames })
    }

    Connections {
        target: portPopupLoader.item
        function onPortChosen(name) { serial.connectToNamedUnit(name) }
    }

    Loader {
        id: recallDialogLoader
        active: false
        source: "qrc:/RecallDialog.qml"
    }

    Connections {
        target: recallDialogLoader.item
        function onChosen(fileUrl) { saves.recallConfig(fileUrl) }
        function onShownChanged(shown) {
            saves.setButtonSave(shown)
            window.setOverlay(shown)
        }
    }

    Loader {
        id: errorDialogLoader
        active: false
        source: "qrc:/ErrorDialog.qml"
    }
}
