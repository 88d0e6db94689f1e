/*
 * Tests a meter driver that turns signed gain readings into normalised positions and Qt signals.
 * Some tests call the driver's setters and UpdateMeterValues() directly. Others post raw messages
 * to the driver's net object through the kernel fixture; those messages only reach the driver when
 * Pump() runs, so every post comes before the pump. A small recorder connects to all of the value
 * signals, so tests can check which signals one update emits and in what order. The tests also
 * cover defaults, clamping to the meter bounds, ballistics steps, link commands and the dropping
 * of short payloads.
 */
#include "gui/QtSignalSlotMeterDriverTest.h"

#include "gui/DriverTypes.h"
#include "gui/drivers/QtSignalSlotMeterDriver.h"
#include "kernel/Convert.h"
#include "kernel/MeterNet.h"
#include "support/LogCapture.h"

#include <QSignalSpy>
#include <QTest>

using tDriver = cQtSignalSlotMeterDriver;

namespace {

// Callers pass only drivers built with a net object name, because GetAudioObject() is null for a
// default-built driver (see construction_fromQmlDefaults).
ZV_NET_DATA_SCALE HandleOf(const tDriver& driver)
{
    return driver.GetAudioObject()->GetHandle();
}

// The payload is the level as one word followed by one flag byte. The message is only queued here;
// the driver sees it after the next Pump().
void SendLevel(const tDriver& driver, GAIN level, bool takeAsIs = false)
{
    cKernelFixture::Post(HandleOf(driver), M_METER_VALUE, Words({UWORD(level)}) + QByteArray(1, char(takeAsIs)));
}

// The names of the signals of one update, in order.
class cMeterSignalOrder : public QObject {
public:
    // Each connection uses this object as its context, so the connections end when the recorder is
    // destroyed. The gain and the meter/peak arguments are recorded so that tests check values as
    // well as order.
    explicit cMeterSignalOrder(tDriver& driver)
    {
        connect(&driver, &tDriver::GainValueChanged, this, [this](GAIN v) { order << QStringLiteral("gain %1").arg(v); });
        connect(&driver, &tDriver::FloatValueChanged, this, [this] { order << QStringLiteral("float"); });
        connect(&driver, &tDriver::ValueChanged, this, [this] { order << QStringLiteral("value"); });
        connect(&driver, &tDriver::PeakChanged, this, [this] { order << QStringLiteral("peak"); });
        connect(&driver, &tDriver::MeterValuesChanged1, this, [this] { order << QStringLiteral("values1"); });
        connect(&driver, &tDriver::MeterValuesChanged, this,
                [this](GAIN meter, GAIN peak) { order << QStringLiteral("values %1 %2").arg(meter).arg(peak); });
    }
    QStringList order;
};

} // namespace

void cQtSignalSlotMeterDriverTest::initTestCase()
{
    RegisterDriverTypes();
}

void cQtSignalSlotMeterDriverTest::init()
{
    // A new fixture for each test keeps messages posted in one test from reaching the next.
    mKernel = std::make_unique<cKernelFixture>(true);
}

void cQtSignalSlotMeterDriverTest::cleanup()
{
    mKernel.reset();
}

void cQtSignalSlotMeterDriverTest::construction_fromQmlDefaults()
{
    tDriver driver;
    QVERIFY(!driver.GetAudioObject());
    QCOMPARE(driver.gainValue(), GAIN(-32767));
    QCOMPARE(driver.gainPeak(), GAIN(-32767));
    QCOMPARE(driver.bottomOfMeter(), GAIN(-15360));
    QCOMPARE(driver.topOfMeter(), GAIN(0));
    QCOMPARE(driver.GetAttackStep(), GAIN(0x7FFF));
    QCOMPARE(driver.GetDecayStep(), GAIN(-768));
    QCOMPARE(driver.noBallistics(), false);
    QCOMPARE(driver.value(), 0.0f);
}

void cQtSignalSlotMeterDriverTest::construction_startAtZeroAndNoBallisticsMode()
{
    // With the sixth argument true, the gain starts at 0 instead of the default -32767, and
    // kNoBallisticsMode turns noBallistics on.
    tDriver driver("Meter", -10240, 4608, 0x7FFF, -768, true, tDriver::kNoBallisticsMode);
    QCOMPARE(driver.gainValue(), GAIN(0));
    QCOMPARE(driver.noBallistics(), true);
    QVERIFY(dynamic_cast<cMeterNet*>(driver.GetAudioObject()));
    QCOMPARE(driver.netObjectName(), QStringLiteral("Meter"));
}

