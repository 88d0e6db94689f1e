/*
 * Tests the shared drawing helpers with QtTest: one private slot per behaviour, and each _data
 * slot feeds rows to the test of the same name. Geometry is checked from path points and bounding
 * boxes. Filling and colour routines are checked by painting into small ARGB images and reading
 * them back through cPixelProbe. Error paths are checked by counting lines in a cLogCapture. The
 * anonymous helpers build those inputs and tolerant comparisons, and cleanup puts the global
 * scaling factor back to 1.0 after every test because some tests change it.
 */
#include "gui/DrawingUtilityTest.h"

#include "gui/drawing/DrawingUtility.h"
#include "gui/scaling/ScalingFactors.h"
#include "support/LogCapture.h"
#include "support/PixelProbe.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

#include <utility>

namespace {

// Corners of a rounded outline, as bits.
constexpr int kTopLeft = 1;
constexpr int kTopRight = 2;
constexpr int kBottomRight = 4;
constexpr int kBottomLeft = 8;
// Only ever compared with ==, never masked: a row holding it calls AddRoundedRectPath, and any
// other value is passed bit by bit to AddSelectiveRoundedRectPath.
constexpr int kEverySelective = -1; // the plain form: every corner rounded

// Compares each axis on its own, tolerance inclusive, so (1, 1) is near (0, 0) at tolerance 1
// although the true distance is about 1.41.
bool Near(const QPointF& actual, const QPointF& expected, qreal tolerance)
{
    return qAbs(actual.x() - expected.x()) <= tolerance && qAbs(actual.y() - expected.y()) <= tolerance;
}

// Printed by QVERIFY2 when a point check fails, so the log shows the point actually reached.
QString Describe(const QPointF& point)
{
    return QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y());
}

// Sets the colours on a straight ARGB32 image, where setPixelColor keeps them unpremultiplied,
// then lets Qt convert to the format under test, so each format gets what its own conversion makes
// of the same three pixels.
QImage ThreePixels(QImage::Format format, const QColor& first, const QColor& second, const QColor& third)
{
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixelColor(0, 0, first);
    image.setPixelColor(1, 0, second);
    image.setPixelColor(2, 0, third);
    return image.convertToFormat(format);
}

