import QtQuick 2.15

// A value widget framed by a background image: the image sets the size, the
// widget sits in its middle.
Image {
    id: combi

    property alias driver: valueWidget.driver
    property alias zvCCType: valueWidget.zvCCType
    property alias decimalPlaces: valueWidget.decimalPlaces
    property alias backgroundSource: combi.source
    property real backgroundWidth: 75
    property real backgroundHeight: 37
    property real widgetWidth: 65
    property real widgetHeight: 24

    width: backgroundWidth
    height: backgroundHeight
    sourceSize.width: backgroundWidth
    sourceSize.height: backgroundHeight

    NarloValueWidget {
        id: valueWidget
        objectName: "valueWidget"
        anchors.centerIn: parent
        width: combi.widgetWidth
        height: combi.widgetHeight
    }
}
