/*
 * Paints images with cBasicGraphicsFactory's surface painters and probes chosen pixels against the
 * colours each identifier should give. The painters covered are panels, bordered panels, title
 * strips, tabs, list boxes, list items, selections, handles, overlays, value boxes, state frames
 * and plain fills. Most cases are data tables with one probed pixel per row: AddProbeColumns and
 * AddProbe build them, and ProbeMismatch reads the current row and compares the pixel. listItem
 * changes the global scaling factors, so cleanup puts them back to 1.0 after each test function.
 */
#include "graphics/SurfacePaintersTest.h"

#include "graphics/painters/BasicGraphicsFactory.h"
#include "gui/scaling/ScalingFactors.h"
#include "support/ColourBlend.h"
#include "support/LogCapture.h"
#include "support/PixelProbe.h"

#include <QTest>

namespace {

using tFactory = cBasicGraphicsFactory;

const QColor kTransparent(0, 0, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kCyan(0, 255, 255);
// The blue that the tables expect for active tabs, title-strip edges and bordered panels.
const QColor kBlue(68, 108, 179);
const QColor kPanelEdge(82, 87, 92);
const QColor kTitleBackground(30, 30, 30);
const QColor kGreyTab(90, 90, 90);
// Premultiplied pixels and gradient tables round by a few steps.
constexpr int kTolerance = 3;

// Columns shared by the probe tables: one probed pixel per row. A colour with
// `alphaOnly` compares its alpha alone, for pixels where two fills meet.
void AddProbeColumns()
{
    // These column names must match the QFETCH names in ProbeMismatch and in each test function's
    // own fetch of "identifier".
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("expected");
    QTest::addColumn<bool>("alphaOnly");
}

void AddProbe(const char* name, const char* identifier, const QPoint& pixel, const QColor& expected,
              bool alphaOnly = false)
{
    QTest::newRow(name) << QString::fromLatin1(identifier) << pixel << expected << alphaOnly;
}

QString ProbeMismatch(const QImage& image)
{
    // QFETCH reads the current data row, so this helper works only when called from a test
    // function whose _data built its table with AddProbeColumns.
    QFETCH(QPoint, pixel);
    QFETCH(QColor, expected);
    QFETCH(bool, alphaOnly);
    const cPixelProbe probe(image);
    // With alphaOnly, only the expected colour's alpha is compared, within the same tolerance.
    return alphaOnly ? probe.AlphaMismatch(pixel, expected.alpha(), kTolerance)
                     : probe.Mismatch(pixel, expected, kTolerance);
}

// An inactive 30-pixel tab `distance` pixels in from the side that meets the
// panel: shaded from (30,30,30) there to clear at a fifth of its height.
QColor TabShade(double distance)
{
    // t runs from 0 at the side that meets the panel to 1 at 0.2 × 29 = 5.8 pixels in; e.g. a
    // distance of 2.5 gives t = 2.5 / 29 / 0.2 ≈ 0.43. The dark-to-clear mix is then laid over the
    // grey tab.
    const double t = distance / 29 / 0.2;
    return nColourBlend::Over(kGreyTab, nColourBlend::Mix(QColor(30, 30, 30), kTransparent, t));
}

} // namespace

void cSurfacePaintersTest::cleanup()
{
    // Restores scale 1 after listItem so later tests paint at their nominal sizes.
    SetScalingFactors(1.0);
}

void cSurfacePaintersTest::panel_data()
{
    AddProbeColumns();
    // 100 x 60 panels.
    AddProbe("edge", "PANEL", QPoint(0, 30), kPanelEdge);
    AddProbe("background", "PANEL", QPoint(50, 30), kBlack);
    AddProbe("bottom edge", "PANEL", QPoint(50, 59), kPanelEdge);
    AddProbe("radius 8 clears the corner", "PANEL", QPoint(1, 1), kTransparent);
    // The pixel (3, 3) is on the rounded edge, so its colour is blended and only its alpha is
    // required to be full.
    AddProbe("radius 8 covers (3, 3)", "PANEL", QPoint(3, 3), kBlack, true);
    // MAIN's larger radius of 16 leaves (3, 3) outside the panel.
    AddProbe("main: radius 16 clears (3, 3)", "PANEL MAIN", QPoint(3, 3), kTransparent);
    AddProbe("main: a 1-pixel edge", "PANEL MAIN", QPoint(1, 30), kBlack);
    // With a top tab bar the panel starts at row 30: clear above it, the edge on row 30 and the
    // background from row 31.
    AddProbe("tab bar top: a clear band", "PANEL TABBAR TOP", QPoint(50, 29), kTransparent);
    AddProbe("tab bar top: the edge below it", "PANEL TABBAR TOP", QPoint(50, 30), kPanelEdge);
    AddProbe("tab bar top: the background", "PANEL TABBAR TOP", QPoint(50, 31), kBlack);
    AddProbe("tab bar left: a clear band", "PANEL TABBAR LEFT", QPoint(29, 30), kTransparent);
    AddProbe("tab bar left: the edge beside it", "PANEL TABBAR LEFT", QPoint(30, 30), kPanelEdge);
    // A bottom tab bar drops the bottom edge and squares the corner, so the left edge runs down
    // into row 59.
    AddProbe("tab bar bottom: no bottom edge", "PANEL TABBAR BOTTOM", QPoint(50, 59), kBlack);
    AddProbe("tab bar bottom: no bottom corner", "PANEL TABBAR BOTTOM", QPoint(0, 59), kPanelEdge);
    AddProbe("tab bar right: no right edge", "PANEL TABBAR RIGHT", QPoint(99, 30), kBlack);
    // A side word without TABBAR changes nothing, and the top edge stays on row 0.
    AddProbe("a side word without a tab bar", "PANEL TOP", QPoint(50, 0), kPanelEdge);
    // The title bar's corners alternate: small at top-left and bottom-right, large at top-right
    // and bottom-left.
    AddProbe("title bar: small top-left corner", "PANEL TITLEBAR", QPoint(2, 2), kBlack, true);
    AddProbe("title bar: large top-right corner", "PANEL TITLEBAR", QPoint(98, 1), kTransparent);
    AddProbe("title bar: large bottom-left corner", "PANEL TITLEBAR", QPoint(1, 58), kTransparent);
    AddProbe("title bar: small bottom-right corner", "PANEL TITLEBAR", QPoint(97, 57), kBlack, true);
    AddProbe("title bar: the strip's edge", "PANEL TITLEBAR", QPoint(50, 0), kBlue);
    AddProbe("title bar: the strip", "PANEL TITLEBAR", QPoint(50, 20), kTitleBackground);
    AddProbe("title: the strip", "PANEL TITLE", QPoint(50, 20), kTitleBackground);
    AddProbe("title: the panel below it", "PANEL TITLE", QPoint(50, 45), kBlack);
    AddProbe("title: the panel's edge below it", "PANEL TITLE", QPoint(0, 45), kPanelEdge);
    AddProbe("transparent", "PANEL TRANSPARENT", QPoint(0, 30), kTransparent);
    AddProbe("transparent: no background", "PANEL TRANSPARENT", QPoint(50, 30), kTransparent);
    AddProbe("transparent with title: the strip", "PANEL TRANSPARENT TITLE", QPoint(50, 20), kTitleBackground);
    AddProbe("transparent with title: nothing below", "PANEL TRANSPARENT TITLE", QPoint(50, 45), kTransparent);
    // The options sit between "|-" and "-|", with two dashes between options, so both colours are
    // read here.
    AddProbe("options: background", "PANEL |-BGCOLOUR:#202020--FGCOLOUR:#4c6cb3-| MAIN", QPoint(50, 30),
             QColor(0x20, 0x20, 0x20));
    AddProbe("options: edge", "PANEL |-BGCOLOUR:#202020--FGCOLOUR:#4c6cb3-| MAIN", QPoint(0, 30),
             QColor(0x4c, 0x6c, 0xb3));
    // With only one dash between them, BGCOLOUR is still read but FGCOLOUR is not, and the edge
    // keeps its default colour.
    AddProbe("options with one dash between: background", "PANEL |-BGCOLOUR:#202020-FGCOLOUR:#4c6cb3-|",
             QPoint(50, 30), QColor(0x20, 0x20, 0x20));
    AddProbe("options with one dash between: edge kept", "PANEL |-BGCOLOUR:#202020-FGCOLOUR:#4c6cb3-|",
             QPoint(0, 30), kPanelEdge);
    // An edge colour that cannot be read paints the edge black, not in the default edge colour.
    AddProbe("unreadable edge colour paints black", "PANEL |-FGCOLOUR:#zz-|", QPoint(0, 30), kBlack);
    AddProbe("edge option colours the title strip's edge", "PANEL TITLE |-FGCOLOUR:#ff0000-|", QPoint(50, 0),
             QColor(255, 0, 0));
    AddProbe("edge option colours the panel's edge", "PANEL TITLE |-FGCOLOUR:#ff0000-|", QPoint(0, 45),
             QColor(255, 0, 0));
}

void cSurfacePaintersTest::panel()
{
    QFETCH(QString, identifier);
    const QImage image = tFactory::GetPanel(QSize(100, 60), identifier);
    QCOMPARE(image.size(), QSize(100, 60));
    QCOMPARE(ProbeMismatch(image), QString());
}

void cSurfacePaintersTest::northPanel_shadesItsBackgroundAcross()
{
    // #003366 is hue 210, saturation 255, value 102: the shade runs from
    // (195, 195, 42) at x = 1 to (210, 155, 255) at x = 198.
    const QColor left = QColor::fromHsv(195, 195, 42);
    const QColor right = QColor::fromHsv(210, 155, 255);
    const cPixelProbe probe(tFactory::GetPanel(QSize(200, 60), QStringLiteral("PANEL |-BGCOLOUR:#003366-| NORTH")));
    // The probed columns stay inside the shaded span that runs from x = 1 to x = 198.
    for (const int x : {2, 100, 197}) {
        // The shade is sampled at pixel centres: for x = 100, t = (100.5 − 1) / 197 ≈ 0.505.
        const QColor expected = nColourBlend::Mix(left, right, (x + 0.5 - 1) / 197.0);
        QCOMPARE(probe.Mismatch(QPoint(x, 30), expected, kTolerance), QString());
    }
}

void cSurfacePaintersTest::borderedPanel_data()
{
    AddProbeColumns();
    // A bordered panel defaults to a blue fill with no edge; either BORDER or an edge colour
    // option adds the edge.
    AddProbe("blue background", "PANEL", QPoint(50, 30), kBlue);
    AddProbe("no edge", "PANEL", QPoint(0, 30), kTransparent);
    AddProbe("border: a blue edge", "PANEL BORDER", QPoint(0, 30), kBlue);
    AddProbe("border coloured by the option", "PANEL BORDER |-FGCOLOUR:#ff0000-|", QPoint(0, 30), QColor(255, 0, 0));
    AddProbe("edge option alone gives an edge", "PANEL |-FGCOLOUR:#ff0000-|", QPoint(0, 30), QColor(255, 0, 0));
    AddProbe("background option", "PANEL |-BGCOLOUR:#102030-|", QPoint(50, 30), QColor(0x10, 0x20, 0x30));
}

void cSurfacePaintersTest::borderedPanel()
{
    QFETCH(QString, identifier);
    QCOMPARE(ProbeMismatch(tFactory::PaintBorderedPanel(QSize(100, 60), identifier)), QString());
}

void cSurfacePaintersTest::titleStrip_isFortyPixelsHighWhateverIsAsked()
{
    // The requested height of 100 is ignored; the strip is always 40 rows high and as wide as
    // asked.
    const QImage strip = tFactory::GetTitleStrip(QSize(100, 100), QString());
    QCOMPARE(strip.size(), QSize(100, 40));
    const cPixelProbe probe(strip);
    // The edge rows 0 and 39 are checked only between x = 20 and x = 79, away from the rounded
    // corners.
    QCOMPARE(probe.Mismatch(QRect(20, 0, 60, 1), kBlue), QString());
    QCOMPARE(probe.Mismatch(QRect(20, 39, 60, 1), kBlue), QString());
    QCOMPARE(probe.Mismatch(QRect(20, 1, 60, 38), kTitleBackground), QString());
    // Small corners top-left and bottom-right, large ones top-right and
    // bottom-left.
    QCOMPARE(probe.AlphaMismatch(QPoint(1, 1), 255), QString());
    QCOMPARE(probe.AlphaMismatch(QPoint(98, 38), 255), QString());
    QCOMPARE(probe.AlphaMismatch(QPoint(98, 1), 0), QString());
    QCOMPARE(probe.AlphaMismatch(QPoint(1, 38), 0), QString());
}

void cSurfacePaintersTest::titleStrip_readsOnlyItsEdgeColour()
{
    const cPixelProbe probe(
        tFactory::GetTitleStrip(QSize(100, 40), QStringLiteral("PANEL |-BGCOLOUR:#ff0000--FGCOLOUR:#00ff00-|")));
    // The edge colour option is honoured while the background option is ignored, so the fill stays
    // the title background.
    QCOMPARE(probe.Mismatch(QPoint(50, 0), QColor(0, 255, 0)), QString());
    QCOMPARE(probe.Mismatch(QPoint(50, 20), kTitleBackground), QString());
}

void cSurfacePaintersTest::tab_data()
{
    AddProbeColumns();
    // 50 x 30 tabs.
    AddProbe("active: blue", "TAB TOP_EDGE ACTIVE", QPoint(25, 15), kBlue);
    AddProbe("top edge: open at the bottom", "TAB TOP_EDGE ACTIVE", QPoint(0, 29), kBlue);
    AddProbe("top edge: large top-right corner", "TAB TOP_EDGE ACTIVE", QPoint(48, 1), kTransparent);
    AddProbe("top edge: small top-left corner", "TAB TOP_EDGE ACTIVE", QPoint(1, 1), kBlue);
    AddProbe("no edge: large bottom-left corner", "TAB ACTIVE", QPoint(1, 28), kTransparent);
    AddProbe("no edge: small bottom-right corner", "TAB ACTIVE", QPoint(48, 28), kBlue, true);
    AddProbe("bottom edge: open at the top", "TAB BOTTOM_EDGE ACTIVE", QPoint(49, 0), kBlue);
    AddProbe("right edge: open at the top", "TAB RIGHT_EDGE ACTIVE", QPoint(49, 0), kBlue);
    AddProbe("inactive: grey", "TAB TOP_EDGE INACTIVE", QPoint(25, 10), kGreyTab);
    AddProbe("inactive: a blue edge", "TAB TOP_EDGE INACTIVE", QPoint(0, 10), kBlue);
    // Row 29 is the row that meets the panel and is fully dark.
    AddProbe("inactive top edge: dark at the bottom", "TAB TOP_EDGE INACTIVE", QPoint(25, 29), QColor(30, 30, 30));
    // Row 26's centre, 26.5, is 2.5 pixels above row 29, so the shade is TabShade(2.5) with t ≈
    // 0.43.
    AddProbe("inactive top edge: fading upward", "TAB TOP_EDGE INACTIVE", QPoint(25, 26), TabShade(2.5));
    // Row 0's centre is 0.5 pixels from the top edge, so t ≈ 0.086 and the pixel is nearly full
    // dark.
    AddProbe("inactive bottom edge: dark at the top", "TAB BOTTOM_EDGE INACTIVE", QPoint(25, 0), TabShade(0.5));
    AddProbe("inactive bottom edge: the edge below", "TAB BOTTOM_EDGE INACTIVE", QPoint(25, 29), kBlue);
    // Row 20 is well past the 5.8-pixel shade, so the tab shows plain grey.
    AddProbe("inactive bottom edge: grey lower down", "TAB BOTTOM_EDGE INACTIVE", QPoint(25, 20), kGreyTab);
    // Without an edge word an inactive tab has no shade, even next to its bottom row.
    AddProbe("inactive without an edge: unshaded", "TAB INACTIVE", QPoint(25, 27), kGreyTab);
}

void cSurfacePaintersTest::tab()
{
    QFETCH(QString, identifier);
    QCOMPARE(ProbeMismatch(tFactory::TabBackground::GetPixmap(QSize(50, 30), identifier)), QString());
}

void cSurfacePaintersTest::listBoxBackground_isARoundedBlackBox()
{
    const cPixelProbe probe(tFactory::GetListBoxBackground(QSize(80, 40)));
    // Rows 6 to 33 across the full width and columns 6 to 73 down the full height must be black,
    // so the rounding stays within 6 pixels of each corner.
    QCOMPARE(probe.Mismatch(QRect(0, 6, 80, 28), kBlack), QString());
    QCOMPARE(probe.Mismatch(QRect(6, 0, 68, 40), kBlack), QString());
    QCOMPARE(probe.Mismatch(QPoint(0, 0), kTransparent), QString());
    QCOMPARE(probe.Mismatch(QPoint(79, 39), kTransparent), QString());
}

void cSurfacePaintersTest::listItem_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QColor>("edge");
    QTest::addColumn<int>("thickness");
    QTest::addColumn<QColor>("inner");

