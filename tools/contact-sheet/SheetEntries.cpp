// The sheet's table: one section per painter family, one entry per variant.
// Identifiers go through the image provider as QML would ask for them; the
// painters no identifier reaches are called directly.

#include "contact-sheet/ContactSheet.h"

#include "graphics/painters/BasicGraphicsFactory.h"

namespace {

using nContactSheet::Direct;
using nContactSheet::Provider;
using tFactory = cBasicGraphicsFactory;

// All 19 entries go through the provider. If answered at their requested sizes, every cell takes
// the 150-pixel minimum, so the rows hold 7, 7 and 5. The last row puts RADIO_BUTTON at 20 by 30
// right after RADIO_BUTTON*OFF*, and its tallest image makes that row 30 + 42 + 16 = 88 pixels.
sSheetSection ButtonSection()
{
    const QSize button(80, 34);
    const QSize lamp(24, 24);
    // Whatever BUTTON_UNKNOWN_STYLE is answered with, a null image included, still takes a cell,
    // since the sheet draws a null image as the word null.
    return {QStringLiteral("Buttons, LEDs, radio buttons"),
            {
                Provider(QStringLiteral("BUTTON_BASIC_GREY_RECT_BUTTON"), button),
                Provider(QStringLiteral("BUTTON_BASIC_YELLOW_RECT_BUTTON"), button),
                Provider(QStringLiteral("BUTTON_BASIC_RED_RECT_BUTTON"), button),
                Provider(QStringLiteral("BUTTON_BASIC_BLUE_RECT_BUTTON"), button),
                Provider(QStringLiteral("BUTTON_BASIC_GREEN_RECT_BUTTON"), button),
                Provider(QStringLiteral("BUTTON_BASIC_RED_RECT_BUTTON*DOWN*"), button),
                Provider(QStringLiteral("BUTTON_BASIC_GREEN_RECT_BUTTON*DISABLED*"), button),
                Provider(QStringLiteral("BUTTON_BASIC_RED_RECT_BUTTON*DOWN**DISABLED*"), button),
                Provider(QStringLiteral("BUTTON_BASIC_BLUE_RECT_BUTTON*OFF*"), button),
                Provider(QStringLiteral("BUTTON_BASIC_GREY_RECT_BUTTON_NO_BORDER_"), button),
                Provider(QStringLiteral("BUTTON_UNKNOWN_STYLE"), button),
                Provider(QStringLiteral("LED"), lamp),
                Provider(QStringLiteral("LED*ON*"), lamp),
                Provider(QStringLiteral("LED GREEN*ON*"), lamp),
                Provider(QStringLiteral("LED GREEN"), lamp),
                Provider(QStringLiteral("LED YELLOW*ON*"), lamp),
                Provider(QStringLiteral("RADIO_BUTTON"), lamp),
                Provider(QStringLiteral("RADIO_BUTTON*OFF*"), lamp),
                Provider(QStringLiteral("RADIO_BUTTON"), QSize(20, 30)),
            }};
}

// Pager dots come both through the provider and straight from GetDot, with an empty word and with
// OFF, all in the first row. GLOW_EFFECT ROTARY is asked for at 100 and at 30; if the 100 is
// honoured, that row is 158 tall.
sSheetSection IndicatorSection()
{
    const QSize dot(14, 14);
    const QSize arrow(24, 16);
    return {QStringLiteral("Pager dots, toggle, glows, editor arrows"),
            {
                Provider(QStringLiteral("PAGER_DOT"), dot),
                Provider(QStringLiteral("PAGER_DOT OFF"), dot),
                Direct(QStringLiteral("GetDot"), [dot] { return tFactory::GetDot(dot, QString()); }),
                Direct(QStringLiteral("GetDot OFF"), [dot] { return tFactory::GetDot(dot, QStringLiteral("OFF")); }),
                Direct(QStringLiteral("GetToggleOutline"), [] { return tFactory::GetToggleOutline(QSize(60, 30)); }),
                Provider(QStringLiteral("GLOW_EFFECT ROTARY"), QSize(100, 100)),
                Provider(QStringLiteral("GLOW_EFFECT ROTARY"), QSize(30, 30)),
                Provider(QStringLiteral("GLOW_EFFECT PAN"), QSize(60, 60)),
                Provider(QStringLiteral("EDITOR_ARROW"), arrow),
                Provider(QStringLiteral("EDITOR_ARROW ENABLED"), arrow),
                Provider(QStringLiteral("EDITOR_ARROW UP"), arrow),
                Provider(QStringLiteral("EDITOR_ARROW UP ENABLED"), arrow),
            }};
}

// If answered 200 wide, panels take 216-pixel cells, five to a row, since a sixth would end at 16
// + 6 × 216 = 1312, past 1184. The PaintBorderedPanel entries hand their own identifier string to
// the painter, and GetTitleStrip is asked for at 200 by 100 rather than the panels' 110.
sSheetSection PanelSection()
{
    const QSize panel(200, 110);
    return {QStringLiteral("Panels, title strips, tabs"),
            {
                Provider(QStringLiteral("PANEL"), panel),
                Provider(QStringLiteral("PANEL MAIN"), panel),
                Provider(QStringLiteral("PANEL TITLEBAR"), panel),
                Provider(QStringLiteral("PANEL TITLE"), panel),
                Provider(QStringLiteral("PANEL TRANSPARENT TITLE"), panel),
                Provider(QStringLiteral("PANEL TABBAR TOP"), panel),
                Provider(QStringLiteral("PANEL TABBAR LEFT"), panel),
                Provider(QStringLiteral("PANEL TABBAR BOTTOM"), panel),
                Provider(QStringLiteral("PANEL TABBAR RIGHT"), panel),
                Provider(QStringLiteral("PANEL |-BGCOLOUR:#003366-| NORTH"), panel),
                Provider(QStringLiteral("PANEL |-BGCOLOUR:#202020--FGCOLOUR:#4c6cb3-| MAIN"), panel),
                Direct(QStringLiteral("PaintBorderedPanel"),
                       [panel] { return tFactory::PaintBorderedPanel(panel, QStringLiteral("PANEL")); }),
                Direct(QStringLiteral("PaintBorderedPanel BORDER"),
                       [panel] { return tFactory::PaintBorderedPanel(panel, QStringLiteral("PANEL BORDER")); }),
                Direct(QStringLiteral("GetTitleStrip at 200 x 100"),
                       [] { return tFactory::GetTitleStrip(QSize(200, 100), QString()); }),
                Provider(QStringLiteral("TAB ACTIVE"), QSize(100, 36)),
                Provider(QStringLiteral("TAB TOP_EDGE ACTIVE"), QSize(100, 36)),
                Provider(QStringLiteral("TAB TOP_EDGE INACTIVE"), QSize(100, 36)),
                Provider(QStringLiteral("TAB BOTTOM_EDGE INACTIVE"), QSize(100, 36)),
                Provider(QStringLiteral("TAB TOP_EDGE"), QSize(100, 36)),
            }};
}

sSheetSection ListSection()
{
    const QSize item(160, 30);
    // Builds one Direct entry per state word. The inner lambda keeps the raw `state` pointer,
    // which still points at its text when Render runs it later, because every caller passes a
    // string literal, whose storage lasts the whole program.
    const auto overlay = [item](const char* state) {
        return Direct(QStringLiteral("ListboxItemOverlay %1").arg(QLatin1String(state)), [item, state] {
            // The Latin-1 view is made only when the sheet paints, from the same literal the label
            // was built from.
            return tFactory::ListboxItemOverlay::GetPixmap(item, QLatin1String(state));
        });
    };
    return {QStringLiteral("List boxes, items, selections"),
            {
                Provider(QStringLiteral("LIST_BOX_BACKGROUND"), QSize(160, 80)),
                Provider(QStringLiteral("LIST_ITEM"), item),
                Provider(QStringLiteral("LIST_ITEM NEXT"), item),
                Provider(QStringLiteral("LIST_ITEM TOUCHED"), item),
                Provider(QStringLiteral("LIST_ITEM INACTIVE"), item),
                Provider(QStringLiteral("LIST_ITEM OVERWRITE"), item),
                Provider(QStringLiteral("LIST_ITEM SELECTED"), item),
                Provider(QStringLiteral("LIST_ITEM SELECTED SPECIAL"), item),
                Provider(QStringLiteral("LIST_ITEM TFTACTIVE STORE"), item),
                Provider(QStringLiteral("LIST_ITEM SELECTED NEXT"), item),
                Provider(QStringLiteral("LIST_ITEM SELECTED NEXT SPECIAL"), item),
                Provider(QStringLiteral("LIST_SELECTION"), item),
                Provider(QStringLiteral("LIST_SELECTION DISABLED"), item),
                Provider(QStringLiteral("LIST_SELECTION_HANDLE"), QSize(30, 30)),
                Provider(QStringLiteral("LIST_SELECTION_HANDLE INACTIVE"), QSize(30, 30)),
                overlay("INACTIVE"),
                overlay("ACTIVE"),
                overlay("HIGHLIGHTED"),
            }};
}

// The 100-wide boxes, 60-wide frames and 30-wide images all take 150-pixel cells, so the 20
// entries fill rows of 7, 7 and 6. CUSTOM_DARKRED and CUSTOM_DarkRed are listed back to back, so
// both answers appear next to each other in the second row.
sSheetSection ValueSection()
{
    const QSize box(100, 60);
    const QSize frame(60, 30);
    // Same literal-pointer pattern as the list overlays; the empty literal sends an empty word
    // through GetStateFrame by the same path as the others.
    const auto state = [frame](const char* word) {
        return Direct(QStringLiteral("GetStateFrame %1").arg(QLatin1String(word)),
                      [frame, word] { return tFactory::GetStateFrame(frame, QLatin1String(word)); });
    };
    return {QStringLiteral("Value boxes, state frames, plain images"),
            {
                Provider(QStringLiteral("VALUE"), box),
                Provider(QStringLiteral("VALUE_ACTIVE"), box),
                Provider(QStringLiteral("VALUE PEQ_BAND_1"), box),
                Provider(QStringLiteral("VALUE_ACTIVE PEQ_BAND_2"), box),
                Provider(QStringLiteral("VALUE PEQ_BAND_3"), box),
                Provider(QStringLiteral("VALUE PEQ_BAND_4"), box),
                Provider(QStringLiteral("VALUE HPF_BAND"), box),
                Provider(QStringLiteral("VALUE LPF_BAND"), box),
                Provider(QStringLiteral("VALUE GREEN"), box),
                Provider(QStringLiteral("VALUE YELLOW"), box),
                Provider(QStringLiteral("VALUE LABEL CUSTOM_#ff8000"), box),
                Provider(QStringLiteral("VALUE CUSTOM_DARKRED"), box),
                Provider(QStringLiteral("VALUE CUSTOM_DarkRed"), box),
                Provider(QStringLiteral("VALUE DISABLED PEQ_BAND_3"), box),
                state("DISABLED"),
                state("ENABLED"),
                state("SELECTED"),
                state(""),
                Provider(QStringLiteral("ICON"), QSize(30, 30)),
                Direct(QStringLiteral("GetBlackImage"), [] { return tFactory::GetBlackImage(QSize(30, 30)); }),
            }};
}


// Level fields from -60 dB to +20 dB, and a painter that takes the identifier
// but no provider row reaches.
QString Levels(const char* style, const char* after = "")
{
    // Concatenates the style, the three level fields and `after`, with nothing in between:
    // Levels("GR_METER", "**NUMERICAL_SCALE") gives GR_METER**-15360**0**5120**NUMERICAL_SCALE. A
    // style ending in a space, as the stereo ones do, keeps that space before the first **.
    return QLatin1String(style) + QStringLiteral("**-15360**0**5120") + QLatin1String(after);
}

// Adapts a painter that takes (size, identifier) into an entry labelled with the identifier; the
// call swaps the argument order. Only a plain function type fits `paint`, so every painter passed
// in is a static member or free function of exactly that signature.
sSheetEntry Painted(QImage (*paint)(QSize, QString), const QString& identifier, const QSize& size)
{
    return Direct(identifier, [paint, identifier, size] { return paint(size, identifier); });
}

sSheetSection MeterBarSection()
{
    const QSize bar(12, 200);
    // One function pointer, reused by the five Painted entries of this section.
    const auto gradient = &tFactory::MeterGradient::GetPixmap;
    // If answered at 12 by 200, each of the 13 meters takes a 150-pixel cell. That gives rows of 7
    // and 6, each 200 + 42 + 16 = 258 tall, and a section 30 + 2 × 258 = 546 high. The third
    // METER_STYLE_DEFAULT entry is written out because its last level field, 2560, is not the 5120
    // that Levels always appends.
    return {QStringLiteral("Meter bars"),
            {
                Painted(gradient, Levels("SQUARE_THREE_COLOUR_METER"), bar),
                Painted(gradient, Levels("SQUARE_THREE_COLOUR_METER INACTIVE"), bar),
                Painted(gradient, QStringLiteral("SQUARE_GREEN_METER"), bar),
                Painted(gradient, QStringLiteral("SQUARE_RED_METER INACTIVE"), bar),
                Provider(Levels("METER_STYLE_DEFAULT", "**TINY_METER"), bar),
                Provider(Levels("METER_STYLE_DEFAULT INACTIVE", "**TINY_METER"), bar),
                Provider(QStringLiteral("METER_STYLE_DEFAULT**-15360**0**2560**TINY_METER"), bar),
                Painted(gradient, QStringLiteral("HISTOGRAM"), bar),
                Provider(QStringLiteral("GR_METER TINY_GR_METER"), bar),
                Provider(QStringLiteral("GREY_GR_METER TINY_GREY_GR_METER INACTIVE"), bar),
                Provider(QStringLiteral("PEAK_HOLD_METER"), bar),
                Provider(QStringLiteral("PEAK_HOLD_PEAK_BAND_METER"), bar),
                Provider(QStringLiteral("TINY_METER"), bar),
            }};
}

// Several identifiers are painted both ways, directly by GetMeterScale and through the provider:
// METER_STYLE_DEFAULT with the level fields at 12 by 200 appears once from each. GetMeterScale is
// also asked for a numbered scale only 6 wide. GREY_METER is reached only through GetMeter.
sSheetSection MeterSection()
{
    const QSize narrow(12, 200);
    const QSize numbered(20, 200);
    const QSize histogram(60, 200);
    const auto scale = &tFactory::GetMeterScale;
    return {QStringLiteral("Meter scales and meters"),
            {
                Painted(scale, Levels("METER_STYLE_DEFAULT"), narrow),
                Painted(scale, Levels("METER_STYLE_DEFAULT", "**NUMERICAL_SCALE"), numbered),
                Painted(scale, Levels("GR_METER", "**NUMERICAL_SCALE"), numbered),
                Painted(scale, Levels("HISTOGRAM", "**NUMERICAL_SCALE"), histogram),
                Painted(scale, Levels("METER_STYLE_DEFAULT", "**NUMERICAL_SCALE"), QSize(6, 200)),
                Provider(Levels("METER_STYLE_DEFAULT"), narrow),
                Provider(Levels("METER_STYLE_DEFAULT", "**NUMERICAL_SCALE"), numbered),
                Provider(Levels("METER_STYLE_DEFAULT INACTIVE", "**NUMERICAL_SCALE"), numbered),
                Provider(Levels("GR_METER", "**NUMERICAL_SCALE"), numbered),
                Painted(&tFactory::GetMeter, Levels("GREY_METER", "**NUMERICAL_SCALE"), numbered),
                Provider(Levels("HISTOGRAM", "**NUMERICAL_SCALE"), histogram),
                Provider(Levels("GREY_HISTOGRAM", "**NUMERICAL_SCALE"), histogram),
            }};
}

// Levels keeps the trailing space after LEFT or RIGHT, giving for example
// METER_STEREO_STYLE_DEFAULT LEFT **-15360**0**5120. The bordered background gets bare side words
// instead, one of them padded with spaces on both sides.
sSheetSection MeterPartSection()
{
    const QSize channel(10, 200);
    const QSize cell(40, 20);
    return {QStringLiteral("Stereo meters, side labels, backgrounds, cells"),
            {
                Provider(Levels("METER_STEREO_STYLE_DEFAULT LEFT ", "**NUMERICAL_SCALE"), channel),
                Provider(Levels("METER_STEREO_STYLE_DEFAULT RIGHT ", "**NUMERICAL_SCALE"), channel),
                Painted(&tFactory::GetStereoMeterGradient, Levels("METER_STEREO_STYLE_DEFAULT LEFT "), channel),
                Painted(&tFactory::GetStereoMeterGradient, Levels("METER_STEREO_STYLE_DEFAULT RIGHT "), channel),
                Painted(&tFactory::GetStereoMeterBorderedBackground, QStringLiteral("LEFT"), channel),
                Painted(&tFactory::GetStereoMeterBorderedBackground, QStringLiteral(" RIGHT "), channel),
                Provider(Levels("METER_SCALE LEFT"), QSize(30, 200)),
                Provider(Levels("METER_SCALE RIGHT"), QSize(30, 200)),
                Provider(QStringLiteral("METER_BORDERED_BACKGROUND"), QSize(20, 200)),
                Provider(QStringLiteral("CELL"), cell),
                Provider(QStringLiteral("CELL INACTIVE"), cell),
                Provider(QStringLiteral("CELL_STEREO"), cell),
            }};
}

// All seven entries are at most 100 wide, so they take 150-pixel cells and share one row. If the
// 100 by 300 editor background is answered at that size, it makes the row 300 + 42 + 16 = 358 and
// the section 388. That background is also asked for with another SCALE field set and with none.
sSheetSection FaderSection()
{
    const QSize track(60, 200);
    const QSize slot(20, 200);
    return {QStringLiteral("Faders"),
            {
                Provider(QStringLiteral("FADER_STYLE_DEFAULT_KNOB"), QSize(40, 20)),
                Provider(QStringLiteral("FADER_STYLE_DEFAULT_BACKGROUND"), QSize(30, 200)),
                Provider(QStringLiteral("FADER_STYLE_EDITOR_FADER_BACKGROUND SCALE**1.0**0**20"), QSize(100, 300)),
                Provider(QStringLiteral("FADER_STYLE_EDITOR_FADER_BACKGROUND SCALE**0.5**0**10"), track),
                Provider(QStringLiteral("FADER_STYLE_EDITOR_FADER_BACKGROUND SCALE"), track),
                Painted(&tFactory::FaderSlot::GetPixmap, QStringLiteral("FADER_STYLE_DEFAULT"), slot),
                Painted(&tFactory::FaderSlot::GetPixmap, QStringLiteral("FADER_STYLE_DEFAULT INACTIVE"), slot),
            }};
}

// Thirteen entries in 150-pixel cells fall into rows of 7 and 6. If answered as asked, the
// 100-high slider makes the first row 158 tall and the 60-high dial makes the second 118, for a
// 306-high section. ROTARY GREEN*ON* and ROTARY_DIAL depart from the 48-square knob size, one wide
// and one tall.
sSheetSection ControlSection()
{
    const QSize pan(60, 40);
    const QSize knob(48, 48);
    const QSize bar(120, 16);
    return {QStringLiteral("Slider, pan, rotary knobs, progress bar"),
            {
                Provider(QStringLiteral("SLIDER"), QSize(100, 100)),
                Provider(QStringLiteral("PAN"), pan),
                Provider(QStringLiteral("PAN ACTIVE"), pan),
                Provider(QStringLiteral("PAN INACTIVE"), pan),
                Provider(QStringLiteral("PAN DISABLED"), pan),
                Provider(QStringLiteral("ROTARY"), knob),
                Provider(QStringLiteral("ROTARY GREEN*ON*"), QSize(60, 40)),
                Provider(QStringLiteral("ROTARY YELLOW"), knob),
                Provider(QStringLiteral("ROTARY BLUE"), knob),
                Provider(QStringLiteral("ROTARY*DISABLED**ON*"), knob),
                Provider(QStringLiteral("ROTARY_DIAL"), QSize(40, 60)),
                Provider(QStringLiteral("PROGRESS_BAR_BACKGROUND"), bar),
                Provider(QStringLiteral("PROGRESS_BAR"), bar),
            }};
}

} // namespace

namespace nContactSheet {

// The order here is the sheet's top-to-bottom order. Each call builds fresh entries but runs no
// painter; the images are made only when Render's first pass calls each entry.
std::vector<sSheetSection> Sections()
{
    return {MeterBarSection(), MeterSection(), MeterPartSection(), FaderSection(), ControlSection(),
            ButtonSection(), IndicatorSection(), PanelSection(), ListSection(), ValueSection()};
}

} // namespace nContactSheet
