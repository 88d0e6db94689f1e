/*
 * Paints meter bars, scales, meters, labels, backgrounds and cells with cBasicGraphicsFactory and
 * checks their pixels against colours computed here. Most identifiers come from Levels, which
 * appends fields for -60 to +20 dB so that tick and zone rows fall on known rows of a 200-row bar.
 * Gradient checks rebuild the expected colour from DiagonalPosition and OverBlack. init builds the
 * font tables before each test and cleanup deletes them; the font tests delete them early to see
 * which painters then log and return null.
 */
#include "graphics/MeterPaintersTest.h"

#include "graphics/PainterChecks.h"
#include "graphics/painters/BasicGraphicsFactory.h"
#include "gui/fonts/FontManager.h"
#include "support/ColourBlend.h"
#include "support/LogCapture.h"
#include "support/PixelProbe.h"

#include <QPainterPath>
#include <QTest>

using nColourBlend::Mix;
using nColourBlend::Over;

namespace {

// Level fields from -60 dB to +20 dB. On a bar 200 rows high a level L lies
// round(200 x (L + 15360) / 20480) rows above the bottom: +14 dB at 185, +10
// dB at 175, +3 dB at 157.5 (158), 0 dB at 150, -10 at 125, -20 at 100, -40
// at 50 and -60 dB at 0.
QString Levels(const char* style, const char* after = "")
{
    // The fields are -15360 and 5120 level units, which are -60 and +20 dB at 256 units per dB.
    // `after` is appended past them, as in **NUMERICAL_SCALE.
    return QLatin1String(style) + QStringLiteral("**-15360**0**5120") + QLatin1String(after);
}

// The bar is ten columns by 200 rows, so one dB spans 2.5 rows.
const QSize kBar(10, 200);
// Fully transparent, which is what unpainted scale pixels must read.
const QColor kClear(0, 0, 0, 0);
// Half-transparent black, used for scale ticks, marks and number bands.
const QColor kInk(0, 0, 0, 128);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 255, 0);

// Where the centre of pixel (x, y) falls on the bars' gradient, which runs
// from the top-left corner (0) to the bottom-right one (1).
qreal DiagonalPosition(const QSize& size, int x, int y)
{
    const qreal w = size.width();
    const qreal h = size.height();
    // The gradient axis is (w, h). Projecting the pixel centre onto it and dividing by the axis's
    // squared length gives the position: (5, 2) on a 10 x 200 bar gives (55 + 500) / 40100, about
    // 0.014.
    return ((x + 0.5) * w + (y + 0.5) * h) / (w * w + h * h);
}

QColor WithAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

// The colour `t` of the way from `from` to `to`, laid with `alpha` over the
// bar's black ground.
QColor OverBlack(const QColor& from, const QColor& to, qreal t, int alpha)
{
    // Alpha is set on both ends before mixing, so inactive bars drawn at a lower alpha are checked
    // as they appear over the ground.
    return Over(Qt::black, Mix(WithAlpha(from, alpha), WithAlpha(to, alpha), t));
}

QString Row(const QImage& image, int row, const QColor& colour)
{
    return cPixelProbe(image).Mismatch(QRect(0, row, image.width(), 1), colour);
}

QImage Scale(const QSize& size, const QString& identifier)
{
    return cBasicGraphicsFactory::GetMeterScale(size, identifier);
}

} // namespace

void cMeterPaintersTest::init()
{
    // The scale, label and stereo cell painters need the font tables. Building them for each test
    // lets some tests delete them without affecting the others.
    cFontManager::Init(1.0f);
}

void cMeterPaintersTest::cleanup()
{
    cFontManager::DeleteInstance();
}

void cMeterPaintersTest::threeZoneMeter_fillsTheZoneRows_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QColor>("green");
    QTest::addColumn<QColor>("yellow");
    QTest::addColumn<QColor>("red");

    QTest::newRow("active") << Levels("SQUARE_THREE_COLOUR_METER") << kGreen << kYellow << kRed;
    // Inactive zones are darker fills of the same three colours.
    QTest::newRow("inactive") << Levels("SQUARE_THREE_COLOUR_METER INACTIVE") << QColor(0, 112, 0)
                              << QColor(111, 112, 0) << QColor(112, 0, 0);
}

