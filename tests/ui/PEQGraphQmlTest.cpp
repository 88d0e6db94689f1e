/*
 * Loads the program's PEQ graph QML in a test window over a three-band cPEQDriver, drives it with
 * mouse, touch and property changes, then reads the item tree to check what is drawn and what the
 * driver holds. sGraphWindowFixture fills the driver through its network-side methods before
 * loading, then finds the graph item and its cPEQQmlBackEnd2. It also looks up named items, and
 * per-band items sorted by frequency. Settle must follow each change: it runs pending events,
 * finishes QML incubation and settles the back end, twice over. Each test gets a new fixture in
 * init, and cleanup fails the test if QML logged any warning.
 */
#include "ui/PEQGraphQmlTest.h"

#include "app/QmlRegistration.h"
#include "gui/theme/ThemeColours.h"
#include "kernel/Convert.h"
#include "support/KernelFixture.h"
#include "support/TestIncubationController.h"
#include "support/WarningRecorder.h"
#include "ui/GraphTestSupport.h"
#include "ui/WindowFont.h"
#include "ui/eq/PEQDriver.h"
#include "ui/eq/PEQQmlBackEnd2.h"
#include "ui/eq/PEQQmlBandBase2.h"
#include "ui/eq/PEQScaleText.h"
#include "ui/eq/PainterPathWrapper.h"
#include "ui/eq/QuickPathPainterPath.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>

namespace {

// The test window's graph: 660 × 340 pixels for 20 Hz to 20 kHz and -20 to
// +20 dB.
constexpr int kWidth = 660;
constexpr int kHeight = 340;
// 8.5 pixels per dB; a band at +6 dB sits (20 − 6) × 8.5 = 119 pixels from the top.
constexpr double kPixelsPerDb = kHeight / 40.0;
constexpr UWORD kCodeMin = 10699;
// The code span is 56622 − 10699 = 45923 codes across the 660-pixel width.
constexpr UWORD kCodeMax = 56622;
// 0x0D00 is the width code every band starts with; the pinch test compares against it.
constexpr UWORD kWidthCode = 0x0D00;
constexpr int kBands = 3;

// A band's starting frequency in Hz and gain in dB, which the fixture turns into driver codes.
struct sBandSetting {
    double hz;
    double db;
};
// Low, mid and high band of the test window, in its order.
constexpr sBandSetting kBandSettings[kBands] = {{100, 6}, {1000, 0}, {5000, -6}};

/// The band's point on the graph in pixels, from its frequency code and gain.
QPointF BandPoint(UWORD code, GAIN gain)
{
    // x places the code within kCodeMin to kCodeMax across the width; y maps +20 dB to 0 and −20
    // dB to 340, with GAIN in 1/256 dB. For example, 0 dB gives y 170 and −6 dB (GAIN −1536) gives
    // 221.
    return QPointF(double(kWidth) * (code - kCodeMin) / (kCodeMax - kCodeMin),
                   double(kHeight) * (20.0 - gain / 256.0) / 40.0);
}

QString Describe(const QColor& colour)
{
    // Compares colours as #AARRGGBB text, so alpha counts and a failed compare prints readable
    // values.
    return colour.name(QColor::HexArgb);
}

} // namespace

/// The test window on a three-band driver whose values came from the network,
/// with the theme the program's QML reads.
struct sGraphWindowFixture {
    cKernelFixture kernel;
    cThemeColours theme;
    cPEQDriver driver {"Graph Test Parametric EQ Graph", kBands};
    cTestIncubationController incubation;
    cWarningRecorder warnings;
    std::unique_ptr<QQmlApplicationEngine> engine = std::make_unique<QQmlApplicationEngine>();
    QQuickWindow* window = nullptr;
    QQuickItem* graph = nullptr;
    cPEQQmlBackEnd2* backEnd = nullptr;

