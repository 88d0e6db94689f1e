import QtQuick 2.15
import ZVDrivers 1.0
import ZVQml 2.0
import Narlo 1.0
import ValueInterpreter 1.0

// A controller's value as value and units, editable as text: a typed value
// is read in the units of the widget's format and written as a device code.
// The right mouse button drags the value.
Item {
    id: widget

    property QtSignalSlotContinuousControllerDriver driver: null
    property bool showUnits: true
    readonly property real currentValue: driver ? driver.value : 0
    readonly property int minValue: driver ? driver.min : 0
    readonly property int maxValue: driver ? driver.max : 65535
    property bool enableMouseControl: true
    property bool displayAsConnected: false
    // Pixel size of the text at a widget height of 20.
    property real baseFontPixelSize: 9
    property string style: ""
    property bool slider: true
    property color sliderColor: "white"
    property string label: ""
    property color textColour: Styles.fonts.colorText
    property int zvCCType: ZVCCFormat.DONT_INTERPRET
    property int decimalPlaces: ZVCCFormat.NO_DECIMAL_PLACES

    readonly property string valueText: {
        if (!driver)
            return ""
        if (showUnits)
            return Interpreter.interpretValueAndUnits(driver.networkValue, zvCCType, decimalPlaces)
        return Interpreter.interpretValue(driver.networkValue, zvCCType, decimalPlaces)
    }

    // Widths in octaves, widest first; a width's code is its index times 256.
    readonly property var widthsOctaves: [3.0, 2.9, 2.8, 2.7, 2.6, 2.5, 2.4, 2.3, 2.2, 2.1, 2.0, 1.9, 1.8, 1.7,
        1.6, 1.5, 1.4, 1.3, 1.2, 1.1, 1.0, 0.95, 0.9, 0.85, 0.8, 0.75, 0.7, 0.65, 0.6, 0.55, 0.5, 0.45, 0.4,
        0.32, 0.3, 0.25, 0.2, 0.15, 0.13, 0.1, 0.09, 0.08, 0.06, 0.05, 0.04]
    // Seconds = 1e-6 * 10^((code - 1) * timeStep).
    readonly property real timeStep: 1 / 8192 + 1 / 65536 + 1 / 32768

    // Writes the code of a typed value. A text that holds no number writes
    // nothing: the widget shows the value it had.
    function setValueFromString(text) {
        var code = codeFromString(String(text))
        if (driver && code !== undefined)
            driver.setNetworkValue(Math.min(maxValue, Math.max(minValue, code)))
    }

    function codeFromString(text) {
        var lower = text.trim().toLowerCase()
        var f = parseFloat(lower)
        switch (zvCCType) {
        case ZVCCFormat.GAIN_OFFSET_DB:
        case ZVCCFormat.PADDED_GAIN_OFFSET_DB:
        case ZVCCFormat.GAIN_OFFSET_DB_FORCE_ZERO:
        case ZVCCFormat.GAIN_OFFSET_DB_NO_UNITS:
        case ZVCCFormat.GAIN_OFFSET_DB_SUB_40:
            return gainCode(lower, f)
        case ZVCCFormat.TIME_SEC:
        case ZVCCFormat.TIME_SEC_INVERTED:
        case ZVCCFormat.TIME_SEC_DOUBLED:
            return timeCode(lower, f)
        case ZVCCFormat.FREQ_HZ:
        case ZVCCFormat.FREQ_HZ_COMPACT:
            return frequencyCode(lower, f)
        case ZVCCFormat.NO_UNITS:
        case ZVCCFormat.DOUBLED_VALUE:
        case ZVCCFormat.DONT_INTERPRET:
            return isFinite(f) ? f * 256 + 32768 : undefined
        case ProjectCCFormat.FILTER_WIDTH:
            return widthCode(lower)
        default:
            console.log("Unhandled ZVCCFormat type. Check and/or add type")
            return undefined
        }
    }

    function gainCode(lower, f) {
        if (lower.startsWith("-inf"))
            return minValue
        if (lower.startsWith("inf"))
            return maxValue
        if (!isFinite(f))
            return undefined
        if (f === 0)
            return 32768
        return Math.round(f * 256) + 32768 + 8 * Math.sign(f)
    }

    // Milliseconds unless the text names microseconds or seconds. A time of
    // zero or less has no code of its own: it is the shortest.
    function timeCode(lower, f) {
        if (!isFinite(f))
            return undefined
        if (f <= 0)
            return minValue
        var ms = f
        if (lower.indexOf("us") >= 0 || lower.indexOf("\u00b5s") >= 0 || lower.indexOf("\u03bcs") >= 0)
            ms = f / 1000
        else if (lower.indexOf("ms") < 0 && lower.indexOf("s") >= 0)
            ms = f * 1000
        return Math.round(Math.log10((ms / 1000) / 1.0e-6) / timeStep) + 1
    }

    // Hertz unless the text names kilohertz. Zero or less is the lowest.
    function frequencyCode(lower, f) {
        if (!isFinite(f))
            return undefined
        if (f <= 0)
            return minValue
        var hz = (lower.indexOf("khz") >= 0 || lower.endsWith("k")) ? f * 1000 : f
        return Math.round(4608 * Math.log2(hz / 4))
    }

    // Octaves, or a fraction of an octave written a/b.
    function widthCode(lower) {
        var parts = lower.split("/")
        var octaves = parts.length === 2 ? parseFloat(parts[0]) / parseFloat(parts[1]) : parseFloat(lower)
        if (!isFinite(octaves))
            return undefined
        for (var i = 0; i < widthsOctaves.length; ++i) {
            if (octaves >= widthsOctaves[i])
                return i * 256
        }
        return undefined
    }

    function validatorPattern() {
        if (zvCCType >= ZVCCFormat.GAIN_OFFSET_DB && zvCCType <= ZVCCFormat.GAIN_OFFSET_DB_SUB_40)
            return /-?(inf)?[0-9]*\.?[0-9]*\ *(dB)?/i
        if (zvCCType >= ZVCCFormat.TIME_SEC && zvCCType <= ZVCCFormat.TEMP_F)
            return /-?[0-9]+\.?[0-9]*\ ?[a-zµμ]*/
        if (zvCCType === ZVCCFormat.NO_UNITS || zvCCType === ZVCCFormat.DONT_INTERPRET
                || zvCCType === ZVCCFormat.DOUBLED_VALUE
                || (zvCCType >= ZVCCFormat.RAW_DIVIDED_10 && zvCCType <= ZVCCFormat.RAW_PLUS_1))
            return /-?[0-9]+\.?[0-9]*/
        if (zvCCType === ProjectCCFormat.FILTER_WIDTH)
            return /[0-3](.|\/)*[0-9]*/
        return /[0-9A-F]+/
    }

    function showValue() {
        display.text = Qt.binding(function() { return widget.valueText })
    }

    TextInput {
        id: display
        objectName: "valueText"
        anchors.fill: parent
        clip: true
        maximumLength: 10
        color: widget.textColour
        font.family: Styles.fonts.family
        font.bold: true
        font.pixelSize: Math.max(1, widget.baseFontPixelSize * widget.height / 20)
        horizontalAlignment: TextInput.AlignHCenter
        verticalAlignment: TextInput.AlignVCenter
        text: widget.valueText
        validator: RegularExpressionValidator { regularExpression: widget.validatorPattern() }

        onActiveFocusChanged: {
            if (activeFocus)
                text = ""
            else
                widget.showValue()
        }
        Keys.onReturnPressed: confirm()
        Keys.onEnterPressed: confirm()
        Keys.onEscapePressed: focus = false

        function confirm() {
            widget.setValueFromString(text)
            widget.showValue()
            focus = false
        }
    }

    MouseArea {
        id: mouseControl
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton

        property point pressPoint
        property real initial: 0

        onPressed: {
            if (mouse.button === Qt.LeftButton) {
                if (display.activeFocus)
                    display.focus = false
                else
                    display.forceActiveFocus()
                return
            }
            pressPoint = Qt.point(mouse.x, mouse.y)
            if (widget.driver && widget.width > 0)
                initial = widget.driver.value * widget.driver.range / widget.width
        }
        onPositionChanged: {
            if (!(mouse.buttons & Qt.RightButton) || !widget.enableMouseControl || !widget.driver
                    || widget.driver.range === 0)
                return
            var dx = mouse.x - pressPoint.x
            var dy = mouse.y - pressPoint.y
            if (Math.abs(dx) > 1 || Math.abs(dy) > 1)
                widget.driver.value = (initial + dx - dy) * widget.width / widget.driver.range
        }
    }
}
