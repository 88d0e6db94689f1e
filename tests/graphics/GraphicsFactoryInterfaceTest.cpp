/*
 * Tests the image cache cGraphicsFactoryInterface over cRecordingPainters, which logs every
 * painter call so a test can count paints and read each call's size and identifier. init deletes
 * any instance and clears the log, and cleanup deletes the instance again, so every test starts
 * with a new instance and an empty cache. The tests check that an entry is keyed by painter, size
 * and exact identifier, that zero sizes return null without painting, that null results are
 * painted again, and that each getter reaches the painter listed for it in kGetters.
 */
#include "graphics/GraphicsFactoryInterfaceTest.h"

#include "graphics/RecordingPainters.h"
#include "graphics/factory/GraphicsFactoryInterface.h"
#include "support/PixelProbe.h"

#include <QTest>

#include <iterator>

namespace {

using tFactory = cGraphicsFactoryInterface<cRecordingPainters>;
using tGetter = QImage (tFactory::*)(QSize, QString);

// One row per getter: the data-row name, the member to call, the painter name the log records for
// it, and whether the identifier reaches that painter; when it does not, the log holds an empty
// string.
struct sGetter {
    const char* mName;
    tGetter mGet;
    const char* mPainter;
    bool mTakesName;
};

// Some getters log a painter under another name, such as GetButton as ButtonPixmap::GetPixmap, so
// a check on the getter's own name would not catch them.
const sGetter kGetters[] = {
    {"GetFaderKnob", &tFactory::GetFaderKnob, "GetFaderKnob", false},
    {"GetRotaryDial", &tFactory::GetRotaryDial, "GetRotaryDial", false},
    {"GetEditorArrow", &tFactory::GetEditorArrow, "GetEditorArrow", true},
    {"GetProgressBar", &tFactory::GetProgressBar, "GetProgressBar", false},
    {"GetRadioButton", &tFactory::GetRadioButton, "GetRadioButton", true},
    {"GetMeter", &tFactory::GetMeter, "GetMeter", true},
    {"GetButton", &tFactory::GetButton, "ButtonPixmap::GetPixmap", true},
    {"GetPan", &tFactory::GetPan, "GetPan", true},
    {"GetSelectionGlow", &tFactory::GetSelectionGlow, "SelectionGlow::GetPixmap", true},
    {"GetTabBackground", &tFactory::GetTabBackground, "TabBackground::GetPixmap", true},
    {"GetFaderBackground", &tFactory::GetFaderBackground, "GetFaderBackground", true},
    {"GetValueBackground", &tFactory::GetValueBackground, "GetValueBackground", true},
    {"GetPagerDot", &tFactory::GetPagerDot, "GetPagerDot", true},
    {"GetListBoxBackground", &tFactory::GetListBoxBackground, "GetListBoxBackground", false},
    {"GetStereoMeter", &tFactory::GetStereoMeter, "GetStereoMeter", true},
    {"GetMeterScaleLabels", &tFactory::GetMeterScaleLabels, "GetMeterScaleLabels", true},
    {"GetListItem", &tFactory::GetListItem, "GetListItem", true},
    {"GetProgressBarBackground", &tFactory::GetProgressBarBackground, "GetProgressBarBackground", false},
    {"GetListSelection", &tFactory::GetListSelection, "GetListSelection", true},
    {"GetListSelectionHandle", &tFactory::GetListSelectionHandle, "GetListSelectionHandle", true},
    {"GetLED", &tFactory::GetLED, "GetLED", true},
    {"GetBlankImage", &tFactory::GetBlankImage, "GetBlankImage", false},
    {"GetPanel", &tFactory::GetPanel, "GetPanel", true},
    {"GetRotary", &tFactory::GetRotary, "GetRotary", true},
};

tFactory& Factory()
{
    // Dereferenced without a check; after init's DeleteInstance, the first call here returns a new
    // instance with an empty cache.
    return *tFactory::Instance();
}

int PainterCalls()
{
    // Counts the paints logged since init's Reset, which is the number of requests that missed the
    // cache.
    return cRecordingPainters::Calls().size();
}

} // namespace

void cGraphicsFactoryInterfaceTest::init()
{
    tFactory::DeleteInstance();
    cRecordingPainters::Reset();
}

