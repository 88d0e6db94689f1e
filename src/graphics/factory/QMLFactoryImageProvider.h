#pragma once

#include <QImage>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>

/// Lets QML show procedurally painted images: an Image whose source is
/// "image://graphicsfactory/" followed by an image identifier reaches
/// requestImage, which picks the painter by the identifier's keywords and
/// returns the image through the process-wide image cache (cImageRequest over
/// cBasicGraphicsFactory). It keeps no state of its own.
/// Threading: requestImage on the engine's image-loading thread (loading is
/// forced asynchronous); the cache serialises its own lookups and stores.
class cQMLFactoryImageProvider : public QQuickImageProvider {
public:
    cQMLFactoryImageProvider();

    /// The image for the identifier `id` at `requestedSize` (the QML Image's
    /// source size); `size` receives the size of the image returned.
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