    const QColor grey(102, 102, 102);
    const QColor green(57, 181, 74);
    const QColor special(241, 148, 41);
    const QColor store(249, 237, 50);
    // Each row gives the edge colour, the edge thickness in pixels and the colour inside the edge.
    QTest::newRow("plain: black") << "LIST_ITEM" << 1.0 << grey << 1 << kBlack;
    QTest::newRow("next") << "LIST_ITEM NEXT" << 1.0 << grey << 1 << green;
    QTest::newRow("touched") << "LIST_ITEM TOUCHED" << 1.0 << grey << 1 << QColor(0, 255, 180);
    QTest::newRow("inactive: its own edge") << "LIST_ITEM INACTIVE" << 1.0 << QColor(88, 89, 91) << 1
                                            << QColor(60, 60, 60);
    QTest::newRow("overwrite") << "LIST_ITEM OVERWRITE" << 1.0 << grey << 1 << QColor(196, 0, 0);
    // NEXT wins over TOUCHED whichever comes first in the identifier.
    QTest::newRow("next before touched") << "LIST_ITEM TOUCHED NEXT" << 1.0 << grey << 1 << green;
    QTest::newRow("selected") << "LIST_ITEM SELECTED" << 1.0 << grey << 1 << QColor(0, 77, 54);
    QTest::newRow("selected special") << "LIST_ITEM SELECTED SPECIAL" << 1.0 << grey << 1 << special;
    QTest::newRow("TFT active store") << "LIST_ITEM TFTACTIVE STORE" << 1.0 << grey << 1 << store;
    // SELECTED together with NEXT gives a green edge 3 pixels thick.
    QTest::newRow("selected next special: 3-pixel green edge") << "LIST_ITEM SELECTED NEXT SPECIAL" << 1.0 << green
                                                               << 3 << special;
    QTest::newRow("selected next") << "LIST_ITEM SELECTED NEXT" << 1.0 << green << 3 << store;
    QTest::newRow("scale 2: 2-pixel edge") << "LIST_ITEM" << 2.0 << grey << 2 << kBlack;
    // The 1-pixel edge is scaled and rounded up: 1 × 1.5 = 1.5 becomes 2.
    QTest::newRow("scale 1.5: edge rounded up to 2") << "LIST_ITEM TOUCHED" << 1.5 << grey << 2
                                                     << QColor(0, 255, 180);
    // The 3-pixel edge at scale 1.5 is 4.5, which rounds up to 5.
    QTest::newRow("scale 1.5, selected next: 5-pixel edge") << "LIST_ITEM SELECTED NEXT" << 1.5 << green << 5
                                                             << store;
}