void cMeterPaintersTest::threeZoneMeter_fillsTheZoneRows()
{
    QFETCH(QString, identifier);
    QFETCH(QColor, green);
    QFETCH(QColor, yellow);
    QFETCH(QColor, red);
    const cPixelProbe probe(cBasicGraphicsFactory::MeterGradient::GetPixmap(kBar, identifier));
    // Red above +14 dB (15 rows), yellow down to +3 dB (trunc 42.5 rows).
    QCOMPARE(probe.Mismatch(QRect(0, 0, 10, 15), red), QString());
    QCOMPARE(probe.Mismatch(QRect(0, 15, 10, 27), yellow), QString());
    // Green fills the remaining 158 rows, 42 to 199.
    QCOMPARE(probe.Mismatch(QRect(0, 42, 10, 158), green), QString());
}

void cMeterPaintersTest::flatMeter_isOneColour_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("green") << "SQUARE_GREEN_METER" << kGreen;
    QTest::newRow("green inactive") << "SQUARE_GREEN_METER INACTIVE" << QColor(0, 112, 0);
    // Level fields change nothing on a flat bar.
    QTest::newRow("red") << Levels("SQUARE_RED_METER") << kRed;
    QTest::newRow("red inactive") << "SQUARE_RED_METER INACTIVE" << QColor(112, 0, 0);
}

void cMeterPaintersTest::flatMeter_isOneColour()
{
    QFETCH(QString, identifier);
    QFETCH(QColor, colour);
    const QImage image = cBasicGraphicsFactory::MeterGradient::GetPixmap(QSize(6, 30), identifier);
    // The bar is a premultiplied ARGB image filled wholly with one colour.
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(cPixelProbe(image).Mismatch(image.rect(), colour), QString());
}

void cMeterPaintersTest::zoneGradient_isFlatInsideEachZone_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<int>("alpha");

    QTest::newRow("meter") << Levels("METER_STYLE_DEFAULT") << 255;
    QTest::newRow("stereo meter") << Levels("METER_STEREO_STYLE_DEFAULT") << 255;
    // An inactive bar is drawn at alpha 60 over the black.
    QTest::newRow("inactive") << Levels("METER_STYLE_DEFAULT INACTIVE") << 60;
}

void cMeterPaintersTest::zoneGradient_isFlatInsideEachZone()
{
    QFETCH(QString, identifier);
    QFETCH(int, alpha);
    // Stops: red at 0 and 0.025, yellow at 0.125 and 0.21, green at 0.31
    // and 1; the bar lies over opaque black.
    const QImage image = cBasicGraphicsFactory::MeterGradient::GetPixmap(kBar, identifier);
    const cPixelProbe probe(image);
    // At (5, 2) the position is about 0.014, before red's second stop, so the pixel is pure red.
    QVERIFY(DiagonalPosition(kBar, 5, 2) < 0.025);
    QCOMPARE(probe.Mismatch(QPoint(5, 2), OverBlack(kRed, kRed, 0, alpha), 1), QString());
    const qreal yellowAt = DiagonalPosition(kBar, 5, 30);
    // (5, 30) lies near 0.154, between the two yellow stops.
    QVERIFY(yellowAt > 0.125 && yellowAt < 0.21);
    QCOMPARE(probe.Mismatch(QPoint(5, 30), OverBlack(kYellow, kYellow, 0, alpha), 1), QString());
    // (5, 100) lies near 0.503, past the last green stop at 0.31.
    QVERIFY(DiagonalPosition(kBar, 5, 100) > 0.31);
    QCOMPARE(probe.Mismatch(QPoint(5, 100), OverBlack(kGreen, kGreen, 0, alpha), 1), QString());
    // (5, 14) lies near 0.074, so t is about 0.49 of the way from red at 0.025 to yellow at 0.125.
    const qreal t = (DiagonalPosition(kBar, 5, 14) - 0.025) / 0.1;
    QCOMPARE(probe.Mismatch(QPoint(5, 14), OverBlack(kRed, kYellow, t, alpha), 3), QString());
}

void cMeterPaintersTest::zoneGradient_belowPlus14Db_blendsRedIntoYellow()
{
    // Up to +10 dB: +14 dB lies above the bar (t14 about -0.057), so both
    // stops round it fall below 0; yellow starts at t3 = 0.1 (180 of 200
    // rows), green at 0.2.
    const QImage image =
        cBasicGraphicsFactory::MeterGradient::GetPixmap(kBar, QStringLiteral("METER_STYLE_DEFAULT**-15360**0**2560"));
    const cPixelProbe probe(image);
    // (5, 9) lies near 0.049, about 0.49 of the way from red at 0 to yellow at 0.1.
    const qreal redToYellow = DiagonalPosition(kBar, 5, 9) / 0.1;
    QCOMPARE(probe.Mismatch(QPoint(5, 9), OverBlack(kRed, kYellow, redToYellow, 255), 3), QString());
    // (5, 30) lies near 0.154, so t is about 0.54 of the way from yellow at 0.1 to green at 0.2.
    const qreal yellowToGreen = (DiagonalPosition(kBar, 5, 30) - 0.1) / 0.1;
    QCOMPARE(probe.Mismatch(QPoint(5, 30), OverBlack(kYellow, kGreen, yellowToGreen, 255), 3), QString());
    // Past the green stop the pixel is opaque green with no black showing through.
    QCOMPARE(probe.Mismatch(QPoint(5, 100), kGreen, 1), QString());
}

