import QtQuick 2.15
import ZVDrivers 1.0

Item {
    property alias driver: switchDriver
    property bool shown: switchDriver.value
    function write(value) { switchDriver.value = value }

    QtBooleanSwitchDriver { id: switchDriver; netObjectName: "QML Boolean Switch" }
}
