/*
 * Tests the multi-controller driver base: choosing a child with a network message, moving only the
 * selected and enabled child by encoder steps, passing the new value to that child's listeners,
 * and refusing children added outside the count. The scripted driver hands out whatever steps a
 * test stores and clears them when read. Select posts a selection payload, which takes effect only
 * after the kernel pumps its queue.
 */
#include "kernel/MultiContinuousControllerDriverBaseTest.h"

#include "kernel/ContinuousController.h"
#include "kernel/MultiCCDriverChild.h"
#include "kernel/MultiContinuousControllerDriverBase.h"
#include "support/LogCapture.h"
#include "support/RecordingNetObject.h"

#include <QTest>

namespace {

// Destination method of the listener link, so the listener's messages on it can be counted apart
// from any others.
constexpr ZV_NET_DATA_SCALE kListenerMethod = 0x1002;

// An encoder that reports the steps the test gives it, once.
class cScriptedMultiController : public cMultiContinuousControllerDriverBase {
public:
    // Adds count children at indexes 0 to count-1, named "Child " followed by the character '0' +
    // index.
    explicit cScriptedMultiController(UBYTE count)
        : cMultiContinuousControllerDriverBase("Multi", count, "Selector")
    {
        for (UBYTE i = 0; i < count; ++i) {
            AddChild(i, QByteArray("Child ").append(char('0' + i)).constData());
        }
    }
    // Returns the stored steps and zeroes them, so a value set by a test is consumed by the first
    // read only.
    SBYTE ReadSteps() override
    {
        const SBYTE taken = steps;
        steps = 0;
        return taken;
    }
    SBYTE steps = 0;
};

// Posts the selection method to the driver with a raw payload whose first byte is the wanted child
// index.
void Select(const cScriptedMultiController& multi, const QByteArray& payload)
{
    cKernelFixture::Post(multi.GetHandle(), cMultiContinuousControllerDriverBase::kSelectMethod, payload);
}

} // namespace

void cMultiContinuousControllerDriverBaseTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(true);
}

void cMultiContinuousControllerDriverBaseTest::cleanup()
{
    mKernel.reset();
}

void cMultiContinuousControllerDriverBaseTest::construction_linksSelectionFromSource()
{
    cScriptedMultiController multi(2);
    // The test expects the constructor to link method 0x1000 of the selector to 0x1000 of the
    // driver with sync, and to start on child 0.
    QCOMPARE(CurrentLinkCommand(), QStringLiteral("Selector 0x1000 > Multi 0x1000 sync"));
    QCOMPARE(multi.GetSelectedIndex(), UBYTE(0));
}

void cMultiContinuousControllerDriverBaseTest::select_outOfRangeLoggedAndIgnored_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("logged");

    // Three children, child 1 selected before.
    QTest::newRow("last child") << 2 << 2 << false;
    // With three children (0 to 2), index 3 is out of range: the selection stays at 1 and a line
    // is logged.
    QTest::newRow("one past the last") << 3 << 1 << true;
    QTest::newRow("255") << 255 << 1 << true;
}

void cMultiContinuousControllerDriverBaseTest::select_outOfRangeLoggedAndIgnored()
{
    QFETCH(int, index);
    QFETCH(int, selected);
    QFETCH(bool, logged);
    cScriptedMultiController multi(3);
    // Child 1 is selected first, so an ignored selection shows as 1 rather than the default 0.
    Select(multi, QByteArray(1, '\1'));
    mKernel->Pump();
    // The capture starts after the first selection, so only the log lines of the second selection
    // are checked.
    cLogCapture log;
    Select(multi, QByteArray(1, char(index)));
    mKernel->Pump();
    QCOMPARE(int(multi.GetSelectedIndex()), selected);
    QCOMPARE(log.Contains(QStringLiteral("out of range")), logged);
}

