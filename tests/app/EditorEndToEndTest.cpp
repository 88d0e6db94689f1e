/*
 * End-to-end tests of the editor window over the program's own device side, talking to a simulated
 * device through a real port. For each test, init builds a new sEditorProgram, whose Start
 * launches the simulator, builds and starts the application on its port, loads the window and
 * connects by clicking, as a user would. A test then drives the window with mouse events or driver
 * changes. It checks both the back-end drivers and the frames the simulator printed. To match only
 * frames its own action caused, a test records the simulator's line count first and gives that
 * count to Received.
 */
#include "app/EditorEndToEndTest.h"

#include "app/Application.h"
#include "app/ApplicationFixture.h"
#include "app/EditorWindow.h"
#include "app/WindowTestCase.h"
#include "gui/drivers/QtSignalSlotContinuousControllerDriver.h"
#include "support/DeviceSimProcess.h"
#include "ui/NarloQmlBackend.h"
#include "ui/SavesDialogBackend.h"
#include "ui/editor/FaderControlStripBackend.h"
#include "ui/editor/InOutFaderPanelBackend.h"
#include "ui/editor/LowMidHighPanelBackend.h"
#include "ui/eq/PEQBandDrivers.h"
#include "ui/eq/PEQBlockBackend.h"

#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Failure bound for every wait, never a pace: the first status poll after a
// click may take up to 256 ticks of 20 ms.
constexpr int kWaitMs = 30000;

/// Input L's channel strip: channel 0's parameter frame.
const QRegularExpression kInputLFrame(QStringLiteral("^rx cmd=6 .*parameter address=0 "));
// Matches any command and length as long as the frame carries coefficients, so the EQ test need
// not know which command a band change uses.
const QRegularExpression kCoefficientFrame(QStringLiteral("^rx cmd=\\d+ len=\\d+ coefficients address="));

/// Gain codes: 0 dB is 0x8000, one dB 256.
int GainCode(int dB)
{
    // Example: -10 dB gives 0x8000 - 2560 = 30208, and +6 dB gives 34304.
    return 0x8000 + dB * 256;
}

} // namespace

/// The program's device side in this process with the editor window over it,
/// the simulated device listed as SIM0 and connected through the window.
struct sEditorProgram {
    // Declared first, so it is destroyed last, after everything that used its port.
    cDeviceSimProcess sim;
    // Holds the files a test saves; it goes with the fixture.
    QTemporaryDir files;
    std::unique_ptr<cApplication> application;
    std::unique_ptr<cEditorFixture> editor;
    // Declared before the engine so it outlives it, since the engine is handed a pointer to it
    // when the window loads.
    cTestIncubationController incubation;
    std::unique_ptr<QQmlApplicationEngine> engine;
    // Owned by the engine; stays null until Start loads the window, and after a failed load.
    QQuickWindow* window = nullptr;

    // Each step needs the one before: the simulator's port for the application, running threads
    // for the status to change, and a detected device before the connect click. The first failure
    // returns false and leaves later members empty, which the destructor allows.
    bool Start()
    {
        const QString port = sim.Start();
        if (port.isEmpty() || !ClearSandboxHome()) {
            return false;
        }
        application = BuildApplicationOnSimulatedDevice(port);
        StartThreads(*application);
        editor = std::make_unique<cEditorFixture>();
        engine = std::make_unique<QQmlApplicationEngine>();
        window = LoadEditorWindow(*engine, *editor, incubation);
        // The waits and the click are skipped when the window did not load; each wait fails after
        // kWaitMs.
        return window && WaitForStatus(QStringLiteral("Status: Device Detected")) &&
               Click(QStringLiteral("connectButton")) && WaitForStatus(QStringLiteral("Status: Connected, V1.0"));
    }

    ~sEditorProgram()
    {
        // Delivery stops before the engine and editor are destroyed, so no message reaches back
        // ends that are going away; the application is shut down only after both.
        if (application) {
            StopDelivery(*application);
        }
        // The engine goes before the editor fixture whose back ends its window is bound to.
        engine.reset();
        editor.reset();
        if (application) {
            ShutDown(application);
        }
    }

