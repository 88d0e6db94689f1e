/*
 * Renders each control image through cBasicGraphicsFactory at a small fixed size and checks chosen
 * pixels or regions with cPixelProbe, whose Mismatch and AlphaMismatch return an empty string on a
 * match. Expected colours are worked out from the drawing geometry in the comments, with
 * nColourBlend::Over for translucent layers. init() builds the font tables at factor 1.0 before
 * each test and cleanup() deletes them afterwards. Tests that must run without fonts delete the
 * tables first. cLogCapture collects log lines, so a test can require none or exactly one.
 */
#include "graphics/ControlPaintersTest.h"

#include "graphics/PainterChecks.h"
#include "graphics/painters/BasicGraphicsFactory.h"
#include "gui/fonts/FontManager.h"
#include "support/ColourBlend.h"
#include "support/LogCapture.h"
#include "support/PixelProbe.h"

#include <QTest>

using nColourBlend::Over;

namespace {

const QColor kClear(0, 0, 0, 0);
const QColor kOrange(255, 165, 0);
const QColor kLightGrey(189, 189, 189);
const QColor kDarkGrey(30, 30, 30);
// A pixel half covered by a white line 1 pixel wide over black; a quarter
// where a square cap ends it inside the pixel.
const QColor kLit(128, 128, 128);
// Wide enough to accept both the half-lit and the quarter-lit pixel described above.
constexpr int kLitTolerance = 100;

// Maps a level from 0 to 1 to an opaque grey. For example, 0.5 gives qRound(127.5) = 128.
QColor Grey(qreal level)
{
    const int value = qRound(level * 255);
    return QColor(value, value, value);
}

// The editor fader's scale: factor 1 (32-pixel numbers), margin 20.
QString EditorScale(const char* fields = "**1.0**0**20")
{
    // The fields go straight after SCALE. An empty string leaves the bare identifier, which the
    // no-fields test relies on.
    return QStringLiteral("FADER_STYLE_EDITOR_FADER_BACKGROUND SCALE") + QLatin1String(fields);
}

} // namespace

void cControlPaintersTest::init()
{
    // Built before every test and deleted by cleanup(), so no test inherits another test's font
    // state.
    cFontManager::Init(1.0f);
}

void cControlPaintersTest::cleanup()
{
    cFontManager::DeleteInstance();
}

void cControlPaintersTest::faderKnob_shadesItsCapUnderTheCentreLine()
{
    const cPixelProbe probe(cBasicGraphicsFactory::GetFaderKnob(QSize(40, 20)));
    // The white line 3 pixels wide covers rows 8.5 to 11.5.
    QCOMPARE(probe.Mismatch(QRect(4, 9, 32, 2), Qt::white), QString());
    // Black from 0.2 to 0.8 of the way from row 2 to row 18.
    QCOMPARE(probe.Mismatch(QRect(4, 6, 32, 2), Qt::black), QString());
    QCOMPARE(probe.Mismatch(QRect(4, 12, 32, 2), Qt::black), QString());
    // Row 2 lies 0.5 / 16 of the way: 0.156 of the rim's blend to black.
    const QColor rim(55, 56, 57);
    // 0.5 / 16 is 0.03125 of the way. Divided by the 0.2 span of the blend, that gives 0.156, and
    // each rim channel is scaled by 1 - 0.156: for example, 55 becomes 46.
    const qreal towardsBlack = (0.5 / 16) / 0.2;
    const QColor top(qRound(rim.red() * (1 - towardsBlack)), qRound(rim.green() * (1 - towardsBlack)),
                     qRound(rim.blue() * (1 - towardsBlack)));
    QCOMPARE(probe.Mismatch(QPoint(20, 2), top, 2), QString());
    // The outline, 2 pixels wide over x 0 to 2, is drawn over the line.
    QCOMPARE(probe.Mismatch(QRect(0, 7, 2, 6), QColor(102, 102, 102)), QString());
    QCOMPARE(probe.Mismatch(QRect(38, 7, 2, 6), QColor(102, 102, 102)), QString());
}

