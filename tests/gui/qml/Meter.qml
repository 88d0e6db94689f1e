import QtQuick 2.15
import ZVDrivers 1.0

Item {
    property alias driver: meter
    property real shown: meter.value
    function write(value) { meter.attackStep = value }

    QtSignalSlotMeterDriver { id: meter; netObjectName: "QML Meter" }
}
