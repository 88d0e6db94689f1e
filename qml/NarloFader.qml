import QtQuick 2.15

// A vertical fader with a cap that follows the driver's position (0 at the
// bottom, 1 at the top). A finger or the mouse drags the cap; moving off to
// the side slows the drag down, so a fader can be trimmed finely.
Item {
    id: fader

    // Anything with `value` (0..1) and setValue(value); by default a plain
    // holder, so the fader works on its own.
    property var driver: defaultDriver
    property bool glowOnTouch: false
    readonly property real value: driver ? driver.value : 0
    readonly property real knobWidth: 0.8 * width
    readonly property real knobHeight: 2.13 * knobWidth
    readonly property real knobCentre: height - value * height
    readonly property bool touched: touchPoint.pressed

    signal doubleClicked()

    QtObject {
        id: defaultDriver
        property real value: 0
        function setValue(newValue) { value = newValue }
    }

    Item {
        id: knob
        objectName: "knob"
        width: fader.knobWidth
        height: fader.knobHeight
        x: (fader.width - width) / 2
        y: fader.knobCentre - height / 2

        Image {
            width: 0.9 * knob.width * 92 / 59
            height: 0.93 * knob.height * 138 / 126
            x: -width * 3 / 92
            opacity: 0.75
            source: "qrc:/FaderCapShadow.png"
        }
        Image {
            width: knob.width * 92 / 59
            height: knob.height * 138 / 126
            x: -width * 7 / 92
            y: -height * 6 / 138
            source: "qrc:/FaderCap.svg"
            sourceSize.width: width
            sourceSize.height: height
        }
        Rectangle {
            objectName: "glow"
            anchors.fill: parent
            color: "#ffffd000"
            opacity: touchArea.damping
            visible: fader.glowOnTouch && fader.touched
        }
    }

    // The drag state of the one touch point.
    QtObject {
        id: drag
        property real startX: 0
        property real referenceY: 0
        property real referenceCentre: 0
        property bool moved: false
        property int stillPresses: 0
    }

    // Held still this long, a touch drags even sideways.
    Timer {
        id: holdTimer
        objectName: "holdTimer"
        interval: 250
        onTriggered: drag.moved = true
    }

    // Two presses without movement within this time are a double click.
    Timer {
        id: doubleClickTimer
        objectName: "doubleClickTimer"
        interval: 500
        onTriggered: drag.stillPresses = 0
    }

    MultiPointTouchArea {
        id: touchArea
        objectName: "touchArea"
        x: 0
        y: -fader.knobHeight / 2
        width: fader.width
        height: fader.height + fader.knobHeight
        minimumTouchPoints: 1
        maximumTouchPoints: 1
        mouseEnabled: true

        property real damping: 1

        touchPoints: [ TouchPoint { id: touchPoint } ]

        onPressed: {
            fader.forceActiveFocus()
            drag.startX = touchPoint.x
            drag.referenceY = touchPoint.y
            drag.referenceCentre = fader.knobCentre
            drag.moved = false
            damping = 1
            drag.stillPresses += 1
            if (drag.stillPresses === 1)
                doubleClickTimer.restart()
            holdTimer.restart()
        }
        onUpdated: follow()
        onReleased: {
            holdTimer.stop()
            if (drag.moved)
                drag.stillPresses = 0
            drag.moved = false
            if (drag.stillPresses >= 2) {
                drag.stillPresses = 0
                doubleClickTimer.stop()
                fader.doubleClicked()
            }
        }

        // Sideways movement within half the fader's width either side is
        // free; beyond it, it has to be outweighed by vertical movement
        // before the cap follows, and then damps the drag exponentially.
        function follow() {
            var dx = touchPoint.x - drag.startX
            var sideways = Math.max(0, Math.abs(dx) - fader.width / 2)
            var dy = touchPoint.y - drag.referenceY
            if (!drag.moved && !(Math.abs(dy) > 0 && Math.abs(dy) > 1.0 * sideways))
                return
            damping = Math.exp(-sideways / width)
            dy *= damping
            if (Math.abs(dy) <= 1 || !fader.driver || fader.height <= 0)
                return
            drag.moved = true
            var centre = Math.min(fader.height, Math.max(0, drag.referenceCentre + dy))
            fader.driver.setValue((fader.height - centre) / fader.height)
            drag.referenceY = touchPoint.y
            drag.referenceCentre = centre
        }
    }
}