// No row both names the editor fader background and carries SCALE, so each one gives a plain black
// image.
void cControlPaintersTest::faderBackground_withoutEditorScale_isBlack_data()
{
    QTest::addColumn<QString>("identifier");

    QTest::newRow("default fader") << "FADER_STYLE_DEFAULT_BACKGROUND";
    QTest::newRow("editor fader without SCALE") << "FADER_STYLE_EDITOR_FADER_BACKGROUND**1.0**0**20";
    QTest::newRow("SCALE but not the editor fader") << "FADER_STYLE_DEFAULT_BACKGROUND SCALE**1.0**0**20";
}

void cControlPaintersTest::faderBackground_withoutEditorScale_isBlack()
{
    QFETCH(QString, identifier);
    // No text is drawn, so the font tables are not needed either.
    cFontManager::DeleteInstance();
    cLogCapture log;
    const QImage image = cBasicGraphicsFactory::GetFaderBackground(QSize(30, 80), identifier);
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(cPixelProbe(image).Mismatch(image.rect(), Qt::black), QString());
    // The plain background logs nothing, even with the font tables gone.
    QCOMPARE(log.Lines(), QStringList());
}

void cControlPaintersTest::faderBackground_editorScale_ticksSevenSteps()
{
    // At 100 x 300 with margin 20: rows y(k) = 280k / 7 + 10. Labels and
    // major ticks on 10, 50, 130 and 210, ending at x 55; minor ticks on
    // 90, 170 and 250 from x 48. A line 1 pixel wide on row y lights rows
    // y - 1 and y by half.
    const QImage image = cBasicGraphicsFactory::GetFaderBackground(QSize(100, 300), EditorScale());
    const cPixelProbe probe(image);
    // Steps are 40 rows apart. The labelled steps k = 0, 1, 3 and 5 give rows 10, 50, 130 and 210,
    // and column 54 is the last pixel before x 55.
    for (const int row : {10, 50, 130, 210}) {
        QCOMPARE(probe.Mismatch(QRect(54, row - 1, 1, 2), kLit, kLitTolerance), QString());
    }
    // The minor steps k = 2, 4 and 6 give rows 90, 170 and 250.
    for (const int row : {90, 170, 250}) {
        QCOMPARE(probe.Mismatch(QRect(48, row - 1, 1, 2), kLit, kLitTolerance), QString());
    }
    // Half-way between the steps, right of the numbers: black.
    for (const int row : {30, 70, 110, 150, 190, 230, 270}) {
        QCOMPARE(probe.Mismatch(QRect(56, row, 16, 1), Qt::black), QString());
    }
    // No tick or label reaches past x 72.
    QCOMPARE(probe.Mismatch(QRect(72, 0, 28, 300), Qt::black), QString());
}

void cControlPaintersTest::faderBackground_editorScaleWithoutFields_spansTheFullHeight()
{
    // Factor 0: 10-pixel numbers and every tick ends at x 0; margin 0: the
    // steps are 40 rows apart from row 0, minor ticks on 80, 160 and 240.
    const QImage image = cBasicGraphicsFactory::GetFaderBackground(QSize(60, 280), EditorScale(""));
    const cPixelProbe probe(image);
    for (const int row : {80, 160, 240}) {
        QCOMPARE(probe.Mismatch(QRect(1, row - 1, 1, 2), kLit, kLitTolerance), QString());
        // The rows just outside the half-lit pair stay black, so each tick is a single line.
        QCOMPARE(probe.Mismatch(QPoint(1, row - 2), Qt::black), QString());
        QCOMPARE(probe.Mismatch(QPoint(1, row + 1), Qt::black), QString());
    }
}

void cControlPaintersTest::faderBackground_absurdFields_stillPaint_data()
{
    QTest::addColumn<QString>("fields");

    QTest::newRow("huge factor") << "**1e30**0**20";
    QTest::newRow("not finite") << "**inf**0**nan";
    QTest::newRow("negative factor, huge margin") << "**-3**0**1e9";
}

void cControlPaintersTest::faderBackground_absurdFields_stillPaint()
{
    QFETCH(QString, fields);
    const QImage image =
        cBasicGraphicsFactory::GetFaderBackground(QSize(40, 60), EditorScale(qPrintable(fields)));
    // These rows check only that an image of the requested size still comes back; no pixel is
    // checked.
    QCOMPARE(image.size(), QSize(40, 60));
}