void cSurfacePaintersTest::listItem()
{
    QFETCH(QString, identifier);
    QFETCH(double, scale);
    QFETCH(QColor, edge);
    QFETCH(int, thickness);
    QFETCH(QColor, inner);
    // Changes a global setting; cleanup resets it after this function.
    SetScalingFactors(scale);
    const cPixelProbe probe(tFactory::GetListItem(QSize(100, 30), identifier));
    // The left edge is checked in rows 12 to 17 and the top edge in columns 40 to 59, away from
    // any corners; the inner fill lies between the left and right edges.
    QCOMPARE(probe.Mismatch(QRect(0, 12, thickness, 6), edge), QString());
    QCOMPARE(probe.Mismatch(QRect(40, 0, 20, thickness), edge), QString());
    QCOMPARE(probe.Mismatch(QRect(thickness, 12, 100 - 2 * thickness, 6), inner), QString());
}

void cSurfacePaintersTest::listSelection_data()
{
    AddProbeColumns();
    // 120 x 30: a pill with a squared-off left end holding a ring from (3, 3)
    // to x = 90.
    AddProbe("ring", "LIST_SELECTION", QPoint(3, 15), kCyan);
    AddProbe("ring, 2 pixels wide", "LIST_SELECTION", QPoint(4, 15), kCyan);
    AddProbe("ring's right side", "LIST_SELECTION", QPoint(88, 15), kCyan);
    AddProbe("body inside the ring", "LIST_SELECTION", QPoint(10, 15), kBlack);
    AddProbe("body beyond the ring", "LIST_SELECTION", QPoint(100, 15), kBlack);
    // The squared-off left end keeps (3, 3) filled black, unlike the round right end.
    AddProbe("small left corners", "LIST_SELECTION", QPoint(3, 3), kBlack);
    AddProbe("round right end", "LIST_SELECTION", QPoint(116, 3), kTransparent);
    // DISABLED turns the ring black and the body grey.
    AddProbe("disabled: black ring", "LIST_SELECTION DISABLED", QPoint(3, 15), kBlack);
    AddProbe("disabled: grey body", "LIST_SELECTION DISABLED", QPoint(10, 15), QColor(50, 50, 50));
}

