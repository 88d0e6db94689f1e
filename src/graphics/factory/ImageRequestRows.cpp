/*
 * Maps an image identifier to its eImageRow by a fixed table of word tests on the identifier. The
 * rows and their tests are tried in table order, and the first test that passes decides the row.
 */
#include "graphics/factory/ImageRequestRows.h"

#include <QLatin1String>

#include <vector>

namespace {

enum class eWordTest { StartsWith, Contains };

struct sWordTest {
    eWordTest mTest;
    QLatin1String mWord;
};

// A row matches when any of its tests passes.
struct sRow {
    eImageRow mRow;
    std::vector<sWordTest> mTests;
};

sWordTest StartsWith(const char* word)
{
    return {eWordTest::StartsWith, QLatin1String(word)};
}

sWordTest Contains(const char* word)
{
    return {eWordTest::Contains, QLatin1String(word)};
}

// Built once, on the first call, and shared by every later call. Order matters wherever one word
// begins another: "CELL_STEREO" before "CELL", "ROTARY_DIAL" before "ROTARY", "PANEL" before
// "PAN", and "LIST_SELECTION_HANDLE" before "LIST_SELECTION". MeterGradient comes before Meter
// because "TINY_GR_METER" also contains "GR_METER".
const std::vector<sRow>& Rows()
{
    static const std::vector<sRow> rows = {
        {eImageRow::Icon, {StartsWith("ICON")}},
        {eImageRow::CellStereo, {StartsWith("CELL_STEREO")}},
        {eImageRow::Cell, {StartsWith("CELL")}},
        {eImageRow::Slider, {StartsWith("SLIDER")}},
        {eImageRow::MeterBorderedBackground, {StartsWith("METER_BORDERED_BACKGROUND")}},
        {eImageRow::GeqRta, {Contains("GEQ_RTA")}},
        {eImageRow::MeterGradient,
         {Contains("TINY_GR_METER"), Contains("TINY_GREY_GR_METER"), Contains("TINY_METER"),
          Contains("PEAK_HOLD_PEAK_BAND_METER"), Contains("PEAK_HOLD_METER")}},
        {eImageRow::Meter,
         {Contains("GR_METER"), StartsWith("METER_STYLE_"), StartsWith("HISTOGRAM"), StartsWith("GREY_HISTOGRAM")}},
        {eImageRow::StereoMeter, {StartsWith("METER_STEREO_STYLE_")}},
        {eImageRow::MeterScaleLabels, {StartsWith("METER_SCALE")}},
        {eImageRow::Button, {StartsWith("BUTTON")}},
        {eImageRow::TabBackground, {StartsWith("TAB")}},
        {eImageRow::RotaryDial, {StartsWith("ROTARY_DIAL")}},
        {eImageRow::Rotary, {StartsWith("ROTARY")}},
        {eImageRow::ValueBackground, {StartsWith("VALUE")}},
        {eImageRow::Panel, {StartsWith("PANEL")}},
        {eImageRow::Pan, {StartsWith("PAN")}},
        {eImageRow::ListSelectionHandle, {StartsWith("LIST_SELECTION_HANDLE")}},
        {eImageRow::ListSelection, {StartsWith("LIST_SELECTION")}},
        {eImageRow::ListItem, {StartsWith("LIST_ITEM")}},
        {eImageRow::ListBoxBackground, {StartsWith("LIST_BOX_BACKGROUND")}},
        {eImageRow::BlankIcon,
         {StartsWith("FX_BUTTON_LOGO_OFF"), StartsWith("COPY_INDICATOR_ICON"), StartsWith("PASTE_INDICATOR_ICON"),
          StartsWith("RESET_INDICATOR_ICON"), StartsWith("WHITE_LOCK"), StartsWith("LISTEN_INDICATOR_ICON")}},
        {eImageRow::FaderStyle, {StartsWith("FADER_STYLE_")}},
        {eImageRow::EditorArrow, {StartsWith("EDITOR_ARROW")}},
        {eImageRow::SelectionGlow, {StartsWith("GLOW_EFFECT")}},
        {eImageRow::LED, {StartsWith("LED")}},
        {eImageRow::RadioButton, {StartsWith("RADIO_BUTTON")}},
        {eImageRow::ProgressBar, {StartsWith("PROGRESS_BAR")}},
        {eImageRow::PagerDot, {StartsWith("PAGER_DOT")}},
    };
    return rows;
}

// Both tests compare case-sensitively, so "icon_x" matches no row.
bool Passes(const QString& identifier, const sWordTest& test)
{
    return test.mTest == eWordTest::StartsWith ? identifier.startsWith(test.mWord) : identifier.contains(test.mWord);
}

} // namespace

// Stops at the first passing test. "TINY_GR_METER_L" passes a MeterGradient test before the Meter
// row is reached. "BUTTON_ICON" fails "ICON" as a start and lands on Button.
eImageRow cImageRequestRows::FindRow(const QString& identifier)
{
    for (const sRow& row : Rows()) {
        for (const sWordTest& test : row.mTests) {
            if (Passes(identifier, test)) {
                return row.mRow;
            }
        }
    }
    // An empty identifier, or one that no test passes, falls through to here.
    return eImageRow::Unrecognised;
}
