/*
 * Fills two images for the provider straight from the identifier, with no painter and no cache: a
 * flat colour picked by a word in it, or a fill that follows a logged error.
 */
#include "graphics/factory/ImageRequest.h"

#include "kernel/Log.h"

#include <QColor>

namespace nProviderImages {

QImage RealTimeAnalyserImage(const QString& identifier, const QSize& requested)
{
    QImage image(requested, QImage::Format_RGB32);
    // The tests run in this order, so an identifier holding both "INACTIVE" and "PEAK" takes the
    // first fill.
    if (identifier.contains(QLatin1String("INACTIVE"))) {
        image.fill(QColor(0, 0, 0, 0));
    } else if (identifier.contains(QLatin1String("PEAK"))) {
        image.fill(QColor(255, 0, 0));
    } else {
        image.fill(QColor(0, 255, 0));
    }
    return image;
}

QImage UnrecognisedImage(const QString& identifier, const QSize& requested)
{
    LOG_ERROR("Unhandled style in cQMLFactoryImageProvider: %s", qPrintable(identifier));
    QImage image(requested, QImage::Format_RGB32);
    image.fill(0xffff00ffu);
    return image;
}

} // namespace nProviderImages
