import QtQuick 2.15
import ZVDrivers 1.0
import ThemeColours 1.0
import "qrc:/Gains.js" as Gains

// The scale beside a meter: evenly spaced pips and the levels +10, 0, -10
// and -20 dB placed where the meter shows them.
Item {
    id: meterScale

    property QtSignalSlotMeterDriver driver: null
    readonly property int topGain: driver ? driver.topOfMeter : Gains.PLUS_10_DB
    readonly property int bottomGain: driver ? driver.bottomOfMeter : Gains.MINUS_INFINITY
    readonly property int pipCount: 22

    implicitWidth: 30 * Theme.scaleFactor
    implicitHeight: 100 * Theme.scaleFactor

    // Where a gain sits, from 0 at the bottom to 1 at the top: the driver's
    // own reading when there is one.
    function position(gain) {
        if (driver)
            return driver.getFloatForUWORD(gain & 0xFFFF)
        var clamped = Math.min(topGain, Math.max(bottomGain, gain))
        return (clamped - bottomGain) / (topGain - bottomGain)
    }

    Column {
        anchors.fill: parent
        spacing: 1
        Repeater {
            model: meterScale.pipCount
            Rectangle {
                width: meterScale.width / 3
                height: Math.max(1, (meterScale.height - (meterScale.pipCount - 1)) / meterScale.pipCount)
                color: "white"
                opacity: 0.5
            }
        }
    }

    Repeater {
        model: [Gains.PLUS_10_DB, Gains.ZERO_DB, Gains.MINUS_10_DB, Gains.MINUS_20_DB]
        Text {
            objectName: "scaleLabel"
            anchors.right: meterScale.right
            y: meterScale.height - meterScale.position(modelData) * meterScale.height - height / 2
            text: modelData / 256
            color: "white"
            font.pointSize: 10 * Theme.scaleFactor
        }
    }
}
