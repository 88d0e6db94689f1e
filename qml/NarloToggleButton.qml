import QtQuick 2.15
import ZVDrivers 1.0

// An on/off switch: a click flips the driver's value. With invert the
// button shows on while the value is off (an "IN" button over a bypass).
Image {
    id: toggle

    property string textOn: ""
    property string textOff: ""
    property QtBooleanSwitchDriver driver: null
    property bool invert: false
    readonly property bool on: driver ? driver.value !== invert : false

    source: on ? "qrc:/ToggleOn.svg" : "qrc:/ToggleOff.svg"
    sourceSize.width: width
    sourceSize.height: height

    Text {
        objectName: "label"
        anchors.centerIn: parent
        width: parent.width * 48 / 64
        height: parent.height * 25 / 56
        text: toggle.on ? toggle.textOn : toggle.textOff
        color: toggle.on ? "#39b54a" : "white"
        font.family: Styles.fonts.family
        font.pointSize: 60
        minimumPointSize: 2
        fontSizeMode: Text.Fit
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            toggle.forceActiveFocus()
            if (toggle.driver)
                toggle.driver.setValue(!toggle.driver.value)
        }
    }
}