void cSurfacePaintersTest::listSelection()
{
    QFETCH(QString, identifier);
    QCOMPARE(ProbeMismatch(tFactory::GetListSelection(QSize(120, 30), identifier)), QString());
}

void cSurfacePaintersTest::listSelectionHandle_data()
{
    AddProbeColumns();
    // 40 x 40: a circle of radius 18 about (19, 19) round a white arrow.
    AddProbe("cyan ring", "LIST_SELECTION_HANDLE", QPoint(1, 19), kCyan);
    AddProbe("inactive: black ring", "LIST_SELECTION_HANDLE INACTIVE", QPoint(1, 19), kBlack);
    // The arrow covers (18, 17) but leaves (19, 8) above it clear, so the circle is a ring, not a
    // disc.
    AddProbe("white arrow", "LIST_SELECTION_HANDLE", QPoint(18, 17), kWhite);
    AddProbe("clear above the arrow", "LIST_SELECTION_HANDLE", QPoint(19, 8), kTransparent);
    AddProbe("clear outside the ring", "LIST_SELECTION_HANDLE", QPoint(2, 2), kTransparent);
}

void cSurfacePaintersTest::listSelectionHandle()
{
    QFETCH(QString, identifier);
    QCOMPARE(ProbeMismatch(tFactory::GetListSelectionHandle(QSize(40, 40), identifier)), QString());
}

