#include "graphics/QMLFactoryImageProviderTest.h"

#include "graphics/factory/QMLFactoryImageProvider.h"
#include "graphics/painters/BasicGraphicsFactory.h"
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

void cQMLFactoryImageProviderTest::switchAndSurfaceIdentifiers_reachTheirPainters_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QImage>("painted");

    using tFactory = cBasicGraphicsFactory;
    const QSize size(60, 30);
    const auto row = [size](const char* identifier, const QImage& painted) {
        QTest::newRow(identifier) << QString::fromLatin1(identifier) << size << painted;
    };
    row("BUTTON_BASIC_RED_RECT_BUTTON*DOWN*",
        tFactory::ButtonPixmap::GetPixmap(size, QStringLiteral("BASIC_RED_RECT_BUTTON*DOWN*")));
    row("LED GREEN*ON*", tFactory::GetLED(size, QStringLiteral("LED GREEN*ON*")));
    row("RADIO_BUTTON*OFF*", tFactory::GetRadioButton(size, QStringLiteral("RADIO_BUTTON*OFF*")));
    row("PAGER_DOT OFF", tFactory::GetPagerDot(size, QStringLiteral("PAGER_DOT OFF")));
    row("GLOW_EFFECT ROTARY", tFactory::SelectionGlow::GetPixmap(size, QStringLiteral("GLOW_EFFECT ROTARY")));
    row("EDITOR_ARROW UP ENABLED", tFactory::GetEditorArrow(size, QStringLiteral("EDITOR_ARROW UP ENABLED")));
    row("TAB TOP_EDGE INACTIVE", tFactory::TabBackground::GetPixmap(size, QStringLiteral("TAB TOP_EDGE INACTIVE")));
    row("VALUE_ACTIVE PEQ_BAND_2", tFactory::GetValueBackground(size, QStringLiteral("VALUE_ACTIVE PEQ_BAND_2")));
    row("PANEL MAIN TITLE", tFactory::GetPanel(size, QStringLiteral("PANEL MAIN TITLE")));
    row("LIST_SELECTION_HANDLE", tFactory::GetListSelectionHandle(size, QStringLiteral("LIST_SELECTION_HANDLE")));
    row("LIST_SELECTION DISABLED", tFactory::GetListSelection(size, QStringLiteral("LIST_SELECTION DISABLED")));
    row("LIST_ITEM SELECTED NEXT", tFactory::GetListItem(size, QStringLiteral("LIST_ITEM SELECTED NEXT")));
    row("LIST_BOX_BACKGROUND", tFactory::GetListBoxBackground(size));
    row("COPY_INDICATOR_ICON", tFactory::GetBlankImage(size));
}

void cQMLFactoryImageProviderTest::switchAndSurfaceIdentifiers_reachTheirPainters()
{
    QFETCH(QString, identifier);
    QFETCH(QSize, requested);
    QFETCH(QImage, painted);
    cQMLFactoryImageProvider provider;
    cLogCapture log;
    QSize size;
    const QImage image = provider.requestImage(identifier, &size, requested);
    QCOMPARE(size, requested);
    QCOMPARE(image, painted);
    QCOMPARE(log.Lines(), QStringList());
}
