/*
 * Drives cImageRequest over recording painters, which note each call and fill their image with a
 * colour of their own. The tests check which painter a request reaches, the size and name it
 * paints with, and what the factory's cache holds afterwards. init and cleanup delete the factory
 * instance around each test, and init also clears the recorded calls, so every test starts with an
 * empty cache and an empty call list. Cases that reach no painter cover the size rules, the
 * real-time analyser colours and unrecognised identifiers, which the provider answers itself.
 */
#include "graphics/ImageRequestTest.h"

#include "graphics/RecordingPainters.h"
#include "graphics/factory/ImageRequest.h"
#include "support/LogCapture.h"
#include "support/PixelProbe.h"

#include <QTest>

namespace {

using tRequest = cImageRequest<cRecordingPainters>;
using tFactory = cGraphicsFactoryInterface<cRecordingPainters>;

// A size out-parameter that no request leaves in place by chance.
const QSize kUntouched(-7, -7);

QList<sPainterCall> Calls()
{
    return cRecordingPainters::Calls();
}

} // namespace

void cImageRequestTest::init()
{
    // Deleting the singleton drops its cache; otherwise an image painted by an earlier test would
    // be served without a painter call.
    tFactory::DeleteInstance();
    cRecordingPainters::Reset();
}

void cImageRequestTest::cleanup()
{
    tFactory::DeleteInstance();
}