// No channel of a premultiplied pixel may exceed its alpha.
bool IsValidPremultiplied(const QImage& image)
{
    // Converting an image that is already ARGB32_Premultiplied returns it unchanged, so a channel
    // the code under test left above its alpha is still there to be found.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb pixel = pixels.pixel(x, y);
            if (qRed(pixel) > qAlpha(pixel) || qGreen(pixel) > qAlpha(pixel) || qBlue(pixel) > qAlpha(pixel)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// Lets QImage::Format travel in a QVariant, which QTest::addColumn and QFETCH need for the format
// columns.
Q_DECLARE_METATYPE(QImage::Format)

void cDrawingUtilityTest::cleanup()
{
    // The arc tests set 2.0; without this reset every later test would draw at that scale.
    SetScalingFactors(1.0);
}

void cDrawingUtilityTest::instance_beforeTheApplicationSetsIt_logsAndIsNull()
{
    cLogCapture log;
    QCOMPARE(cDrawingUtility::Instance(), nullptr);
    QCOMPARE(log.Count(QStringLiteral("gDrawingUtility is NULL")), 1);
}

void cDrawingUtilityTest::renderHints_antialiasAndSmoothPixmaps()
{
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // Clears every hint first, so a pass shows that SetRenderHints turned both on rather than that
    // QPainter started with them.
    painter.setRenderHints(QPainter::RenderHints());
    cDrawingUtility::SetRenderHints(painter);
    // Masked to the two hints, so any further hint SetRenderHints may set does not fail the
    // comparison.
    QCOMPARE(painter.renderHints() & (QPainter::Antialiasing | QPainter::SmoothPixmapTransform),
             QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
}

void cDrawingUtilityTest::shrinkRect_movesEverySideInward()
{
    const QRectF floating(10, 10, 100, 50);
    // Corner points are inclusive, so this is 10 by 10; moving each side in by 2 leaves (2, 2) to
    // (7, 7), 6 by 6.
    const QRect edges(QPoint(0, 0), QPoint(9, 9));
    QCOMPARE(cDrawingUtility::ShrinkRect(floating, 5.0), QRectF(15, 15, 90, 40));
    QCOMPARE(cDrawingUtility::ShrinkRect(edges, 2), QRect(QPoint(2, 2), QPoint(7, 7)));

    // Called on non-const lvalues, ShrinkRect must change its argument and give the same
    // rectangles as the returning calls above.
    QRectF floatingInPlace = floating;
    QRect edgesInPlace = edges;
    cDrawingUtility::ShrinkRect(floatingInPlace, 5.0);
    cDrawingUtility::ShrinkRect(edgesInPlace, 2);
    QCOMPARE(floatingInPlace, QRectF(15, 15, 90, 40));
    QCOMPARE(edgesInPlace, QRect(QPoint(2, 2), QPoint(7, 7)));
}

void cDrawingUtilityTest::centreRect_keepsTheSize_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("within");
    QTest::addColumn<QPoint>("integerTopLeft");
    QTest::addColumn<QPointF>("floatingTopLeft");

    // (100 - 20) / 2 = 40 across and (50 - 10) / 2 = 20 down.
    QTest::newRow("20 x 10 in 100 x 50") << QRect(0, 0, 20, 10) << QRect(0, 0, 100, 50) << QPoint(40, 20)
                                         << QPointF(40, 20);
    // (100 - 21) / 2 is 39.5: the integer form drops the half and the floating form keeps it.
    QTest::newRow("odd difference halves down") << QRect(0, 0, 21, 10) << QRect(0, 0, 100, 50) << QPoint(39, 20)
                                                << QPointF(39.5, 20);
    // (9 - 30) / 2 is -10 towards zero, not -11.
    QTest::newRow("larger than its frame halves towards zero")
        << QRect(0, 0, 31, 10) << QRect(0, 0, 10, 10) << QPoint(-10, 0) << QPointF(-10.5, 0);
    // The rectangle's own (3, 3) is ignored and only the frame counts: 10 + 40 = 50 and 20 + 20 =
    // 40.
    QTest::newRow("frame away from the origin") << QRect(3, 3, 20, 10) << QRect(10, 20, 100, 50) << QPoint(50, 40)
                                                << QPointF(50, 40);
}

void cDrawingUtilityTest::centreRect_keepsTheSize()
{
    QFETCH(QRect, rect);
    QFETCH(QRect, within);
    QFETCH(QPoint, integerTopLeft);
    QFETCH(QPointF, floatingTopLeft);

    QRect integer = rect;
    cDrawingUtility::CentreRect(integer, within);
    QCOMPARE(integer, QRect(integerTopLeft, rect.size()));

    // The same rectangle and frame as QRectF, checked against the floating column, which keeps any
    // half pixel.
    QRectF floating(rect);
    cDrawingUtility::CentreRect(floating, QRectF(within));
    QCOMPARE(floating, QRectF(floatingTopLeft, QSizeF(rect.size())));
}

void cDrawingUtilityTest::quarterEllipse_continuesTheOutline_data()
{
    // clockwise picks which of the two drawing calls a row uses; end and middle are the expected
    // last point and the point halfway along the arc.
    QTest::addColumn<bool>("clockwise");
    QTest::addColumn<int>("sector");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QPointF>("middle");

    // From (50, 50) with radius 10; the middle lies at 45 degrees on the arc,
    // 7.071 = 10 / sqrt(2) from its centre on each axis.
    QTest::newRow("clockwise top-left") << true << int(TOP_LEFT_SECTOR) << QPointF(60, 40) << QPointF(52.929, 42.929);
    // Each arc's centre is the corner of its 10 by 10 box opposite the sector: here (50, 60), with
    // the middle 7.071 to its right and above it, on the circle's top-right quarter.
    QTest::newRow("clockwise top-right") << true << int(TOP_RIGHT_SECTOR) << QPointF(60, 60)
                                         << QPointF(57.071, 52.929);
    QTest::newRow("clockwise bottom-right") << true << int(BOTTOM_RIGHT_SECTOR) << QPointF(40, 60)
                                            << QPointF(47.071, 57.071);
    QTest::newRow("clockwise bottom-left") << true << int(BOTTOM_LEFT_SECTOR) << QPointF(40, 40)
                                           << QPointF(42.929, 47.071);
    // Anticlockwise, the top-left quarter runs from (50, 50) down to (40, 60) around the centre
    // (50, 60).
    QTest::newRow("anticlockwise top-left") << false << int(TOP_LEFT_SECTOR) << QPointF(40, 60)
                                            << QPointF(42.929, 52.929);
    QTest::newRow("anticlockwise top-right") << false << int(TOP_RIGHT_SECTOR) << QPointF(40, 40)
                                             << QPointF(47.071, 42.929);
    QTest::newRow("anticlockwise bottom-right") << false << int(BOTTOM_RIGHT_SECTOR) << QPointF(60, 40)
                                                << QPointF(57.071, 47.071);
    QTest::newRow("anticlockwise bottom-left") << false << int(BOTTOM_LEFT_SECTOR) << QPointF(60, 60)
                                               << QPointF(52.929, 57.071);
}

void cDrawingUtilityTest::quarterEllipse_continuesTheOutline()
{
    QFETCH(bool, clockwise);
    QFETCH(int, sector);
    QFETCH(QPointF, end);
    QFETCH(QPointF, middle);

    // The path starts at (50, 50), so each call must continue from the current point rather than
    // from an origin of its own.
    QPainterPath path(QPointF(50, 50));
    if (clockwise) {
        cDrawingUtility::DrawClockwiseQuarterEllipse(path, eEllipseSector(sector), 10);
    } else {
        cDrawingUtility::DrawAntiClockwiseQuarterEllipse(path, eEllipseSector(sector), 10);
    }
    // The end point must match up to rounding; only the middle needs a looser bound.
    QVERIFY2(Near(path.currentPosition(), end, 1e-6), qPrintable(Describe(path.currentPosition())));
    // pointAtPercent works on Qt's Bezier approximation and is not linear in length along curves,
    // so the middle only lands near the true 45 degree point.
    const QPointF actualMiddle = path.pointAtPercent(0.5);
    QVERIFY2(Near(actualMiddle, middle, 0.05), qPrintable(Describe(actualMiddle)));
}

void cDrawingUtilityTest::quarterEllipse_unknownSector_isLogged()
{
    cLogCapture log;
    QPainterPath path(QPointF(50, 50));
    // Each direction logs once per call, hence the count of 2 below.
    cDrawingUtility::DrawClockwiseQuarterEllipse(path, eEllipseSector(4), 10);
    cDrawingUtility::DrawAntiClockwiseQuarterEllipse(path, eEllipseSector(-1), 10);
    QCOMPARE(log.Count(QStringLiteral("Unhandled enum value")), 2);
}

void cDrawingUtilityTest::roundedRectPath_roundsTheChosenCorners_data()
{
    QTest::addColumn<qreal>("radiusA");
    QTest::addColumn<qreal>("radiusB");
    QTest::addColumn<int>("takesB");
    QTest::addColumn<int>("selective");
    QTest::addColumn<int>("rounded");

    const int every = kTopLeft | kTopRight | kBottomRight | kBottomLeft;
    QTest::newRow("no corner takes B: all take A") << 10.0 << 0.0 << 0 << kEverySelective << every;
    // With radius A at 0, the corners that do not take B are square, so only the top-left is
    // rounded.
    QTest::newRow("A is 0, only the top-left takes B") << 0.0 << 10.0 << kTopLeft << kEverySelective << kTopLeft;
    QTest::newRow("A is 0, the right-hand corners take B")
        << 0.0 << 10.0 << (kTopRight | kBottomRight) << kEverySelective << (kTopRight | kBottomRight);
    // Top-right takes B but is not selected, so it stays square: selection decides which corners
    // round, and the B bits decide only which radius they get.
    QTest::newRow("selective: unselected corners are square")
        << 10.0 << 10.0 << kTopRight << (kTopLeft | kBottomRight) << (kTopLeft | kBottomRight);
}

void cDrawingUtilityTest::roundedRectPath_roundsTheChosenCorners()
{
    QFETCH(qreal, radiusA);
    QFETCH(qreal, radiusB);
    QFETCH(int, takesB);
    QFETCH(int, selective);
    QFETCH(int, rounded);

    QPainterPath path;
    const QRectF rect(0, 0, 40, 40);
    if (selective == kEverySelective) {
        cDrawingUtility::AddRoundedRectPath(path, rect, radiusA, radiusB, takesB & kTopLeft, takesB & kTopRight,
                                            takesB & kBottomRight, takesB & kBottomLeft);
    } else {
        cDrawingUtility::AddSelectiveRoundedRectPath(path, rect, radiusA, radiusB, selective & kTopLeft,
                                                     selective & kTopRight, selective & kBottomRight,
                                                     selective & kBottomLeft, takesB & kTopLeft,
                                                     takesB & kTopRight, takesB & kBottomRight,
                                                     takesB & kBottomLeft);
    }
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the background is cleared before the path is filled.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        cDrawingUtility::SetRenderHints(painter);
        painter.fillPath(path, Qt::black);
    }
    // A corner pixel lies 14 pixels from the centre of a 10-pixel arc: clear
    // when rounded, covered when square.
    const cPixelProbe probe(image);
    const std::pair<int, QPoint> corners[] = {
        {kTopLeft, QPoint(0, 0)}, {kTopRight, QPoint(39, 0)}, {kBottomRight, QPoint(39, 39)}, {kBottomLeft, QPoint(0, 39)}};
    for (const auto& [corner, pixel] : corners) {
        QCOMPARE(probe.AlphaMismatch(pixel, (rounded & corner) ? 0 : 255), QString());
    }
    // The 20 by 20 middle lies inside every variant's outline, whatever its corners.
    QCOMPARE(probe.Mismatch(QRect(10, 10, 20, 20), Qt::black), QString());
}

void cDrawingUtilityTest::roundedRectPath_runsClockwiseFromTheTop()
{
    QPainterPath path;
    // Top-left takes radius A = 4 and top-right takes B = 8; the other two corners take A.
    cDrawingUtility::AddRoundedRectPath(path, QRectF(5, 5, 30, 20), 4, 8, false, true, false, false);
    // Starts after the top-left radius and runs right to the top-right arc.
    QCOMPARE(QPointF(path.elementAt(0)), QPointF(9, 5));
    // The top edge stops at 5 + 30 - 8 = 27, where the top-right arc of radius 8 begins.
    QCOMPARE(QPointF(path.elementAt(1)), QPointF(27, 5));
    // The outline finishes back at its first point, (9, 5).
    QCOMPARE(path.currentPosition(), QPointF(9, 5));
}

void cDrawingUtilityTest::arcPath_endsInsideTheBand_data()
{
    // top is passed as AddArcPath's last argument; start, end and apex are the path's first point,
    // its last point and the top of its bounding box.
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("width");
    QTest::addColumn<qreal>("angle");
    QTest::addColumn<qreal>("top");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<qreal>("apex");

    // Margin 8: radius 42 / sin(45 degrees) = 59.397, ends 42 below the apex
    // line's centre height, i.e. at 4 + 59.397 - 42.
    QTest::newRow("quarter turn across 100") << 1.0 << 100 << M_PI / 2 << 0.0 << QPointF(8, 21.397)
                                             << QPointF(92, 21.397) << 4.0;
    // Margin 16: radius 34 / sin(30 degrees) = 68, centre at 10 + 8 + 68.
    QTest::newRow("sixth of a turn at scale 2") << 2.0 << 100 << M_PI / 3 << 10.0 << QPointF(16, 27.111)
                                                << QPointF(84, 27.111) << 18.0;
    // The integer half of 101 is 50.
    QTest::newRow("odd width halves down") << 1.0 << 101 << M_PI / 2 << 0.0 << QPointF(8, 21.397)
                                           << QPointF(92, 21.397) << 4.0;
}

void cDrawingUtilityTest::arcPath_endsInsideTheBand()
{
    QFETCH(double, scale);
    QFETCH(int, width);
    QFETCH(qreal, angle);
    QFETCH(qreal, top);
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QFETCH(qreal, apex);

    // Sets the scale AddArcPath reads; cleanup restores 1.0.
    SetScalingFactors(scale);
    QPainterPath path;
    cDrawingUtility::AddArcPath(path, width, angle, top);
    // Qt places the ends on its Bezier approximation of the circle, a few
    // hundredths of a pixel off the true one at these radii.
    QVERIFY2(Near(path.pointAtPercent(0), start, 0.05), qPrintable(Describe(path.pointAtPercent(0))));
    QVERIFY2(Near(path.currentPosition(), end, 0.05), qPrintable(Describe(path.currentPosition())));
    // boundingRect covers the curve itself, not its control points, so its top is the arc's
    // highest point.
    QVERIFY2(qAbs(path.boundingRect().top() - apex) < 0.05, qPrintable(QString::number(path.boundingRect().top())));
}

void cDrawingUtilityTest::arcPath_withoutAngle_addsNothing_data()
{
    QTest::addColumn<qreal>("angle");

    QTest::newRow("zero") << 0.0;
    // -0.0 equals 0.0 in comparisons but keeps its sign bit, so both zeros are given.
    QTest::newRow("negative zero") << -0.0;
    // sin(pi) is not exactly 0 in floating point, yet no circle fits.
    QTest::newRow("whole turn") << 2 * M_PI;
}

void cDrawingUtilityTest::arcPath_withoutAngle_addsNothing()
{
    QFETCH(qreal, angle);
    QPainterPath path;
    cDrawingUtility::AddArcPath(path, 100, angle, 0);
    QVERIFY(path.isEmpty());
}

void cDrawingUtilityTest::opaquePixelsAlpha_keepsColoursAndTransparency_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<int>("alpha");

    QTest::newRow("premultiplied ARGB32 to 128") << QImage::Format_ARGB32_Premultiplied << 128;
    // Alpha 1 leaves premultiplied channels only 0 or 1, the lowest alpha that is not clear.
    QTest::newRow("premultiplied ARGB32 to 1") << QImage::Format_ARGB32_Premultiplied << 1;
    QTest::newRow("straight ARGB32 to 128") << QImage::Format_ARGB32 << 128;
    QTest::newRow("premultiplied RGBA8888 to 64") << QImage::Format_RGBA8888_Premultiplied << 64;
}