    sGraphWindowFixture()
    {
        // The global theme is set before the QML loads, since the QML reads it.
        gThemeColours = &theme;
        for (int band = 0; band < kBands; ++band) {
            const UBYTE index = UBYTE(band);
            // The values go in through the FromNetwork methods, so the graph starts from them
            // without any Write call.
            driver.FreqRangeFromNetwork(index, kCodeMin, kCodeMax);
            driver.FreqFromNetwork(index, FrequencyToUWORD(kBandSettings[band].hz));
            // dB × 256 gives GAIN: +6 dB is 1536 and −6 dB is −1536.
            driver.GainFromNetwork(index, GAIN(kBandSettings[band].db * 256));
            driver.WidthFromNetwork(index, kWidthCode);
        }
        // Set before load, so FinishAll in Settle can complete QML creation that is incubated
        // asynchronously.
        engine->setIncubationController(&incubation);
        engine->rootContext()->setContextProperty(QStringLiteral("testDriver"), &driver);
        engine->load(QUrl(QStringLiteral("qrc:/PEQGraphTestWindow.qml")));
        // If loading fails there is no root object, so window stays null and the checks in init
        // fail.
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().value(0));
        if (window) {
            graph = Items(QStringLiteral("graph")).value(0);
            backEnd = window->findChild<cPEQQmlBackEnd2*>(QStringLiteral("peqBackEnd"));
        }
        Settle();
    }

    ~sGraphWindowFixture()
    {
        // The engine, and every QML object with it, goes before the theme pointer is cleared, so
        // no binding reads a null theme during teardown.
        engine.reset();
        gThemeColours = nullptr;
    }

    /// Runs the graph's pending calculations and lets QML follow them.
    void Settle()
    {
        // Two passes: work settled in the first pass can queue events or items that the second
        // pass completes.
        for (int i = 0; i < 2; ++i) {
            QCoreApplication::processEvents();
            incubation.FinishAll();
            if (backEnd) {
                SettleGraph(*backEnd);
            }
        }
    }

    void SetGraph(const char* property, const QVariant& value)
    {
        // QObject::setProperty returns false when the graph has no such declared property, which
        // fails the test.
        QVERIFY(graph->setProperty(property, value));
        Settle();
    }

    /// The window's items named `name`, wherever they sit in the item tree.
    QList<QQuickItem*> Items(const QString& name) const
    {
        QList<QQuickItem*> found;
        // Searches from the window's content item down, so items anywhere in the scene tree are
        // found by objectName.
        CollectItems(window->contentItem(), name, found);
        return found;
    }
    static void CollectItems(QQuickItem* item, const QString& name, QList<QQuickItem*>& found)
    {
        if (item->objectName() == name) {
            found.append(item);
        }
        for (QQuickItem* child : item->childItems()) {
            CollectItems(child, name, found);
        }
    }
    /// The items of one kind that the graph has per band, in band order (the
    /// bands lie left to right).
    QList<QQuickItem*> PerBand(const QString& name) const
    {
        QList<QQuickItem*> items = Items(name);
        // Sorted by the band each item draws; the bands start at 100 Hz, 1 kHz and 5 kHz, so index
        // 0 is the low band.
        std::sort(items.begin(), items.end(), [this](const QQuickItem* a, const QQuickItem* b) {
            return Band(a)->GetFrequency() < Band(b)->GetFrequency();
        });
        return items;
    }
    /// The band a per-band item draws (its delegate's modelData).
    cPEQQmlBandBase2* Band(const QQuickItem* item) const
    {
        // An item belongs to the band whose line or fill path its path element draws or, for a
        // drag handle, whose drag point it sits on; the result is nullptr if none matches.
        for (int band = 0; band < backEnd->GetBandCount(); ++band) {
            cPEQQmlBandBase2* candidate = backEnd->GetBand(band);
            if (DrawsPath(item, candidate->GetLinePath()) || DrawsPath(item, candidate->GetPath()) ||
                SitsOn(item, *candidate)) {
                return candidate;
            }
        }
        return nullptr;
    }
    static QQuickPathPainterPath* PathElement(const QObject* shape)
    {
        return shape->findChild<QQuickPathPainterPath*>();
    }
    static bool DrawsPath(const QQuickItem* item, const QPainterPathWrapper* wrapper)
    {
        const QQuickPathPainterPath* element = PathElement(item);
        // Compares wrapper pointers, so the item must draw that very path object, not just an
        // equal one.
        return element && element->GetPath() == wrapper;
    }
    bool SitsOn(const QQuickItem* handle, const cPEQQmlBandBase2& band) const
    {
        if (handle->objectName() != QLatin1String("dragHandle")) {
            return false;
        }
        const QPointF point = handle->property("dragPoint").toPointF();
        // The band's drag point is a 0 to 1 fraction of the graph; scaling it by 660 × 340 gives
        // pixels to compare with the handle's dragPoint within 0.01.
        const QPointF expected(band.graphDragPoint().x() * kWidth, band.graphDragPoint().y() * kHeight);
        return QLineF(point, expected).length() < 0.01;
    }

    QQuickItem* Handle(int band) const { return PerBand(QStringLiteral("dragHandle")).value(band); }
    QPoint HandleCentre(int band) const
    {
        const QQuickItem* handle = Handle(band);
        // The handle's centre in scene coordinates, where the mouse events are sent.
        return handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
    }
    int SelectedBand() const { return graph->property("selectedBand").toInt(); }

    /// Presses the mouse on the band's handle, moves it by `by` and releases it.
    void Drag(int band, const QPoint& by)
    {
        const QPoint from = HandleCentre(band);
        // A press, one move and a release; when by is zero this is a plain click.
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(window, from + by);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, from + by);
        Settle();
    }
    void Click(int band) { Drag(band, QPoint()); }

    bool Invoke(const char* function, const QVariant& first, const QVariant& second = QVariant())
    {
        QVariant result;
        // Without a second argument the one-argument form is called, so QML functions that take
        // one parameter resolve.
        const bool called = second.isValid()
                                ? QMetaObject::invokeMethod(graph, function, Q_RETURN_ARG(QVariant, result),
                                                            Q_ARG(QVariant, first), Q_ARG(QVariant, second))
                                : QMetaObject::invokeMethod(graph, function, Q_RETURN_ARG(QVariant, result),
                                                            Q_ARG(QVariant, first));
        Settle();
        // False if the call failed or the function returned anything other than true.
        return called && result.toBool();
    }

    QColor Colour(const QQuickItem* item, const char* property) const
    {
        return item->property(property).value<QColor>();
    }
    QColor HandleColour(int band) const
    {
        QList<QQuickItem*> point;
        // The handle's coloured part is its child item named dragPoint.
        CollectItems(Handle(band), QStringLiteral("dragPoint"), point);
        return Colour(point.value(0), "color");
    }
};

