/*
 * Drives the meter net object through a driver that records every meter, peak and display flag
 * handed to it. Levels are posted to the object's handle and take effect only when the kernel
 * fixture is pumped, so one pump after several posts yields one meter and peak per level. Tables
 * cover attack and decay ballistics, including holding at the 16-bit ends, and peak hold timing.
 * Other tests cover take-as-is, reset, direct meter-and-peak setting, steps and settings from the
 * network, forwarding to listeners, short payloads and unknown methods.
 */
#include "kernel/MeterNetTest.h"

#include "kernel/Convert.h"
#include "kernel/MeterDisplayDriverBase.h"
#include "kernel/MeterNet.h"
#include "support/LogCapture.h"
#include "support/RecordingNetObject.h"

#include <QTest>

#include <utility>
#include <vector>

using tGains = std::vector<int>;
// Lets table columns carry lists of gains.
Q_DECLARE_METATYPE(tGains)

namespace {

// Records what the meter object hands its driver.
class cRecordingMeterDriver : public cMeterDisplayDriverBase {
public:
    // Named Meter; peak hold and hold time default to off and 0 for tests that only need
    // ballistics.
    cRecordingMeterDriver(GAIN attack, GAIN decay, bool peakHold = false, UBYTE holdTime = 0)
        : cMeterDisplayDriverBase("Meter", attack, decay, peakHold, holdTime)
    {
    }
    ~cRecordingMeterDriver() override { DeleteAudioObject(); }

    void UpdateMeterValues(GAIN meter, GAIN peak) override
    {
        meters.push_back(meter);
        peaks.push_back(peak);
    }
    void MeterFlagFromNetwork(bool flag) override { flags.push_back(flag); }

    // Uses a static cast, which relies on a named driver owning a cMeterNet.
    cMeterNet& Net() const { return *static_cast<cMeterNet*>(GetAudioObject()); }
    ZV_NET_DATA_SCALE Handle() const { return Net().GetHandle(); }

    tGains meters;
    tGains peaks;
    std::vector<bool> flags;
};

// Level payload: the gain as one word, then a byte that is 1 to make meter and peak jump straight
// to the level and 0 for normal ballistics.
QByteArray Level(int level, bool takeAsIs = false)
{
    QByteArray bytes = Words({UWORD(GAIN(level))});
    bytes.append(char(takeAsIs ? 1 : 0));
    return bytes;
}

QByteArray Byte(UBYTE value)
{
    return QByteArray(1, char(value));
}

// Posts every level before a single pump, so the driver records one meter and peak per level in
// posting order.
void SendLevels(cKernelFixture& kernel, const cRecordingMeterDriver& driver, const tGains& levels)
{
    for (const int level : levels) {
        cKernelFixture::Post(driver.Handle(), M_METER_VALUE, Level(level));
    }
    kernel.Pump();
}

} // namespace

void cMeterNetTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(false);
}

void cMeterNetTest::cleanup()
{
    mKernel.reset();
}