void cMeterPaintersTest::twoStopGradient_runsCornerToCorner_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<int>("alpha");

    const QColor darkRed(180, 0, 0);
    const QColor darkGrey(90, 90, 90);
    const QColor lightGrey(120, 120, 120);
    QTest::newRow("histogram") << "HISTOGRAM" << darkRed << kRed << 255;
    // Histogram and gain-reduction bars share one red gradient; the inactive style only lowers the
    // alpha, to 90.
    QTest::newRow("gain reduction") << "GR_METER" << darkRed << kRed << 255;
    QTest::newRow("gain reduction inactive") << "GR_METER INACTIVE" << darkRed << kRed << 90;
    QTest::newRow("grey") << "GREY_METER" << darkGrey << lightGrey << 255;
    QTest::newRow("grey gain reduction") << "GREY_GR_METER" << darkGrey << lightGrey << 255;
    QTest::newRow("grey histogram inactive") << "GREY_HISTOGRAM INACTIVE" << darkGrey << lightGrey << 90;
    QTest::newRow("peak hold") << "PEAK_HOLD_METER" << QColor(255, 190, 150) << QColor(255, 255, 20) << 255;
    QTest::newRow("peak hold inactive") << "PEAK_HOLD_METER INACTIVE" << QColor(255, 190, 150)
                                        << QColor(255, 255, 20) << 60;
    QTest::newRow("peak band") << "PEAK_HOLD_PEAK_BAND_METER" << QColor(255, 80, 80) << QColor(255, 100, 80) << 255;
}

void cMeterPaintersTest::twoStopGradient_runsCornerToCorner()
{
    QFETCH(QString, identifier);
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(int, alpha);
    const QImage image = cBasicGraphicsFactory::MeterGradient::GetPixmap(kBar, identifier);
    const cPixelProbe probe(image);
    // The three points sit near 0.014, 0.502 and 0.952 along the diagonal, sampling both ends and
    // the middle.
    for (const QPoint& point : {QPoint(5, 2), QPoint(2, 100), QPoint(8, 190)}) {
        const qreal t = DiagonalPosition(kBar, point.x(), point.y());
        // With only two stops, the expected colour is the linear mix at the pixel's own position.
        QCOMPARE(probe.Mismatch(point, OverBlack(first, second, t, alpha), 2), QString());
    }
}

void cMeterPaintersTest::bar_withoutStyle_isLoggedAndNull()
{
    cLogCapture log;
    // TINY_METER alone names no bar style, so the gradient painter refuses it.
    QVERIFY(cBasicGraphicsFactory::MeterGradient::GetPixmap(kBar, Levels("TINY_METER")).isNull());
    QCOMPARE(log.Count(QStringLiteral(
                 "cBasicGraphicsFactory: trying to get a meter gradient for a non meter-type widget! TINY_METER**")),
             1);
}

void cMeterPaintersTest::emptyRange_isLoggedAndNull_data()
{
    QTest::addColumn<tPainter>("painter");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("logged");

    // Without fields, the zone bar has nothing to place its zones by.
    QTest::newRow("zone bar without fields") << tPainter(&cBasicGraphicsFactory::MeterGradient::GetPixmap)
                                             << "METER_STYLE_DEFAULT" << "MeterGradient::GetPixmap";
    // Equal first and third fields make an empty range, which is reported by the three-zone
    // painter rather than by MeterGradient.
    QTest::newRow("three-zone bar with equal fields") << tPainter(&cBasicGraphicsFactory::MeterGradient::GetPixmap)
                                                      << "SQUARE_THREE_COLOUR_METER**5**0**5"
                                                      << "GetSquareThreeColourMeter";
    QTest::newRow("scale") << tPainter(&cBasicGraphicsFactory::GetMeterScale) << "METER_STYLE_DEFAULT**-20**0**-20"
                           << "GetMeterScale";
    // A GR_METER bar paints without fields, yet GetMeter still reports the empty range under its
    // own name.
    QTest::newRow("meter whose bar maps no levels") << tPainter(&cBasicGraphicsFactory::GetMeter) << "GR_METER"
                                                    << "GetMeter";
    // Without fields, the stereo meter logs under its own name.
    QTest::newRow("stereo meter") << tPainter(&cBasicGraphicsFactory::GetStereoMeter)
                                  << "METER_STEREO_STYLE_DEFAULT RIGHT " << "GetStereoMeter";
    // The side labels need a range too.
    QTest::newRow("side labels") << tPainter(&cBasicGraphicsFactory::GetMeterScaleLabels) << "METER_SCALE LEFT"
                                 << "GetMeterScaleLabels";
}

