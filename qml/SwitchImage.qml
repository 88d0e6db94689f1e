import QtQuick 2.15

// An image button that shows a boolean switch driver's value and toggles it.
Image {
    id: button

    property QtObject driver
    property url onSource
    property url offSource
    readonly property bool on: driver !== null && driver.value

    source: on ? onSource : offSource
    sourceSize.width: width
    sourceSize.height: height

    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (button.driver)
                button.driver.setValue(!button.on)
        }
    }
}