void cGraphicsFactoryInterfaceTest::cleanup()
{
    tFactory::DeleteInstance();
}

void cGraphicsFactoryInterfaceTest::instance_isOneUntilDeleted()
{
    // Both Instance calls must give the same pointer; the first paint here and the repaint after
    // deletion make the expected count of 2.
    tFactory* first = tFactory::Instance();
    QCOMPARE(tFactory::Instance(), first);
    first->GetPanel(QSize(4, 4), QStringLiteral("PANEL"));
    tFactory::DeleteInstance();
    tFactory::DeleteInstance(); // nothing left to delete

    // A new instance starts with an empty cache: the image is painted again.
    Factory().GetPanel(QSize(4, 4), QStringLiteral("PANEL"));
    QCOMPARE(PainterCalls(), 2);
}

void cGraphicsFactoryInterfaceTest::zeroSize_givesNullWithoutPainting_data()
{
    QTest::addColumn<QSize>("size");

    QTest::newRow("no width") << QSize(0, 10);
    QTest::newRow("no height") << QSize(10, 0);
    QTest::newRow("neither") << QSize(0, 0);
}

// For each zero size, GetPanel and GetCached must return null, the panel painter must not run, and
// FindCachedImage must then find nothing under that key.
void cGraphicsFactoryInterfaceTest::zeroSize_givesNullWithoutPainting()
{
    QFETCH(QSize, size);
    QVERIFY(Factory().GetPanel(size, QStringLiteral("PANEL")).isNull());
    QVERIFY(Factory().GetCached(eCachedPainter::Cell, size, QStringLiteral("CELL"), [] { return QImage(); }).isNull());
    QCOMPARE(PainterCalls(), 0);
    QVERIFY(Factory().FindCachedImage(eCachedPainter::Panel, size, QStringLiteral("PANEL")).isNull());
}

// Equal constBits means the second call returned the stored image sharing its pixel buffer, not a
// repaint or a deep copy.
void cGraphicsFactoryInterfaceTest::secondRequest_sharesThePixelsWithoutPainting()
{
    const QImage first = Factory().GetPanel(QSize(8, 6), QStringLiteral("PANEL MAIN"));
    const QImage second = Factory().GetPanel(QSize(8, 6), QStringLiteral("PANEL MAIN"));
    QCOMPARE(PainterCalls(), 1);
    QVERIFY(!second.isNull());
    QCOMPARE(second.constBits(), first.constBits());
}

// Each row changes one part of the key against 8x6 and PANEL MAIN: another size, a trailing blank
// or a change of case is enough for a new entry, so identifiers are matched exactly.
void cGraphicsFactoryInterfaceTest::sizesAndNames_areSeparateEntries_data()
{
    QTest::addColumn<QSize>("otherSize");
    QTest::addColumn<QString>("otherName");

    QTest::newRow("same name, another size") << QSize(9, 6) << "PANEL MAIN";
    QTest::newRow("same size, another name that draws alike") << QSize(8, 6) << "PANEL MAIN ";
    QTest::newRow("names that differ only in case") << QSize(8, 6) << "Panel Main";
}

void cGraphicsFactoryInterfaceTest::sizesAndNames_areSeparateEntries()
{
    QFETCH(QSize, otherSize);
    QFETCH(QString, otherName);
    Factory().GetPanel(QSize(8, 6), QStringLiteral("PANEL MAIN"));
    const QImage other = Factory().GetPanel(otherSize, otherName);
    QCOMPARE(PainterCalls(), 2);
    QCOMPARE(cRecordingPainters::Calls().last().mSize, otherSize);
    QCOMPARE(cRecordingPainters::Calls().last().mIdentifier, otherName);
    QCOMPARE(other.size(), otherSize);
}