void cMeterPaintersTest::emptyRange_isLoggedAndNull()
{
    QFETCH(tPainter, painter);
    QFETCH(QString, identifier);
    QFETCH(QString, logged);
    // Each painter logs its own name followed by this suffix.
    const QString line = logged + QStringLiteral(": empty level range");
    // An empty answer from NullWithOneLogLine is the pass.
    QCOMPARE(nPainterChecks::NullWithOneLogLine(painter, kBar, identifier, line), QString());
}

void cMeterPaintersTest::barsThatMapNoLevels_needNoRange_data()
{
    QTest::addColumn<QString>("identifier");

    QTest::newRow("gain reduction") << "GR_METER TINY_GR_METER";
    QTest::newRow("peak hold") << "PEAK_HOLD_METER";
    QTest::newRow("flat") << "SQUARE_GREEN_METER";
}

void cMeterPaintersTest::barsThatMapNoLevels_needNoRange()
{
    QFETCH(QString, identifier);
    cLogCapture log;
    // These bars paint and log nothing even with no level fields at all.
    QVERIFY(!cBasicGraphicsFactory::MeterGradient::GetPixmap(kBar, identifier).isNull());
    QCOMPARE(log.Lines(), QStringList());
}

void cMeterPaintersTest::scale_marksZeroDbAndTicksStrictlyInside()
{
    const QImage image = Scale(kBar, Levels("METER_STYLE_DEFAULT"));
    const cPixelProbe probe(image);
    // The 0 dB mark: rows 49 to 51, the middle row empty but for its ends.
    QCOMPARE(Row(image, 49, kInk), QString());
    QCOMPARE(Row(image, 51, kInk), QString());
    QCOMPARE(probe.Mismatch(QPoint(0, 50), kInk), QString());
    QCOMPARE(probe.Mismatch(QPoint(9, 50), kInk), QString());
    QCOMPARE(probe.Mismatch(QRect(1, 50, 8, 1), kClear), QString());
    // +10, -10, -20 and -40 dB; -60 dB is the minimum and gets none.
    for (const int row : {25, 75, 100, 150}) {
        QCOMPARE(Row(image, row, kInk), QString());
        QCOMPARE(Row(image, row - 1, kClear), QString());
        QCOMPARE(Row(image, row + 1, kClear), QString());
    }
    // Below -40 dB, rows 151 to 199 hold nothing.
    QCOMPARE(probe.Mismatch(QRect(0, 151, 10, 49), kClear), QString());
}

void cMeterPaintersTest::scale_numbered_putsBandsUnderOrOverTicks_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<int>("tickShift");
    QTest::addColumn<int>("bandSide");

    // Rows of +10, -10, -20 and -40 dB: 25, 75, 100, 150. A number's band
    // lies below its tick, or above it in the gain-reduction styles; one
    // row between them stays empty.
    QTest::newRow("meter: tick above, band below") << Levels("METER_STYLE_DEFAULT", "**NUMERICAL_SCALE") << -1 << 1;
    QTest::newRow("grey meter") << Levels("GREY_METER", "**NUMERICAL_SCALE") << -1 << 1;
    QTest::newRow("gain reduction: band above, tick below") << Levels("GR_METER", "**NUMERICAL_SCALE") << 0 << -1;
    QTest::newRow("grey gain reduction") << Levels("GREY_GR_METER", "**NUMERICAL_SCALE") << 0 << -1;
}

void cMeterPaintersTest::scale_numbered_putsBandsUnderOrOverTicks()
{
    QFETCH(QString, identifier);
    QFETCH(int, tickShift);
    QFETCH(int, bandSide);
    // At 20 wide the scale has room for numbers, unlike the 6-wide scale checked later.
    const QImage image = Scale(QSize(20, 200), identifier);
    const cPixelProbe probe(image);
    for (const int row : {25, 75, 100, 150}) {
        // Take the +10 dB row 25: a meter puts its tick on 24, leaves 25 clear and starts its band
        // at 26. Gain reduction ticks 25, leaves 24 clear and ends its band on 23, which is
        // checked from 22.
        const int tick = row + tickShift;
        const int gap = tick + bandSide;
        const int bandEdge = bandSide > 0 ? gap + 1 : gap - 2;
        QCOMPARE(Row(image, tick, kInk), QString());
        QCOMPARE(Row(image, gap, kClear), QString());
        // The number is centred: the band's first column is clear of it.
        QCOMPARE(probe.Mismatch(QRect(0, bandEdge, 1, 2), kInk), QString());
    }
    QCOMPARE(Row(image, 199, kClear), QString());
}

