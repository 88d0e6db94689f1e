import QtQuick 2.15
import ZVQml 2.0
import Narlo 1.0

// One of the "Low", "Mid" and "High" tabs: the pass filters and delays on
// top, the two equaliser blocks below, the panel's output strips at the right.
Item {
    id: panel

    property LowMidHighBackend panelBackend
    property bool showSetupLPF: true
    property bool showSlopeHPF: false
    property real blockWidth
    property real blockHeight

    readonly property real spacingVertical: 0.03 * height
    readonly property real spacingHorizontal: 0.03 * width
    readonly property real spacingSides: 0.01 * width
    readonly property real labelSize: 12 * mainWindow.globalScale

    component Divider: Rectangle {
        color: Styles.colorBG
    }

    component Label: Text {
        font.family: "Spartan"
        font.pixelSize: panel.labelSize
        color: "white"
    }

    // A value on its background, with its name 4 above it when it has one.
    component Value: NarloCombiWidget {
        property string label

        backgroundWidth: mainWindow.valueBackgroundWidth
        backgroundHeight: mainWindow.valueBackgroundHeight
        widgetWidth: mainWindow.valueWidgetWidth
        widgetHeight: mainWindow.valueWidgetHeight
        decimalPlaces: ZVCCFormat.ONE_DECIMAL_PLACE

        Label {
            anchors.bottom: parent.top
            anchors.bottomMargin: 4 * mainWindow.globalScale
            anchors.horizontalCenter: parent.horizontalCenter
            text: parent.label
            visible: text !== ""
        }
    }

    component Toggle: NarloToggleButton {
        width: mainWindow.toggleButtonWidth
        height: mainWindow.toggleButtonHeight
    }

    // A pass filter: its symbol, its frequency and its IN/OUT switch.
    component PassRow: Row {
        property alias symbol: symbolImage.source
        property alias frequency: frequencyValue.driver
        property alias bypass: bypassToggle.driver

        spacing: panel.spacingSides

        Image {
            id: symbolImage
            anchors.verticalCenter: parent.verticalCenter
            width: mainWindow.toggleButtonWidth
            height: width * 56 / 64
            sourceSize.width: width
            sourceSize.height: height
        }
        Value {
            id: frequencyValue
            anchors.verticalCenter: parent.verticalCenter
            backgroundSource: "qrc:/ValueBGPass.svg"
            zvCCType: ZVCCFormat.FREQ_HZ
        }
        Toggle {
            id: bypassToggle
            objectName: "bypassToggle"
            anchors.verticalCenter: parent.verticalCenter
            textOn: qsTr("IN")
            textOff: qsTr("OUT")
            invert: true
        }
    }

    FaderBlock {
        id: outputBlock
        objectName: "outputBlock"
        anchors.right: parent.right
        anchors.rightMargin: panel.spacingSides
        anchors.verticalCenter: parent.verticalCenter
        width: panel.blockWidth
        height: panel.blockHeight
        leftBackend: panelBackend ? panelBackend.outFadersL : null
        rightBackend: panelBackend ? panelBackend.outFadersR : null
    }

    Divider {
        id: outputDivider
        anchors.right: outputBlock.left
        anchors.rightMargin: panel.spacingHorizontal / 2
        anchors.verticalCenter: parent.verticalCenter
        width: mainWindow.dividerWidth
        height: panel.blockHeight
    }

    Item {
        id: controls
        anchors.left: parent.left
        anchors.right: outputDivider.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.leftMargin: panel.spacingSides
        anchors.rightMargin: panel.spacingHorizontal / 2
        anchors.topMargin: panel.spacingVertical
        anchors.bottomMargin: panel.spacingVertical

        Item {
            id: topArea
            width: parent.width
            height: 0.25 * panel.height

            Column {
                id: filterColumn
                objectName: "filterColumn"
                anchors.verticalCenter: parent.verticalCenter
                spacing: panel.spacingVertical / 3

                PassRow {
                    objectName: "highPassRow"
                    symbol: "qrc:/HighPass.svg"
                    frequency: panelBackend ? panelBackend.valueLF : null
                    bypass: panelBackend ? panelBackend.bypassDriverLF : null
                }

                Row {
                    objectName: "slopeRow"
                    visible: panel.showSlopeHPF
                    spacing: panel.spacingSides

                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        width: mainWindow.toggleButtonWidth
                        text: qsTr("Slope")
                        horizontalAlignment: Text.AlignHCenter
                    }
                    NarloComboBox {
                        objectName: "slopeBox"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 2 * mainWindow.valueBackgroundWidth
                        height: mainWindow.valueWidgetHeight
                        model: panelBackend ? panelBackend.slopeLF.descriptionsStringList : []
                        currentIndexSource: panelBackend ? panelBackend.slopeLF.currentIndex : -1
                        onActivated: panelBackend.slopeLF.currentIndex = currentIndex
                    }
                }

                PassRow {
                    objectName: "lowPassRow"
                    visible: panel.showSetupLPF
                    symbol: "qrc:/LowPass.svg"
                    frequency: panelBackend ? panelBackend.valueHF : null
                    bypass: panelBackend ? panelBackend.bypassDriverHF : null
                }
            }

            Divider {
                id: topDivider
                x: filterColumn.width + panel.spacingHorizontal
                anchors.verticalCenter: parent.verticalCenter
                width: mainWindow.dividerWidth
                height: parent.height
            }

            Row {
                objectName: "delayRow"
                anchors.left: topDivider.right
                anchors.leftMargin: panel.spacingHorizontal
                anchors.verticalCenter: parent.verticalCenter
                spacing: panel.spacingHorizontal

                Value {
                    objectName: "delayLeft"
                    anchors.verticalCenter: parent.verticalCenter
                    label: qsTr("Delay L")
                    backgroundSource: "qrc:/ValueBGDelay.svg"
                    driver: panelBackend ? panelBackend.delayL : null
                    zvCCType: ZVCCFormat.TIME_SEC
                }
                Toggle {
                    objectName: "delayGang"
                    anchors.verticalCenter: parent.verticalCenter
                    textOn: qsTr("GANG")
                    textOff: qsTr("GANG")
                    driver: panelBackend ? panelBackend.delayGanged : null
                }
                Value {
                    objectName: "delayRight"
                    anchors.verticalCenter: parent.verticalCenter
                    label: qsTr("Delay R")
                    backgroundSource: "qrc:/ValueBGDelay.svg"
                    driver: panelBackend ? panelBackend.delayR : null
                    zvCCType: ZVCCFormat.TIME_SEC
                }
            }
        }

        Divider {
            id: middleDivider
            anchors.top: topArea.bottom
            anchors.topMargin: panel.spacingVertical / 2
            width: parent.width
            height: mainWindow.dividerWidth
        }

        Item {
            id: equaliserArea
            objectName: "equaliserArea"
            anchors.top: middleDivider.bottom
            anchors.topMargin: panel.spacingVertical / 2
            anchors.bottom: parent.bottom
            width: parent.width

            readonly property bool ganged: panelBackend !== null && panelBackend.ganged.value

            Toggle {
                id: eqGang
                objectName: "eqGang"
                anchors.right: parent.right
                anchors.top: parent.top
                textOn: qsTr("GANG")
                textOff: qsTr("GANG")
                driver: panelBackend ? panelBackend.ganged : null
            }

            Row {
                anchors.top: eqGang.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                spacing: panel.spacingHorizontal

                PEQBlock {
                    objectName: "peqBlockLeft"
                    height: parent.height
                    width: equaliserArea.ganged ? parent.width : parent.width / 2 - parent.spacing
                    blockBackend: panelBackend ? panelBackend.peqBlockL : null
                    bandSetup: panelBackend ? panelBackend.panelType : 0
                }
                PEQBlock {
                    objectName: "peqBlockRight"
                    height: parent.height
                    width: parent.width / 2 - parent.spacing
                    visible: !equaliserArea.ganged
                    blockBackend: panelBackend ? panelBackend.peqBlockR : null
                    bandSetup: panelBackend ? panelBackend.panelType : 0
                }
            }
        }
    }
}