void cGraphicsFactoryInterfaceTest::painters_neverShareAnEntry()
{
    // The same size and name go through two getters: the button must be painted rather than reuse
    // the blank image, and its entry goes under the BlankImage key, never under Panel.
    const QSize size(10, 10);
    const QString name = QStringLiteral("ICON");
    Factory().GetBlankImage(size, name);
    const QImage button = Factory().GetButton(size, name);
    QCOMPARE(PainterCalls(), 2);
    // An empty string from Mismatch means the centre pixel has the colour the recording painters
    // use for ButtonPixmap::GetPixmap.
    QCOMPARE(cPixelProbe(button).Mismatch(QPoint(5, 5), cRecordingPainters::ColourOf(QStringLiteral("ButtonPixmap::GetPixmap"))),
             QString());
    QVERIFY(!Factory().FindCachedImage(eCachedPainter::BlankImage, size, name).isNull());
    QVERIFY(Factory().FindCachedImage(eCachedPainter::Panel, size, name).isNull());
}

void cGraphicsFactoryInterfaceTest::nullResult_isPaintedAgain()
{
    // While nulls are forced, both calls paint; once painting succeeds, the third call paints and
    // the fourth is served from the cache, for 3 calls in all.
    cRecordingPainters::SetNullResults(true);
    QVERIFY(Factory().GetLED(QSize(5, 5), QStringLiteral("LED")).isNull());
    QVERIFY(Factory().GetLED(QSize(5, 5), QStringLiteral("LED")).isNull());
    QCOMPARE(PainterCalls(), 2);

    cRecordingPainters::SetNullResults(false);
    QVERIFY(!Factory().GetLED(QSize(5, 5), QStringLiteral("LED")).isNull());
    QVERIFY(!Factory().GetLED(QSize(5, 5), QStringLiteral("LED")).isNull());
    QCOMPARE(PainterCalls(), 3);
}

void cGraphicsFactoryInterfaceTest::negativeSize_reachesThePainter()
{
    // Only zero sizes are turned away before painting; a negative width goes to the painter, which
    // returns null here.
    const QSize negative(-1, 10);
    QVERIFY(Factory().GetMeter(negative, QStringLiteral("METER_STYLE_DEFAULT")).isNull());
    QCOMPARE(PainterCalls(), 1);
    QCOMPARE(cRecordingPainters::Calls().at(0).mSize, negative);
    // Its result, a null image, is stored like any other and painted again.
    Factory().GetMeter(negative, QStringLiteral("METER_STYLE_DEFAULT"));
    QCOMPARE(PainterCalls(), 2);
}

void cGraphicsFactoryInterfaceTest::cacheImage_replacesTheEntry()
{
    // Two images stored under one key; the second must replace the first, and the lookups that
    // follow must not paint.
    QImage red(3, 3, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    QImage blue(3, 3, QImage::Format_ARGB32_Premultiplied);
    blue.fill(Qt::blue);
    const QString name = QStringLiteral("PAN");
    Factory().CacheImage(eCachedPainter::Pan, QSize(3, 3), name, red);
    Factory().CacheImage(eCachedPainter::Pan, QSize(3, 3), name, blue);
    QCOMPARE(Factory().FindCachedImage(eCachedPainter::Pan, QSize(3, 3), name), blue);
    // A getter serves what is stored under its key.
    QCOMPARE(Factory().GetPan(QSize(3, 3), name), blue);
    QCOMPARE(PainterCalls(), 0);
}

void cGraphicsFactoryInterfaceTest::getters_callTheirPainters_data()
{
    QTest::addColumn<int>("getter");
    // One row per kGetters entry, named after the getter and carrying its index into the table.
    for (int i = 0; i < int(std::size(kGetters)); ++i) {
        QTest::newRow(kGetters[i].mName) << i;
    }
}

void cGraphicsFactoryInterfaceTest::getters_callTheirPainters()
{
    QFETCH(int, getter);
    const sGetter& get = kGetters[getter];
    const QString name = QStringLiteral("SOME IDENTIFIER");
    // Each getter is called twice with the same size and name: a single logged call proves the
    // second was a cache hit, and that call's painter, size and identifier show where the getter
    // leads and what it passes on.
    const QImage image = (Factory().*get.mGet)(QSize(6, 4), name);
    (Factory().*get.mGet)(QSize(6, 4), name);

    const QList<sPainterCall> calls = cRecordingPainters::Calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.at(0).mPainter, QString::fromLatin1(get.mPainter));
    QCOMPARE(calls.at(0).mSize, QSize(6, 4));
    QCOMPARE(calls.at(0).mIdentifier, get.mTakesName ? name : QString());
    QCOMPARE(image.size(), QSize(6, 4));
}