void cMeterPaintersTest::scale_histogram_drawsLinesWithoutTicks()
{
    // Lines at -10 and -20 dB (rows 75 and 100) from x 16 to w - 16, the
    // numbers at both ends; the 0 dB mark as for every scale.
    const QImage image = Scale(QSize(60, 200), Levels("HISTOGRAM", "**NUMERICAL_SCALE"));
    const cPixelProbe probe(image);
    for (const int row : {75, 100}) {
        // Columns 18 to 41 stay two pixels inside the line's ends at 16 and 44, away from the
        // numbers.
        QCOMPARE(probe.Mismatch(QRect(18, row, 24, 1), kInk), QString());
        QCOMPARE(probe.Mismatch(QRect(18, row - 1, 24, 1), kClear), QString());
        QCOMPARE(probe.Mismatch(QRect(18, row + 1, 24, 1), kClear), QString());
    }
    QCOMPARE(Row(image, 49, kInk), QString());
    // The histogram draws no line at +10 or -40 dB.
    QCOMPARE(Row(image, 25, kClear), QString());
    QCOMPARE(Row(image, 150, kClear), QString());
}

void cMeterPaintersTest::scale_numberedButNarrow_keepsTheZeroDbMarkOnly()
{
    const QImage image = Scale(QSize(6, 200), Levels("METER_STYLE_DEFAULT", "**NUMERICAL_SCALE"));
    const cPixelProbe probe(image);
    // Every row outside the 0 dB mark's rows 49 to 51 stays clear, so no ticks are drawn at this
    // width.
    QCOMPARE(probe.Mismatch(QRect(0, 0, 6, 49), kClear), QString());
    QCOMPARE(Row(image, 49, kInk), QString());
    QCOMPARE(Row(image, 51, kInk), QString());
    QCOMPARE(probe.Mismatch(QRect(0, 52, 6, 148), kClear), QString());
}

void cMeterPaintersTest::scale_numberedWithoutMeterStyle_isLoggedAndNull()
{
    cLogCapture log;
    // The numbered scale needs a meter style, and a flat green meter has none.
    QVERIFY(Scale(QSize(20, 200), Levels("SQUARE_GREEN_METER", "**NUMERICAL_SCALE")).isNull());
    QCOMPARE(log.Count(QStringLiteral("cBasicGraphicsFactory: trying to get a meter scale for an "
                                      "unrecognised/non meter-type widget! SQUARE_GREEN_METER**")),
             1);
}

void cMeterPaintersTest::scale_unnumbered_ticksAnyIdentifier()
{
    cLogCapture log;
    // An unnumbered scale uses only the level fields and ticks whatever the style word is, without
    // logging.
    const QImage image = Scale(kBar, Levels("SOMETHING"));
    QCOMPARE(Row(image, 25, kInk), QString());
    QCOMPARE(Row(image, 150, kInk), QString());
    QCOMPARE(log.Lines(), QStringList());
}

void cMeterPaintersTest::meter_laysTheScaleOverTheBar()
{
    const QString identifier = Levels("METER_STYLE_DEFAULT");
    const QImage meter = cBasicGraphicsFactory::GetMeter(kBar, identifier);
    const cPixelProbe bar(cBasicGraphicsFactory::MeterGradient::GetPixmap(kBar, identifier));
    const cPixelProbe probe(meter);
    // On tick rows the meter shows the scale's ink laid over the bar's own pixel.
    QCOMPARE(probe.Mismatch(QPoint(5, 25), Over(bar.At(5, 25), kInk), 1), QString());
    QCOMPARE(probe.Mismatch(QPoint(5, 49), Over(bar.At(5, 49), kInk), 1), QString());
    // Row 30 has no tick and (5, 50) sits in the 0 dB mark's clear middle, so in both places the
    // bar shows unchanged.
    QCOMPARE(probe.Mismatch(QPoint(5, 30), bar.At(5, 30)), QString());
    QCOMPARE(probe.Mismatch(QPoint(5, 50), bar.At(5, 50)), QString());
}

