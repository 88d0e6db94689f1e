import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Shapes 1.11
import Narlo 1.0
import ZVQml 2.0
import ThemeColours 1.0

// The interactive parametric-EQ graph: the grid and its labels, each band's
// curve (and fill), the combined curve of all bands and one drag handle per
// band. The graph back end computes every path and label from the driver's
// values; this file draws them and hands the user's drags and pinches back.
Rectangle {
    id: graph

    property real dragPointRadius: 5 * Screen.pixelDensity
    property bool overviewMode: false
    property bool fillFromMin: false
    property bool showDragHandles: !overviewMode
    property bool drawCombinedCurve: true
    property bool fillCombinedCurve: !drawIndividualCurves
    property bool drawScale: !overviewMode
    property bool drawIndividualCurves: true
    property bool fillIndividualCurves: false
    property real fontScale: 1
    property int selectedBand: -1
    property bool pinchWidthEnabled: true
    property bool allowSizeChanges: true
    property var hiddenBands: []
    property alias gainRangeMin: backEnd.gainRangeMin
    property alias gainRangeMax: backEnd.gainRangeMax
    property alias bandList: backEnd.bandList
    property alias driver: backEnd.driver
    property alias scaleText: scaleText

    function isBandPressed(i) {
        const handle = dragHandles.itemAt(i)
        return handle !== null && handle.pressed
    }

    function enableBandDrag(i, enabled) {
        const handle = dragHandles.itemAt(i)
        if (handle !== null)
            handle.enabled = enabled
    }

    function bandVisible(i) {
        return hiddenBands.indexOf(i) < 0
    }

    width: 800 * Theme.scaleFactor
    height: 400 * Theme.scaleFactor
    color: "#15282e"
    layer.enabled: true
    layer.samples: 4
    layer.smooth: true
    layer.format: Qt.platform.os === "windows" ? ShaderEffectSource.RGBA : ShaderEffectSource.RGB

    // One painter path of the back end, stroked or filled. The QML path
    // starts left of the graph, so that the line joining its start to the
    // painter path's first point falls outside and is clipped away.
    component Curve: Shape {
        id: curve

        property QtObject path: null
        property color strokeColour: "transparent"
        property real strokeWidth: -1
        property color fillColour: "transparent"
        property ShapeGradient fillGradient: null

        anchors.fill: parent
        clip: true

        ShapePath {
            startX: -graph.width
            startY: graph.height / 2
            strokeColor: curve.strokeColour
            strokeWidth: curve.strokeWidth
            fillColor: curve.fillColour
            fillGradient: curve.fillGradient

            PathPainterPath { path: curve.path }
        }
    }

    // A band's fill from the top of the graph down: more opaque at the edges
    // than in the middle.
    component BandFill: LinearGradient {
        property color edge
        property color middle

        y2: graph.height

        GradientStop { position: 0; color: edge }
        GradientStop { position: 0.5; color: middle }
        GradientStop { position: 1; color: edge }
    }

    QtObject {
        id: style

        readonly property color bypassed: Theme.peqGraphBypassed.overviewColour
        readonly property real lineWidth: Theme.grGraphActive.mainLineWidth
        readonly property color grey: "#99808080"

        function faded(colour, alpha) {
            return Qt.rgba(colour.r, colour.g, colour.b, alpha)
        }
    }

    PEQQmlBackEnd {
        id: backEnd

        objectName: "peqBackEnd"
        width: graph.width
        height: graph.height
        calculateCombinedCurve: graph.drawCombinedCurve || graph.fillCombinedCurve
        fillFromMin: graph.fillFromMin
        allowSizeChanges: graph.allowSizeChanges
        xScaleMargin: scaleText.height * 1.2
        yScaleMargin: scaleText.width * 1.2
    }

    // Gives the labels their font and the back end the room they need.
    Text {
        id: scaleText

        text: "12"
        color: "transparent"
        font.family: "Spartan"
        font.pointSize: 12 * graph.fontScale
    }

    Shape {
        objectName: "scaleGrid"
        anchors.fill: parent
        visible: graph.drawScale

        ShapePath {
            strokeWidth: 1
            strokeColor: Theme.graphLine.scaleMajor
            fillColor: "transparent"

            PathPainterPath { path: backEnd.svgPathDataScaleMajor }
        }
    }

    // Two fingers spread or pinch the selected band's width.
    MultiPointTouchArea {
        anchors.fill: parent
        enabled: graph.showDragHandles && graph.pinchWidthEnabled
        mouseEnabled: false
        minimumTouchPoints: 2
        maximumTouchPoints: 2
        touchPoints: [
            TouchPoint { id: firstFinger },
            TouchPoint { id: secondFinger }
        ]

        onUpdated: {
            if (!firstFinger.pressed || !secondFinger.pressed)
                return
            const now = Math.hypot(firstFinger.x - secondFinger.x, firstFinger.y - secondFinger.y)
            const before = Math.hypot(firstFinger.previousX - secondFinger.previousX,
                                      firstFinger.previousY - secondFinger.previousY)
            backEnd.setPinchDelta(graph.selectedBand, (now - before) / Screen.pixelDensity)
        }
    }

    Repeater {
        model: backEnd.bandList

        Curve {
            id: bandFill

            readonly property bool greyed: modelData.bypassed || (index < 6 && backEnd.fullyBypassed)

            objectName: "bandFill"
            visible: graph.fillIndividualCurves && graph.bandVisible(index)
            path: modelData.path
            fillGradient: BandFill {
                edge: bandFill.greyed ? style.grey : style.faded(modelData.bandColour, 0.6)
                middle: bandFill.greyed ? "#4f808080" : style.faded(modelData.bandColour, 0.3)
            }
        }
    }

    Curve {
        objectName: "combinedFill"
        visible: graph.fillCombinedCurve
        path: backEnd.combinedPath
        fillColour: backEnd.fullyBypassed ? Qt.tint(style.bypassed, "#a0000000") : "#30ffffff"
    }

    Repeater {
        model: backEnd.bandList

        Curve {
            objectName: "bandLine"
            visible: graph.drawIndividualCurves && graph.bandVisible(index)
            path: modelData.linePath
            strokeWidth: style.lineWidth
            strokeColour: modelData.bypassed || backEnd.fullyBypassed ? style.bypassed : modelData.bandColour
        }
    }

    Curve {
        objectName: "combinedLine"
        visible: graph.drawCombinedCurve
        path: backEnd.combinedPathLine
        strokeWidth: style.lineWidth
        strokeColour: backEnd.allBandsBypassed || backEnd.fullyBypassed ? style.bypassed : "#ffffff"
    }

    Repeater {
        id: dragHandles

        model: backEnd.bandList

        PEQBandDragHandle {
            objectName: "dragHandle"
            visible: graph.showDragHandles && graph.bandVisible(index)
            dragPoint: Qt.point(graph.width * modelData.graphDragPoint.x, graph.height * modelData.graphDragPoint.y)
            width: 5 * graph.dragPointRadius
            height: width
            selected: index === graph.selectedBand

            onDraggedSignal: function (x, y) {
                modelData.setDragPos(x, y)
            }
            onSelectedSignal: graph.selectedBand = graph.selectedBand === index ? -1 : index

            Rectangle {
                objectName: "dragPoint"
                anchors.centerIn: parent
                width: 2 * graph.dragPointRadius
                height: width
                color: modelData.bypassed ? style.grey : modelData.bandColour
                // A black frame would swallow the few pixels of a small handle.
                border.color: Qt.lighter(color, 1.5)
                border.width: 2
            }
        }
    }

    Item {
        anchors.fill: parent
        visible: graph.drawScale

        Repeater {
            model: backEnd.scaleTextList

            Text {
                objectName: "scaleLabel"
                x: modelData.position.x - width / 2
                y: modelData.position.y - height / 2
                text: modelData.scaleText
                color: "white"
                font: graph.scaleText.font
            }
        }
    }
}