cPEQGraphQmlTest::cPEQGraphQmlTest() = default;
cPEQGraphQmlTest::~cPEQGraphQmlTest() = default;

void cPEQGraphQmlTest::initTestCase()
{
    RegisterQmlTypes();
    QVERIFY(AddWindowFont());
}

void cPEQGraphQmlTest::init()
{
    // A fixture left by a failed init() goes before the next one starts.
    mFixture.reset();
    mFixture = std::make_unique<sGraphWindowFixture>();
    QVERIFY(mFixture->window);
    QVERIFY(mFixture->graph);
    QVERIFY(mFixture->backEnd);
    // The loaded QML must show one band per driver band.
    QCOMPARE(mFixture->backEnd->GetBandCount(), kBands);
}

void cPEQGraphQmlTest::cleanup()
{
    // Warnings are read before the fixture goes, and the compare comes after the reset, so the
    // window is torn down even when the compare fails; warnings raised during teardown are not
    // counted.
    const QStringList warnings = mFixture->warnings.Warnings();
    mFixture.reset();
    QCOMPARE(warnings, QStringList());
}

void cPEQGraphQmlTest::load_drawsTheGridItsLabelsAndOneLinePerBand()
{
    sGraphWindowFixture& f = *mFixture;
    QCOMPARE(f.backEnd->GetWidthPixels(), kWidth);
    QCOMPARE(f.backEnd->GetHeightPixels(), kHeight);
    QCOMPARE(f.backEnd->GetDriver(), &f.driver);

    const QQuickItem* grid = f.Items(QStringLiteral("scaleGrid")).value(0);
    QVERIFY(grid && grid->isVisible());
    const QPainterPath gridPath = f.PathElement(grid)->GetPainterPath();
    QVERIFY(!gridPath.isEmpty());
    // The grid item draws exactly the back end's major scale path.
    QCOMPARE(gridPath, f.backEnd->GetScaleMajorPath()->GetPath());

    // The frequency labels, then the gain lines that fit (not ±20 dB), by size.
    const QStringList expectedTexts {QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("200"),
                                     QStringLiteral("500"), QStringLiteral("1k"), QStringLiteral("2k"),
                                     QStringLiteral("5k"), QStringLiteral("10k"), QStringLiteral("12"),
                                     QStringLiteral("6"), QStringLiteral("0"), QStringLiteral("6"),
                                     QStringLiteral("12")};
    QStringList shown;
    // Each label must sit within 0.01 pixels of one of the back end's scale texts and show that
    // text.
    for (const QQuickItem* label : f.Items(QStringLiteral("scaleLabel"))) {
        QVERIFY(label->isVisible());
        shown.append(label->property("text").toString());
        const QPointF centre = label->mapToItem(f.graph, QPointF(label->width() / 2, label->height() / 2));
        const auto at = std::find_if(f.backEnd->GetScaleTexts().begin(), f.backEnd->GetScaleTexts().end(),
                                     [&](const cPEQScaleText* text) {
                                         return QLineF(text->GetPosition(), centre).length() < 0.01;
                                     });
        QVERIFY2(at != f.backEnd->GetScaleTexts().end(), qPrintable(shown.last()));
        QCOMPARE((*at)->GetScaleText(), shown.last());
        QCOMPARE(label->property("font").value<QFont>().family(), QStringLiteral("Spartan"));
    }
    // Item tree order is not label order, so both lists are sorted before the compare; 6 and 12
    // each appear twice in the expected list.
    std::sort(shown.begin(), shown.end());
    QStringList expectedSorted = expectedTexts;
    std::sort(expectedSorted.begin(), expectedSorted.end());
    QCOMPARE(shown, expectedSorted);

    const QList<QQuickItem*> lines = f.PerBand(QStringLiteral("bandLine"));
    QCOMPARE(lines.size(), kBands);
    for (int band = 0; band < kBands; ++band) {
        QVERIFY(lines[band]->isVisible());
        QVERIFY(!f.PathElement(lines[band])->GetPainterPath().isEmpty());
        // PerBand sorts by frequency, so line i draws back end band i.
        QCOMPARE(f.Band(lines[band]), f.backEnd->GetBand(band));
        QCOMPARE(f.Colour(lines[band], "strokeColour"), f.backEnd->GetBand(band)->GetBandColour());
    }
    const QQuickItem* combined = f.Items(QStringLiteral("combinedLine")).value(0);
    QVERIFY(combined && combined->isVisible());
    QVERIFY(!f.PathElement(combined)->GetPainterPath().isEmpty());
    QCOMPARE(f.Colour(combined, "strokeColour"), QColor(Qt::white));
    // By default the curves are lines, not fills.
    for (const QQuickItem* fill : f.Items(QStringLiteral("bandFill")) + f.Items(QStringLiteral("combinedFill"))) {
        QVERIFY(!fill->isVisible());
    }

    QCOMPARE(f.Items(QStringLiteral("dragHandle")).size(), kBands);
    for (int band = 0; band < kBands; ++band) {
        const UWORD code = FrequencyToUWORD(kBandSettings[band].hz);
        const QPointF expected = BandPoint(code, GAIN(kBandSettings[band].db * 256));
        const QQuickItem* handle = f.Handle(band);
        QVERIFY(handle->isVisible());
        QCOMPARE(handle->width(), 20.0);
        // The centre of the 20-pixel handle lands on BandPoint of the band's starting values.
        QCOMPARE(handle->x() + handle->width() / 2, expected.x());
        QCOMPARE(handle->y() + handle->height() / 2, expected.y());
    }
}