void cSurfacePaintersTest::listboxItemOverlay_data()
{
    AddProbeColumns();
    AddProbe("inactive", "INACTIVE", QPoint(30, 10), QColor(255, 255, 255, 100));
    AddProbe("active", "ACTIVE", QPoint(30, 10), QColor(255, 165, 0, 128));
    AddProbe("highlighted", "HIGHLIGHTED", QPoint(30, 10), QColor(255, 255, 255, 100));
    // INACTIVE wins over ACTIVE whichever comes first in the identifier.
    AddProbe("inactive before active", "ACTIVE INACTIVE", QPoint(30, 10), QColor(255, 255, 255, 100));
    // The overlay's corners are rounded, so (0, 0) stays clear.
    AddProbe("rounded corner", "ACTIVE", QPoint(0, 0), kTransparent);
}

void cSurfacePaintersTest::listboxItemOverlay()
{
    QFETCH(QString, identifier);
    QCOMPARE(ProbeMismatch(tFactory::ListboxItemOverlay::GetPixmap(QSize(60, 20), identifier)), QString());
}

void cSurfacePaintersTest::withoutState_isNullAndLogged_data()
{
    QTest::addColumn<bool>("tab");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("line");

    // Without a recognised state word, including one in lower case, the tab painter gives a null
    // image and logs the identifier.
    QTest::newRow("tab") << true << "TAB TOP_EDGE" << "Tab type not recognised! TAB TOP_EDGE";
    QTest::newRow("tab, state in lower case") << true << "TAB active" << "Tab type not recognised! TAB active";
    QTest::newRow("list-box item overlay") << false << "SELECTED" << "Unhandled GraphicsType: SELECTED";
}