void cImageRequestTest::rows_paintOnceAndThenServeTheCache_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("painter");
    QTest::addColumn<QSize>("paintedSize");
    QTest::addColumn<QString>("paintedIdentifier");

    // Every row asks for 30 x 20; only the slider row expects a different painted size.
    const QSize asked(30, 20);
    // Rows whose painter is given no identifier expect this null string.
    const QString none;
    QTest::newRow("ICON") << "ICON" << "GetBlankImage" << asked << none;
    QTest::newRow("CELL_STEREO") << "CELL_STEREO" << "GetCell" << asked << "CELL_STEREO";
    QTest::newRow("CELL") << "CELL INACTIVE" << "GetCell" << asked << "CELL INACTIVE";
    // The slider paints at 40 x 20, and that is the size the out-parameter reports, not the 30 x
    // 20 asked for.
    QTest::newRow("SLIDER at 40 x 20 whatever is asked") << "SLIDER" << "GetSlider" << QSize(40, 20) << none;
    QTest::newRow("METER_BORDERED_BACKGROUND") << "METER_BORDERED_BACKGROUND X" << "GetMeterBorderedBackground"
                                               << asked << none;
    QTest::newRow("bare meter bar") << "METER_STYLE_DEFAULT**-15360**0**2560**TINY_METER"
                                    << "MeterGradient::GetPixmap" << asked
                                    << "METER_STYLE_DEFAULT**-15360**0**2560**TINY_METER";
    QTest::newRow("meter") << "METER_STYLE_DEFAULT**-15360**0**2560" << "GetMeter" << asked
                           << "METER_STYLE_DEFAULT**-15360**0**2560";
    QTest::newRow("stereo meter") << "METER_STEREO_STYLE_DEFAULT RIGHT " << "GetStereoMeter" << asked
                                  << "METER_STEREO_STYLE_DEFAULT RIGHT ";
    QTest::newRow("meter scale labels") << "METER_SCALE LEFT" << "GetMeterScaleLabels" << asked << "METER_SCALE LEFT";
    // The BUTTON_ prefix is cut before the button painter sees the name.
    QTest::newRow("button, without its prefix") << "BUTTON_BASIC_GREY_RECT_BUTTON*DOWN*" << "ButtonPixmap::GetPixmap"
                                                << asked << "BASIC_GREY_RECT_BUTTON*DOWN*";
    QTest::newRow("tab") << "TAB TOP_EDGE ACTIVE" << "TabBackground::GetPixmap" << asked << "TAB TOP_EDGE ACTIVE";
    QTest::newRow("rotary dial") << "ROTARY_DIAL" << "GetRotaryDial" << asked << none;
    QTest::newRow("rotary") << "ROTARY GREEN" << "GetRotary" << asked << "ROTARY GREEN";
    QTest::newRow("value box") << "VALUE PEQ_BAND_2" << "GetValueBackground" << asked << "VALUE PEQ_BAND_2";
    QTest::newRow("panel") << "PANEL MAIN" << "GetPanel" << asked << "PANEL MAIN";
    QTest::newRow("pan") << "PAN ACTIVE" << "GetPan" << asked << "PAN ACTIVE";
    QTest::newRow("list selection handle") << "LIST_SELECTION_HANDLE" << "GetListSelectionHandle" << asked
                                           << "LIST_SELECTION_HANDLE";
    QTest::newRow("list selection") << "LIST_SELECTION" << "GetListSelection" << asked << "LIST_SELECTION";
    QTest::newRow("list item") << "LIST_ITEM NEXT" << "GetListItem" << asked << "LIST_ITEM NEXT";
    QTest::newRow("list box background") << "LIST_BOX_BACKGROUND" << "GetListBoxBackground" << asked << none;
    QTest::newRow("blank icon") << "WHITE_LOCK" << "GetBlankImage" << asked << none;
    QTest::newRow("fader knob") << "FADER_STYLE_DEFAULT_KNOB" << "GetFaderKnob" << asked << none;
    // FADER_STYLE_KNOB_BACKGROUND contains both words, and the knob is tested first.
    QTest::newRow("fader knob before background") << "FADER_STYLE_KNOB_BACKGROUND" << "GetFaderKnob" << asked
                                                  << none;
    QTest::newRow("fader background") << "FADER_STYLE_EDITOR_FADER_BACKGROUND SCALE" << "GetFaderBackground"
                                      << asked << "FADER_STYLE_EDITOR_FADER_BACKGROUND SCALE";
    QTest::newRow("editor arrow") << "EDITOR_ARROW UP" << "GetEditorArrow" << asked << "EDITOR_ARROW UP";
    QTest::newRow("glow") << "GLOW_EFFECT ROTARY" << "SelectionGlow::GetPixmap" << asked << "GLOW_EFFECT ROTARY";
    QTest::newRow("LED") << "LED GREEN*ON*" << "GetLED" << asked << "LED GREEN*ON*";
    QTest::newRow("radio button") << "RADIO_BUTTON*OFF*" << "GetRadioButton" << asked << "RADIO_BUTTON*OFF*";
    QTest::newRow("progress bar") << "PROGRESS_BAR" << "GetProgressBar" << asked << none;
    QTest::newRow("progress bar background") << "PROGRESS_BAR BACKGROUND" << "GetProgressBarBackground" << asked
                                             << none;
    QTest::newRow("pager dot") << "PAGER_DOT OFF" << "GetPagerDot" << asked << "PAGER_DOT OFF";
    // BI_ is removed before the row is chosen, so the panel painter gets the name without it.
    QTest::newRow("BI_ is removed first") << "BI_PANEL MAIN" << "GetPanel" << asked << "PANEL MAIN";
}

void cImageRequestTest::rows_paintOnceAndThenServeTheCache()
{
    QFETCH(QString, identifier);
    QFETCH(QString, painter);
    QFETCH(QSize, paintedSize);
    QFETCH(QString, paintedIdentifier);

    // Seeding the out-parameters with kUntouched shows that both the painted answer and the cached
    // answer write the size.
    QSize size = kUntouched;
    const QImage image = tRequest::Request(identifier, &size, QSize(30, 20));
    QSize again = kUntouched;
    const QImage cached = tRequest::Request(identifier, &again, QSize(30, 20));

    const QList<sPainterCall> calls = Calls();
    // A single call over two requests means the second request was served from the cache.
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.at(0).mPainter, painter);
    QCOMPARE(calls.at(0).mSize, paintedSize);
    QCOMPARE(calls.at(0).mIdentifier, paintedIdentifier);
    QCOMPARE(size, paintedSize);
    QCOMPARE(again, paintedSize);
    // The top-left pixel in the painter's own colour ties the image to that painter; an empty
    // mismatch text is the pass.
    QCOMPARE(cPixelProbe(image).Mismatch(QPoint(0, 0), cRecordingPainters::ColourOf(painter)), QString());
    // Equal pixel pointers show that the cache hands back the same shared buffer rather than a
    // repaint.
    QCOMPARE(cached.constBits(), image.constBits());
}