    // Needs a loaded window; null when any part of the path is missing.
    QQuickItem* Item(const QString& path) const { return FindItemPath(window->contentItem(), path); }

    bool WaitForStatus(const QString& text)
    {
        const QQuickItem* status = Item(QStringLiteral("statusText"));
        // The status item must exist; the text is polled until it matches exactly or the wait
        // times out.
        return QTest::qWaitFor([&] { return status->property("text").toString() == text; }, kWaitMs);
    }

    bool Click(const QString& path)
    {
        const QQuickItem* item = Item(path);
        if (!item) {
            return false;
        }
        // Clicks the item's centre in scene coordinates, then finishes whatever QML the click
        // began creating, such as a dialog, so the caller can find it straight away.
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, SceneCentre(item).toPoint());
        incubation.FinishAll();
        return true;
    }

    /// Presses at `from`, moves in ten steps to `from` + `by`, releases there.
    void Drag(const QPointF& from, const QPointF& by)
    {
        // The steps are each a tenth further along, so the item sees a drag and not a jump; for
        // example, by = (0, -100) moves 10 px up per step.
        const QPoint start = from.toPoint();
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(window, start + (by * step / 10).toPoint());
        }
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, start + by.toPoint());
    }

    /// How many lines the simulator has printed so far.
    int SimLines() { return sim.Lines(0).size(); }

    /// Waits (bounded) until the driver holds `code`.
    static bool WaitForCode(const cQtSignalSlotContinuousControllerDriver& driver, int code)
    {
        // Polls the driver's code; captured by reference, so the driver must outlive the wait.
        return QTest::qWaitFor([&] { return driver.networkValue() == code; }, kWaitMs);
    }

    /// Sets input L's gain as a change from the window would, and waits
    /// until the device has its frame.
    bool SetInputGain(int dB)
    {
        // Counted before the change, so only the frame this change causes is matched; -10 dB sets
        // code 30208.
        const int seen = SimLines();
        editor->Faders().inputL()->faderDriver()->SetNetworkValue(GainCode(dB));
        return sim.Received(kInputLFrame, seen);
    }

    bool Save(const QString& path)
    {
        return SaveThroughBackend(*editor->Backend().GetSavesDialogBackend(), path, kWaitMs);
    }

    /// Chooses `path` in the window's recall dialog, as the user would.
    bool Recall(const QString& path)
    {
        // The click's result is not checked; a missing dialog shows up as the choice failing.
        Click(QStringLiteral("recallButton"));
        return ChooseInFileDialog(window->findChild<QObject*>(QStringLiteral("recallDialog")), path);
    }
};

cEditorEndToEndTest::cEditorEndToEndTest() = default;
cEditorEndToEndTest::~cEditorEndToEndTest() = default;

void cEditorEndToEndTest::initTestCase()
{
    // Checked once for the whole case, before any program is started.
    QVERIFY2(!SandboxHome().isEmpty(), kNoSandboxHome);
    QVERIFY(PrepareWindowTestCase());
}

void cEditorEndToEndTest::init()
{
    // A new simulator and program for each test, so no test starts from another's device state.
    mFixture = std::make_unique<sEditorProgram>();
    QVERIFY(mFixture->Start());
}

void cEditorEndToEndTest::cleanup()
{
    mFixture.reset();
}

void cEditorEndToEndTest::fader_dragSetsTheStripAndReachesTheDevice()
{
    sEditorProgram& f = *mFixture;
    const cQtSignalSlotContinuousControllerDriver& driver = *f.editor->Faders().inputL()->faderDriver();
    QQuickItem* fader = f.Item(QStringLiteral("panelFaders/blockInput/leftStrip/fader"));
    QVERIFY(fader);
    const int before = driver.networkValue();
    // The knob sits at (1 - value) of the fader's height from its top: value 0.25 on a 400 px
    // fader is y = 300, mapped into the scene.
    const QPointF knob = fader->mapToScene(QPointF(fader->width() / 2, fader->height() * (1 - driver.value())));
    const int seen = f.SimLines();

    // Half the fader's height upward, which must give a larger code than before.
    f.Drag(knob, QPointF(0, -fader->height() / 2));

    QVERIFY(QTest::qWaitFor([&] { return driver.networkValue() > before; }, kWaitMs));
    QVERIFY(f.sim.Received(kInputLFrame, seen));
}