void cSurfacePaintersTest::withoutState_isNullAndLogged()
{
    QFETCH(bool, tab);
    QFETCH(QString, identifier);
    QFETCH(QString, line);
    cLogCapture log;
    const QSize size(60, 20);
    const QImage image = tab ? tFactory::TabBackground::GetPixmap(size, identifier)
                             : tFactory::ListboxItemOverlay::GetPixmap(size, identifier);
    QVERIFY(image.isNull());
    // Exactly one line is logged in all, not merely one line that matches.
    QCOMPARE(log.Lines().size(), 1);
    QCOMPARE(log.Count(line), 1);
}

void cSurfacePaintersTest::valueBox_data()
{
    AddProbeColumns();
    // 100 x 50: a ring (active only), a 2-pixel frame from (3, 3), a black
    // field from (5, 5) and a band over rows 4 to 9 (to 19 for a label).
    const QPoint ring(1, 25);
    const QPoint frame(3, 25);
    const QPoint band(50, 7);
    const QPoint field(50, 30);
    const QColor band2(50, 190, 190);
    const QColor orange(255, 128, 0);
    AddProbe("active band 2: white ring", "VALUE_ACTIVE PEQ_BAND_2", ring, kWhite);
    AddProbe("active band 2: frame", "VALUE_ACTIVE PEQ_BAND_2", frame, band2);
    AddProbe("active band 2: frame, 2 pixels", "VALUE_ACTIVE PEQ_BAND_2", QPoint(4, 25), band2);
    AddProbe("active band 2: band", "VALUE_ACTIVE PEQ_BAND_2", band, band2);
    AddProbe("active band 2: black field", "VALUE_ACTIVE PEQ_BAND_2", field, kBlack);
    AddProbe("active band 2: field below the band", "VALUE_ACTIVE PEQ_BAND_2", QPoint(50, 12), kBlack);
    AddProbe("active, no colour: cyan ring", "VALUE_ACTIVE", ring, kCyan);
    AddProbe("active, no colour: black frame", "VALUE_ACTIVE", frame, kBlack);
    AddProbe("active, no colour: black band", "VALUE_ACTIVE", band, kBlack);
    AddProbe("not active: no ring", "VALUE PEQ_BAND_1", ring, kTransparent);
    AddProbe("inactive is not active", "VALUE_INACTIVE PEQ_BAND_1", ring, kTransparent);
    AddProbe("band 1", "VALUE PEQ_BAND_1", frame, QColor(255, 70, 255));
    AddProbe("band 3", "VALUE PEQ_BAND_3", frame, QColor(50, 100, 190));
    AddProbe("band 4", "VALUE PEQ_BAND_4", frame, QColor(250, 60, 60));
    AddProbe("high-pass", "VALUE HPF_BAND", frame, QColor(60, 230, 60));
    AddProbe("low-pass", "VALUE LPF_BAND", frame, QColor(230, 230, 25));
    AddProbe("green", "VALUE GREEN", frame, QColor(141, 198, 63));
    AddProbe("red", "VALUE RED", frame, QColor(237, 28, 36));
    AddProbe("yellow", "VALUE YELLOW", frame, QColor(255, 255, 0));
    // PEQ_BAND_1 wins over RED whichever comes first in the identifier.
    AddProbe("band 1 before red", "VALUE RED PEQ_BAND_1", frame, QColor(255, 70, 255));
    AddProbe("label custom orange: frame", "VALUE LABEL CUSTOM_#ff8000", frame, orange);
    // A LABEL widens the band to rows 4 to 19, so row 18 is still the band colour and row 21 is
    // field.
    AddProbe("label custom orange: band over 40 %", "VALUE LABEL CUSTOM_#ff8000", QPoint(50, 18), orange);
    AddProbe("label custom orange: field below", "VALUE LABEL CUSTOM_#ff8000", QPoint(50, 21), kBlack);
    // An upper-case custom name maps to the program's own red, while the mixed-case name in the
    // next row is read as the named colour (139, 0, 0).
    AddProbe("custom DARKRED is red", "VALUE CUSTOM_DARKRED", frame, QColor(237, 28, 36));
    AddProbe("custom DarkRed is the named colour", "VALUE CUSTOM_DarkRed", frame, QColor(139, 0, 0));
    // An unreadable custom colour gives a black frame yet a white ring, where no colour word at
    // all gives a cyan ring.
    AddProbe("unreadable custom colour: black frame", "VALUE_ACTIVE CUSTOM_nocolour", frame, kBlack);
    AddProbe("unreadable custom colour: white ring", "VALUE_ACTIVE CUSTOM_nocolour", ring, kWhite);
    // An empty custom colour behaves like an unreadable one.
    AddProbe("empty custom colour: white ring", "VALUE_ACTIVE CUSTOM_", ring, kWhite);
    AddProbe("disabled: grey frame", "VALUE DISABLED PEQ_BAND_3", frame, QColor(50, 50, 50));
    AddProbe("disabled: grey band", "VALUE DISABLED PEQ_BAND_3", band, QColor(50, 50, 50));
    // DISABLED greys the frame and band but leaves the active ring in its colour.
    AddProbe("disabled, active: ring by the colour", "VALUE_ACTIVE DISABLED", ring, kCyan);
    AddProbe("corner", "VALUE_ACTIVE PEQ_BAND_2", QPoint(0, 0), kTransparent);
}