void cControlPaintersTest::faderScaleFont_takesItsPixelsFromTheFactor_data()
{
    QTest::addColumn<float>("factor");
    QTest::addColumn<int>("pixels");

    // Pixels = trunc(32 × factor). For example, 0.99 gives 31.68, which truncates to 31. A result
    // of 0 or less becomes 10, and 1e30 is held at 4096.
    QTest::newRow("1.0: 32 pixels") << 1.0f << 32;
    QTest::newRow("0.5: 16 pixels") << 0.5f << 16;
    QTest::newRow("0.99 truncates") << 0.99f << 31;
    QTest::newRow("0: 10 pixels") << 0.0f << 10;
    QTest::newRow("rounds to no pixel: 10 pixels") << 0.01f << 10;
    QTest::newRow("negative: 10 pixels") << -2.0f << 10;
    QTest::newRow("beyond any image: held") << 1e30f << 4096;
}

void cControlPaintersTest::faderScaleFont_takesItsPixelsFromTheFactor()
{
    QFETCH(float, factor);
    QFETCH(int, pixels);
    const QFont font = cBasicGraphicsFactory::FaderScaleFont(*cFontManager::Instance(), factor);
    QCOMPARE(font.pixelSize(), pixels);
    // Family and weight stay fixed, whatever the factor.
    QCOMPARE(font.family(), QStringLiteral("Arial"));
    QCOMPARE(font.weight(), int(QFont::Normal));
}

void cControlPaintersTest::faderSlot_isOrangeUnlessInactive_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QColor>("colour");

    // (255,165,0) at alpha 170 over black.
    QTest::newRow("active") << "FADER_STYLE_DEFAULT" << QColor(170, 110, 0);
    QTest::newRow("inactive") << "FADER_STYLE_DEFAULT INACTIVE" << QColor(Qt::black);
}

void cControlPaintersTest::faderSlot_isOrangeUnlessInactive()
{
    QFETCH(QString, identifier);
    QFETCH(QColor, colour);
    cLogCapture log;
    const cPixelProbe probe(cBasicGraphicsFactory::FaderSlot::GetPixmap(QSize(20, 100), identifier));
    // 6 pixels wide about the middle, x 7 to 12; rounded at both ends.
    QCOMPARE(probe.Mismatch(QRect(7, 5, 6, 90), colour, 1), QString());
    QCOMPARE(probe.Mismatch(QRect(0, 0, 6, 100), kClear), QString());
    QCOMPARE(probe.Mismatch(QRect(14, 0, 6, 100), kClear), QString());
    // Known styles log nothing.
    QCOMPARE(log.Lines(), QStringList());
}

// An unknown style logs one line naming it, and its image equals the FADER_STYLE_DEFAULT image
// exactly.
void cControlPaintersTest::faderSlot_unknownStyle_isLoggedAndDrawn()
{
    cLogCapture log;
    const QImage slot = cBasicGraphicsFactory::FaderSlot::GetPixmap(QSize(20, 100), QStringLiteral("FADER_STYLE_WIDE"));
    QCOMPARE(log.Count(QStringLiteral("Unhandled Fader Style: FADER_STYLE_WIDE")), 1);
    QCOMPARE(slot, cBasicGraphicsFactory::FaderSlot::GetPixmap(QSize(20, 100), QStringLiteral("FADER_STYLE_DEFAULT")));
}

void cControlPaintersTest::slider_runsBlackToWhite()
{
    // A gradient without stops, black at row 0 to white at row 20.
    const cPixelProbe probe(cBasicGraphicsFactory::GetSlider(QSize(40, 20)));
    for (const int row : {3, 10, 17}) {
        // Each pixel is sampled at its centre, (row + 0.5) / 20 of the way. For example, row 10
        // gives level 0.525, which is grey 134.
        QCOMPARE(probe.Mismatch(QPoint(20, row), Grey((row + 0.5) / 20), 2), QString());
    }
    // The outline on the bottom edge darkens the last row by half.
    QCOMPARE(probe.Mismatch(QPoint(20, 19), Grey(19.5 / 20 / 2), 4), QString());
    // Outside the rounded corner.
    QCOMPARE(probe.AlphaMismatch(QPoint(0, 0), 0, 2), QString());
}

