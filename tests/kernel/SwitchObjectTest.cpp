/*
 * Tests cSwitchObject through cRecordingSwitchDriver, which returns a value the test sets and
 * records every value, delta and read the object sends it. Listeners are added straight to the
 * object's inform list under kListenerMethod. The tests use Post, Send, Pump and Tick to check
 * which messages reach the driver and which notices reach the listeners. When the driver is built
 * with actionTick, the first tick only reads the value and later ticks inform listeners once for
 * each change. Values from the network and from SetValue update the driver without being echoed.
 */
#include "kernel/SwitchObjectTest.h"

#include "kernel/SwitchBaseDriver.h"
#include "kernel/SwitchObject.h"
#include "support/LogCapture.h"
#include "support/RecordingNetObject.h"

#include <QTest>

#include <vector>

namespace {

// Listeners get their notices under this method id, which is neither M_SWITCH_VALUE nor
// M_SWITCH_DELTA, so counting it counts only notices.
constexpr ZV_NET_DATA_SCALE kListenerMethod = 0x1003;

// Holds a value the test sets and records what the switch object hands it.
class cRecordingSwitchDriver : public cSwitchBaseDriver {
public:
    // With actionTick false, ticks never read the driver, as tick_withoutActionTickNeverInforms
    // checks.
    explicit cRecordingSwitchDriver(bool actionTick)
        : cSwitchBaseDriver("Switch", actionTick)
    {
    }
    UBYTE ReadSwitchValue() override
    {
        ++reads;
        return held;
    }
    void SwitchValueFromNetwork(UBYTE value) override
    {
        values.push_back(value);
        held = value;
    }
    void SwitchDeltaFromNetwork(SWORD delta) override { deltas.push_back(delta); }

    // The static_cast assumes the base made a cSwitchObject for the name "Switch".
    cSwitchObject& Object() const { return *static_cast<cSwitchObject*>(GetAudioObject()); }
    ZV_NET_DATA_SCALE Handle() const { return GetAudioObject()->GetHandle(); }

    UBYTE held = 0;
    int reads = 0;
    std::vector<UBYTE> values;
    std::vector<SWORD> deltas;
};

QByteArray Byte(UBYTE value)
{
    return QByteArray(1, char(value));
}

// A listener of the switch value under kListenerMethod.
void Listen(cRecordingSwitchDriver& driver, const cRecordingNetObject& listener)
{
    // With 0 where updateNewObject passes 1, adding the listener queues no sync-up answer.
    driver.Object().AddObjectToInformList(LOCAL_CONNECTION_ID, listener.GetHandle(), kListenerMethod, M_SWITCH_VALUE,
                                          0, 0, false);
}

} // namespace

void cSwitchObjectTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(false);
}

void cSwitchObjectTest::cleanup()
{
    mKernel.reset();
}

void cSwitchObjectTest::value_handedToDriverStoredAndPassedOn()
{
    cRecordingSwitchDriver driver(true);
    // The object reports two parameters, the value and the delta.
    QCOMPARE(driver.Object().GetNumberOfParameters(), ZV_NET_DATA_SCALE(2));
    cRecordingNetObject listener("Listener");
    cRecordingNetObject sender("Sender");
    Listen(driver, listener);
    sender.Send(LOCAL_CONNECTION_ID, driver.Handle(), M_SWITCH_VALUE, Byte(7));
    mKernel->Pump();
    QCOMPARE(driver.values, std::vector<UBYTE> {7});
    QCOMPARE(listener.Count(kListenerMethod), 1);
    QCOMPARE(PayloadOf(listener.MessagesWith(kListenerMethod)[0]), Byte(7));
}

// The same value sent twice is handed to the driver twice and passed on twice. Nothing compares it
// with the stored value.
void cSwitchObjectTest::value_equalToStoredStillHandedAndPassedOn()
{
    cRecordingSwitchDriver driver(false);
    cRecordingNetObject listener("Listener");
    Listen(driver, listener);
    cKernelFixture::Post(driver.Handle(), M_SWITCH_VALUE, Byte(0));
    cKernelFixture::Post(driver.Handle(), M_SWITCH_VALUE, Byte(0));
    mKernel->Pump();
    QCOMPARE(driver.values, (std::vector<UBYTE> {0, 0}));
    QCOMPARE(listener.Count(kListenerMethod), 2);
}

// The network value 4 also becomes the driver's held value. The next tick therefore reads 4, finds
// no change and sends nothing back.
void cSwitchObjectTest::value_fromNetworkNotEchoedOnNextTick()
{
    cRecordingSwitchDriver driver(true);
    cRecordingNetObject listener("Listener");
    Listen(driver, listener);
    mKernel->Tick();
    cKernelFixture::Post(driver.Handle(), M_SWITCH_VALUE, Byte(4));
    mKernel->Pump();
    listener.Clear();
    mKernel->Tick();
    QCOMPARE(listener.Count(kListenerMethod), 0);
}

// The first tick reads 9 once and stores it without informing anyone. The second tick sees no
// change.
void cSwitchObjectTest::tick_firstOnlyTakesDriverValue()
{
    cRecordingSwitchDriver driver(true);
    cRecordingNetObject listener("Listener");
    Listen(driver, listener);
    driver.held = 9;
    mKernel->Tick();
    QCOMPARE(driver.reads, 1);
    QCOMPARE(listener.Count(kListenerMethod), 0);
    mKernel->Tick();
    QCOMPARE(listener.Count(kListenerMethod), 0);
}