void cDrawingUtilityTest::opaquePixelsAlpha_keepsColoursAndTransparency()
{
    QFETCH(QImage::Format, format);
    QFETCH(int, alpha);

    // A clear pixel, an opaque one and a partly transparent one.
    QImage image = ThreePixels(format, QColor(0, 0, 0, 0), QColor(255, 0, 0), QColor(0, 255, 0, 200));
    cDrawingUtility::SetOpaquePixelsAlpha(image, UBYTE(alpha));

    // The routine must work in place, without converting the image to another format.
    QCOMPARE(image.format(), format);
    QVERIFY(IsValidPremultiplied(image));
    const cPixelProbe probe(image);
    // A clear pixel must stay clear.
    QCOMPARE(probe.Mismatch(QPoint(0, 0), QColor(0, 0, 0, 0)), QString());
    // Low alphas keep few bits of a premultiplied colour: only its alpha is exact.
    const int colourTolerance = alpha < 64 ? 255 : 4;
    // Green started at 200, not 255, yet it takes the new alpha too: every pixel that is not clear
    // changes, not just fully opaque ones.
    QCOMPARE(probe.AlphaMismatch(QRect(1, 0, 2, 1), alpha), QString());
    QCOMPARE(probe.Mismatch(QPoint(1, 0), QColor(255, 0, 0, alpha), colourTolerance), QString());
    QCOMPARE(probe.Mismatch(QPoint(2, 0), QColor(0, 255, 0, alpha), colourTolerance), QString());
}

