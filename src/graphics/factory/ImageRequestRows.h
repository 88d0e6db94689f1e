#pragma once

#include <QString>

/// The rows of the image provider's dispatch table, in test order; each row
/// names the painter (or the provider's own answer) its identifiers reach.
enum class eImageRow {
    Icon,                    ///< starts with "ICON": blank image, cached under the identifier
    CellStereo,              ///< starts with "CELL_STEREO": cell
    Cell,                    ///< starts with "CELL": cell
    Slider,                  ///< starts with "SLIDER": slider at 40 x 20 whatever is asked
    MeterBorderedBackground, ///< starts with the word: cached under the rest of the identifier
    GeqRta,                  ///< contains "GEQ_RTA": a flat colour, not cached
    MeterGradient,           ///< contains a bare-bar meter word: the meter bar alone
    Meter,                   ///< contains "GR_METER" or starts with a meter or histogram style
    StereoMeter,             ///< starts with "METER_STEREO_STYLE_"
    MeterScaleLabels,        ///< starts with "METER_SCALE"
    Button,                  ///< starts with "BUTTON": the style after the first 7 characters
    TabBackground,           ///< starts with "TAB"
    RotaryDial,              ///< starts with "ROTARY_DIAL"
    Rotary,                  ///< starts with "ROTARY"
    ValueBackground,         ///< starts with "VALUE"
    Panel,                   ///< starts with "PANEL"
    Pan,                     ///< starts with "PAN"
    ListSelectionHandle,     ///< starts with "LIST_SELECTION_HANDLE"
    ListSelection,           ///< starts with "LIST_SELECTION"
    ListItem,                ///< starts with "LIST_ITEM"
    ListBoxBackground,       ///< starts with "LIST_BOX_BACKGROUND"
    BlankIcon,               ///< starts with one of the six icon words drawn blank
    FaderStyle,              ///< starts with "FADER_STYLE_": knob, background or nothing
    EditorArrow,             ///< starts with "EDITOR_ARROW"
    SelectionGlow,           ///< starts with "GLOW_EFFECT"
    LED,                     ///< starts with "LED"
    RadioButton,             ///< starts with "RADIO_BUTTON"
    ProgressBar,             ///< starts with "PROGRESS_BAR": bar or its background
    PagerDot,                ///< starts with "PAGER_DOT"
    Unrecognised,            ///< none of the above: magenta and an error line
};

/// The tests of the dispatch table: which row an identifier reaches. The
/// rows are tried in order and the first that matches decides, so a longer
/// word stands before the shorter one it begins with ("PANEL" before "PAN")
/// and the contains-rows before the starts-with rows that follow them. All
/// tests are case-sensitive.
/// Threading: any thread.
class cImageRequestRows {
public:
    cImageRequestRows() = delete;

    /// The first row whose test the identifier passes; Unrecognised when none.
    static eImageRow FindRow(const QString& identifier);
};