void cControlPaintersTest::pan_takesItsStateColours_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QColor>("edge");
    QTest::addColumn<QColor>("body");

    // Row 30 of 40 lies beyond 0.6 of the shading: (0,0,0,128) over the body.
    const QColor shade(0, 0, 0, 128);
    QTest::newRow("inactive, not active") << "PAN INACTIVE" << kLightGrey << Over(kDarkGrey, shade);
    QTest::newRow("active") << "PAN ACTIVE" << kOrange << Over(kOrange, shade);
    // When disabled, the body is grey 70 at alpha 190, with the flat 128-alpha black over it.
    QTest::newRow("disabled: flat shading over a translucent body")
        << "PAN DISABLED" << kLightGrey << Over(QColor(0, 0, 0, 128), QColor(70, 70, 70, 190));
    // With no state word no body is drawn, so the probe sees the translucent shade alone.
    QTest::newRow("no state: no body, black edge") << "PAN" << QColor(Qt::black) << shade;
}

void cControlPaintersTest::pan_takesItsStateColours()
{
    QFETCH(QString, identifier);
    QFETCH(QColor, edge);
    QFETCH(QColor, body);
    const cPixelProbe probe(cBasicGraphicsFactory::GetPan(QSize(60, 40), identifier));
    // These two regions sit on either side of centre column 30 and below row 20, clear of the
    // centre lines.
    QCOMPARE(probe.Mismatch(QRect(12, 28, 16, 6), body, 3), QString());
    QCOMPARE(probe.Mismatch(QRect(40, 28, 12, 6), body, 3), QString());
    // The edge, 2 pixels wide over x 0 to 2, straight between rows 6 and 34.
    QCOMPARE(probe.Mismatch(QRect(0, 24, 2, 10), edge), QString());
    QCOMPARE(probe.Mismatch(QRect(58, 24, 2, 10), edge), QString());
}

void cControlPaintersTest::pan_drawsItsCentreLines()
{
    const QImage image = cBasicGraphicsFactory::GetPan(QSize(60, 40), QStringLiteral("PAN ACTIVE"));
    const cPixelProbe probe(image);
    // Solid down column 30 (x 30.5), beside it the body.
    QCOMPARE(probe.Mismatch(QRect(30, 13, 1, 6), Qt::white), QString());
    QCOMPARE(probe.Mismatch(QRect(30, 22, 1, 12), Qt::white), QString());
    QCOMPARE(probe.Mismatch(QPoint(29, 30), Over(kOrange, QColor(0, 0, 0, 128)), 3), QString());
    // Dotted along row 20 (y 20.5): white dots with gaps between them.
    const QRect dotted(12, 20, 16, 1);
    // Counts pixels near white (tolerance 8). A dotted line needs some white pixels, but not all
    // 16.
    const int white = nPainterChecks::CountNear(image, dotted, Qt::white, 8);
    QVERIFY2(white > 0 && white < dotted.width(), qPrintable(QString::number(white)));
}

// The centre colour comes from the first name in the painter's own list order, not the text's
// order, so RED wins over GREEN. *DISABLED* makes the ring black and the centre dark grey,
// whatever colour is named. *ON* then turns the ring orange, and a bare ON without stars is
// ignored.
void cControlPaintersTest::rotary_takesItsColours_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QColor>("ring");
    QTest::addColumn<QColor>("centre");

    QTest::newRow("plain") << "ROTARY" << kDarkGrey << QColor(90, 90, 90);
    QTest::newRow("disabled") << "ROTARY*DISABLED*" << QColor(Qt::black) << kDarkGrey;
    QTest::newRow("yellow") << "ROTARY YELLOW" << kDarkGrey << QColor(255, 242, 0);
    QTest::newRow("red") << "ROTARY RED" << kDarkGrey << QColor(255, 0, 0);
    QTest::newRow("blue") << "ROTARY BLUE" << kDarkGrey << QColor(68, 108, 179);
    QTest::newRow("green") << "ROTARY GREEN" << kDarkGrey << QColor(0, 255, 0);
    QTest::newRow("the list's order decides, not the text's") << "ROTARY GREEN RED" << kDarkGrey << QColor(255, 0, 0);
    QTest::newRow("disabled before a colour") << "ROTARY GREEN*DISABLED*" << QColor(Qt::black) << kDarkGrey;
    QTest::newRow("on: orange ring round green") << "ROTARY GREEN*ON*" << kOrange << QColor(0, 255, 0);
    QTest::newRow("on over disabled") << "ROTARY*DISABLED**ON*" << kOrange << kDarkGrey;
    QTest::newRow("ON needs its stars") << "ROTARY ON" << kDarkGrey << QColor(90, 90, 90);
}

