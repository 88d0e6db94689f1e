import QtQuick 2.15
import Narlo 1.0

// The "Faders" tab: the input strips, then the Low, Mid and High outputs.
Item {
    id: panel

    property InOutFaderBackend panelBackend

    readonly property real spacingInputOutput: 0.05 * width
    readonly property real spacingOutput: 0.025 * width
    readonly property real spacingLeftRight: 0.01 * width
    readonly property real blockWidth: (width - (spacingInputOutput + 2 * spacingOutput
                                                 + 2 * spacingLeftRight)) / 4
    readonly property real blockHeight: 0.85 * height

    Row {
        anchors.centerIn: parent

        FaderBlock {
            objectName: "blockInput"
            width: panel.blockWidth
            height: panel.blockHeight
            label: qsTr("Input")
            leftBackend: panelBackend ? panelBackend.inputL : null
            rightBackend: panelBackend ? panelBackend.inputR : null
        }

        Item {
            width: panel.spacingInputOutput
            height: panel.blockHeight

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: mainWindow.dividerWidth
                height: parent.height
                color: Styles.colorBG
            }
        }

        FaderBlock {
            objectName: "blockLow"
            width: panel.blockWidth
            height: panel.blockHeight
            label: qsTr("Low")
            leftBackend: panelBackend ? panelBackend.lowL : null
            rightBackend: panelBackend ? panelBackend.lowR : null
        }

        Item { width: panel.spacingOutput; height: 1 }

        FaderBlock {
            objectName: "blockMid"
            width: panel.blockWidth
            height: panel.blockHeight
            label: qsTr("Mid")
            leftBackend: panelBackend ? panelBackend.midL : null
            rightBackend: panelBackend ? panelBackend.midR : null
        }

        Item { width: panel.spacingOutput; height: 1 }

        FaderBlock {
            objectName: "blockHigh"
            width: panel.blockWidth
            height: panel.blockHeight
            label: qsTr("High")
            leftBackend: panelBackend ? panelBackend.highL : null
            rightBackend: panelBackend ? panelBackend.highR : null
        }
    }
}
