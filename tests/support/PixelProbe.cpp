/*
 * Checks rendered pixels against expected colours for tests. The image is converted once to 32-bit
 * ARGB, and every check then walks an area through a single scanning routine. That routine reports
 * the first failing pixel as readable text, or returns an empty string when the whole area
 * matches.
 */
#include "support/PixelProbe.h"

#include <cstdlib>

namespace {

bool Near(int actual, int expected, int tolerance)
{
    // The tolerance is inclusive. For example, with expected 200 and tolerance 2, values from 198
    // to 202 pass.
    return std::abs(actual - expected) <= tolerance;
}

} // namespace

cPixelProbe::cPixelProbe(const QImage& image)
    : mImage(image.convertToFormat(QImage::Format_ARGB32))
{
}

QColor cPixelProbe::At(int x, int y) const
{
    // A point outside the image gives an invalid QColor instead of reading past the image.
    return mImage.valid(x, y) ? QColor::fromRgba(mImage.pixel(x, y)) : QColor();
}

QString cPixelProbe::Describe(const QColor& colour)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(colour.alpha());
}

template <typename tMatches>
QString cPixelProbe::FirstMismatch(const QRect& area, const QString& expected, tMatches&& matches) const
{
    // An empty area, or one reaching past the image, is reported as a mismatch, so it can never
    // pass by checking nothing.
    if (area.isEmpty() || !mImage.rect().contains(area)) {
        return QStringLiteral("area (%1, %2, %3 x %4) is not inside the %5 x %6 image")
            .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).arg(Width()).arg(Height());
    }
    // The scan runs row by row, top to bottom, with inclusive edges. Only the first failing pixel
    // is reported.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor actual = At(x, y);
            if (!matches(actual)) {
                return QStringLiteral("pixel (%1, %2) is %3, expected %4").arg(x).arg(y).arg(Describe(actual), expected);
            }
        }
    }
    return QString();
}

QString cPixelProbe::Mismatch(const QRect& area, const QColor& expected, int tolerance) const
{
    return FirstMismatch(area, Describe(expected), [&](const QColor& actual) {
        // Every channel, alpha included, must be within the tolerance.
        return Near(actual.red(), expected.red(), tolerance) && Near(actual.green(), expected.green(), tolerance)
            && Near(actual.blue(), expected.blue(), tolerance) && Near(actual.alpha(), expected.alpha(), tolerance);
    });
}

QString cPixelProbe::Mismatch(const QPoint& point, const QColor& expected, int tolerance) const
{
    // A single point is checked as a 1 x 1 area, so it goes through the same bounds test.
    return Mismatch(QRect(point, QSize(1, 1)), expected, tolerance);
}

QString cPixelProbe::AlphaMismatch(const QRect& area, int alpha, int tolerance) const
{
    // Colour channels are ignored; only alpha is compared.
    return FirstMismatch(area, QStringLiteral("alpha %1").arg(alpha),
                         [&](const QColor& actual) { return Near(actual.alpha(), alpha, tolerance); });
}

QString cPixelProbe::AlphaMismatch(const QPoint& point, int alpha, int tolerance) const
{
    return AlphaMismatch(QRect(point, QSize(1, 1)), alpha, tolerance);
}
