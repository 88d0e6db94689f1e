/*
 * Exercises the LED net object through a driver that records every state it is handed. Messages
 * are posted to the object's handle and only arrive when the kernel fixture is pumped, so each
 * test posts first and pumps before checking. A listener on the object's inform list shows what
 * the object passes on: a forwarded state, a sync answer with the current state, or nothing.
 */
#include "kernel/LEDObjectTest.h"

#include "kernel/LEDBaseDriver.h"
#include "kernel/LEDObject.h"
#include "kernel/RegistryRouter.h"
#include "support/LogCapture.h"
#include "support/RecordingNetObject.h"

#include <QTest>

#include <vector>

namespace {

// Driver named Lamp whose states vector keeps every state handed down, in arrival order.
class cRecordingLEDDriver : public cLEDBaseDriver {
public:
    cRecordingLEDDriver()
        : cLEDBaseDriver("Lamp")
    {
    }
    void SetLEDState(UBYTE state) override { states.push_back(state); }
    ZV_NET_DATA_SCALE Handle() const { return GetAudioObject()->GetHandle(); }
    std::vector<UBYTE> states;
};

// Method number on which the listener asks to be informed, so forwarded messages can be counted by
// it apart from anything else it receives.
constexpr ZV_NET_DATA_SCALE kListenerMethod = 0x1010;

// One-byte payload carrying an LED state value.
QByteArray Byte(UBYTE value)
{
    return QByteArray(1, char(value));
}

} // namespace

void cLEDObjectTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(false);
}

void cLEDObjectTest::cleanup()
{
    mKernel.reset();
}

void cLEDObjectTest::state_newStatePassedOnAndHandedToDriver()
{
    cRecordingLEDDriver driver;
    QCOMPARE(mKernel->Registry().FindObjectHandle("Lamp"), driver.Handle());
    cRecordingNetObject listener("Listener");
    driver.GetAudioObject()->AddObjectToInformList(LOCAL_CONNECTION_ID, listener.GetHandle(), kListenerMethod,
                                                   M_LED_STATE, 0, 0, false);
    cKernelFixture::Post(driver.Handle(), M_LED_STATE, Byte(3));
    mKernel->Pump();
    QCOMPARE(driver.states, std::vector<UBYTE> {3});
    QCOMPARE(listener.Count(kListenerMethod), 1);
    QCOMPARE(PayloadOf(listener.MessagesWith(kListenerMethod).front()), Byte(3));
}

void cLEDObjectTest::state_sameStateHandedToDriverButNotPassedOn()
{
    cRecordingLEDDriver driver;
    cRecordingNetObject listener("Listener");
    driver.GetAudioObject()->AddObjectToInformList(LOCAL_CONNECTION_ID, listener.GetHandle(), kListenerMethod,
                                                   M_LED_STATE, 0, 0, false);
    cKernelFixture::Post(driver.Handle(), M_LED_STATE, Byte(0));
    cKernelFixture::Post(driver.Handle(), M_LED_STATE, Byte(1));
    cKernelFixture::Post(driver.Handle(), M_LED_STATE, Byte(1));
    mKernel->Pump();
    // All three posts reach the driver, but only one of them is forwarded, so a repeated state
    // must not be passed on again.
    QCOMPARE(driver.states, (std::vector<UBYTE> {0, 1, 1}));
    QCOMPARE(listener.Count(kListenerMethod), 1);
}

void cLEDObjectTest::state_shortPayloadDroppedAndLogged()
{
    cRecordingLEDDriver driver;
    cLogCapture log;
    // Posting with no payload leaves the object without its state byte.
    cKernelFixture::Post(driver.Handle(), M_LED_STATE);
    mKernel->Pump();
    QVERIFY(driver.states.empty());
    QCOMPARE(log.Count(QStringLiteral("Short payload dropped")), 1);
}

void cLEDObjectTest::syncLink_answersCurrentState()
{
    cRecordingLEDDriver driver;
    cKernelFixture::Post(driver.Handle(), M_LED_STATE, Byte(7));
    mKernel->Pump();
    cRecordingNetObject listener("Listener");
    // Unlike the other registrations, this one passes 1 in the second-to-last numeric argument.
    // The pump that follows must bring the listener the stored state 7, sourced from the driver's
    // object, without any new post.
    driver.GetAudioObject()->AddObjectToInformList(LOCAL_CONNECTION_ID, listener.GetHandle(), kListenerMethod,
                                                   M_LED_STATE, 0, 1, false);
    mKernel->Pump();
    QCOMPARE(listener.Count(kListenerMethod), 1);
    const cZVNetMessage answer = listener.MessagesWith(kListenerMethod).front();
    QCOMPARE(PayloadOf(answer), Byte(7));
    QCOMPARE(answer.mSource, driver.Handle());
}

void cLEDObjectTest::syncLink_otherParameterLogsAndSendsNothing()
{
    cRecordingLEDDriver driver;
    cRecordingNetObject listener("Listener");
    cLogCapture log;
    // Asks for an update on a parameter one past the LED state, which the object does not define;
    // it must log and send nothing.
    driver.GetAudioObject()->UpdateNewObject(LOCAL_CONNECTION_ID, listener.GetHandle(), kListenerMethod,
                                             M_LED_STATE + 1);
    mKernel->Pump();
    QVERIFY(log.Contains(QStringLiteral("ERROR: Method undefined at this level")));
    QVERIFY(listener.Messages().empty());
}
