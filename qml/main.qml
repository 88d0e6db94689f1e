import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls 2.14
import Narlo 1.0

// The editor window: the fader strips and the Low, Mid and High panels under
// a tab bar, with the connect, save and recall buttons and the link status.
// Its dialogs and port popup are the loader window's files, made on first use.
Window {
    id: mainWindow
    objectName: "editorWindow"
    visible: true
    width: 1280
    height: 720
    minimumWidth: 640
    minimumHeight: 480
    color: Styles.colorBG
    title: qsTr("Narlo GUI - ") + _App.versionAndRevisionString

    readonly property QtObject serial: _App.backendSerialConnection
    readonly property QtObject saves: _App.backendSavesDialog

    // Sizes follow the main area, which the aspect rule may keep narrower
    // than the window: scaled to the window they would spill out of it.
    readonly property real globalScale: mainArea.width / 1024
    readonly property real tabScaler: mainArea.width / 1024
    readonly property real dividerWidth: 5 * globalScale
    readonly property real toggleButtonWidth: 64 * 0.55 * globalScale
    readonly property real toggleButtonHeight: 56 * 0.55 * globalScale
    readonly property real valueWidgetWidth: 65 * globalScale
    readonly property real valueWidgetHeight: 24 * globalScale
    readonly property real valueBackgroundWidth: 75 * globalScale
    readonly property real valueBackgroundHeight: 37 * globalScale
    readonly property real controlButtonHeight: 40

    function mainWindowWidth() { return mainArea.width }
    function mainWindowHeight() { return mainArea.height }
    function mapToMainWindow(item, x, y) { return item.mapToItem(mainArea, x, y) }

    // Keeps the main area between 4:3 and 2:1 (width to height).
    function fitMainArea() {
        var w = width
        var h = height
        if (w <= 0 || h <= 0)
            return
        if (h / w > 480 / 640)
            h = 480 * w / 640
        else if (h / w < 0.5)
            w = 2 * h
        mainArea.width = w
        mainArea.height = h
    }
    onWidthChanged: fitMainArea()
    onHeightChanged: fitMainArea()
    Component.onCompleted: {
        fitMainArea()
        updateStatus()
    }

    function setOverlay(on) {
        uiArea.enabled = !on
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

    function linkStatus() {
        if (!serial.connect && serial.portNames.length === 0)
            return { text: qsTr("Status: No devices detected"), colour: "red" }
        switch (serial.state) {
        case ConnectionState.NOT_CONNECTED:
            return serial.connect ? { text: qsTr("Status: Attempting to connect"), colour: "orange" }
                                  : { text: qsTr("Status: Device Detected"), colour: "orange" }
        case ConnectionState.PORT_OPEN:
            return { text: qsTr("Status: Port Open"), colour: "#39b54a" }
        case ConnectionState.CONNECTED:
            return { text: qsTr("Status: Connected, ") + serial.version, colour: "#39b54a" }
        case ConnectionState.GETTING_SYNC:
            return { text: qsTr("Status: Getting Sync"), colour: "orange" }
        case ConnectionState.SYNCING:
            setOverlay(true)
            askForSync()
            return { text: qsTr("Status: Syncing"), colour: "orange" }
        case ConnectionState.NO_REPLY:
            return { text: qsTr("Status: No Reply"), colour: "red" }
        case ConnectionState.DISCONNECTING:
            return { text: qsTr("Status: Disconnecting"), colour: "orange" }
        default:
            return { text: "", colour: statusText.color }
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
        var status = linkStatus()
        statusText.text = status.text
        statusText.color = status.colour
    }

    function openFileDialog(loader) {
        loader.active = true
        loader.item.dialog.open()
    }

    Connections {
        target: serial
        function onConnectChanged() { mainWindow.updateStatus() }
        function onPortNamesChanged() { mainWindow.updateStatus() }
        function onStateChanged() { mainWindow.updateStatus() }
        function onVersionChanged() { mainWindow.updateStatus() }
        function onErrorEvent(whichError) {
            errorDialogLoader.active = true
            errorDialogLoader.item.show(whichError, mainWindow.title)
        }
    }

    Connections {
        target: saves
        function onOperationSuccessChanged() {
            if (serial.state === ConnectionState.SYNCING) {
                serial.setSyncDone()
                mainWindow.setOverlay(false)
            }
        }
    }

    component ToolImage: Image {
        signal clicked()

        height: 40 * mainWindow.tabScaler
        width: height * 64 / 56
        fillMode: Image.PreserveAspectFit
        sourceSize.width: width
        sourceSize.height: height
        opacity: enabled ? 1.0 : 0.35

        MouseArea {
            anchors.fill: parent
            onClicked: parent.clicked()
        }
    }

    Item {
        id: mainArea
        objectName: "mainArea"
        anchors.centerIn: parent

        Item {
            id: uiArea
            anchors.fill: parent

            TabBar {
                id: tabBar
                objectName: "tabBar"
                x: 2 * Styles.margin
                width: 600 * mainWindow.tabScaler
                height: 60 * mainWindow.tabScaler
                topPadding: height - 40 * mainWindow.tabScaler
                spacing: 2 * mainWindow.tabScaler
                font.bold: true
                font.pixelSize: 14 * mainWindow.tabScaler
                font.family: Styles.fonts.family
                background: Item {}

                Repeater {
                    model: [qsTr("Faders"), qsTr("Low"), qsTr("Mid"), qsTr("High")]

                    TabButton {
                        id: tab
                        objectName: "tab" + modelData
                        height: 40 * mainWindow.tabScaler
                        text: modelData
                        background: Rectangle {
                            color: tab.checked ? Styles.colorBG : Styles.colorFG
                            border.color: tab.checked ? "white" : Styles.colorBG
                            radius: Styles.radius
                        }
                        contentItem: Text {
                            text: tab.text
                            font: tab.font
                            color: Styles.fonts.colorText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                        }
                    }
                }
            }

            Row {
                objectName: "toolBar"
                anchors.right: parent.right
                anchors.rightMargin: Styles.margin * mainWindow.tabScaler
                anchors.verticalCenter: tabBar.verticalCenter
                layoutDirection: Qt.RightToLeft
                spacing: Styles.margin * mainWindow.tabScaler

                ToolImage {
                    objectName: "recallButton"
                    source: "qrc:/LoadConfig.svg"
                    // A recall sends frames the link drops unless it is
                    // connected, so the recall dialog opens only then.
                    enabled: serial.state === ConnectionState.CONNECTED
                    onClicked: mainWindow.openFileDialog(recallDialogLoader)
                }
                ToolImage {
                    objectName: "saveButton"
                    source: "qrc:/SaveConfig.svg"
                    onClicked: mainWindow.openFileDialog(saveDialogLoader)
                }
                ToolImage {
                    objectName: "connectButton"
                    source: serial.connect && serial.state === ConnectionState.CONNECTED
                            ? "qrc:/Connected.svg" : "qrc:/Connect.svg"
                    onClicked: mainWindow.connectClicked()
                }
                Text {
                    id: statusText
                    objectName: "statusText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 120 * mainWindow.tabScaler
                    height: 20 * mainWindow.tabScaler
                    font.family: "Spartan"
                    font.pixelSize: 8 * mainWindow.tabScaler
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: "red"
                }
            }

            Rectangle {
                id: panelArea
                objectName: "panelArea"
                anchors.top: tabBar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: Styles.margin
                anchors.rightMargin: Styles.margin
                anchors.bottomMargin: Styles.margin
                color: Styles.colorFG
                radius: Styles.radius

                // A click beside the controls ends any value being typed.
                MouseArea {
                    anchors.fill: parent
                    onClicked: forceActiveFocus()
                }

                InOutFaderPanel {
                    id: fadersPanel
                    objectName: "panelFaders"
                    anchors.fill: parent
                    visible: tabBar.currentIndex === 0
                    panelBackend: _App.backendInOutFader
                }
                LowMidHighPanel {
                    objectName: "panelLow"
                    anchors.fill: parent
                    visible: tabBar.currentIndex === 1
                    panelBackend: _App.backendLow
                    blockWidth: fadersPanel.blockWidth
                    blockHeight: fadersPanel.blockHeight
                }
                LowMidHighPanel {
                    objectName: "panelMid"
                    anchors.fill: parent
                    visible: tabBar.currentIndex === 2
                    panelBackend: _App.backendMid
                    blockWidth: fadersPanel.blockWidth
                    blockHeight: fadersPanel.blockHeight
                }
                LowMidHighPanel {
                    objectName: "panelHigh"
                    anchors.fill: parent
                    visible: tabBar.currentIndex === 3
                    panelBackend: _App.backendHigh
                    blockWidth: fadersPanel.blockWidth
                    blockHeight: fadersPanel.blockHeight
                    showSetupLPF: false
                    showSlopeHPF: true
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
    }

    Loader {
        id: portPopupLoader
        active: false
        source: "qrc:/PortSelectionPopup.qml"
        onLoaded: {
            item.sizeScale = Qt.binding(function() { return mainWindow.globalScale })
            item.portNames = Qt.binding(function() { return serial.portNames })
        }
    }

    Connections {
        target: portPopupLoader.item
        function onPortChosen(name) { serial.connectToNamedUnit(name) }
    }

    Loader {
        id: saveDialogLoader
        active: false
        source: "qrc:/SaveDialog.qml"
    }

    Loader {
        id: recallDialogLoader
        active: false
        source: "qrc:/RecallDialog.qml"
    }

    // While either file dialog shows, the back end knows and the window is dimmed.
    function fileDialogShown(shown) {
        saves.setButtonSave(shown)
        setOverlay(shown)
    }

    Connections {
        target: saveDialogLoader.item
        function onChosen(fileUrl) { saves.saveConfig(fileUrl) }
        function onShownChanged(shown) { mainWindow.fileDialogShown(shown) }
    }

    Connections {
        target: recallDialogLoader.item
        function onChosen(fileUrl) { saves.recallConfig(fileUrl) }
        function onShownChanged(shown) { mainWindow.fileDialogShown(shown) }
    }

    Loader {
        id: errorDialogLoader
        active: false
        source: "qrc:/ErrorDialog.qml"
    }
}