void cSurfacePaintersTest::valueBox()
{
    QFETCH(QString, identifier);
    QCOMPARE(ProbeMismatch(tFactory::GetValueBackground(QSize(100, 50), identifier)), QString());
}

void cSurfacePaintersTest::stateFrame_data()
{
    AddProbeColumns();
    // 60 x 30, the frame's pen centred on the image's edge.
    AddProbe("disabled: grey frame", "DISABLED", QPoint(0, 15), QColor(189, 189, 189));
    AddProbe("disabled: not filled", "DISABLED", QPoint(30, 15), kTransparent);
    AddProbe("enabled: grey frame", "ENABLED", QPoint(0, 15), QColor(189, 189, 189));
    AddProbe("enabled: filled", "ENABLED", QPoint(30, 15), QColor(90, 90, 90));
    AddProbe("selected: frame", "SELECTED", QPoint(30, 0), QColor(78, 205, 196));
    AddProbe("selected: filled", "SELECTED", QPoint(30, 15), QColor(0, 174, 239));
    // With an empty identifier nothing is filled, and the black frame's line, centred on the edge,
    // covers half of the edge pixel, so alpha ≈ 128.
    AddProbe("none: not filled", "", QPoint(30, 15), kTransparent);
    AddProbe("none: half a 1-pixel black line", "", QPoint(0, 15), QColor(0, 0, 0, 128), true);
}

void cSurfacePaintersTest::stateFrame()
{
    QFETCH(QString, identifier);
    QCOMPARE(ProbeMismatch(tFactory::GetStateFrame(QSize(60, 30), identifier)), QString());
}

void cSurfacePaintersTest::plainImages_areFilledWithoutPainting()
{
    const QSize size(7, 5);
    const QImage blank = tFactory::GetBlankImage(size);
    const QImage transparent = tFactory::GetTransparentImage(size);
    const QImage black = tFactory::GetBlackImage(size);
    // All three images must be in the premultiplied ARGB32 format at exactly the requested size.
    for (const QImage& image : {blank, transparent, black}) {
        QCOMPARE(image.size(), size);
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    }
    // The blank image and the transparent image are both fully clear; only the black image is
    // filled.
    QCOMPARE(cPixelProbe(blank).Mismatch(blank.rect(), kTransparent), QString());
    QCOMPARE(cPixelProbe(transparent).Mismatch(transparent.rect(), kTransparent), QString());
    QCOMPARE(cPixelProbe(black).Mismatch(black.rect(), kBlack), QString());
}