void cMeterPaintersTest::meter_withoutStyle_showsTheScaleAlone()
{
    const QString identifier = Levels("METER_STYLE_FANCY");
    cLogCapture log;
    // The bar painter logs a refusal for METER_STYLE_FANCY, yet GetMeter still returns exactly the
    // scale.
    const QImage meter = cBasicGraphicsFactory::GetMeter(kBar, identifier);
    QCOMPARE(log.Count(QStringLiteral("trying to get a meter gradient for a non meter-type widget!")), 1);
    QCOMPARE(meter, Scale(kBar, identifier));
}

void cMeterPaintersTest::stereoBar_cutsTheWiderBar_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<int>("firstColumn");

    QTest::newRow("left channel loses the right edge") << Levels("METER_STEREO_STYLE_DEFAULT LEFT ") << 0;
    QTest::newRow("right channel loses the left edge") << Levels("METER_STEREO_STYLE_DEFAULT RIGHT ") << 1;
    // RIGHT joined by an underscore is not the right-channel word, so this identifier counts as
    // left.
    QTest::newRow("RIGHT needs its blanks") << Levels("METER_STEREO_STYLE_DEFAULT_RIGHT") << 0;
    // The word is still found when it comes after INACTIVE.
    QTest::newRow("inactive right") << Levels("METER_STEREO_STYLE_DEFAULT INACTIVE RIGHT ") << 1;
}

void cMeterPaintersTest::stereoBar_cutsTheWiderBar()
{
    QFETCH(QString, identifier);
    QFETCH(int, firstColumn);
    const QSize channel(5, 200);
    // The 5-wide channel equals a 6-wide bar cut one column short: left keeps columns 0 to 4,
    // right keeps 1 to 5.
    const QImage wide = cBasicGraphicsFactory::MeterGradient::GetPixmap(QSize(6, 200), identifier);
    QCOMPARE(cBasicGraphicsFactory::GetStereoMeterGradient(channel, identifier),
             wide.copy(QRect(QPoint(firstColumn, 0), channel)));
}

void cMeterPaintersTest::stereoBar_inactiveWithoutStyle_isGrey()
{
    cLogCapture log;
    const QImage image = cBasicGraphicsFactory::GetStereoMeterGradient(QSize(5, 20), QStringLiteral("STEREO INACTIVE"));
    // Without a style, an inactive stereo bar still paints flat grey and logs once.
    QCOMPARE(cPixelProbe(image).Mismatch(image.rect(), QColor(90, 90, 90)), QString());
    QCOMPARE(log.Count(QStringLiteral("non meter-type widget! STEREO INACTIVE")), 1);
}

void cMeterPaintersTest::stereoScale_showsItsHalfOfTheDoubleScale_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<int>("firstColumn");

    // 3 pixels wide, the scale is painted at 6: wide enough for numbers.
    QTest::newRow("left") << Levels("METER_STEREO_STYLE_DEFAULT", "**NUMERICAL_SCALE") << 0;
    QTest::newRow("right") << Levels("METER_STEREO_STYLE_DEFAULT RIGHT ", "**NUMERICAL_SCALE") << 3;
}

void cMeterPaintersTest::stereoScale_showsItsHalfOfTheDoubleScale()
{
    QFETCH(QString, identifier);
    QFETCH(int, firstColumn);
    const QSize channel(3, 200);
    const QImage half = cBasicGraphicsFactory::GetStereoMeterScale(channel, identifier);
    // The 3-wide half equals columns 0 to 2 or 3 to 5 of the 6-wide scale.
    QCOMPARE(half, Scale(QSize(6, 200), identifier).copy(QRect(QPoint(firstColumn, 0), channel)));
    // The numbered tick of +10 dB: only a numbered scale draws it.
    QCOMPARE(Row(half, 24, kInk), QString());
}

void cMeterPaintersTest::stereoMeter_laysTheScaleOverTheBar()
{
    const QString identifier = Levels("METER_STEREO_STYLE_DEFAULT RIGHT ");
    const QSize channel(5, 200);
    const cPixelProbe bar(cBasicGraphicsFactory::GetStereoMeterGradient(channel, identifier));
    const cPixelProbe probe(cBasicGraphicsFactory::GetStereoMeter(channel, identifier));
    // Row 75 is the -10 dB tick, and row 80 has none.
    QCOMPARE(probe.Mismatch(QPoint(2, 75), Over(bar.At(2, 75), kInk), 1), QString());
    QCOMPARE(probe.Mismatch(QPoint(2, 80), bar.At(2, 80)), QString());
}

void cMeterPaintersTest::stereoBorderedBackground_cutsTheWiderBackground_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<int>("firstColumn");

    QTest::newRow("left") << "LEFT" << 0;
    QTest::newRow("right") << " RIGHT " << 1;
}

