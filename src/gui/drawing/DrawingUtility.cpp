/*
 * Holds the process-wide drawing utility pointer and the static routines of cDrawingUtility.
 * Quarter arcs are placed from per-sector tables so that each arc starts exactly at the path's
 * current point. Rounded rectangles come from one helper that takes a radius per corner; the
 * public methods only choose each corner's radius. Alpha rewriting converts an image to a 32-bit
 * ARGB layout of the same premultiplication, edits it pixel by pixel, then restores the original
 * format.
 */
#include "gui/drawing/DrawingUtility.h"

#include "gui/scaling/ScalingFactors.h"
#include "kernel/Log.h"

#include <QMetaObject>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTransform>
#include <QWidget>
#include <QtMath>

#include <algorithm>
#include <cmath>

cDrawingUtility* gDrawingUtility = nullptr;

namespace {

// Where the square of a quarter arc lies relative to the current point (in
// radii) and where on it the arc starts, so that the arc continues the outline.
struct sArcRule {
    qreal dx;
    qreal dy;
    qreal startDegrees;
};

// Indexed by eEllipseSector. In each row the start angle names the point of the square that equals
// the current point, so the arc joins the outline without a gap. The two tables differ because the
// two walks reach a corner from opposite edges.
constexpr sArcRule kClockwiseArcs[] = {
    {0, -1, 180}, // top-left
    {-1, 0, 90},  // top-right
    {-2, -1, 0},  // bottom-right
    {-1, -2, 270}, // bottom-left
};

constexpr sArcRule kAntiClockwiseArcs[] = {
    {-1, 0, 90},
    {-2, -1, 0},
    {-1, -2, 270},
    {0, -1, 180},
};

// Adds the quarter arc of `rules` for `sector`, continuing from the current
// point; an unknown sector is logged and adds its sweep on an empty square.
void AddQuarterArc(QPainterPath& path, const sArcRule (&rules)[4], eEllipseSector sector, int radius,
                   qreal sweepDegrees)
{
    if (sector < TOP_LEFT_SECTOR || sector > BOTTOM_LEFT_SECTOR) {
        LOG_ERROR("Unhandled enum value");
        path.arcTo(QRectF(), 0, sweepDegrees);
        return;
    }
    const sArcRule& rule = rules[sector];
    const QPointF current = path.currentPosition();
    // Worked: clockwise top-left from (10, 50) with radius 5 gives the square (10, 45, 10 x 10).
    // On it, 180 degrees is (10, 50), and sweeping -90 ends at its top point (15, 45).
    const QPointF topLeft(current.x() + rule.dx * radius, current.y() + rule.dy * radius);
    path.arcTo(QRectF(topLeft, QSizeF(2.0 * radius, 2.0 * radius)), rule.startDegrees, sweepDegrees);
}

struct sCornerRadii {
    qreal topLeft;
    qreal topRight;
    qreal bottomRight;
    qreal bottomLeft;
};

// Runs along the top edge left to right and rounds each corner with a -90 sweep, which Qt draws
// clockwise on screen. With a radius of 0 the neighbouring edges end at the corner point itself,
// so the corner is square.
void AddCornerRoundedRect(QPainterPath& path, const QRectF& rect, const sCornerRadii& r)
{
    const qreal x = rect.x();
    const qreal y = rect.y();
    const qreal w = rect.width();
    const qreal h = rect.height();
    path.moveTo(x + r.topLeft, y);
    path.lineTo(x + w - r.topRight, y);
    path.arcTo(QRectF(x + w - 2 * r.topRight, y, 2 * r.topRight, 2 * r.topRight), 90, -90);
    path.lineTo(x + w, y + h - r.bottomRight);
    path.arcTo(QRectF(x + w - 2 * r.bottomRight, y + h - 2 * r.bottomRight, 2 * r.bottomRight, 2 * r.bottomRight), 0,
               -90);
    path.lineTo(x + r.bottomLeft, y + h);
    path.arcTo(QRectF(x, y + h - 2 * r.bottomLeft, 2 * r.bottomLeft, 2 * r.bottomLeft), 270, -90);
    path.lineTo(x, y + r.topLeft);
    path.arcTo(QRectF(x, y, 2 * r.topLeft, 2 * r.topLeft), 180, -90);
    path.closeSubpath();
}

// The straight colour kept, the alpha replaced; premultiplied pixels are
// rescaled so that no channel exceeds the new alpha.
QRgb WithAlpha(QRgb pixel, int alpha, bool premultiplied)
{
    if (!premultiplied) {
        return qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), alpha);
    }
    const QRgb straight = qUnpremultiply(pixel);
    return qPremultiply(qRgba(qRed(straight), qGreen(straight), qBlue(straight), alpha));
}