void cMultiContinuousControllerDriverBaseTest::select_shortPayloadLoggedAndDropped()
{
    cScriptedMultiController multi(3);
    cLogCapture log;
    Select(multi, QByteArray());
    mKernel->Pump();
    QCOMPARE(log.Count(QStringLiteral("Short payload dropped")), 1);
}

void cMultiContinuousControllerDriverBaseTest::steps_moveOnlyTheSelectedEnabledChild_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("selectedValue");

    // Child 1 selected, range 0 to 65535: 256 per step.
    QTest::newRow("two steps up") << true << 2 << 1000 << 1512;
    // 1000 - 256 = 744.
    QTest::newRow("one step down") << true << -1 << 1000 << 744;
    // 1000 - 10 * 256 would go below zero, so the value is held at 0.
    QTest::newRow("clamped at the bottom") << true << -10 << 1000 << 0;
    // 65000 + 5 * 256 = 66280 exceeds 65535, so the value is held at 65535.
    QTest::newRow("clamped at the top") << true << 5 << 65000 << 65535;
    QTest::newRow("disabled child stays") << false << 3 << 1000 << 1000;
}

void cMultiContinuousControllerDriverBaseTest::steps_moveOnlyTheSelectedEnabledChild()
{
    QFETCH(bool, enabled);
    QFETCH(int, steps);
    QFETCH(int, start);
    QFETCH(int, selectedValue);
    cScriptedMultiController multi(2);
    Select(multi, QByteArray(1, '\1'));
    mKernel->Pump();
    // Child 0 is enabled but not selected, so reading it must leave both its value and the pending
    // steps untouched.
    multi.SetChildEnabled(0, 1);
    multi.SetChildEnabled(1, enabled ? 1 : 0);
    multi.GetChild(0)->SetValue(500);
    multi.GetChild(1)->SetValue(UWORD(start));
    multi.steps = SBYTE(steps);
    // Reading the unselected child returns its own value and does not consume the steps.
    QCOMPARE(int(multi.ReadChildValue(0)), 500);
    QCOMPARE(multi.steps, SBYTE(steps));
    // Reading the selected child consumes the steps in every row, even when the child is disabled,
    // but applies them only when it is enabled.
    QCOMPARE(int(multi.ReadChildValue(1)), selectedValue);
    QCOMPARE(multi.steps, SBYTE(0));
}

void cMultiContinuousControllerDriverBaseTest::steps_changeReachesChildListeners()
{
    cScriptedMultiController multi(1);
    multi.SetChildEnabled(0, 1);
    // A range of 0 to 100 gives 100 * 3 / 256 = 1.17, rounded to a step of 1.
    multi.SetChildRange(0, 0, 100, false);
    QCOMPARE(multi.GetChild(0)->GetStep(), UWORD(1));
    cRecordingNetObject listener("Listener");
    multi.GetChild(0)->GetAudioObject()->AddObjectToInformList(LOCAL_CONNECTION_ID, listener.GetHandle(),
                                                               kListenerMethod, M_CONTINUOUS_CONTROLLER_VALUE, 0, 0,
                                                               false);
    // This first tick has no steps pending. Since the listener sees only one message over both
    // ticks, a tick without movement sends nothing to it.
    mKernel->Tick();
    multi.steps = 3;
    mKernel->Tick();
    QCOMPARE(listener.Count(kListenerMethod), 1);
    // The payload 3 equals three steps of size 1, so the child started at 0.
    QCOMPARE(PayloadOf(listener.MessagesWith(kListenerMethod)[0]), Words({3}));
}

void cMultiContinuousControllerDriverBaseTest::addChild_outsideCountOrTakenLogged()
{
    cScriptedMultiController multi(1);
    cLogCapture log;
    // Index 0 is already taken and index 1 lies beyond the count of 1. Both are refused with a log
    // line, and neither creates a child.
    multi.AddChild(0, "Again");
    multi.AddChild(1, "Outside");
    QCOMPARE(log.Count(QStringLiteral("No room for controller")), 2);
    QVERIFY(!multi.GetChild(1));
}
