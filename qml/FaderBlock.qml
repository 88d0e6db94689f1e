import QtQuick 2.15
import ZVQml 2.0
import Narlo 1.0

// A pair of fader strips (left and right) with their gain boxes, meters and
// polarity and mute buttons, laid out on a base of 339 x 610 and scaled to
// fit with the aspect kept.
Item {
    id: block

    property FaderControlStripBackend leftBackend
    property FaderControlStripBackend rightBackend
    property string label

    readonly property real baseWidth: 339
    readonly property real baseHeight: 610
    readonly property real blockScale: height * baseWidth / baseHeight <= width ? height / baseHeight
                                                                              : width / baseWidth
    readonly property bool input: leftBackend !== null && leftBackend.inputFader
    readonly property real faderOffset: input ? 0 : 3

    // One side's controls; `centre` is where its buttons meet.
    component Strip: Item {
        id: strip

        property FaderControlStripBackend backend
        property real sideX
        property real centre
        readonly property real s: block.blockScale

        anchors.fill: parent

        NarloValueWidget {
            objectName: "gainValue"
            x: strip.sideX * strip.s
            y: 50 * strip.s
            width: 67 * strip.s
            height: 32 * strip.s
            driver: strip.backend ? strip.backend.faderDriver : null
            textColour: "#39b54a"
            showUnits: false
            slider: false
            zvCCType: ZVCCFormat.GAIN_OFFSET_DB
            decimalPlaces: ZVCCFormat.ONE_DECIMAL_PLACE
        }

        NarloFader {
            objectName: "fader"
            x: strip.sideX * strip.s
            y: (163 + block.faderOffset) * strip.s
            width: 69 * strip.s
            height: (313 - block.faderOffset) * strip.s
            driver: strip.backend ? strip.backend.faderDriver : null
        }

        SwitchImage {
            objectName: "polarityButton"
            x: (strip.centre - 4 - 45) * strip.s
            y: 552 * strip.s
            width: 45 * strip.s
            height: width * 56 / 64
            driver: strip.backend ? strip.backend.polarity : null
            onSource: "qrc:/PolarityOn-V2.svg"
            offSource: "qrc:/PolarityOff-V2.svg"
        }

        SwitchImage {
            objectName: "muteButton"
            x: (strip.centre + 4) * strip.s
            y: 552 * strip.s
            width: 45 * strip.s
            height: width * 56 / 64
            driver: strip.backend ? strip.backend.mute : null
            onSource: "qrc:/MuteOn-V2.svg"
            offSource: "qrc:/MuteOff-V2.svg"
        }
    }

    Item {
        id: content
        anchors.centerIn: parent
        width: block.baseWidth * block.blockScale
        height: block.baseHeight * block.blockScale

        Image {
            objectName: "blockBackground"
            width: parent.width
            height: width * 441 / 283
            source: block.input ? "qrc:/FaderBlockInput.svg" : "qrc:/FaderBlockOutput.svg"
            sourceSize.width: width
            sourceSize.height: height
        }

        Text {
            objectName: "blockLabel"
            x: 9 * block.blockScale
            width: (137 + 67 - 9) * block.blockScale
            anchors.bottom: parent.top
            anchors.bottomMargin: 12 * block.blockScale
            text: block.label
            visible: text !== ""
            font.family: "Spartan"
            font.pixelSize: 24 * block.blockScale
            color: "white"
            horizontalAlignment: Text.AlignHCenter
        }

        Strip {
            objectName: "leftStrip"
            backend: block.leftBackend
            sideX: 9
            centre: 43.5
        }

        Strip {
            objectName: "rightStrip"
            backend: block.rightBackend
            sideX: 137
            centre: 171.5
        }

        NarloMeter {
            objectName: "leftMeter"
            x: (283.5 - 2.5 - 12) * block.blockScale
            y: 123 * block.blockScale
            width: 12 * block.blockScale
            height: 356 * block.blockScale
            driver: block.leftBackend ? block.leftBackend.meterDriver : null
        }

        NarloMeter {
            objectName: "rightMeter"
            x: (283.5 + 2.5) * block.blockScale
            y: 123 * block.blockScale
            width: 12 * block.blockScale
            height: 356 * block.blockScale
            driver: block.rightBackend ? block.rightBackend.meterDriver : null
        }
    }
}