void cPEQGraphQmlTest::drag_movesTheBandInTheDriver_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<QPoint>("by");

    // Moves are in pixels; negative y is up, toward more gain.
    QTest::newRow("low band right and up") << 0 << QPoint(40, -30);
    QTest::newRow("mid band left and down") << 1 << QPoint(-25, 17);
    QTest::newRow("high band straight up") << 2 << QPoint(0, -50);
}

void cPEQGraphQmlTest::drag_movesTheBandInTheDriver()
{
    QFETCH(int, band);
    QFETCH(QPoint, by);
    sGraphWindowFixture& f = *mFixture;
    const UBYTE index = UBYTE(band);
    const UWORD codeBefore = f.driver.GetBandFreq(index);
    const GAIN gainBefore = f.driver.GetBandGain(index);
    const QPointF point = BandPoint(codeBefore, gainBefore);

    f.Drag(band, by);

    // The band goes where its point moved by the mouse's movement: x to a
    // code over the width, y to dB at 8.5 pixels per dB (in whole pixels).
    const int x = int(point.x() + by.x());
    const int y = int(point.y() + by.y());
    // Example for the low band: y 119 − 30 = 89, so the gain is (20 − 89 / 8.5) × 256 = 2439 after
    // truncation.
    const UWORD code = UWORD(int(double(kCodeMax - kCodeMin) * x / kWidth + kCodeMin));
    const GAIN gain = GAIN(int((20.0 - y / kPixelsPerDb) * 256));
    QCOMPARE(f.driver.GetBandFreq(index), code);
    QCOMPARE(f.driver.GetBandGain(index), gain);
    // Direction checks: a move right raises the code and a move up raises the gain.
    QCOMPARE(f.driver.GetBandFreq(index) > codeBefore, by.x() > 0);
    QCOMPARE(f.driver.GetBandGain(index) > gainBefore, by.y() < 0);
    // The other bands stay.
    for (int other = 0; other < kBands; ++other) {
        if (other != band) {
            QCOMPARE(f.driver.GetBandFreq(UBYTE(other)), FrequencyToUWORD(kBandSettings[other].hz));
        }
    }
    // A drag selects the band, and its handle follows it.
    QCOMPARE(f.SelectedBand(), band);
    const QPointF moved = BandPoint(code, gain);
    QCOMPARE(f.Handle(band)->x() + f.Handle(band)->width() / 2, moved.x());
    QCOMPARE(f.Handle(band)->y() + f.Handle(band)->height() / 2, moved.y());
}

