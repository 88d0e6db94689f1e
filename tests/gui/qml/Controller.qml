import QtQuick 2.15
import ZVDrivers 1.0

Item {
    property alias driver: controller
    property int shown: controller.networkValue
    function write(value) { controller.value = value }

    QtSignalSlotContinuousControllerDriver { id: controller; netObjectName: "QML Controller" }
}
