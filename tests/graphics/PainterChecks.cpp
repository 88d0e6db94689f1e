/*
 * Helpers shared by the painter tests. NullWithOneLogLine runs a painter under log capture and
 * returns a description of what went wrong, or an empty string when the refusal went as expected.
 * CountNear counts the pixels in an area that are close to a colour.
 */
#include "graphics/PainterChecks.h"

#include "support/LogCapture.h"
#include "support/PixelProbe.h"

namespace nPainterChecks {

QString NullWithOneLogLine(tPainter painter, const QSize& size, const QString& identifier, const QString& line)
{
    // The capture starts before the call, so that the painter's own log line is recorded.
    const cLogCapture log;
    if (!painter(size, identifier).isNull()) {
        return QStringLiteral("the image is not null");
    }
    const QStringList lines = log.Lines();
    if (lines.size() != 1 || !lines.first().contains(line)) {
        return QStringLiteral("logged [%1], expected one line with \"%2\"")
            .arg(lines.join(QStringLiteral(" | ")), line);
    }
    return QString();
}

int CountNear(const QImage& image, const QRect& area, const QColor& colour, int tolerance)
{
    const cPixelProbe probe(image);
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // QRect's right() and bottom() are inclusive, so the loops cover every pixel of the
            // area.
            count += probe.Mismatch(QPoint(x, y), colour, tolerance).isEmpty() ? 1 : 0;
        }
    }
    return count;
}

} // namespace nPainterChecks
