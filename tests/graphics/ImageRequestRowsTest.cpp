/*
 * Checks which dispatch row cImageRequestRows::FindRow picks for an identifier. The data slot
 * pairs identifiers with the eImageRow each must give. Where one word contains or starts with
 * another, the rows show that the longer or earlier-tested row wins. The test slot runs FindRow on
 * each identifier and compares the results as numbers.
 */
#include "graphics/ImageRequestRowsTest.h"

#include "graphics/factory/ImageRequestRows.h"

#include <QTest>

// Registers the enum with Qt's meta-type system, which addColumn and QFETCH need in order to carry
// an eImageRow through a test row.
Q_DECLARE_METATYPE(eImageRow)

void cImageRequestRowsTest::findRow_firstMatchingRowDecides_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<eImageRow>("row");

    QTest::newRow("ICON") << "ICON" << eImageRow::Icon;
    // Matching is case-sensitive, so the lower-case word finds no row.
    QTest::newRow("icon in lower case") << "icon" << eImageRow::Unrecognised;
    // ICON is tested only at the start, so a leading word makes the identifier fall through to
    // Unrecognised.
    QTest::newRow("ICON not at the start") << "X ICON" << eImageRow::Unrecognised;
    QTest::newRow("CELL_STEREO before CELL") << "CELL_STEREO INACTIVE" << eImageRow::CellStereo;
    QTest::newRow("CELL") << "CELL INACTIVE" << eImageRow::Cell;
    QTest::newRow("SLIDER") << "SLIDER" << eImageRow::Slider;
    QTest::newRow("METER_BORDERED_BACKGROUND") << "METER_BORDERED_BACKGROUND" << eImageRow::MeterBorderedBackground;
    // GEQ_RTA is found anywhere and wins even though the identifier starts with a meter style.
    QTest::newRow("GEQ_RTA anywhere, before the meters") << "METER_STYLE_DEFAULT GEQ_RTA" << eImageRow::GeqRta;
    // A bare bar word anywhere outranks the METER_STYLE_ start and sends the identifier to the
    // gradient row.
    QTest::newRow("TINY_METER before the meter styles")
        << "METER_STYLE_DEFAULT**-15360**0**2560**TINY_METER" << eImageRow::MeterGradient;
    QTest::newRow("TINY_GREY_GR_METER before GR_METER") << "X TINY_GREY_GR_METER" << eImageRow::MeterGradient;
    QTest::newRow("PEAK_HOLD_PEAK_BAND_METER") << "PEAK_HOLD_PEAK_BAND_METER" << eImageRow::MeterGradient;
    QTest::newRow("PEAK_HOLD_METER") << "PEAK_HOLD_METER" << eImageRow::MeterGradient;
    QTest::newRow("TINY_METER alone") << "TINY_METER" << eImageRow::MeterGradient;
    QTest::newRow("GR_METER anywhere") << "GREY_GR_METER" << eImageRow::Meter;
    // GR_METER found later in the identifier beats a BUTTON prefix, so the meter rows are tested
    // before the button row.
    QTest::newRow("GR_METER beats a BUTTON start") << "BUTTON_BASIC_RED_RECT_BUTTON GR_METER" << eImageRow::Meter;
    QTest::newRow("METER_STYLE_") << "METER_STYLE_DEFAULT" << eImageRow::Meter;
    QTest::newRow("HISTOGRAM") << "HISTOGRAM" << eImageRow::Meter;
    QTest::newRow("GREY_HISTOGRAM") << "GREY_HISTOGRAM" << eImageRow::Meter;
    // METER by itself matches none of the words that the meter row accepts.
    QTest::newRow("METER alone") << "METER" << eImageRow::Unrecognised;
    // METER_STEREO_STYLE_ does not begin with METER_STYLE_, so it lands on its own row.
    QTest::newRow("METER_STEREO_STYLE_") << "METER_STEREO_STYLE_DEFAULT RIGHT " << eImageRow::StereoMeter;
    QTest::newRow("METER_SCALE") << "METER_SCALE LEFT" << eImageRow::MeterScaleLabels;
    QTest::newRow("BUTTON") << "BUTTON_BASIC_GREY_RECT_BUTTON" << eImageRow::Button;
    QTest::newRow("TAB") << "TAB TOP_EDGE ACTIVE" << eImageRow::TabBackground;
    QTest::newRow("ROTARY_DIAL before ROTARY") << "ROTARY_DIAL" << eImageRow::RotaryDial;
    QTest::newRow("ROTARY") << "ROTARY GREEN*ON*" << eImageRow::Rotary;
    QTest::newRow("VALUE") << "VALUE PEQ_BAND_1" << eImageRow::ValueBackground;
    // PANEL starts with PAN, so its row must come first; the next row shows PAN alone.
    QTest::newRow("PANEL before PAN") << "PANEL MAIN" << eImageRow::Panel;
    QTest::newRow("PAN") << "PAN ACTIVE" << eImageRow::Pan;
    QTest::newRow("LIST_SELECTION_HANDLE before LIST_SELECTION")
        << "LIST_SELECTION_HANDLE" << eImageRow::ListSelectionHandle;
    QTest::newRow("LIST_SELECTION") << "LIST_SELECTION DISABLED" << eImageRow::ListSelection;
    QTest::newRow("LIST_ITEM") << "LIST_ITEM SELECTED" << eImageRow::ListItem;
    QTest::newRow("LIST_BOX_BACKGROUND") << "LIST_BOX_BACKGROUND" << eImageRow::ListBoxBackground;
    QTest::newRow("FX_BUTTON_LOGO_OFF") << "FX_BUTTON_LOGO_OFF" << eImageRow::BlankIcon;
    QTest::newRow("COPY_INDICATOR_ICON") << "COPY_INDICATOR_ICON" << eImageRow::BlankIcon;
    QTest::newRow("PASTE_INDICATOR_ICON") << "PASTE_INDICATOR_ICON" << eImageRow::BlankIcon;
    QTest::newRow("RESET_INDICATOR_ICON") << "RESET_INDICATOR_ICON" << eImageRow::BlankIcon;
    QTest::newRow("WHITE_LOCK") << "WHITE_LOCK" << eImageRow::BlankIcon;
    QTest::newRow("LISTEN_INDICATOR_ICON") << "LISTEN_INDICATOR_ICON" << eImageRow::BlankIcon;
    QTest::newRow("FADER_STYLE_") << "FADER_STYLE_DEFAULT" << eImageRow::FaderStyle;
    QTest::newRow("EDITOR_ARROW") << "EDITOR_ARROW UP" << eImageRow::EditorArrow;
    QTest::newRow("GLOW_EFFECT") << "GLOW_EFFECT ROTARY" << eImageRow::SelectionGlow;
    QTest::newRow("LED") << "LED GREEN*ON*" << eImageRow::LED;
    QTest::newRow("RADIO_BUTTON") << "RADIO_BUTTON*OFF*" << eImageRow::RadioButton;
    QTest::newRow("PROGRESS_BAR") << "PROGRESS_BAR_BACKGROUND" << eImageRow::ProgressBar;
    QTest::newRow("PAGER_DOT") << "PAGER_DOT OFF" << eImageRow::PagerDot;
    // An empty identifier matches nothing.
    QTest::newRow("empty") << "" << eImageRow::Unrecognised;
}

void cImageRequestRowsTest::findRow_firstMatchingRowDecides()
{
    QFETCH(QString, identifier);
    QFETCH(eImageRow, row);
    // Both sides are compared as int, so a failure prints the two row numbers.
    QCOMPARE(int(cImageRequestRows::FindRow(identifier)), int(row));
}
