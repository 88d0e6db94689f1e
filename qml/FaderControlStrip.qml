import QtQuick 2.15
import ZVQml 2.0
import Narlo 1.0

// A single fader strip standing on its own: label, gain box, fader, and the
// polarity and mute buttons, on a base of 294 x 1706 scaled to fit. No
// window uses it; the editor shows its strips in pairs (FaderBlock).
Item {
    id: strip

    property FaderControlStripBackend backend
    property string label

    readonly property real baseWidth: 294
    readonly property real baseHeight: 160 + 94 + 142 + 1032 + 142 + 136
    readonly property real stripScale: Math.min(width / baseWidth, height / baseHeight)

    Column {
        anchors.centerIn: parent
        width: strip.baseWidth * strip.stripScale

        Text {
            width: parent.width
            height: 160 * strip.stripScale
            text: strip.label
            font.family: "Spartan"
            font.bold: true
            font.pixelSize: 58 * strip.stripScale
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        NarloValueWidget {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 188 * strip.stripScale
            height: 94 * strip.stripScale
            driver: strip.backend ? strip.backend.faderDriver : null
            zvCCType: ZVCCFormat.GAIN_OFFSET_DB
            decimalPlaces: ZVCCFormat.ONE_DECIMAL_PLACE
        }
        Item { width: 1; height: 142 * strip.stripScale }
        NarloFader {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 196 * strip.stripScale
            height: 1032 * strip.stripScale
            driver: strip.backend ? strip.backend.faderDriver : null
        }
        Item { width: 1; height: 142 * strip.stripScale }
        Row {
            spacing: 22 * strip.stripScale

            SwitchImage {
                width: 136 * strip.stripScale
                height: width
                driver: strip.backend ? strip.backend.polarity : null
                onSource: "qrc:/PolarityOn-V2.svg"
                offSource: "qrc:/PolarityOff-V2.svg"
            }
            SwitchImage {
                width: 136 * strip.stripScale
                height: width
                driver: strip.backend ? strip.backend.mute : null
                onSource: "qrc:/MuteOn-V2.svg"
                offSource: "qrc:/MuteOff-V2.svg"
            }
        }
    }
}
