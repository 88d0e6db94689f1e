#include "graphics/PainterChecks.h"

#include "graphics/factory/ImageRequest.h"
#include "graphics/painters/BasicGraphicsFactory.h"
#include "support/LogCapture.h"
#include "support/PixelProbe.h"

#include <QtMath>

namespace nPainterChecks {

QColor Over(const QColor& top, const QColor& bottom)
{
    const qreal topAlpha = top.alphaF();
    const qreal bottomAlpha = bottom.alphaF() * (1 - topAlpha);
    const qreal alpha = topAlpha + bottomAlpha;
    if (alpha <= 0) {
        return QColor(0, 0, 0, 0);
    }
    const auto channel = [&](int upper, int lower) {
        return qRound((upper * topAlpha + lower * bottomAlpha) / alpha);
    };
    return QColor(channel(top.red(), bottom.red()), channel(top.green(), bottom.green()),
                  channel(top.blue(), bottom.blue()), qRound(alpha * 255));
}

QString ProviderMismatch(const QString& identifier, const QSize& requested, const QImage& expected)
{
    if (expected.isNull()) {
        return QStringLiteral("the painter gave a null image");
    }
    QSize size;
    const QImage image = cImageRequest<cBasicGraphicsFactory>::Request(identifier, &size, requested);
    if (size != expected.size() || image.size() != expected.size()) {
        return QStringLiteral("answered %1 x %2, the painter paints %3 x %4")
            .arg(image.width()).arg(image.height()).arg(expected.width()).arg(expected.height());
    }
    return image == expected ? QString() : QStringLiteral("the pixels differ from the painter's");
}

QString NullWithOneLogLine(tPainter painter, const QSize& size, const QString& identifier, const QString& line)
{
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
            count += probe.Mismatch(QPoint(x, y), colour, tolerance).isEmpty() ? 1 : 0;
        }
    }
    return count;
}

} // namespace nPainterChecks
