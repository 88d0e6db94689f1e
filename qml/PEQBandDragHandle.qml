import QtQuick 2.15
import QtQuick.Window 2.15

// The touch area of one band's point on the EQ graph, centred on that point.
// A press selects the band, a drag moves it by as much as the finger (or the
// mouse) moved, and a click on the selected band that does not move it
// sideways deselects it again.
MultiPointTouchArea {
    id: handle

    // Where the band's point is, in the graph's pixels.
    property point dragPoint: Qt.point(0, 0)
    property bool selected: false
    readonly property bool pressed: press.count > 0

    // A press that newly selects the band, or a click that deselects it.
    signal selectedSignal()
    // The band's point is to move to (x, y) of the graph.
    signal draggedSignal(real x, real y)

    width: 10
    height: 10
    x: dragPoint.x - width / 2
    y: dragPoint.y - height / 2
    minimumTouchPoints: 1
    maximumTouchPoints: 1
    touchPoints: [
        TouchPoint { id: finger }
    ]

    // What the first press found; later presses only count.
    QtObject {
        id: press

        property int count: 0
        property point scenePosition
        property point dragPoint
        property bool wasSelected: false

        function sidewaysMovement() {
            return finger.sceneX - scenePosition.x
        }

        function dragged() {
            handle.draggedSignal(dragPoint.x + sidewaysMovement(), dragPoint.y + finger.sceneY - scenePosition.y)
        }
    }

    onPressed: function (touchPoints) {
        const first = press.count === 0
        press.count += touchPoints.length
        if (!first)
            return
        press.scenePosition = Qt.point(finger.sceneX, finger.sceneY)
        press.dragPoint = handle.dragPoint
        press.wasSelected = handle.selected
        if (!handle.selected)
            handle.selectedSignal()
    }
    onUpdated: {
        if (press.count > 0)
            press.dragged()
    }
    onReleased: {
        if (press.count === 0)
            return
        press.count = 0
        press.dragged()
        if (press.wasSelected && Math.abs(press.sidewaysMovement()) < 2 * Screen.pixelDensity)
            handle.selectedSignal()
    }
    onCanceled: press.count = 0
}
