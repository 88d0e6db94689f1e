/*
 * Tests cContinuousControllerWithDelta through a driver subclass that hands out scripted deltas,
 * one per read, and records deltas that arrive from the network. A posted delta must reach both
 * the driver and the listener, and a short payload is dropped with a log line. Ticks send the
 * deltas they read, either each non-zero delta at once or, in slow mode, summed over pairs of
 * ticks. VALUE messages still take the plain controller path.
 */
#include "kernel/ContinuousControllerWithDeltaTest.h"

#include "kernel/ContinuousControllerWithDelta.h"
#include "kernel/ContinuousControllerWithDeltaDriver.h"
#include "support/LogCapture.h"
#include "support/RecordingNetObject.h"

#include <QTest>

#include <deque>
#include <vector>

using tDeltas = std::vector<int>;
// Registers tDeltas with Qt's meta-type system so it can serve as a QTest data column and a QFETCH
// target.
Q_DECLARE_METATYPE(tDeltas)

namespace {

constexpr ZV_NET_DATA_SCALE kListenerMethod = 0x1009;

// Hands out one scripted delta per read and records deltas that arrive.
class cRecordingDeltaDriver : public cContinuousControllerWithDeltaDriver {
public:
    cRecordingDeltaDriver()
        : cContinuousControllerWithDeltaDriver("Encoder", 0, 1000, false, true)
    {
    }
    UBYTE ReadTouched() override { return 0; }
    UWORD ReadControllerValue() override { return held; }
    void ControllerValueFromNetwork(UWORD value) override { held = value; }
    // Once the script is empty every further read is zero, so extra ticks add no deltas.
    SWORD ReadDelta() override
    {
        if (script.empty()) {
            return 0;
        }
        const SWORD delta = script.front();
        script.pop_front();
        return delta;
    }
    void DeltaFromNetwork(SWORD delta) override { received.push_back(delta); }

    ZV_NET_DATA_SCALE Handle() const { return GetAudioObject()->GetHandle(); }
    void Listen(const cRecordingNetObject& listener, ZV_NET_DATA_SCALE method)
    {
        GetAudioObject()->AddObjectToInformList(LOCAL_CONNECTION_ID, listener.GetHandle(), kListenerMethod, method, 0,
                                                0, false);
    }

    UWORD held = 0;
    std::deque<SWORD> script;
    std::vector<SWORD> received;
};

// Reads the signed word at offset 0 of each message the listener received at kListenerMethod, in
// the order MessagesWith returns them.
tDeltas SentDeltas(const cRecordingNetObject& listener)
{
    tDeltas sent;
    for (const cZVNetMessage& message : listener.MessagesWith(kListenerMethod)) {
        sent.push_back(message.GetSWORD(0));
    }
    return sent;
}

} // namespace

void cContinuousControllerWithDeltaTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(false);
}

void cContinuousControllerWithDeltaTest::cleanup()
{
    mKernel.reset();
}

void cContinuousControllerWithDeltaTest::delta_handedToDriverAndPassedOn()
{
    cRecordingDeltaDriver driver;
    QCOMPARE(driver.GetAudioObject()->GetNumberOfParameters(), ZV_NET_DATA_SCALE(5));
    cRecordingNetObject listener("Listener");
    driver.Listen(listener, M_CONTINUOUS_CONTROLLER_DELTA);
    // The -3 passes through UWORD only to fit Words, which leaves its bits unchanged; both the
    // driver and the listener must see -3.
    cKernelFixture::Post(driver.Handle(), M_CONTINUOUS_CONTROLLER_DELTA, Words({UWORD(SWORD(-3))}));
    mKernel->Pump();
    QCOMPARE(driver.received, std::vector<SWORD> {-3});
    QCOMPARE(SentDeltas(listener), tDeltas {-3});
}

void cContinuousControllerWithDeltaTest::delta_shortPayloadLoggedAndDropped()
{
    cRecordingDeltaDriver driver;
    cRecordingNetObject listener("Listener");
    driver.Listen(listener, M_CONTINUOUS_CONTROLLER_DELTA);
    cLogCapture log;
    cKernelFixture::Post(driver.Handle(), M_CONTINUOUS_CONTROLLER_DELTA, QByteArray(1, '\1'));
    mKernel->Pump();
    QVERIFY(driver.received.empty());
    QCOMPARE(listener.Count(kListenerMethod), 0);
    QCOMPARE(log.Count(QStringLiteral("Short payload dropped")), 1);
}

void cContinuousControllerWithDeltaTest::tick_sendsDeltas_data()
{
    QTest::addColumn<bool>("slow");
    QTest::addColumn<tDeltas>("deltas");
    QTest::addColumn<tDeltas>("sent");

    // In the fast row the zero read is skipped and the other three deltas are sent as read.
    QTest::newRow("every non-zero delta at once") << false << tDeltas {3, 0, -2, 5} << tDeltas {3, -2, 5};
    // Slow mode pairs ticks: 3+0 gives 3 and 2+5 gives 7.
    QTest::newRow("slow: sums of two ticks") << true << tDeltas {3, 0, 2, 5} << tDeltas {3, 7};
    // 0+0 and 4-4 both sum to zero, and the lone 1 on the fifth tick has no partner tick before
    // the run ends.
    QTest::newRow("slow: zeros hold nothing") << true << tDeltas {0, 0, 4, -4, 1} << tDeltas {};
    // 2-2 sums to zero and is not sent; 6+1 sends 7.
    QTest::newRow("slow: a zero sum is not sent") << true << tDeltas {2, -2, 6, 1} << tDeltas {7};
}

void cContinuousControllerWithDeltaTest::tick_sendsDeltas()
{
    QFETCH(bool, slow);
    QFETCH(tDeltas, deltas);
    QFETCH(tDeltas, sent);
    cRecordingDeltaDriver driver;
    cRecordingNetObject listener("Listener");
    driver.Listen(listener, M_CONTINUOUS_CONTROLLER_DELTA);
    if (slow) {
        driver.UseSlowDeltaGeneration();
    }
    driver.script.assign(deltas.begin(), deltas.end());
    // One tick per scripted delta, so each tick consumes exactly one entry.
    for (std::size_t i = 0; i < deltas.size(); ++i) {
        mKernel->Tick();
    }
    QCOMPARE(SentDeltas(listener), sent);
}

void cContinuousControllerWithDeltaTest::value_stillHandledAsPlainController()
{
    cRecordingDeltaDriver driver;
    cKernelFixture::Post(driver.Handle(), M_CONTINUOUS_CONTROLLER_VALUE, Words({77}));
    mKernel->Pump();
    QCOMPARE(driver.held, UWORD(77));
}