void cQtSignalSlotMeterDriverTest::normalise_data()
{
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("level");
    QTest::addColumn<float>("position");

    // Each position is (level - bottom) / (top - bottom), clamped to 0..1. For example (-7680 +
    // 15360) / 15360 = 0.5. The last two rows expect 0 when the span is zero or negative.
    QTest::newRow("-30 dB of -60 to 0") << -15360 << 0 << -7680 << 0.5f;
    QTest::newRow("minus infinity clamps to 0") << -15360 << 0 << -32767 << 0.0f;
    QTest::newRow("above top clamps to 1") << -15360 << 0 << 256 << 1.0f;
    // A span of 65534 does not fit in 16 bits, so the driver must compute it in a wider type to
    // get 32767 / 65534 = 0.5.
    QTest::newRow("span wider than 16 bits") << -32767 << 32767 << 0 << 0.5f;
    QTest::newRow("zero span") << -100 << -100 << -100 << 0.0f;
    QTest::newRow("negative span") << 0 << -15360 << -7680 << 0.0f;
}

void cQtSignalSlotMeterDriverTest::normalise()
{
    QFETCH(int, bottom);
    QFETCH(int, top);
    QFETCH(int, level);
    QFETCH(float, position);
    tDriver driver;
    driver.setBottomOfMeter(GAIN(bottom));
    driver.setTopOfMeter(GAIN(top));
    // The level goes through UWORD so that the function receives the raw word. The same row then
    // checks that UpdateMeterValues() produces the same position for both the value and the peak.
    QCOMPARE(driver.getFloatForUWORD(UWORD(GAIN(level))), position);
    driver.UpdateMeterValues(GAIN(level), GAIN(level));
    QCOMPARE(driver.value(), position);
    QCOMPARE(driver.peak(), position);
}

void cQtSignalSlotMeterDriverTest::update_newMeterEmitsEverythingOnce()
{
    tDriver driver;
    cMeterSignalOrder signalOrder(driver);
    QSignalSpy floatValue(&driver, &tDriver::FloatValueChanged);
    // The peak -6000 is below the meter -5000, and the expected result raises the peak to -5000,
    // as the final "values -5000 -5000" entry shows.
    driver.UpdateMeterValues(-5000, -6000);
    QCOMPARE(driver.gainPeak(), GAIN(-5000));
    QCOMPARE(signalOrder.order, (QStringList {QStringLiteral("gain -5000"), QStringLiteral("float"),
                                              QStringLiteral("value"), QStringLiteral("peak"),
                                              QStringLiteral("values1"), QStringLiteral("values -5000 -5000")}));
    // (-5000 + 15360) / 15360 = 10360 / 15360, about 0.674.
    QCOMPARE(floatValue[0][0].toFloat(), float(-5000 + 15360) / 15360.0f);
    // Repeating an identical update must emit nothing, so the recorded list stays at 6 entries.
    driver.UpdateMeterValues(-5000, -6000);
    QCOMPARE(signalOrder.order.size(), 6);
}

void cQtSignalSlotMeterDriverTest::update_onlyPeakMovedEmitsPeakSignals()
{
    tDriver driver;
    driver.UpdateMeterValues(-5000, -5000);
    // The recorder is attached after the first update, so it records only the signals from the
    // second update.
    cMeterSignalOrder signalOrder(driver);
    driver.UpdateMeterValues(-5000, -4000);
    QCOMPARE(driver.gainPeak(), GAIN(-4000));
    QCOMPARE(signalOrder.order, (QStringList {QStringLiteral("peak"), QStringLiteral("values1"),
                                              QStringLiteral("values -5000 -4000")}));
}

void cQtSignalSlotMeterDriverTest::bounds_notifyOnlyTheirOwnSignalOnChange()
{
    tDriver driver;
    cMeterSignalOrder signalOrder(driver);
    QSignalSpy top(&driver, &tDriver::TopOfMeterChanged);
    QSignalSpy bottom(&driver, &tDriver::BottomOfMeterChanged);
    // Both values equal the defaults, so neither setter may emit.
    driver.setTopOfMeter(0);
    driver.setBottomOfMeter(-15360);
    QCOMPARE(top.count() + bottom.count(), 0);
    driver.setTopOfMeter(1536);
    QCOMPARE(top.count(), 1);
    QCOMPARE(top[0][0].value<GAIN>(), GAIN(1536));
    // Writing through the meta-object must reach the same setter and emit the same signal as a
    // direct call.
    driver.setProperty("bottomOfMeter", QVariant::fromValue(GAIN(-7680)));
    QCOMPARE(bottom.count(), 1);
    QCOMPARE(driver.bottomOfMeter(), GAIN(-7680));
    // Changing the bounds must not emit any of the value signals.
    QVERIFY(signalOrder.order.isEmpty());
}

void cQtSignalSlotMeterDriverTest::linkToMeterSource_parameterFollowsNoBallistics_data()
{
    QTest::addColumn<bool>("noBallistics");
    QTest::addColumn<QString>("command");

    // The two rows differ only in the final parameter, 0x1000 or 0x1001, which is chosen by
    // noBallistics.
    QTest::newRow("ballistics: levels") << false << QStringLiteral("Meter Source 0x1003 > Meter 0x1000 remove");
    QTest::newRow("no ballistics: meter and peak") << true << QStringLiteral("Meter Source 0x1003 > Meter 0x1001 remove");
}