void cControlPaintersTest::rotary_takesItsColours()
{
    QFETCH(QString, identifier);
    QFETCH(QColor, ring);
    QFETCH(QColor, centre);
    // 40 x 40: the ring is the 2 pixels round the centre's circle.
    const cPixelProbe probe(cBasicGraphicsFactory::GetRotary(QSize(40, 40), identifier));
    // The middle 20 × 20 lies inside the centre circle, and the probes at rows 1 and columns 1 hit
    // the ring at its top and left.
    QCOMPARE(probe.Mismatch(QRect(10, 10, 20, 20), centre), QString());
    QCOMPARE(probe.Mismatch(QRect(19, 1, 2, 1), ring, 2), QString());
    QCOMPARE(probe.Mismatch(QRect(1, 19, 1, 2), ring, 2), QString());
}

void cControlPaintersTest::rotary_centresItsSquare_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("square");

    // The square's side is the shorter image side, centred on the longer one. For example, (45 -
    // 40) / 2 = 2 with integer division.
    QTest::newRow("wide: offset along x") << QSize(60, 40) << QRect(10, 0, 40, 40);
    QTest::newRow("tall: offset along y") << QSize(40, 60) << QRect(0, 10, 40, 40);
    QTest::newRow("odd difference halves down") << QSize(45, 40) << QRect(2, 0, 40, 40);
}

void cControlPaintersTest::rotary_centresItsSquare()
{
    QFETCH(QSize, size);
    QFETCH(QRect, square);
    const QImage image = cBasicGraphicsFactory::GetRotary(size, QStringLiteral("ROTARY GREEN*ON*"));
    const cPixelProbe probe(image);
    // QRect::center() of an even square lies up and to the left of the true middle. For example,
    // (10, 0, 40, 40) gives (29, 19), and adding (1, 1) gives (30, 20).
    const QPoint middle = square.center() + QPoint(1, 1);
    QCOMPARE(probe.Mismatch(middle, QColor(0, 255, 0)), QString());
    // Just inside each side of the square: ring; just outside: nothing.
    QCOMPARE(probe.Mismatch(QPoint(square.left() + 1, middle.y()), kOrange, 2), QString());
    QCOMPARE(probe.Mismatch(QPoint(square.right() - 1, middle.y()), kOrange, 2), QString());
    QCOMPARE(probe.Mismatch(QPoint(middle.x(), square.top() + 1), kOrange, 2), QString());
    QCOMPARE(probe.Mismatch(QPoint(middle.x(), square.bottom() - 1), kOrange, 2), QString());
    for (const QPoint& outside : {QPoint(square.left() - 1, middle.y()), QPoint(square.right() + 1, middle.y()),
                                  QPoint(middle.x(), square.top() - 1), QPoint(middle.x(), square.bottom() + 1)}) {
        // A point outside the square falls off the image where the square touches the image edge,
        // so such points are skipped.
        if (image.rect().contains(outside)) {
            QCOMPARE(probe.Mismatch(outside, kClear), QString());
        }
    }
    // The image corner lies outside the ring's circle.
    QCOMPARE(probe.Mismatch(QPoint(0, 0), kClear), QString());
}

void cControlPaintersTest::rotary_tooSmallForACentre_drawsTheRingOnly_data()
{
    QTest::addColumn<QSize>("size");

    // After shrinking by 2 on every side, no side up to 4 leaves a centre. A 3 × 8 image gives a 3
    // × 3 square, so it has none either.
    QTest::newRow("1 x 1") << QSize(1, 1);
    QTest::newRow("2 x 2") << QSize(2, 2);
    QTest::newRow("3 x 3") << QSize(3, 3);
    QTest::newRow("4 x 4") << QSize(4, 4);
    QTest::newRow("3 x 8") << QSize(3, 8);
}