void cMeterPaintersTest::stereoBorderedBackground_cutsTheWiderBackground()
{
    QFETCH(QString, identifier);
    QFETCH(int, firstColumn);
    const QSize channel(8, 40);
    // The 8-wide channel background is the 9-wide one cut by a column, starting at column 1 for
    // the right side.
    const QImage wide = cBasicGraphicsFactory::GetMeterBorderedBackground(QSize(9, 40));
    QCOMPARE(cBasicGraphicsFactory::GetStereoMeterBorderedBackground(channel, identifier),
             wide.copy(QRect(QPoint(firstColumn, 0), channel)));
}

void cMeterPaintersTest::scaleLabels_stayInTheirBoxes_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QRect>("clearOfZero");

    // "0" stands at row 50, in the box of rows 45 to 54.
    QTest::newRow("left of the meter: right-aligned") << "METER_SCALE LEFT**-15360**0**5120" << QRect(0, 45, 15, 10);
    QTest::newRow("right of the meter: left-aligned") << "METER_SCALE RIGHT**-15360**0**5120" << QRect(15, 45, 15, 10);
}

void cMeterPaintersTest::scaleLabels_stayInTheirBoxes()
{
    QFETCH(QString, identifier);
    QFETCH(QRect, clearOfZero);
    const QImage image = cBasicGraphicsFactory::GetMeterScaleLabels(QSize(30, 200), identifier);
    const cPixelProbe probe(image);
    // +10, 0, -10 and -20 dB at rows 25, 50, 75 and 100, each box 10 rows
    // high from 5 above; nothing outside them.
    for (const int row : {25, 50, 75, 100}) {
        // Each label's box spans rows row - 5 to row + 4 (rows 20 to 29 for +10 dB) and must hold
        // some near-white pixel.
        const QRect box(0, row - 5, 30, 10);
        QVERIFY(nPainterChecks::CountNear(image, box, Qt::white, 30) > 0);
    }
    // The gaps between boxes, and everything from row 105 down, stay fully transparent, so there
    // is no label at +20 or -40 dB.
    for (const QRect& gap : {QRect(0, 0, 30, 20), QRect(0, 30, 30, 15), QRect(0, 55, 30, 15), QRect(0, 80, 30, 15),
                             QRect(0, 105, 30, 95)}) {
        QCOMPARE(probe.AlphaMismatch(gap, 0), QString());
    }
    // The label's alignment leaves the far half of the 0 dB box transparent.
    QCOMPARE(probe.AlphaMismatch(clearOfZero, 0), QString());
}

void cMeterPaintersTest::borderedBackground_isBlack()
{
    const QImage image = cBasicGraphicsFactory::GetMeterBorderedBackground(QSize(20, 100));
    // The 1-pixel outline covers the edge columns; only the corners round off.
    QCOMPARE(cPixelProbe(image).Mismatch(QRect(0, 3, 20, 94), Qt::black), QString());
    QCOMPARE(cPixelProbe(image).Mismatch(QRect(3, 0, 14, 100), Qt::black), QString());
}

void cMeterPaintersTest::cell_fillsItsFace_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QColor>("face");

    QTest::newRow("active") << "CELL" << QColor(189, 189, 189);
    QTest::newRow("inactive") << "CELL INACTIVE" << QColor(37, 37, 37);
}

void cMeterPaintersTest::cell_fillsItsFace()
{
    QFETCH(QString, identifier);
    QFETCH(QColor, face);
    const cPixelProbe probe(cBasicGraphicsFactory::GetCell(QSize(40, 20), identifier));
    // Inside the 40 x 20 cell, columns 4 to 35 and rows 2 to 17 are pure face colour.
    QCOMPARE(probe.Mismatch(QRect(4, 2, 32, 16), face), QString());
    // The top row: the outer (30,30,30) whole, the face over its lower half.
    QCOMPARE(probe.Mismatch(QPoint(20, 0), Over(QColor(30, 30, 30), WithAlpha(face, 128)),
                            3),
             QString());
    // The rounded corner leaves the corner pixel empty.
    QCOMPARE(probe.AlphaMismatch(QPoint(0, 0), 0, 2), QString());
}

void cMeterPaintersTest::stereoCell_lettersBothHalves()
{
    const QImage image = cBasicGraphicsFactory::GetCell(QSize(40, 20), QStringLiteral("CELL_STEREO"));
    const QColor ink(30, 30, 30);
    // "L" centred in the left half, "R" in the right; the middle stays face.
    QVERIFY(nPainterChecks::CountNear(image, QRect(2, 2, 17, 16), ink, 8) > 0);
    QVERIFY(nPainterChecks::CountNear(image, QRect(21, 2, 17, 16), ink, 8) > 0);
    // Column 20, between the halves, is plain active face.
    QCOMPARE(cPixelProbe(image).Mismatch(QRect(20, 2, 1, 16), QColor(189, 189, 189)), QString());
}