void cDrawingUtilityTest::opaquePixelsAlpha_refusesImagesItCannotChange_data()
{
    QTest::addColumn<QImage::Format>("format");

    // Each format here must be left as it is and reported once in the log.
    QTest::newRow("16 bits") << QImage::Format_RGB16;
    QTest::newRow("8-bit palette") << QImage::Format_Indexed8;
    QTest::newRow("32 bits without alpha") << QImage::Format_RGB32;
    QTest::newRow("64 bits") << QImage::Format_RGBA64_Premultiplied;
}

void cDrawingUtilityTest::opaquePixelsAlpha_refusesImagesItCannotChange()
{
    QFETCH(QImage::Format, format);
    QImage image = ThreePixels(format, QColor(0, 0, 0), QColor(255, 0, 0), QColor(0, 255, 0, 200));
    // A deep copy, so the comparison sees the pixels as they were before the call.
    const QImage before = image.copy();
    cLogCapture log;
    cDrawingUtility::SetOpaquePixelsAlpha(image, 128);
    QCOMPARE(image, before);
    QCOMPARE(log.Count(QStringLiteral("SetOpaquePixelsAlpha")), 1);
}

void cDrawingUtilityTest::adjustHsv_wrapsHueAndClampsTheRest_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("dHue");
    QTest::addColumn<int>("dSaturation");
    QTest::addColumn<int>("dValue");
    QTest::addColumn<int>("dAlpha");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("saturation");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("alpha");

    const QColor red(255, 0, 0);
    const QColor teal = QColor::fromHsv(200, 100, 100, 200);
    // Hue 0 - 30 = -30 wraps to 330.
    QTest::newRow("red back by 30 degrees") << red << -30 << 0 << 0 << 0 << 330 << 255 << 255 << 255;
    // 0 + 370 = 370 wraps to 10.
    QTest::newRow("red past a whole turn") << red << 370 << 0 << 0 << 0 << 10 << 255 << 255 << 255;
    // 255 + 100 is held at 255, while saturation and alpha keep their values.
    QTest::newRow("value stops at 255") << red << 0 << 0 << 100 << 0 << 0 << 255 << 255 << 255;
    // 100 - 150 = -50 is held at 0, and the hue stays 200 even with no saturation.
    QTest::newRow("saturation stops at 0") << teal << 0 << -150 << 0 << 0 << 200 << 0 << 100 << 200;
    // 200 + 100 = 300 is held at 255.
    QTest::newRow("alpha stops at 255") << teal << 0 << 0 << 0 << 100 << 200 << 100 << 100 << 255;
    QTest::newRow("alpha down by 80") << teal << 0 << 0 << 0 << -80 << 200 << 100 << 100 << 120;
    // A grey has hue -1, which takes part in the sum.
    QTest::newRow("grey's hue wraps from -1") << QColor(128, 128, 128) << 0 << 0 << 0 << 0 << 359 << 0 << 128 << 255;
    // -1 + 31 = 30, so a grey turns from one below red's hue, not from 0.
    QTest::newRow("grey moved by 31 degrees") << QColor(128, 128, 128) << 31 << 0 << 0 << 0 << 30 << 0 << 128 << 255;
}