void cPEQGraphQmlTest::secondClick_deselectsOnlyWithoutSidewaysMovement_data()
{
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<int>("selectedAfter");

    // A still or straight-down second click deselects band 1 (−1); sideways movement keeps it
    // selected.
    QTest::newRow("still") << QPoint() << -1;
    QTest::newRow("straight down") << QPoint(0, 20) << -1;
    QTest::newRow("sideways") << QPoint(20, 0) << 1;
}

void cPEQGraphQmlTest::secondClick_deselectsOnlyWithoutSidewaysMovement()
{
    QFETCH(QPoint, by);
    QFETCH(int, selectedAfter);
    sGraphWindowFixture& f = *mFixture;
    // No band is selected after load.
    QCOMPARE(f.SelectedBand(), -1);
    f.Click(1);
    QCOMPARE(f.SelectedBand(), 1);
    QVERIFY(f.Handle(1)->property("selected").toBool());

    f.Drag(1, by);

    QCOMPARE(f.SelectedBand(), selectedAfter);
    // After the release no band reports being pressed.
    QVERIFY(!f.Invoke("isBandPressed", 1));
}

void cPEQGraphQmlTest::click_onAnotherBandSelectsThatBand()
{
    sGraphWindowFixture& f = *mFixture;
    f.Click(0);
    f.Click(2);
    QCOMPARE(f.SelectedBand(), 2);
    // Only one band is selected at a time: selecting band 2 clears band 0's flag.
    QVERIFY(!f.Handle(0)->property("selected").toBool());
    QVERIFY(f.Handle(2)->property("selected").toBool());
}

