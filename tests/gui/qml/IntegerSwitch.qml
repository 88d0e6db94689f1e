import QtQuick 2.15
import ZVDrivers 1.0

Item {
    property alias driver: switchDriver
    property int shown: switchDriver.value
    function write(value) { switchDriver.value = value }

    QtIntegerSwitchDriver { id: switchDriver; netObjectName: "QML Integer Switch" }
}