// The change from 0 to 1 produces a single notice across two ticks, sent with the switch's handle
// as its source.
void cSwitchObjectTest::tick_changeInformsListenersOnce()
{
    cRecordingSwitchDriver driver(true);
    cRecordingNetObject listener("Listener");
    Listen(driver, listener);
    mKernel->Tick();
    driver.held = 1;
    mKernel->Tick();
    mKernel->Tick();
    QCOMPARE(listener.Count(kListenerMethod), 1);
    const cZVNetMessage notice = listener.MessagesWith(kListenerMethod)[0];
    QCOMPARE(PayloadOf(notice), Byte(1));
    QCOMPARE(notice.mSource, driver.Handle());
}

void cSwitchObjectTest::tick_withoutActionTickNeverInforms()
{
    cRecordingSwitchDriver driver(false);
    cRecordingNetObject listener("Listener");
    Listen(driver, listener);
    driver.held = 1;
    mKernel->Tick();
    mKernel->Tick();
    QCOMPARE(driver.reads, 0);
    QCOMPARE(listener.Count(kListenerMethod), 0);
}

// FFFF arrives as the delta −1. A listener on M_SWITCH_DELTA gets nothing, and no value is set.
void cSwitchObjectTest::delta_handedToDriverAndInformsNobody()
{
    cRecordingSwitchDriver driver(false);
    cRecordingNetObject listener("Listener");
    driver.Object().AddObjectToInformList(LOCAL_CONNECTION_ID, listener.GetHandle(), kListenerMethod, M_SWITCH_DELTA,
                                          0, 0, false);
    cKernelFixture::Post(driver.Handle(), M_SWITCH_DELTA, QByteArray::fromHex("FFFF"));
    mKernel->Pump();
    QCOMPARE(driver.deltas, std::vector<SWORD> {-1});
    QVERIFY(driver.values.empty());
    QCOMPARE(listener.Count(kListenerMethod), 0);
}

// A value needs 1 byte and a delta needs 2, so each of these payloads is one byte too short.
void cSwitchObjectTest::shortPayload_loggedAndDropped_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QByteArray>("payload");

    QTest::newRow("value without byte") << int(M_SWITCH_VALUE) << QByteArray();
    QTest::newRow("delta of one byte") << int(M_SWITCH_DELTA) << Byte(1);
}

void cSwitchObjectTest::shortPayload_loggedAndDropped()
{
    QFETCH(int, method);
    QFETCH(QByteArray, payload);
    cRecordingSwitchDriver driver(false);
    cRecordingNetObject listener("Listener");
    Listen(driver, listener);
    cLogCapture log;
    cKernelFixture::Post(driver.Handle(), ZV_NET_DATA_SCALE(method), payload);
    mKernel->Pump();
    QVERIFY(driver.values.empty());
    QVERIFY(driver.deltas.empty());
    QCOMPARE(listener.Count(kListenerMethod), 0);
    QCOMPARE(log.Count(QStringLiteral("Short payload dropped")), 1);
}

// Because 1 is passed where Listen passes 0, Pump delivers the driver's current value 5 to the new
// listener.
void cSwitchObjectTest::updateNewObject_beforeFirstTickAnswersDriverValue()
{
    cRecordingSwitchDriver driver(true);
    cRecordingNetObject listener("Listener");
    driver.held = 5;
    driver.Object().AddObjectToInformList(LOCAL_CONNECTION_ID, listener.GetHandle(), kListenerMethod, M_SWITCH_VALUE,
                                          0, 1, false);
    mKernel->Pump();
    QCOMPARE(listener.Count(kListenerMethod), 1);
    QCOMPARE(PayloadOf(listener.MessagesWith(kListenerMethod)[0]), Byte(5));
    // The answer counted as the first tick: the next one compares, finds no change.
    mKernel->Tick();
    QCOMPARE(listener.Count(kListenerMethod), 1);
}

// The base gives no sync-up for the delta parameter. It only logs, and the listener gets nothing.
void cSwitchObjectTest::updateNewObject_deltaParameterLogsAndSendsNothing()
{
    cRecordingSwitchDriver driver(true);
    cRecordingNetObject listener("Listener");
    cLogCapture log;
    driver.Object().AddObjectToInformList(LOCAL_CONNECTION_ID, listener.GetHandle(), kListenerMethod, M_SWITCH_DELTA,
                                          0, 1, false);
    mKernel->Pump();
    QVERIFY(log.Contains(QStringLiteral("UpdateNewObject needs overloading to enable sync-up")));
    QCOMPARE(listener.Count(kListenerMethod), 0);
}

// SetValue(3) reaches the driver, which now holds 3. The next tick reads 3, which equals the
// stored value, so no listener is informed.
void cSwitchObjectTest::setValue_handsDriverAndInformsNobody()
{
    cRecordingSwitchDriver driver(true);
    cRecordingNetObject listener("Listener");
    Listen(driver, listener);
    mKernel->Tick();
    driver.Object().SetValue(3);
    mKernel->Tick();
    QCOMPARE(driver.values, std::vector<UBYTE> {3});
    QCOMPARE(listener.Count(kListenerMethod), 0);
}
