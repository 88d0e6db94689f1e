/*
 * Drives a cContinuousController through a recording driver subclass, with a fresh kernel fixture
 * for each test, and checks what reaches the driver, what listeners are told and what is logged.
 * Each test builds the driver and registers a cRecordingNetObject as listener for one parameter.
 * It then uses Post plus Pump for incoming messages and Tick to poll the driver's held and touched
 * fields. Recorded values are taken before the driver clamps, so they show whether clamping
 * happened in the controller or in the driver. Data-driven tests pair a _data slot with rows of
 * payloads and expected results.
 */
#include "kernel/ContinuousControllerTest.h"

#include "kernel/ContinuousController.h"
#include "kernel/ContinuousControllerDriver.h"
#include "support/LogCapture.h"
#include "support/RecordingNetObject.h"

#include <QTest>

#include <vector>

namespace {

// Every listener registration names this as the listener's own method, and Count and MessagesWith
// filter on it to find the forwarded controller messages.
constexpr ZV_NET_DATA_SCALE kListenerMethod = 0x1007;

// Keeps values clamped into its range, as a fader would, and records calls.
class cRecordingControllerDriver : public cContinuousControllerDriver {
public:
    // The min and max given here are what LimitToRange, GetMin and GetMax work from until a range
    // message or SetRange changes them.
    cRecordingControllerDriver(UWORD min, UWORD max)
        : cContinuousControllerDriver("Controller", min, max, false, true)
    {
    }
    // Each kernel tick polls these two reads, so a test changes held or touched to alter what the
    // next tick sees.
    UBYTE ReadTouched() override { return touched; }
    UWORD ReadControllerValue() override { return held; }
    // values keeps the raw arrival and held keeps the clamped one, so a test can tell the
    // controller's clamping (seen in values) from the driver's (seen only in held).
    void ControllerValueFromNetwork(UWORD value) override
    {
        values.push_back(value);
        held = LimitToRange(value);
    }
    // Counts every call, including direct calls from a test, and then forwards so the base's range
    // and LevelType still change.
    void SetRange(UWORD min, UWORD max, bool LevelType) override
    {
        ++rangeCalls;
        cContinuousControllerDriver::SetRange(min, max, LevelType);
    }

    // Object and Handle dereference the controller without a null check, so every test here
    // depends on construction having created it.
    cContinuousController& Object() const { return *Controller(); }
    ZV_NET_DATA_SCALE Handle() const { return GetAudioObject()->GetHandle(); }
    // Subscribes listener to parameter method over the local connection, delivered at
    // kListenerMethod; sync true asks for an immediate answer with the stored state, which the
    // updateNewObject tests check.
    void Listen(const cRecordingNetObject& listener, ZV_NET_DATA_SCALE method, bool sync = false)
    {
        Object().AddObjectToInformList(LOCAL_CONNECTION_ID, listener.GetHandle(), kListenerMethod, method, 0,
                                       sync ? 1 : 0, false);
    }

    // held and touched are what the next tick reads; values grows by one per network value, in
    // arrival order, and rangeCalls by one per SetRange.
    UWORD held = 0;
    UBYTE touched = 0;
    int rangeCalls = 0;
    std::vector<UWORD> values;
};

// Builds the five-byte range payload: two words for lower and upper, then the LevelType byte.
// Appending Words({v}) gives the seven-byte form that also carries a value.
QByteArray Range(UWORD lower, UWORD upper, UBYTE levelType)
{
    return Words({lower, upper}) + QByteArray(1, char(levelType));
}

} // namespace

// Drivers are locals of each test slot, so they are destroyed before cleanup tears down the kernel
// they registered with.
void cContinuousControllerTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(false);
}

void cContinuousControllerTest::cleanup()
{
    mKernel.reset();
}

// The posted 500 is forwarded once to the VALUE listener; the driver records 500 but holds 100.
// The second tick reads back 100 and must inform nobody, so the controller's stored value has to
// be the driver's 100, not the posted 500.
void cContinuousControllerTest::value_clampedByDriverStoredSoNextTickInformsNobody()
{
    cRecordingControllerDriver driver(0, 100);
    // The plain controller exposes four network parameters; the delta variant's tests expect five.
    QCOMPARE(driver.Object().GetNumberOfParameters(), ZV_NET_DATA_SCALE(4));
    cRecordingNetObject listener("Listener");
    driver.Listen(listener, M_CONTINUOUS_CONTROLLER_VALUE);
    // The first tick only takes the driver's value, which seeds the stored value without sending a
    // message.
    mKernel->Tick();
    cKernelFixture::Post(driver.Handle(), M_CONTINUOUS_CONTROLLER_VALUE, Words({500}));
    mKernel->Pump();
    QCOMPARE(driver.values, std::vector<UWORD> {500});
    QCOMPARE(driver.held, UWORD(100));
    QCOMPARE(listener.Count(kListenerMethod), 1);
    mKernel->Tick();
    QCOMPARE(listener.Count(kListenerMethod), 1);
}