void cMeterNetTest::meterValue_followsBallistics_data()
{
    QTest::addColumn<int>("attack");
    QTest::addColumn<int>("decay");
    QTest::addColumn<tGains>("levels");
    QTest::addColumn<tGains>("meters");

    // The first level is always taken as it is.
    QTest::newRow("attack 256 from the bottom") << 256 << -768 << tGains {-32767, 0, 0, 0}
                                                << tGains {-32767, -32511, -32255, -31999};
    // 300 is more than one 256 step above 0, so the meter rises to 256 and then to 300 without
    // overshooting it.
    QTest::newRow("attack reaches the level exactly") << 256 << -768 << tGains {0, 300, 300}
                                                      << tGains {0, 256, 300};
    QTest::newRow("instant attack") << 0x7FFF << -768 << tGains {-20000, 5000, 6000} << tGains {-20000, 5000, 6000};
    // Falls 512 per level from 0: -512, -1024, -1536, then exactly -2000 rather than -2048.
    QTest::newRow("decay -512") << 0x7FFF << -512 << tGains {0, -2000, -2000, -2000, -2000}
                                << tGains {0, -512, -1024, -1536, -2000};
    QTest::newRow("instant decay") << 0x7FFF << -32767 << tGains {0, -20000} << tGains {0, -20000};
    QTest::newRow("level equal to meter") << 256 << -512 << tGains {-100, -100} << tGains {-100, -100};
    // A step of the wrong sign leaves the meter where it is instead of moving it the wrong way;
    // the next row is the decay counterpart.
    QTest::newRow("negative attack never falls") << -256 << -512 << tGains {-1000, 0, 0} << tGains {-1000, -1000, -1000};
    QTest::newRow("positive decay never rises") << 256 << 512 << tGains {0, -2000, -2000} << tGains {0, 0, 0};
    // -32767 + 32766 = -1, then -1 + 32766 = 32765; the next step would give 65531, but the meter
    // is held at 32767 instead of wrapping.
    QTest::newRow("attack near the top does not wrap") << 0x7FFE << -768 << tGains {-32767, 32767, 32767, 32767}
                                                       << tGains {-32767, -1, 32765, 32767};
    // The mirror case: 32767 - 32766 = 1, then 1 - 32766 = -32765, then held at -32767.
    QTest::newRow("decay near the bottom does not wrap") << 0x7FFF << -32766 << tGains {32767, -32767, -32767, -32767}
                                                         << tGains {32767, 1, -32765, -32767};
    // The most negative step still counts as a negative attack, so the meter stays at -32767.
    QTest::newRow("most negative attack") << -32768 << -512 << tGains {-32767, 32767} << tGains {-32767, -32767};
}

void cMeterNetTest::meterValue_followsBallistics()
{
    QFETCH(int, attack);
    QFETCH(int, decay);
    QFETCH(tGains, levels);
    QFETCH(tGains, meters);
    cRecordingMeterDriver driver {GAIN(attack), GAIN(decay)};
    SendLevels(*mKernel, driver, levels);
    QCOMPARE(driver.meters, meters);
    QCOMPARE(driver.peaks, meters); // without peak hold the peak is the meter
}

void cMeterNetTest::meterValue_takeAsIsJumpsMeterAndPeak()
{
    // After -9744 the meter would only fall one -256 step to -10000 and the held peak would stay
    // at -9000; the take-as-is flag instead moves both to -20000.
    cRecordingMeterDriver driver(256, -256, true, 10);
    SendLevels(*mKernel, driver, {-10000, -9000});
    cKernelFixture::Post(driver.Handle(), M_METER_VALUE, Level(-20000, true));
    mKernel->Pump();
    QCOMPARE(driver.meters.back(), GAIN(-20000));
    QCOMPARE(driver.peaks.back(), GAIN(-20000));
}

void cMeterNetTest::resetFlag_nextLevelTakenUnchanged()
{
    cRecordingMeterDriver driver(256, -256, true, 0);
    SendLevels(*mKernel, driver, {-10000, -10000});
    // After the reset, -20000 is taken unchanged for meter and peak despite the -256 decay. Then
    // -19000 raises the meter one 256 step to -19744, while the peak rises to the level.
    driver.Net().SetResetFlag();
    SendLevels(*mKernel, driver, {-20000, -19000});
    QCOMPARE(driver.meters, (tGains {-10000, -10000, -20000, -19744}));
    QCOMPARE(driver.peaks, (tGains {-10000, -10000, -20000, -19000}));
}

void cMeterNetTest::peak_followsHold_data()
{
    QTest::addColumn<bool>("peakHold");
    QTest::addColumn<int>("holdTime");
    QTest::addColumn<tGains>("levels");
    QTest::addColumn<tGains>("peaks");

    // Hold 3: the peak of 0 survives the first two lower levels and drops to the level on the
    // third.
    QTest::newRow("hold 3 drops on the third lower level") << true << 3 << tGains {-5000, 0, -1000, -1000, -1000, -1000}
                                                          << tGains {-5000, 0, 0, 0, -1000, -1000};
    // After the drop at -300 the count restarts: -400 and -500 keep -300, and -600 takes over.
    QTest::newRow("hold 3 restarts after the drop") << true << 3 << tGains {0, 1000, -100, -200, -300, -400, -500, -600}
                                                   << tGains {0, 1000, 1000, 1000, -300, -300, -300, -600};
    QTest::newRow("hold 1 drops on the next lower level") << true << 1 << tGains {-5000, 0, -1000, -2000}
                                                         << tGains {-5000, 0, -1000, -2000};
    QTest::newRow("hold 0 holds for ever") << true << 0 << tGains {-5000, 0, -1000, -1000, -1000}
                                           << tGains {-5000, 0, 0, 0, 0};
    QTest::newRow("no hold follows the meter") << false << 3 << tGains {0, -1000, -1000}
                                               << tGains {0, -1000, -1000};
}

