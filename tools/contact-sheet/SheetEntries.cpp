// The sheet's table: one section per painter family, one entry per variant.
// Identifiers go through the image provider as QML would ask for them; the
// painters no identifier reaches are called directly.

#include "contact-sheet/ContactSheet.h"

#include "graphics/painters/BasicGraphicsFactory.h"

namespace {

using nContactSheet::Direct;
using nContactSheet::Provider;
using tFactory = cBasicGraphicsFactory;

sSheetSection ButtonSection()
{
    const QSize button(80, 34);
    const QSize lamp(24, 24);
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
    const auto overlay = [item](const char* state) {
        return Direct(QStringLiteral("ListboxItemOverlay %1").arg(QLatin1String(state)), [item, state] {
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

sSheetSection ValueSection()
{
    const QSize box(100, 60);
    const QSize frame(60, 30);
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

} // namespace

namespace nContactSheet {

std::vector<sSheetSection> Sections()
{
    return {ButtonSection(), IndicatorSection(), PanelSection(), ListSection(), ValueSection()};
}

} // namespace nContactSheet