void cPEQGraphQmlTest::bypassedBand_turnsItsHandleAndLineGrey()
{
    sGraphWindowFixture& f = *mFixture;
    // A bypassed handle is semi-transparent grey, and a bypassed line is opaque grey 7F7F7F.
    const QColor grey(QStringLiteral("#99808080"));
    const QColor bypassed(0x7F, 0x7F, 0x7F);

    f.driver.BypassFromNetwork(1, true);
    f.Settle();

    const QList<QQuickItem*> lines = f.PerBand(QStringLiteral("bandLine"));
    for (int band = 0; band < kBands; ++band) {
        const QColor own = f.backEnd->GetBand(band)->GetBandColour();
        QCOMPARE(Describe(f.HandleColour(band)), Describe(band == 1 ? grey : own));
        QCOMPARE(Describe(f.Colour(lines[band], "strokeColour")), Describe(band == 1 ? bypassed : own));
    }
    const QQuickItem* combined = f.Items(QStringLiteral("combinedLine")).value(0);
    QCOMPARE(f.Colour(combined, "strokeColour"), QColor(Qt::white));

    // With all three bands bypassed the combined line turns grey as well; with band 1 alone
    // bypassed it stayed white.
    f.driver.BypassFromNetwork(0, true);
    f.driver.BypassFromNetwork(2, true);
    f.Settle();
    QCOMPARE(Describe(f.Colour(combined, "strokeColour")), Describe(bypassed));

    f.driver.BypassFromNetwork(1, false);
    f.Settle();
    QCOMPARE(Describe(f.HandleColour(1)), Describe(f.backEnd->GetBand(1)->GetBandColour()));
    QCOMPARE(f.Colour(combined, "strokeColour"), QColor(Qt::white));
}

void cPEQGraphQmlTest::fullyBypassedBlock_turnsEveryLineGrey()
{
    sGraphWindowFixture& f = *mFixture;
    const QColor bypassed(0x7F, 0x7F, 0x7F);
    // Fills are turned on so the band fills are visible and their gradients can be read.
    QVERIFY(f.graph->setProperty("fillIndividualCurves", true));

    f.driver.FullyBypassedFromNetwork(true);
    f.Settle();

    for (const QQuickItem* line : f.Items(QStringLiteral("bandLine")) + f.Items(QStringLiteral("combinedLine"))) {
        QCOMPARE(Describe(f.Colour(line, "strokeColour")), Describe(bypassed));
    }
    for (const QQuickItem* fill : f.Items(QStringLiteral("bandFill"))) {
        QVERIFY(fill->isVisible());
        const QObject* gradient = fill->property("fillGradient").value<QObject*>();
        QVERIFY(gradient);
        // The edge and middle gradient colours of a fully bypassed block differ only in alpha.
        QCOMPARE(Describe(gradient->property("edge").value<QColor>()), QStringLiteral("#99808080"));
        QCOMPARE(Describe(gradient->property("middle").value<QColor>()), QStringLiteral("#4f808080"));
    }
    // The block's own bypass leaves the handles in their colours.
    QCOMPARE(f.HandleColour(0), f.backEnd->GetBand(0)->GetBandColour());
}

void cPEQGraphQmlTest::hiddenBands_hideTheirLineAndHandleOnly()
{
    sGraphWindowFixture& f = *mFixture;
    // Band 1 is visible before it is hidden.
    QVERIFY(f.Invoke("bandVisible", 1));

    // hiddenBands takes a list of band indices.
    f.SetGraph("hiddenBands", QVariantList {1});

    QVERIFY(f.Invoke("bandVisible", 0));
    QVERIFY(!f.Invoke("bandVisible", 1));
    QVERIFY(f.Invoke("bandVisible", 2));
    const QList<QQuickItem*> lines = f.PerBand(QStringLiteral("bandLine"));
    for (int band = 0; band < kBands; ++band) {
        QCOMPARE(lines[band]->isVisible(), band != 1);
        QCOMPARE(f.Handle(band)->isVisible(), band != 1);
    }
    // The combined curve stays shown while a band is hidden.
    QVERIFY(f.Items(QStringLiteral("combinedLine")).value(0)->isVisible());
}