void cMeterPaintersTest::stereoCellLetterFont_growsWithTheHeight()
{
    const QFont font = cBasicGraphicsFactory::StereoCellLetterFont(*cFontManager::Instance(), 20);
    QCOMPARE(font.family(), QStringLiteral("Arial"));
    QCOMPARE(font.weight(), int(QFont::Bold));
    // For a 20-pixel height this is 24 x 0.03 x 20 = 14.4 points.
    QCOMPARE(font.pointSizeF(), 24 * 0.03 * 20);
}

void cMeterPaintersTest::textPainters_beforeTheFontTables_areLoggedAndNull_data()
{
    QTest::addColumn<tPainter>("painter");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("logged");

    const QSize wide(20, 200);
    QTest::newRow("numbered scale") << tPainter(&cBasicGraphicsFactory::GetMeterScale)
                                    << Levels("METER_STYLE_DEFAULT", "**NUMERICAL_SCALE") << wide << "GetMeterScale";
    // Even a 4-wide histogram scale needs the fonts.
    QTest::newRow("histogram scale") << tPainter(&cBasicGraphicsFactory::GetMeterScale)
                                     << Levels("HISTOGRAM", "**NUMERICAL_SCALE") << QSize(4, 200) << "GetMeterScale";
    QTest::newRow("numbered meter") << tPainter(&cBasicGraphicsFactory::GetMeter)
                                    << Levels("GR_METER", "**NUMERICAL_SCALE") << wide << "GetMeter";
    // At 3 wide the stereo meter paints its scale at 6 and still needs the fonts.
    QTest::newRow("numbered stereo meter, its scale painted at twice 3")
        << tPainter(&cBasicGraphicsFactory::GetStereoMeter) << Levels("METER_STEREO_STYLE_DEFAULT", "**NUMERICAL_SCALE")
        << QSize(3, 200) << "GetStereoMeter";
    QTest::newRow("side labels") << tPainter(&cBasicGraphicsFactory::GetMeterScaleLabels)
                                 << "METER_SCALE LEFT**-15360**0**5120" << wide << "GetMeterScaleLabels";
    QTest::newRow("stereo cell") << tPainter(&cBasicGraphicsFactory::GetCell) << "CELL_STEREO" << QSize(40, 20)
                                 << "GetCell";
}

void cMeterPaintersTest::textPainters_beforeTheFontTables_areLoggedAndNull()
{
    QFETCH(tPainter, painter);
    QFETCH(QString, identifier);
    QFETCH(QSize, size);
    QFETCH(QString, logged);
    // The tables are dropped after init built them, so only this test runs without them.
    cFontManager::DeleteInstance();
    // The expected line ends with the full identifier, as in "GetCell: the font tables are not
    // built: CELL_STEREO".
    const QString line = logged + QStringLiteral(": the font tables are not built: ") + identifier;
    QCOMPARE(nPainterChecks::NullWithOneLogLine(painter, size, identifier, line), QString());
}

void cMeterPaintersTest::paintersWithoutText_needNoFontTables_data()
{
    QTest::addColumn<tPainter>("painter");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QSize>("size");

    QTest::newRow("unnumbered meter") << tPainter(&cBasicGraphicsFactory::GetMeter) << Levels("METER_STYLE_DEFAULT")
                                      << QSize(20, 200);
    // A 6-wide numbered scale draws no numbers, so it needs no fonts.
    QTest::newRow("numbered meter too narrow for numbers")
        << tPainter(&cBasicGraphicsFactory::GetMeter) << Levels("METER_STYLE_DEFAULT", "**NUMERICAL_SCALE")
        << QSize(6, 200);
    // Only the stereo cell letters its halves; the mono cell draws no text.
    QTest::newRow("mono cell") << tPainter(&cBasicGraphicsFactory::GetCell) << "CELL" << QSize(40, 20);
}

void cMeterPaintersTest::paintersWithoutText_needNoFontTables()
{
    QFETCH(tPainter, painter);
    QFETCH(QString, identifier);
    QFETCH(QSize, size);
    cFontManager::DeleteInstance();
    cLogCapture log;
    // Success here means an image of the asked size with no log line.
    QCOMPARE(painter(size, identifier).size(), size);
    QCOMPARE(log.Lines(), QStringList());
}
