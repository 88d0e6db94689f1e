import QtQuick 2.15
import ZVDrivers 1.0

// A level meter: the lit scale shows below the level, a dark cover above it.
Item {
    id: meter

    property QtSignalSlotMeterDriver driver: null
    readonly property real value: driver ? driver.value : 0

    Image {
        anchors.fill: parent
        source: "qrc:/Meter.svg"
        sourceSize.width: width
        sourceSize.height: height
    }

    Rectangle {
        objectName: "cover"
        anchors.top: parent.top
        width: parent.width
        height: Math.round(meter.height - meter.value * meter.height)
        color: "black"
        opacity: 0.8
    }
}