void cControlPaintersTest::rotary_tooSmallForACentre_drawsTheRingOnly()
{
    QFETCH(QSize, size);
    // The centre's square, shrunk by 2 on every side, has no size left: no
    // green anywhere, the image is the ring alone.
    const QImage image = cBasicGraphicsFactory::GetRotary(size, QStringLiteral("ROTARY GREEN"));
    QCOMPARE(image, cBasicGraphicsFactory::GetRotary(size, QStringLiteral("ROTARY")));
    // Some pixel must have an alpha other than 0, which shows the ring is still drawn.
    QVERIFY(!cPixelProbe(image).AlphaMismatch(image.rect(), 0).isEmpty());
}

void cControlPaintersTest::rotaryDial_pointsUpInsideTheCentre()
{
    // 40 x 60: the square (0, 10, 40, 40), the pointer on x 20 from y 10 to
    // 31, 2 pixels wide, clipped to the centre's circle from y 12.
    const cPixelProbe probe(cBasicGraphicsFactory::GetRotaryDial(QSize(40, 60)));
    QCOMPARE(probe.Mismatch(QRect(19, 14, 2, 17), Qt::black), QString());
    QCOMPARE(probe.Mismatch(QRect(0, 0, 40, 12), kClear), QString());
    QCOMPARE(probe.Mismatch(QRect(0, 33, 40, 27), kClear), QString());
    QCOMPARE(probe.Mismatch(QRect(0, 12, 18, 21), kClear), QString());
    QCOMPARE(probe.Mismatch(QRect(22, 12, 18, 21), kClear), QString());
}

void cControlPaintersTest::rotaryDial_tooSmallForACentre_isEmpty_data()
{
    // Reuses the rotary's sizes, each too small to leave a centre.
    rotary_tooSmallForACentre_drawsTheRingOnly_data();
}

void cControlPaintersTest::rotaryDial_tooSmallForACentre_isEmpty()
{
    QFETCH(QSize, size);
    const QImage image = cBasicGraphicsFactory::GetRotaryDial(size);
    QCOMPARE(image.size(), size);
    // The pointer is clipped to the centre, so with no centre every pixel stays clear.
    QCOMPARE(cPixelProbe(image).Mismatch(image.rect(), kClear), QString());
}

void cControlPaintersTest::progressBar_leavesATwoPixelMargin()
{
    const cPixelProbe probe(cBasicGraphicsFactory::GetProgressBar(QSize(50, 10)));
    // The fill covers (50 - 2 × 2) by (10 - 2 × 2) pixels.
    QCOMPARE(probe.Mismatch(QRect(2, 2, 46, 6), QColor(209, 211, 212)), QString());
    QCOMPARE(probe.Mismatch(QRect(0, 0, 50, 2), kClear), QString());
    QCOMPARE(probe.Mismatch(QRect(0, 8, 50, 2), kClear), QString());
    QCOMPARE(probe.Mismatch(QRect(0, 0, 2, 10), kClear), QString());
    QCOMPARE(probe.Mismatch(QRect(48, 0, 2, 10), kClear), QString());
}

void cControlPaintersTest::progressBarBackground_isFlat()
{
    const QImage image = cBasicGraphicsFactory::GetProgressBarBackground(QSize(50, 10));
    // One colour everywhere: no gradient or border.
    QCOMPARE(cPixelProbe(image).Mismatch(image.rect(), QColor(29, 29, 29)), QString());
}

// Painters that draw text need the font tables. Without them, each one returns a null image and
// logs exactly one line of the form "<function>: the font tables are not built: <identifier>".
void cControlPaintersTest::textPainters_beforeTheFontTables_areLoggedAndNull_data()
{
    QTest::addColumn<tPainter>("painter");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("logged");

    QTest::newRow("pan") << tPainter(&cBasicGraphicsFactory::GetPan) << "PAN ACTIVE" << "GetPan";
    QTest::newRow("editor fader scale") << tPainter(&cBasicGraphicsFactory::GetFaderBackground) << EditorScale()
                                        << "GetFaderBackground";
}

void cControlPaintersTest::textPainters_beforeTheFontTables_areLoggedAndNull()
{
    QFETCH(tPainter, painter);
    QFETCH(QString, identifier);
    QFETCH(QString, logged);
    // Deleting the tables that init() built puts the painter into the state under test.
    cFontManager::DeleteInstance();
    const QString line = logged + QStringLiteral(": the font tables are not built: ") + identifier;
    QCOMPARE(nPainterChecks::NullWithOneLogLine(painter, QSize(60, 40), identifier, line), QString());
}
