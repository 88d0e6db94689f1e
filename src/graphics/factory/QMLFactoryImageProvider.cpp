/*
 * Hands every QML image request, with its identifier and both sizes, to cImageRequest over
 * cBasicGraphicsFactory and returns its image unchanged.
 */
#include "graphics/factory/QMLFactoryImageProvider.h"

#include "graphics/factory/ImageRequest.h"
#include "graphics/painters/BasicGraphicsFactory.h"

cQMLFactoryImageProvider::cQMLFactoryImageProvider()
    : QQuickImageProvider(QQmlImageProviderBase::Image, QQmlImageProviderBase::ForceAsynchronousImageLoading)
{
}

QImage cQMLFactoryImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    return cImageRequest<cBasicGraphicsFactory>::Request(id, size, requestedSize);
}
