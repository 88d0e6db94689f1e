/*
 * Exercises cQMLFactoryImageProvider::requestImage directly. It covers the provider's asynchronous
 * flags, the transparent ICON image, the magenta logged image for unrecognised identifiers and the
 * silent null for a bare fader style. A data table pairs each identifier with the image that the
 * matching cBasicGraphicsFactory painter gives, and requires the provider to return exactly that
 * image and size. The expected images are painted while the table is built, which is why the font
 * manager is set up once for the whole case.
 */
#include "graphics/QMLFactoryImageProviderTest.h"

#include "graphics/factory/QMLFactoryImageProvider.h"
#include "graphics/painters/BasicGraphicsFactory.h"
#include "gui/fonts/FontManager.h"
#include "support/LogCapture.h"
#include "support/PixelProbe.h"

#include <QTest>

// The text painters' fonts, before the painted images of the data tables.
void cQMLFactoryImageProviderTest::initTestCase()
{
    cFontManager::Init(1.0f);
}

void cQMLFactoryImageProviderTest::cleanupTestCase()
{
    // Pairs with the Init in initTestCase, so later test cases start without this case's font
    // tables.
    cFontManager::DeleteInstance();
}

void cQMLFactoryImageProviderTest::provider_loadsImagesAsynchronously()
{
    const cQMLFactoryImageProvider provider;
    // An Image-type provider is served through requestImage, which every other test here calls.
    QCOMPARE(provider.imageType(), QQmlImageProviderBase::Image);
    QVERIFY(provider.flags() & QQmlImageProviderBase::ForceAsynchronousImageLoading);
}

void cQMLFactoryImageProviderTest::icon_isTransparentAtTheRequestedSize()
{
    cQMLFactoryImageProvider provider;
    QSize size;
    // The out-parameter receives the size of the image returned, here the requested 30 x 20.
    const QImage image = provider.requestImage(QStringLiteral("ICON"), &size, QSize(30, 20));
    QCOMPARE(size, QSize(30, 20));
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    // An empty mismatch string means every pixel in the rectangle matched fully clear black.
    QCOMPARE(cPixelProbe(image).Mismatch(image.rect(), QColor(0, 0, 0, 0)), QString());
}

void cQMLFactoryImageProviderTest::unrecognised_isMagentaAndLogged()
{
    cQMLFactoryImageProvider provider;
    cLogCapture log;
    QSize size;
    // An identifier no branch recognises still yields an image at the requested 4 x 3, filled
    // magenta, plus one log line naming the identifier.
    const QImage image = provider.requestImage(QStringLiteral("MISSPELT_PANEL"), &size, QSize(4, 3));
    QCOMPARE(size, QSize(4, 3));
    QCOMPARE(cPixelProbe(image).Mismatch(image.rect(), QColor(255, 0, 255)), QString());
    QCOMPARE(log.Count(QStringLiteral("Unhandled style in cQMLFactoryImageProvider: MISSPELT_PANEL")), 1);
}

void cQMLFactoryImageProviderTest::faderStyleWithoutKnobOrBackground_isAQuietNull()
{
    cQMLFactoryImageProvider provider;
    cLogCapture log;
    // The size starts at 5 x 5 so the test can see requestImage overwrite it with 0 x 0 rather
    // than leave it untouched.
    QSize size(5, 5);
    QVERIFY(provider.requestImage(QStringLiteral("FADER_STYLE_DEFAULT"), &size, QSize(10, 10)).isNull());
    QCOMPARE(size, QSize(0, 0));
    // The null is silent: not even one log line.
    QCOMPARE(log.Lines(), QStringList());
}