void cImageRequestTest::sizeRules_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<bool>("isNull");
    QTest::addColumn<QSize>("sizeOut");
    QTest::addColumn<int>("painterCalls");

    // A zero or negative size gives a null image before the cache or any painter is reached, and
    // the out-parameter is left as it was.
    QTest::newRow("no size: null, size left alone") << "ICON" << QSize(0, 0) << true << kUntouched << 0;
    QTest::newRow("negative width: null, size left alone") << "PANEL" << QSize(-5, 10) << true << kUntouched << 0;
    QTest::newRow("negative height: null, size left alone") << "PANEL" << QSize(5, -10) << true << kUntouched << 0;
    // With BI_ the request goes on to the cache, which answers with a null image and writes 0 x 0.
    QTest::newRow("BI_ at no size: the cache's null, 0 x 0") << "BI_ICON" << QSize(0, 0) << true << QSize(0, 0) << 0;
    // A BI_ request at a negative size still calls the painter once, yet ends null at 0 x 0.
    QTest::newRow("BI_ at a negative size reaches the painter")
        << "BI_PANEL" << QSize(-5, 10) << true << QSize(0, 0) << 1;
    // The slider ignores the requested size, so even a 0 x 0 request paints its 40 x 20.
    QTest::newRow("BI_ slider still paints at 40 x 20") << "BI_SLIDER" << QSize(0, 0) << false << QSize(40, 20) << 1;
    // A fader style naming neither knob nor background reaches no painter, gives null and writes 0
    // x 0.
    QTest::newRow("fader style without knob or background") << "FADER_STYLE_DEFAULT" << QSize(10, 10) << true
                                                            << QSize(0, 0) << 0;
}

void cImageRequestTest::sizeRules()
{
    QFETCH(QString, identifier);
    QFETCH(QSize, requested);
    QFETCH(bool, isNull);
    QFETCH(QSize, sizeOut);
    QFETCH(int, painterCalls);

    cLogCapture log;
    QSize size = kUntouched;
    const QImage image = tRequest::Request(identifier, &size, requested);
    QCOMPARE(image.isNull(), isNull);
    QCOMPARE(size, sizeOut);
    QCOMPARE(Calls().size(), painterCalls);
    // None of these cases writes a log line.
    QCOMPARE(log.Lines(), QStringList());
}

void cImageRequestTest::shortenedNames_neverServeAnotherPaintersImage_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("secondPainter");

    // Both pairs meet under one cache name.
    QTest::newRow("button named like an icon") << "ICON" << "BUTTON_ICON" << "ButtonPixmap::GetPixmap";
    // This is the reverse order: the icon must not be served the button's cached image.
    QTest::newRow("icon after a button of its name") << "BUTTON_ICON" << "ICON" << "GetBlankImage";
    QTest::newRow("bordered meter background named like a button")
        << "BUTTON_BASIC_GREY_RECT_BUTTON" << "METER_BORDERED_BACKGROUNDBASIC_GREY_RECT_BUTTON"
        << "GetMeterBorderedBackground";
}