// A TOUCHED message from the network is refused with a read-only log line and is never forwarded
// to the listener.
void cContinuousControllerTest::touched_readOnlyLoggedAndNotPassedOn()
{
    cRecordingControllerDriver driver(0, 100);
    cRecordingNetObject listener("Listener");
    driver.Listen(listener, M_CONTINUOUS_CONTROLLER_TOUCHED);
    cLogCapture log;
    cKernelFixture::Post(driver.Handle(), M_CONTINUOUS_CONTROLLER_TOUCHED, QByteArray(1, '\1'));
    mKernel->Pump();
    QVERIFY(log.Contains(QStringLiteral("M_CONTINUOUS_CONTROLLER_TOUCHED - is read only")));
    QCOMPARE(listener.Count(kListenerMethod), 0);
}

// Upper 100 below lower 200 is logged, SetRange is not called and no value is handed over, so max
// stays 1000; the message is still forwarded once.
void cContinuousControllerTest::range_upperBelowLowerLoggedAndStillPassedOn()
{
    cRecordingControllerDriver driver(0, 1000);
    cRecordingNetObject listener("Listener");
    driver.Listen(listener, M_CONTINUOUS_CONTROLLER_RANGE);
    cLogCapture log;
    cKernelFixture::Post(driver.Handle(), M_CONTINUOUS_CONTROLLER_RANGE, Range(200, 100, 0));
    mKernel->Pump();
    QVERIFY(log.Contains(QStringLiteral("ControllerRangeUpper = 100, is lower than ControllerRangeLower = 200")));
    QCOMPARE(driver.rangeCalls, 0);
    QVERIFY(driver.values.empty());
    QCOMPARE(driver.GetMax(), UWORD(1000));
    QCOMPARE(listener.Count(kListenerMethod), 1);
}

// handed is the last value given to the driver after the range arrives, and levelType is what
// IsLevelType reports afterwards.
void cContinuousControllerTest::range_setsDriverAndClampsValue_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("handed");
    QTest::addColumn<bool>("levelType");

    // The stored value is 150 before the range arrives.
    QTest::newRow("five bytes keep the stored value, clamped") << Range(0, 100, 0) << 100 << false;
    // With 150 stored, the range 100..200 leaves it unchanged, and 0xFF as the fifth byte sets
    // LevelType.
    QTest::newRow("five bytes, stored value inside") << Range(100, 200, 0xFF) << 150 << true;
    QTest::newRow("any non-zero byte sets LevelType") << Range(100, 200, 1) << 150 << true;
    // In the seven-byte form the trailing word replaces the stored 150; in the next row 20 is
    // raised to the new lower bound 100.
    QTest::newRow("seven bytes carry the value") << Range(100, 200, 0) + Words({120}) << 120 << false;
    QTest::newRow("carried value clamped") << Range(100, 200, 0) + Words({20}) << 100 << false;
}

// values.back() is recorded before the driver's own clamp, so 100 in the first row shows that the
// controller itself clamped the stored 150 against the new 0..100 range before handing it over.
void cContinuousControllerTest::range_setsDriverAndClampsValue()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, handed);
    QFETCH(bool, levelType);
    cRecordingControllerDriver driver(0, 1000);
    cRecordingNetObject listener("Listener");
    driver.Listen(listener, M_CONTINUOUS_CONTROLLER_RANGE);
    // The value is posted first, so 150 is already stored when the range is handled.
    cKernelFixture::Post(driver.Handle(), M_CONTINUOUS_CONTROLLER_VALUE, Words({150}));
    cKernelFixture::Post(driver.Handle(), M_CONTINUOUS_CONTROLLER_RANGE, payload);
    mKernel->Pump();
    QCOMPARE(driver.rangeCalls, 1);
    QCOMPARE(driver.IsLevelType(), levelType);
    QCOMPARE(driver.values.back(), UWORD(handed));
    QCOMPARE(listener.Count(kListenerMethod), 1);
}