void SetAlphaOfOpaquePixels(QImage& image, int alpha, bool premultiplied)
{
    for (int y = 0; y < image.height(); ++y) {
        // Reading a line as QRgb values holds only for 32 bits per pixel, which
        // SetOpaquePixelsAlpha ensures by converting first.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Fully transparent pixels are skipped, so an image's clear background stays clear
            // while everything drawn on it takes the new alpha.
            if (qAlpha(line[x]) != 0) {
                line[x] = WithAlpha(line[x], alpha, premultiplied);
            }
        }
    }
}

} // namespace

cDrawingUtility* cDrawingUtility::Instance()
{
    if (gDrawingUtility == nullptr) {
        LOG_ERROR("gDrawingUtility is NULL");
    }
    return gDrawingUtility;
}

void cDrawingUtility::SetRenderHints(QPainter& painter)
{
    // High-quality antialiasing, the third hint of old, is ignored by Qt 5.15
    // and hidden by our deprecation cut-off: antialiasing now covers it.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QRectF cDrawingUtility::ShrinkRect(const QRectF& rect, qreal d)
{
    return rect.adjusted(d, d, -d, -d);
}

QRect cDrawingUtility::ShrinkRect(const QRect& rect, int d)
{
    return rect.adjusted(d, d, -d, -d);
}

void cDrawingUtility::ShrinkRect(QRectF& rect, qreal d)
{
    rect.adjust(d, d, -d, -d);
}

void cDrawingUtility::ShrinkRect(QRect& rect, int d)
{
    rect.adjust(d, d, -d, -d);
}

void cDrawingUtility::CentreRect(QRectF& rect, const QRectF& within)
{
    rect.moveTo(within.x() + (within.width() - rect.width()) * 0.5,
                within.y() + (within.height() - rect.height()) * 0.5);
}

void cDrawingUtility::CentreRect(QRect& rect, const QRect& within)
{
    // right() and bottom() are one less than left + width, so both differences fall short by one
    // and the shortfalls cancel. Example: a 21 x 21 rect within (0, 0, 100, 100) gets (99 - 20) /
    // 2 = 39 for left and top.
    const int left = within.left() + ((within.right() - within.left()) - (rect.right() - rect.left())) / 2;
    const int top = within.top() + ((within.bottom() - within.top()) - (rect.bottom() - rect.top())) / 2;
    rect.moveTo(left, top);
}

void cDrawingUtility::DrawClockwiseQuarterEllipse(QPainterPath& path, eEllipseSector sector, int radius)
{
    // Qt counts positive sweeps anticlockwise, so -90 here and 90 below give the two directions.
    AddQuarterArc(path, kClockwiseArcs, sector, radius, -90);
}

void cDrawingUtility::DrawAntiClockwiseQuarterEllipse(QPainterPath& path, eEllipseSector sector, int radius)
{
    AddQuarterArc(path, kAntiClockwiseArcs, sector, radius, 90);
}

void cDrawingUtility::AddRoundedRectPath(QPainterPath& path, const QRectF& rect, qreal radiusA, qreal radiusB,
                                         bool topLeftB, bool topRightB, bool bottomRightB, bool bottomLeftB)
{
    AddSelectiveRoundedRectPath(path, rect, radiusA, radiusB, true, true, true, true, topLeftB, topRightB,
                                bottomRightB, bottomLeftB);
}

void cDrawingUtility::AddSelectiveRoundedRectPath(QPainterPath& path, const QRectF& rect, qreal radiusA,
                                                  qreal radiusB, bool topLeft, bool topRight, bool bottomRight,
                                                  bool bottomLeft, bool topLeftB, bool topRightB, bool bottomRightB,
                                                  bool bottomLeftB)
{
    // Example: topLeft false gives 0 whatever topLeftB says; topLeft and topLeftB both true give
    // radiusB.
    const auto radius = [radiusA, radiusB](bool rounded, bool takesB) {
        if (!rounded) {
            return qreal(0);
        }
        return takesB ? radiusB : radiusA;
    };
    AddCornerRoundedRect(path, rect,
                         {radius(topLeft, topLeftB), radius(topRight, topRightB), radius(bottomRight, bottomRightB),
                          radius(bottomLeft, bottomLeftB)});
}

void cDrawingUtility::AddArcPath(QPainterPath& path, int width, qreal angleRadians, qreal top)
{
    // A half angle without a sine (0, a whole turn, or rounding's residue of
    // one) would put the circle's centre at infinity.
    const qreal sine = std::sin(angleRadians / 2);
    if (qFuzzyIsNull(sine)) {
        return;
    }
    const qreal margin = 8 * GetScreenScalingFactor();
    // The chord's half-length is the radius times the sine of half the angle, so this radius makes
    // the chord span the band less its margins; width / 2 is integer division. Example: width 200,
    // scaling 1, angle pi / 2 gives (100 - 8) / 0.7071, about 130.1.
    const qreal radius = (width / 2 - margin) / sine;
    // A NaN angle passes the fuzzy test, since NaN is not near zero, and is stopped here by its
    // NaN radius.
    if (!std::isfinite(radius)) {
        return;
    }
    const QRectF square(width / 2 - radius, top + margin / 2, 2 * radius, 2 * radius);
    const qreal degrees = angleRadians * 360 / (2 * M_PI);
    // Starting half the span left of the top (90 degrees) makes the arc symmetric about the band's
    // centre; in the example it runs from 135 to 45 degrees. arcMoveTo begins a new subpath, so
    // the arc is not joined to earlier points.
    path.arcMoveTo(square, degrees / 2 + 90);
    path.arcTo(square, degrees / 2 + 90, -degrees);
}

void cDrawingUtility::RequestWidgetUpdate(QWidget* widget)
{
    // With AutoConnection the update runs at once on the widget's own thread and is queued when
    // called from another thread.
    if (widget != nullptr && widget->isVisible() && !widget->rect().isEmpty()) {
        QMetaObject::invokeMethod(widget, "update", Qt::AutoConnection);
    }
}

void cDrawingUtility::SetOpaquePixelsAlpha(QImage& image, UBYTE alpha)
{
    if (image.depth() != 32) {
        LOG_ERROR("SetOpaquePixelsAlpha: the image has %d bits per pixel, not 32", image.depth());
        return;
    }
    if (!image.hasAlphaChannel()) {
        LOG_ERROR("SetOpaquePixelsAlpha: the image has no alpha channel (format %d)", int(image.format()));
        return;
    }
    // Work in the ARGB32 layout of the same alpha kind, then go back.
    const QImage::Format original = image.format();
    const bool premultiplied = image.pixelFormat().premultiplied() == QPixelFormat::Premultiplied;
    const QImage::Format working = premultiplied ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32;
    // Example: a Format_RGBA8888 image is 32-bit with alpha but orders its bytes differently; it
    // is converted to ARGB32, edited, and converted back.
    if (original != working) {
        image = image.convertToFormat(working);
    }
    SetAlphaOfOpaquePixels(image, alpha, premultiplied);
    if (original != working) {
        image = image.convertToFormat(original);
    }
}

QColor cDrawingUtility::AdjustHsv(const QColor& colour, int dHue, int dSaturation, int dValue, int dAlpha)
{
    int hue = 0;
    int saturation = 0;
    int value = 0;
    int alpha = 0;
    colour.getHsv(&hue, &saturation, &value, &alpha);
    // An achromatic colour's hue of -1 takes part in the sum.
    hue = ((hue + dHue) % 360 + 360) % 360;
    return QColor::fromHsv(hue, std::clamp(saturation + dSaturation, 0, 255), std::clamp(value + dValue, 0, 255),
                           std::clamp(alpha + dAlpha, 0, 255));
}

void cDrawingUtility::RotatePixmap(QPixmap& pixmap, qreal degrees)
{
    // The result is sized to the rotated bounds, so a 40 x 20 pixmap turned by 90 degrees becomes
    // 20 x 40.
    pixmap = pixmap.transformed(QTransform().rotate(degrees), Qt::FastTransformation);
}

QImage cDrawingUtility::RenderSvgToImage(const QString& path, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    if (image.isNull()) {
        return image;
    }
    // A new QImage's pixels are uninitialised, so this fill gives the SVG a clear background.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    SetRenderHints(painter);
    QSvgRenderer renderer(path);
    renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
    return image;
}
