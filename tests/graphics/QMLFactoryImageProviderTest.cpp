#include "graphics/QMLFactoryImageProviderTest.h"

#include "graphics/factory/QMLFactoryImageProvider.h"
#include "support/LogCapture.h"
#include "support/PixelProbe.h"

#include <QTest>

void cQMLFactoryImageProviderTest::provider_loadsImagesAsynchronously()
{
    const cQMLFactoryImageProvider provider;
    QCOMPARE(provider.imageType(), QQmlImageProviderBase::Image);
    QVERIFY(provider.flags() & QQmlImageProviderBase::ForceAsynchronousImageLoading);
}

void cQMLFactoryImageProviderTest::icon_isTransparentAtTheRequestedSize()
{
    cQMLFactoryImageProvider provider;
    QSize size;
    const QImage image = provider.requestImage(QStringLiteral("ICON"), &size, QSize(30, 20));
    QCOMPARE(size, QSize(30, 20));
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(cPixelProbe(image).Mismatch(image.rect(), QColor(0, 0, 0, 0)), QString());
}

void cQMLFactoryImageProviderTest::unrecognised_isMagentaAndLogged()
{
    cQMLFactoryImageProvider provider;
    cLogCapture log;
    QSize size;
    const QImage image = provider.requestImage(QStringLiteral("MISSPELT_PANEL"), &size, QSize(4, 3));
    QCOMPARE(size, QSize(4, 3));
    QCOMPARE(cPixelProbe(image).Mismatch(image.rect(), QColor(255, 0, 255)), QString());
    QCOMPARE(log.Count(QStringLiteral("Unhandled style in cQMLFactoryImageProvider: MISSPELT_PANEL")), 1);
}

void cQMLFactoryImageProviderTest::faderStyleWithoutKnobOrBackground_isAQuietNull()
{
    cQMLFactoryImageProvider provider;
    cLogCapture log;
    QSize size(5, 5);
    QVERIFY(provider.requestImage(QStringLiteral("FADER_STYLE_DEFAULT"), &size, QSize(10, 10)).isNull());
    QCOMPARE(size, QSize(0, 0));
    QCOMPARE(log.Lines(), QStringList());
}