// Any non-zero byte is stored as 1, so 0x80 reads back as 1.
void cContinuousControllerTest::externalControl_nonZeroBecomesOne_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("stored");

    QTest::newRow("off") << 0 << 0;
    QTest::newRow("on") << 1 << 1;
    QTest::newRow("any other byte is on") << 0x80 << 1;
}

void cContinuousControllerTest::externalControl_nonZeroBecomesOne()
{
    QFETCH(int, byte);
    QFETCH(int, stored);
    cRecordingControllerDriver driver(0, 100);
    cRecordingNetObject listener("Listener");
    driver.Listen(listener, M_CONTINUOUS_CONTROLLER_EXTERNAL_CONTROL);
    // Seeding 7 makes a missed update visible, because 7 is neither of the possible answers.
    driver.SetExternalControl(7);
    cKernelFixture::Post(driver.Handle(), M_CONTINUOUS_CONTROLLER_EXTERNAL_CONTROL, QByteArray(1, char(byte)));
    mKernel->Pump();
    QCOMPARE(int(driver.GetExternalControl()), stored);
    QCOMPARE(listener.Count(kListenerMethod), 1);
}

// Each payload is one byte short of its minimum: value needs two bytes, range five, and external
// control one.
void cContinuousControllerTest::shortPayload_loggedAndDropped_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QByteArray>("payload");

    QTest::newRow("value of one byte") << int(M_CONTINUOUS_CONTROLLER_VALUE) << QByteArray(1, '\1');
    QTest::newRow("range of four bytes") << int(M_CONTINUOUS_CONTROLLER_RANGE) << Words({0, 100});
    QTest::newRow("external control without byte") << int(M_CONTINUOUS_CONTROLLER_EXTERNAL_CONTROL) << QByteArray();
}

void cContinuousControllerTest::shortPayload_loggedAndDropped()
{
    QFETCH(int, method);
    QFETCH(QByteArray, payload);
    cRecordingControllerDriver driver(0, 1000);
    cRecordingNetObject listener("Listener");
    driver.Listen(listener, ZV_NET_DATA_SCALE(method));
    // A dropped external-control message then shows up as the 7 left unchanged.
    driver.SetExternalControl(7);
    cLogCapture log;
    cKernelFixture::Post(driver.Handle(), ZV_NET_DATA_SCALE(method), payload);
    mKernel->Pump();
    QCOMPARE(log.Count(QStringLiteral("Short payload dropped")), 1);
    QVERIFY(driver.values.empty());
    QCOMPARE(driver.rangeCalls, 0);
    QCOMPARE(driver.GetExternalControl(), UBYTE(7));
    QCOMPARE(listener.Count(kListenerMethod), 0);
}

// The first tick, with held 40 and touched 1, only takes the readings. After they change to 41 and
// 0, two ticks give one message per listener with the new readings, so the second, unchanged
// reading sends nothing.
void cContinuousControllerTest::tick_firstOnlyTakesThenInformsValueAndTouched()
{
    cRecordingControllerDriver driver(0, 1000);
    cRecordingNetObject listener("Listener");
    cRecordingNetObject touchListener("Touch Listener");
    driver.Listen(listener, M_CONTINUOUS_CONTROLLER_VALUE);
    driver.Object().AddObjectToInformList(LOCAL_CONNECTION_ID, touchListener.GetHandle(), kListenerMethod,
                                          M_CONTINUOUS_CONTROLLER_TOUCHED, 0, 0, false);
    driver.held = 40;
    driver.touched = 1;
    mKernel->Tick();
    QCOMPARE(listener.Count(kListenerMethod), 0);
    QCOMPARE(touchListener.Count(kListenerMethod), 0);
    driver.held = 41;
    driver.touched = 0;
    mKernel->Tick();
    mKernel->Tick();
    QCOMPARE(listener.Count(kListenerMethod), 1);
    QCOMPARE(PayloadOf(listener.MessagesWith(kListenerMethod)[0]), Words({41}));
    QCOMPARE(touchListener.Count(kListenerMethod), 1);
    QCOMPARE(PayloadOf(touchListener.MessagesWith(kListenerMethod)[0]), QByteArray(1, '\0'));
}