void cQMLFactoryImageProviderTest::identifiers_reachTheirPainters_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QImage>("painted");

    using tFactory = cBasicGraphicsFactory;
    const QSize size(60, 30);
    const auto row = [size](const char* identifier, const QImage& painted) {
        QTest::newRow(identifier) << QString::fromLatin1(identifier) << size << painted;
    };
    // The row expects the provider to hand ButtonPixmap the identifier without its "BUTTON_"
    // prefix.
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
    // Painters that take only a size are given no identifier, so the provider must pick them by
    // name alone.
    row("LIST_BOX_BACKGROUND", tFactory::GetListBoxBackground(size));
    // COPY_INDICATOR_ICON is expected to give the same blank image as GetBlankImage.
    row("COPY_INDICATOR_ICON", tFactory::GetBlankImage(size));

    // rowAt is used where the requested size differs from 60 x 30 or where the painter is given a
    // size of its own.
    const auto rowAt = [](const char* identifier, const QSize& requested, const QImage& painted) {
        QTest::newRow(identifier) << QString::fromLatin1(identifier) << requested << painted;
    };
    const auto id = [](const char* identifier) { return QString::fromLatin1(identifier); };
    row("CELL_STEREO", tFactory::GetCell(size, id("CELL_STEREO")));
    row("CELL INACTIVE", tFactory::GetCell(size, id("CELL INACTIVE")));
    // SLIDER is asked for at 60 x 30 but painted at 40 x 20, so the provider must report 40 x 20;
    // the test compares the size against the painted image, not the request.
    rowAt("SLIDER", size, tFactory::GetSlider(QSize(40, 20)));
    row("METER_BORDERED_BACKGROUND_L", tFactory::GetMeterBorderedBackground(size));
    // Meter rows are asked for at a tall 24 x 200.
    const QSize meter(24, 200);
    const char* const bar = "METER_STYLE_DEFAULT**-15360**0**5120**TINY_METER";
    rowAt(bar, meter, tFactory::MeterGradient::GetPixmap(meter, id(bar)));
    rowAt("GR_METER TINY_GR_METER", meter, tFactory::MeterGradient::GetPixmap(meter, id("GR_METER TINY_GR_METER")));
    rowAt("PEAK_HOLD_METER", meter, tFactory::MeterGradient::GetPixmap(meter, id("PEAK_HOLD_METER")));
    const char* const numbered = "METER_STYLE_DEFAULT**-15360**0**5120**NUMERICAL_SCALE";
    rowAt(numbered, meter, tFactory::GetMeter(meter, id(numbered)));
    const char* const anywhere = "GREY_GR_METER**-15360**0**5120";
    rowAt(anywhere, meter, tFactory::GetMeter(meter, id(anywhere)));
    const char* const histogram = "HISTOGRAM**-15360**0**5120**NUMERICAL_SCALE";
    rowAt(histogram, meter, tFactory::GetMeter(meter, id(histogram)));
    const char* const stereo = "METER_STEREO_STYLE_DEFAULT RIGHT **-15360**0**5120**NUMERICAL_SCALE";
    rowAt(stereo, meter, tFactory::GetStereoMeter(meter, id(stereo)));
    const char* const labels = "METER_SCALE LEFT**-15360**0**5120";
    rowAt(labels, meter, tFactory::GetMeterScaleLabels(meter, id(labels)));
    row("FADER_STYLE_DEFAULT_KNOB", tFactory::GetFaderKnob(size));
    row("FADER_STYLE_DEFAULT_BACKGROUND", tFactory::GetFaderBackground(size, id("FADER_STYLE_DEFAULT_BACKGROUND")));
    const char* const scale = "FADER_STYLE_EDITOR_FADER_BACKGROUND SCALE**1.0**0**20";
    // The editor fader's scale background is asked for and painted at 100 x 300.
    rowAt(scale, QSize(100, 300), tFactory::GetFaderBackground(QSize(100, 300), id(scale)));
    row("PAN INACTIVE", tFactory::GetPan(size, id("PAN INACTIVE")));
    row("ROTARY BLUE*ON*", tFactory::GetRotary(size, id("ROTARY BLUE*ON*")));
    row("ROTARY_DIAL", tFactory::GetRotaryDial(size));
    row("PROGRESS_BAR", tFactory::GetProgressBar(size));
    row("PROGRESS_BAR_BACKGROUND", tFactory::GetProgressBarBackground(size));
}

void cQMLFactoryImageProviderTest::identifiers_reachTheirPainters()
{
    QFETCH(QString, identifier);
    QFETCH(QSize, requested);
    QFETCH(QImage, painted);
    cQMLFactoryImageProvider provider;
    cLogCapture log;
    QSize size;
    const QImage image = provider.requestImage(identifier, &size, requested);
    // A null expected image would make the row pass on any null result, so each row must first
    // paint something.
    QVERIFY(!painted.isNull());
    // The reported size must equal the painted image's size, which for SLIDER is not the requested
    // size.
    QCOMPARE(size, painted.size());
    QCOMPARE(image, painted);
    // A recognised identifier must log nothing.
    QCOMPARE(log.Lines(), QStringList());
}