void cImageRequestTest::shortenedNames_neverServeAnotherPaintersImage()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, secondPainter);
    QSize size;
    tRequest::Request(first, &size, QSize(16, 16));
    const QImage image = tRequest::Request(second, &size, QSize(16, 16));
    // Two calls mean the second request was painted rather than served from the first painter's
    // cached image.
    QCOMPARE(Calls().size(), 2);
    QCOMPARE(Calls().at(1).mPainter, secondPainter);
    // Probing the middle pixel for the second painter's colour confirms which image came back.
    QCOMPARE(cPixelProbe(image).Mismatch(QPoint(8, 8), cRecordingPainters::ColourOf(secondPainter)), QString());
}

void cImageRequestTest::shortenedNames_areTheCacheNames()
{
    QSize size;
    tRequest::Request(QStringLiteral("BUTTON_BASIC_GREY_RECT_BUTTON"), &size, QSize(60, 30));
    tRequest::Request(QStringLiteral("METER_BORDERED_BACKGROUND"), &size, QSize(10, 50));
    tRequest::Request(QStringLiteral("SLIDER H"), &size, QSize(99, 99));
    tFactory& factory = *tFactory::Instance();
    // The button is cached at the asked size under its name without the BUTTON_ prefix.
    QVERIFY(!factory.FindCachedImage(eCachedPainter::Button, QSize(60, 30), QStringLiteral("BASIC_GREY_RECT_BUTTON"))
                 .isNull());
    // The bordered background is cached under an empty name.
    QVERIFY(!factory.FindCachedImage(eCachedPainter::MeterBorderedBackground, QSize(10, 50), QString()).isNull());
    // The slider is found at 40 x 20, not at the 99 x 99 asked for, under its full identifier.
    QVERIFY(!factory.FindCachedImage(eCachedPainter::Slider, QSize(40, 20), QStringLiteral("SLIDER H")).isNull());
}

void cImageRequestTest::realTimeAnalyser_isAFlatUncachedColour_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("active") << "GEQ_RTA" << QColor(0, 255, 0);
    QTest::newRow("peak") << "GEQ_RTA PEAK" << QColor(255, 0, 0);
    QTest::newRow("inactive") << "GEQ_RTA INACTIVE" << QColor(0, 0, 0);
    // INACTIVE is tested before PEAK, so an identifier holding both gives black.
    QTest::newRow("inactive is tested before peak") << "GEQ_RTA INACTIVE PEAK" << QColor(0, 0, 0);
    QTest::newRow("anywhere in the identifier") << "METER_STYLE_DEFAULT GEQ_RTA PEAK" << QColor(255, 0, 0);
}

void cImageRequestTest::realTimeAnalyser_isAFlatUncachedColour()
{
    QFETCH(QString, identifier);
    QFETCH(QColor, colour);
    QSize size;
    const QImage image = tRequest::Request(identifier, &size, QSize(5, 40));
    // The analyser colour is an opaque RGB32 fill at exactly the asked size, made without any
    // recording painter.
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QCOMPARE(size, QSize(5, 40));
    QCOMPARE(cPixelProbe(image).Mismatch(image.rect(), colour), QString());
    QCOMPARE(Calls().size(), 0);
    // Not cached: each request is a new image.
    QVERIFY(tRequest::Request(identifier, &size, QSize(5, 40)).constBits() != image.constBits());
}

void cImageRequestTest::unrecognised_isMagentaAtTheRequestedSizeAndLogged()
{
    cLogCapture log;
    QSize size = kUntouched;
    const QImage image = tRequest::Request(QStringLiteral("icon"), &size, QSize(9, 7));
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(9, 7));
    QCOMPARE(size, QSize(9, 7));
    // 0xffff00ff is opaque magenta, read at a pixel inside the 9 x 7 image.
    QCOMPARE(image.pixel(4, 3), 0xffff00ffu);
    // The log line quotes the identifier exactly as given.
    QCOMPARE(log.Count(QStringLiteral("Unhandled style in cQMLFactoryImageProvider: icon")), 1);
    QCOMPARE(Calls().size(), 0);
}