void cPEQGraphQmlTest::overviewMode_showsNeitherHandlesNorScale()
{
    sGraphWindowFixture& f = *mFixture;

    f.SetGraph("overviewMode", true);

    QCOMPARE(f.graph->property("showDragHandles").toBool(), false);
    QCOMPARE(f.graph->property("drawScale").toBool(), false);
    for (const QQuickItem* handle : f.Items(QStringLiteral("dragHandle"))) {
        QVERIFY(!handle->isVisible());
    }
    QVERIFY(!f.Items(QStringLiteral("scaleGrid")).value(0)->isVisible());
    for (const QQuickItem* label : f.Items(QStringLiteral("scaleLabel"))) {
        QVERIFY(!label->isVisible());
    }
    // The curves stay.
    for (const QQuickItem* line : f.Items(QStringLiteral("bandLine"))) {
        QVERIFY(line->isVisible());
    }
    // A click where a handle was reaches no band.
    const UWORD before = f.driver.GetBandFreq(1);
    // HandleCentre still reads the hidden handle's geometry, so the press lands where the handle
    // was drawn.
    f.Drag(1, QPoint(30, 0));
    QCOMPARE(f.driver.GetBandFreq(1), before);
    QCOMPARE(f.SelectedBand(), -1);
}

void cPEQGraphQmlTest::disabledBandDrag_leavesTheBandWhereItIs()
{
    sGraphWindowFixture& f = *mFixture;
    const UWORD before = f.driver.GetBandFreq(2);
    // enableBandDrag is called with no return value; invokeMethod is true once the call has
    // reached the QML function.
    QVERIFY(QMetaObject::invokeMethod(f.graph, "enableBandDrag", Q_ARG(QVariant, 2), Q_ARG(QVariant, false)));

    f.Drag(2, QPoint(-30, 0));
    QCOMPARE(f.driver.GetBandFreq(2), before);

    QVERIFY(QMetaObject::invokeMethod(f.graph, "enableBandDrag", Q_ARG(QVariant, 2), Q_ARG(QVariant, true)));
    f.Drag(2, QPoint(-30, 0));
    // Once drag is enabled again, a move to the left lowers the frequency code.
    QVERIFY(f.driver.GetBandFreq(2) < before);
}

void cPEQGraphQmlTest::pinch_spreadingTwoFingersWidensTheSelectedBand()
{
    sGraphWindowFixture& f = *mFixture;
    f.Click(1);
    // A touch device lets QTest send multi-point events to the window.
    QTouchDevice* touchScreen = QTest::createTouchDevice();
    // Below the bands' handles, on no handle.
    const QPoint first(300, 300);
    // Handle centres sit at y 119, 170 and 221, so y 300 touches none of them; the two fingers
    // start 40 pixels apart.
    const QPoint second(340, 300);

    QTest::touchEvent(f.window, touchScreen).press(0, first).press(1, second);
    // Finger 0 holds still while finger 1 moves 60 pixels right, spreading the fingers to 100
    // pixels apart.
    QTest::touchEvent(f.window, touchScreen).stationary(0).move(1, second + QPoint(60, 0));
    QTest::touchEvent(f.window, touchScreen).release(0, first).release(1, second + QPoint(60, 0));
    f.Settle();

    // A lower width index is a wider band; the other bands keep theirs.
    QVERIFY2(f.driver.GetBandWidth(1) < kWidthCode, qPrintable(QString::number(f.driver.GetBandWidth(1), 16)));
    QCOMPARE(f.driver.GetBandWidth(0), kWidthCode);
    QCOMPARE(f.driver.GetBandWidth(2), kWidthCode);
}
