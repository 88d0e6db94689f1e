import QtQuick 2.15
import QtQuick.Window 2.15

// A push button drawn as a rectangle, an image or a border image, with a
// fitted text and an optional popup indicator or icon. Held down, it repeats
// pressAndHold() until released.
Item {
    id: button

    property string text: ""
    // An image or a border image replaces the rectangle when given.
    property url imageSource: ""
    property url borderImageSource: ""
    property int borderImageMargin: 0
    property url iconSource: ""
    property bool showPopupIndicator: false
    property color textColour: Styles.colorText
    property int repeatAfter: 1000
    property int repeatInterval: 100
    readonly property bool hovered: mouseArea.containsMouse
    readonly property bool down: mouseArea.pressed
    // Set once a hold has repeated: the release that ends it is no click.
    property bool held: false

    // The editor window's scale when the button sits in it; a button in any
    // other window (or none) scales by its window's width alone, so it also
    // works on its own.
    readonly property var hostWindow: Window.window
    readonly property real globalScale: {
        if (!hostWindow)
            return 1
        if (typeof hostWindow.globalScale === "number")
            return hostWindow.globalScale
        return hostWindow.width / 1024
    }

    signal clicked()
    signal pressed(var mouse)
    signal released()
    signal pressAndHold()
    signal pressedPositionChanged(var mouse)

    implicitWidth: 100
    implicitHeight: 40

    state: down ? "pressed" : (hovered ? "hovered" : "")
    states: [
        State {
            name: "hovered"
            PropertyChanges { target: face; color: Styles.colorFG }
        },
        State {
            name: "pressed"
            PropertyChanges { target: face; color: Styles.colorHighlight }
            PropertyChanges { target: picture; opacity: 0.7 }
            PropertyChanges { target: framedPicture; opacity: 0.7 }
        }
    ]

    Rectangle {
        id: face
        objectName: "face"
        anchors.fill: parent
        visible: button.imageSource == "" && button.borderImageSource == ""
        color: Styles.colorBG
        border.color: "white"
        radius: 4 * button.globalScale
    }

    Image {
        id: picture
        anchors.fill: parent
        visible: source != ""
        source: button.imageSource
    }

    BorderImage {
        id: framedPicture
        anchors.fill: parent
        visible: source != ""
        source: button.borderImageSource
        border.left: button.borderImageMargin
        border.right: button.borderImageMargin
        border.top: button.borderImageMargin
        border.bottom: button.borderImageMargin
    }

    Image {
        id: icon
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height)
        height: width
        fillMode: Image.PreserveAspectFit
        visible: source != ""
        source: button.iconSource
    }

    Text {
        id: label
        anchors.left: parent.left
        anchors.right: indicator.visible ? indicator.left : parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: parent.height
        text: button.text
        color: button.textColour
        font.family: Styles.fonts.family
        font.bold: true
        font.pixelSize: Math.max(11, 0.4 * button.height)
        minimumPixelSize: 2
        fontSizeMode: Text.Fit
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Image {
        id: indicator
        objectName: "popupIndicator"
        anchors.right: parent.right
        anchors.rightMargin: 4 * button.globalScale
        anchors.verticalCenter: parent.verticalCenter
        width: 12 * button.globalScale
        height: width
        fillMode: Image.PreserveAspectFit
        visible: button.showPopupIndicator
        source: button.showPopupIndicator ? "qrc:/PopupIndicator.png" : ""
    }

    // The first repeat waits repeatAfter, the following ones repeatInterval.
    Timer {
        id: repeatTimer
        objectName: "repeatTimer"
        repeat: true
        onTriggered: {
            interval = button.repeatInterval
            button.held = true
            button.pressAndHold()
        }
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onPressed: {
            button.held = false
            repeatTimer.interval = button.repeatAfter
            repeatTimer.restart()
            button.pressed(mouse)
        }
        onPositionChanged: {
            if (pressed)
                button.pressedPositionChanged(mouse)
        }
        onReleased: {
            repeatTimer.stop()
            button.released()
        }
        onCanceled: repeatTimer.stop()
        onClicked: {
            if (!button.held)
                button.clicked()
        }
    }
}