void cMeterNetTest::peak_followsHold()
{
    QFETCH(bool, peakHold);
    QFETCH(int, holdTime);
    QFETCH(tGains, levels);
    QFETCH(tGains, peaks);
    // Instant attack and decay make the meter equal each level, so only the hold logic shapes the
    // peaks.
    cRecordingMeterDriver driver(0x7FFF, -32767, peakHold, UBYTE(holdTime));
    SendLevels(*mKernel, driver, levels);
    QCOMPARE(driver.peaks, peaks);
}

void cMeterNetTest::meterValueAndPeak_setsBothWithoutBallistics()
{
    // With steps of 1 the direct set stands out: the meter jumps from -30000 to -2000 at once, and
    // the next level 0 moves it only one step, to -1999.
    cRecordingMeterDriver driver(1, -1);
    SendLevels(*mKernel, driver, {-30000});
    cKernelFixture::Post(driver.Handle(), M_METER_VALUE_AND_PEAK, Words({UWORD(GAIN(-2000)), UWORD(GAIN(-1000))}));
    mKernel->Pump();
    QCOMPARE(driver.meters.back(), GAIN(-2000));
    QCOMPARE(driver.peaks.back(), GAIN(-1000));
    // Ballistics go on from the value set.
    SendLevels(*mKernel, driver, {0});
    QCOMPARE(driver.meters.back(), GAIN(-1999));
}

void cMeterNetTest::steps_fromNetworkReachDriverAndBallistics()
{
    cRecordingMeterDriver driver(1, -1);
    cKernelFixture::Post(driver.Handle(), M_METER_ATTACK_STEP, Words({GAINToUWORD(512)}));
    cKernelFixture::Post(driver.Handle(), M_METER_DECAY_STEP, Words({GAINToUWORD(-1024)}));
    mKernel->Pump();
    QCOMPARE(driver.GetAttackStep(), GAIN(512));
    QCOMPARE(driver.GetDecayStep(), GAIN(-1024));
    // With the new steps, 0 is taken as it is, then 0+512 on the way to 2000, then 512-1024 = -512
    // on the way to -5000.
    SendLevels(*mKernel, driver, {0, 2000, -5000});
    QCOMPARE(driver.meters, (tGains {0, 512, -512}));
}

void cMeterNetTest::settings_fromNetworkTakeEffect()
{
    cRecordingMeterDriver driver(0x7FFF, -32767);
    cKernelFixture::Post(driver.Handle(), M_METER_PEAK_HOLD, Byte(1));
    cKernelFixture::Post(driver.Handle(), M_METER_PEAK_HOLD_TIME, Byte(2));
    cKernelFixture::Post(driver.Handle(), M_METER_DISPLAY_FLAG, Byte(1));
    cKernelFixture::Post(driver.Handle(), M_METER_DISPLAY_FLAG, Byte(0));
    mKernel->Pump();
    QCOMPARE(driver.flags, (std::vector<bool> {true, false}));
    // Peak hold is on with hold time 2, so the peak of 0 holds over the first -1000 and drops to
    // it on the second.
    SendLevels(*mKernel, driver, {-3000, 0, -1000, -1000});
    QCOMPARE(driver.peaks, (tGains {-3000, 0, 0, -1000}));
}