void cEditorEndToEndTest::eqHandle_dragSetsTheBandAndReachesTheDevice()
{
    sEditorProgram& f = *mFixture;
    QVERIFY(f.Click(QStringLiteral("tabLow")));
    QQuickItem* graph = f.Item(QStringLiteral("panelLow/peqBlockLeft/peqGraph"));
    QVERIFY(graph);
    // Band 0 of the left block's graph, matched below with band 0 of the block's back end.
    const QObject* band = QQmlListReference(graph, "bandList").at(0);
    // The drag point stays (0, 0), QPointF's null, until the graph has placed the band, so it is
    // awaited before being read.
    QVERIFY(QTest::qWaitFor([&] { return !band->property("graphDragPoint").toPointF().isNull(); }, kWaitMs));
    const QPointF point = band->property("graphDragPoint").toPointF();
    // The point is a fraction of the graph's size: (0.5, 0.25) on an 800 by 400 graph is (400,
    // 100) in the graph, then mapped into the scene.
    const QPointF handle = graph->mapToScene(QPointF(graph->width() * point.x(), graph->height() * point.y()));
    const auto& drivers = *qobject_cast<cPEQBandDrivers*>(f.editor->Panel(LOW).peqBlockL()->GetBands()->get(0));
    const int frequency = drivers.GetFrequencyDriver()->networkValue();
    const int gain = drivers.GetGainDriver()->networkValue();
    const int seen = f.SimLines();

    // Right by an eighth of the width and up by an eighth of the height, so frequency and gain
    // must both rise.
    f.Drag(handle, QPointF(graph->width() / 8, -graph->height() / 8));

    QVERIFY(QTest::qWaitFor([&] { return drivers.GetFrequencyDriver()->networkValue() > frequency; }, kWaitMs));
    QVERIFY(QTest::qWaitFor([&] { return drivers.GetGainDriver()->networkValue() > gain; }, kWaitMs));
    QVERIFY(f.sim.Received(kCoefficientFrame, seen));
}

void cEditorEndToEndTest::recall_throughTheWindowUpdatesTheWidgets()
{
    sEditorProgram& f = *mFixture;
    const cQtSignalSlotContinuousControllerDriver& driver = *f.editor->Faders().inputL()->faderDriver();
    const QString saved = f.files.filePath(QStringLiteral("a.cfg"));
    // Saved at -10 dB and then moved to -20 dB, so the recall has a change to make.
    QVERIFY(f.SetInputGain(-10));
    QVERIFY(f.Save(saved));
    QVERIFY(f.SetInputGain(-20));
    QQuickItem* fader = f.Item(QStringLiteral("panelFaders/blockInput/leftStrip/fader"));
    // The fader's position at -20 dB, read through its driver; after the recall it must be higher.
    const qreal knobAtMinus20 = fader->property("driver").value<QObject*>()->property("value").toReal();

    const int seen = f.SimLines();
    QVERIFY(f.Recall(saved));

    // The recall is done when the driver holds the -10 dB code and the device has had a new input
    // L frame.
    QVERIFY(f.WaitForCode(driver, GainCode(-10)));
    QVERIFY(f.sim.Received(kInputLFrame, seen));
    // The window shows the recalled gain, in the box and on the fader.
    QQuickItem* box = f.Item(QStringLiteral("panelFaders/blockInput/leftStrip/gainValue"));
    QVERIFY(QTest::qWaitFor(
        [&] {
            // The box shows its text through a child item, so the children are searched for it.
            for (const QQuickItem* child : box->childItems()) {
                if (child->property("text").toString() == QStringLiteral("-10.0")) {
                    return true;
                }
            }
            return false;
        },
        kWaitMs));
    // A higher gain puts the knob further up, so its value must exceed the one read at -20 dB.
    QVERIFY(fader->property("driver").value<QObject*>()->property("value").toReal() > knobAtMinus20);
}