void cDrawingUtilityTest::adjustHsv_wrapsHueAndClampsTheRest()
{
    QFETCH(QColor, colour);
    QFETCH(int, dHue);
    QFETCH(int, dSaturation);
    QFETCH(int, dValue);
    QFETCH(int, dAlpha);
    QFETCH(int, hue);
    QFETCH(int, saturation);
    QFETCH(int, value);
    QFETCH(int, alpha);

    const QColor adjusted = cDrawingUtility::AdjustHsv(colour, dHue, dSaturation, dValue, dAlpha);
    QCOMPARE(adjusted.hsvHue(), hue);
    QCOMPARE(adjusted.hsvSaturation(), saturation);
    QCOMPARE(adjusted.value(), value);
    QCOMPARE(adjusted.alpha(), alpha);
}

void cDrawingUtilityTest::rotatePixmap_turnsClockwise()
{
    QImage image(20, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::blue);
    // The temporary QPainter ends with this statement, so the red square is painted before
    // fromImage copies the image.
    QPainter(&image).fillRect(0, 0, 10, 10, Qt::red);
    QPixmap pixmap = QPixmap::fromImage(image);

    cDrawingUtility::RotatePixmap(pixmap, 90);

    // Width and height swap on a quarter turn.
    QCOMPARE(pixmap.size(), QSize(10, 20));
    // Turned clockwise, the left half becomes the top half.
    const cPixelProbe probe(pixmap.toImage());
    QCOMPARE(probe.Mismatch(QRect(0, 0, 10, 10), Qt::red), QString());
    QCOMPARE(probe.Mismatch(QRect(0, 10, 10, 10), Qt::blue), QString());
}

void cDrawingUtilityTest::svg_isRenderedIntoATransparentImage()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("half.svg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A 10 by 10 picture whose left half is red and whose right half is empty.
    file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">"
               "<rect x=\"0\" y=\"0\" width=\"5\" height=\"10\" fill=\"#ff0000\"/></svg>");
    file.close();

    // Asking for 20 by 20 scales the picture by 2, so the red edge falls at x = 10.
    const QImage image = cDrawingUtility::RenderSvgToImage(path, QSize(20, 20));

    // Straight ARGB32, not premultiplied.
    QCOMPARE(image.format(), QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(20, 20));
    const cPixelProbe probe(image);
    // Columns 9 and 10, either side of the edge, are left out because smoothing may blend them.
    QCOMPARE(probe.Mismatch(QRect(0, 0, 9, 20), Qt::red), QString());
    QCOMPARE(probe.AlphaMismatch(QRect(11, 0, 9, 20), 0), QString());
}