void cQtSignalSlotMeterDriverTest::linkToMeterSource_parameterFollowsNoBallistics()
{
    QFETCH(bool, noBallistics);
    QFETCH(QString, command);
    tDriver driver("Meter", -10240, 4608, 0x7FFF, -768, false, 0);
    QSignalSpy changed(&driver, &tDriver::noBallisticsChanged);
    driver.setNoBallistics(noBallistics);
    // The driver was built with noBallistics false, so only the row that sets true emits a change.
    QCOMPARE(changed.count(), noBallistics ? 1 : 0);
    driver.LinkToMeterSource("Meter Source", 0x1003, true);
    QCOMPARE(CurrentLinkCommand(), command);
}

void cQtSignalSlotMeterDriverTest::readings_reachTheDriverThroughBallistics()
{
    tDriver driver("Meter", -15360, 0, 0x7FFF, -768, false, 0);
    // The second, lower reading moves the level down by only the decay step: -3000 + -768 = -3768,
    // and the peak follows it.
    SendLevel(driver, -3000);
    SendLevel(driver, -6000);
    mKernel->Pump();
    QCOMPARE(driver.gainValue(), GAIN(-3768));
    QCOMPARE(driver.gainPeak(), GAIN(-3768));
}

void cQtSignalSlotMeterDriverTest::setAttackStep_copiedIntoTheBoundMeter()
{
    tDriver driver("Meter", -15360, 0, 0x7FFF, -768, false, 0);
    QSignalSpy attack(&driver, &tDriver::attackStepChanged);
    driver.setProperty("attackStep", QVariant::fromValue(GAIN(256)));
    // The setter repeats the value that setProperty() already stored, so the spy counts only one
    // change.
    driver.setAttackStep(256);
    QCOMPARE(attack.count(), 1);
    SendLevel(driver, -10000);
    SendLevel(driver, 0);
    mKernel->Pump();
    // With an attack step of 256, the rise from -10000 toward 0 stops at -10000 + 256 = -9744.
    QCOMPARE(driver.gainValue(), GAIN(-9744));
}

void cQtSignalSlotMeterDriverTest::resetMeterBallistics_takesNextReadingAsIs()
{
    // The attack step is 256. Without the reset, the 0 reading would stop at -9744; after the
    // reset, it is shown as it is.
    tDriver driver("Meter", -15360, 0, 256, -768, false, 0);
    SendLevel(driver, -10000);
    mKernel->Pump();
    driver.resetMeterBallistics();
    SendLevel(driver, 0);
    mKernel->Pump();
    QCOMPARE(driver.gainValue(), GAIN(0));
}

void cQtSignalSlotMeterDriverTest::networkSteps_storedAndNotifiedEveryTime()
{
    tDriver driver("Meter", -15360, 0, 0x7FFF, -768, false, 0);
    QSignalSpy decay(&driver, &tDriver::decayStepChanged);
    // This decay code equals the driver's current decay of -768, yet the test expects it to be
    // signalled too, giving two signals in total.
    const QByteArray code = Words({GAINToUWORD(-768)});
    cKernelFixture::Post(HandleOf(driver), M_METER_DECAY_STEP, code);
    cKernelFixture::Post(HandleOf(driver), M_METER_DECAY_STEP, Words({GAINToUWORD(-256)}));
    mKernel->Pump();
    QCOMPARE(decay.count(), 2);
    QCOMPARE(driver.GetDecayStep(), GAIN(-256));
}

void cQtSignalSlotMeterDriverTest::unbound_stepsStoredResetDoesNothing()
{
    tDriver driver("Meter", -15360, 0, 0x7FFF, -768, false, 0);
    driver.DeleteNetObject();
    QVERIFY(!driver.GetAudioObject());
    QSignalSpy decay(&driver, &tDriver::decayStepChanged);
    // With no net object, the step is still stored and signalled, and the reset has nothing to act
    // on.
    driver.setDecayStep(-100);
    driver.resetMeterBallistics();
    QCOMPARE(driver.GetDecayStep(), GAIN(-100));
    QCOMPARE(decay.count(), 1);
    cLogCapture log;
    // Naming an unbound driver must log nothing and still store the name.
    driver.setNetObjectName(QStringLiteral("Meter"));
    QVERIFY(log.Lines().isEmpty());
    QCOMPARE(driver.netObjectName(), QStringLiteral("Meter"));
}

void cQtSignalSlotMeterDriverTest::shortReading_loggedAndDropped()
{
    tDriver driver("Meter", -15360, 0, 0x7FFF, -768, false, 0);
    QSignalSpy gain(&driver, &tDriver::GainValueChanged);
    cLogCapture log;
    // One word alone is shorter than the word-plus-byte that SendLevel posts. The second message,
    // a word plus a byte, is too short for a value-and-peak message. Both messages are expected to
    // be logged and dropped.
    cKernelFixture::Post(HandleOf(driver), M_METER_VALUE, Words({0}));
    cKernelFixture::Post(HandleOf(driver), M_METER_VALUE_AND_PEAK, Words({0}) + QByteArray(1, '\0'));
    mKernel->Pump();
    QCOMPARE(log.Count(QStringLiteral("Short payload dropped")), 2);
    QCOMPARE(gain.count(), 0);
}