void cMeterNetTest::methods_passedOnToListenersOnceApplied_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QByteArray>("payload");

    QTest::newRow("value") << int(M_METER_VALUE) << Level(-100);
    QTest::newRow("value and peak") << int(M_METER_VALUE_AND_PEAK) << Words({1, 2});
    QTest::newRow("attack step") << int(M_METER_ATTACK_STEP) << Words({0x8100});
    QTest::newRow("decay step") << int(M_METER_DECAY_STEP) << Words({0x7F00});
    QTest::newRow("peak hold time") << int(M_METER_PEAK_HOLD_TIME) << Byte(5);
    QTest::newRow("peak hold") << int(M_METER_PEAK_HOLD) << Byte(1);
    QTest::newRow("display flag") << int(M_METER_DISPLAY_FLAG) << Byte(1);
}

void cMeterNetTest::methods_passedOnToListenersOnceApplied()
{
    QFETCH(int, method);
    QFETCH(QByteArray, payload);
    cRecordingMeterDriver driver(256, -256);
    cRecordingNetObject listener("Listener");
    // The listener is informed under 0x1234 of the posted method only, so exactly one forwarded
    // message with the same payload is expected.
    driver.Net().AddObjectToInformList(LOCAL_CONNECTION_ID, listener.GetHandle(), 0x1234, ZV_NET_DATA_SCALE(method), 0,
                                       0, false);
    cKernelFixture::Post(driver.Handle(), ZV_NET_DATA_SCALE(method), payload);
    mKernel->Pump();
    QCOMPARE(listener.Count(0x1234), 1);
    QCOMPARE(PayloadOf(listener.MessagesWith(0x1234).front()), payload);
}

void cMeterNetTest::shortPayload_droppedAndLogged_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QByteArray>("payload");

    // Each payload is shorter than its method needs: a value needs a word plus the take-as-is
    // byte, value and peak two words, a step one word, and the rest one byte.
    QTest::newRow("value of 2 bytes") << int(M_METER_VALUE) << Words({0x1000});
    QTest::newRow("value and peak of 3 bytes") << int(M_METER_VALUE_AND_PEAK) << Level(0);
    QTest::newRow("attack step of 1 byte") << int(M_METER_ATTACK_STEP) << Byte(0x81);
    QTest::newRow("decay step empty") << int(M_METER_DECAY_STEP) << QByteArray();
    QTest::newRow("peak hold time empty") << int(M_METER_PEAK_HOLD_TIME) << QByteArray();
    QTest::newRow("peak hold empty") << int(M_METER_PEAK_HOLD) << QByteArray();
    QTest::newRow("display flag empty") << int(M_METER_DISPLAY_FLAG) << QByteArray();
}

void cMeterNetTest::shortPayload_droppedAndLogged()
{
    QFETCH(int, method);
    QFETCH(QByteArray, payload);
    cRecordingMeterDriver driver(256, -256);
    cRecordingNetObject listener("Listener");
    driver.Net().AddObjectToInformList(LOCAL_CONNECTION_ID, listener.GetHandle(), 0x1234, ZV_NET_DATA_SCALE(method), 0,
                                       0, false);
    cLogCapture log;
    cKernelFixture::Post(driver.Handle(), ZV_NET_DATA_SCALE(method), payload);
    mKernel->Pump();
    // A short payload is dropped before it changes anything: no forward, no driver call, and the
    // steps keep their constructor values.
    QCOMPARE(log.Count(QStringLiteral("Short payload dropped")), 1);
    QCOMPARE(listener.Count(0x1234), 0);
    QVERIFY(driver.meters.empty());
    QVERIFY(driver.flags.empty());
    QCOMPARE(driver.GetAttackStep(), GAIN(256));
    QCOMPARE(driver.GetDecayStep(), GAIN(-256));
}

void cMeterNetTest::otherMethods_goToBaseAndAreNotPassedOn()
{
    cRecordingMeterDriver driver(256, -256);
    cLogCapture log;
    // PARAMETER_BASE + 7 is not a meter method, so it is handled by the base and logged as an
    // unknown method, 0x1007.
    cKernelFixture::Post(driver.Handle(), PARAMETER_BASE + 7, Byte(1));
    mKernel->Pump();
    QVERIFY(log.Contains(QStringLiteral("Unknown Method: 0x1007")));
    QVERIFY(driver.meters.empty());
}