// Rows name the parameter subscribed with sync and the exact answer expected. The range answer is
// five bytes, with no value appended.
void cContinuousControllerTest::updateNewObject_answersStoredState_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QByteArray>("answer");

    // Stored value 300 and touched 1 after one tick; range 10 to 2000 with LevelType.
    QTest::newRow("value") << int(M_CONTINUOUS_CONTROLLER_VALUE) << Words({300});
    QTest::newRow("touched") << int(M_CONTINUOUS_CONTROLLER_TOUCHED) << QByteArray(1, '\1');
    QTest::newRow("range without value") << int(M_CONTINUOUS_CONTROLLER_RANGE) << Range(10, 2000, 0xFF);
}

void cContinuousControllerTest::updateNewObject_answersStoredState()
{
    QFETCH(int, method);
    QFETCH(QByteArray, answer);
    cRecordingControllerDriver driver(10, 2000);
    // SetRange with true makes the range answer end in 0xFF, and the one tick stores held 300 and
    // touched 1 for the sync answers to report.
    driver.SetRange(10, 2000, true);
    driver.held = 300;
    driver.touched = 1;
    mKernel->Tick();
    cRecordingNetObject listener("Listener");
    // The registration comes after the tick, and one Pump must deliver exactly one answer built
    // from that stored state.
    driver.Listen(listener, ZV_NET_DATA_SCALE(method), true);
    mKernel->Pump();
    QCOMPARE(listener.Count(kListenerMethod), 1);
    QCOMPARE(PayloadOf(listener.MessagesWith(kListenerMethod)[0]), answer);
}

// A sync registration for EXTERNAL_CONTROL has no stored-state answer: it logs the overloading
// message and sends nothing.
void cContinuousControllerTest::updateNewObject_externalControlLogs()
{
    cRecordingControllerDriver driver(0, 100);
    cRecordingNetObject listener("Listener");
    cLogCapture log;
    driver.Listen(listener, M_CONTINUOUS_CONTROLLER_EXTERNAL_CONTROL, true);
    mKernel->Pump();
    QVERIFY(log.Contains(QStringLiteral("UpdateNewObject needs overloading to enable sync-up")));
    QCOMPARE(listener.Count(kListenerMethod), 0);
}

// logLines is how many out-of-range log lines PostValue must write for that row.
void cContinuousControllerTest::postValue_clampedIntoRangeAndDelivered_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("delivered");
    QTest::addColumn<int>("logLines");

    QTest::newRow("inside") << 10 << 20 << 15 << 15 << 0;
    QTest::newRow("above max") << 10 << 20 << 25 << 20 << 1;
    QTest::newRow("below min") << 10 << 20 << 5 << 10 << 1;
    // In the upside-down range 20..10, 15 is both above max 10 and below min 20, so two lines are
    // logged and min wins, giving 20.
    QTest::newRow("upside-down range: both, min wins") << 20 << 10 << 15 << 20 << 2;
}

// Although the driver records raw arrivals, values must hold the clamped number, so PostValue
// clamps before posting.
void cContinuousControllerTest::postValue_clampedIntoRangeAndDelivered()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, value);
    QFETCH(int, delivered);
    QFETCH(int, logLines);
    cRecordingControllerDriver driver {UWORD(min), UWORD(max)};
    cLogCapture log;
    driver.PostValue(UWORD(value));
    mKernel->Pump();
    QCOMPARE(driver.values, std::vector<UWORD> {UWORD(delivered)});
    QCOMPARE(log.Count(QStringLiteral("PostCCValue provided out of range value")), logLines);
}

// SetRange(0, 1000, true) sets LevelType first. PostRangeAndValue(100, 200, 300) logs once for 300
// and sends the listener a range message ending in 0xFF and the clamped 200. The driver gets 200
// twice: once from the range message's value and once from the value message.
void cContinuousControllerTest::postRangeAndValue_postsRangeThenValue()
{
    cRecordingControllerDriver driver(0, 1000);
    driver.SetRange(0, 1000, true);
    cRecordingNetObject listener("Listener");
    driver.Listen(listener, M_CONTINUOUS_CONTROLLER_RANGE);
    cLogCapture log;
    driver.PostRangeAndValue(100, 200, 300);
    mKernel->Pump();
    QCOMPARE(log.Count(QStringLiteral("PostContinuousControllerRangeAndValue provided out of range values")), 1);
    QCOMPARE(PayloadOf(listener.MessagesWith(kListenerMethod)[0]), Range(100, 200, 0xFF) + Words({200}));
    QCOMPARE(driver.values, (std::vector<UWORD> {200, 200}));
    QCOMPARE(driver.GetMin(), UWORD(100));
}
