/*
 * Checks the meter display driver base. Given a name, it creates and registers a seven-parameter
 * meter net object that uses the driver's attack and decay steps. Without a name it has no object
 * but still stores steps, and destroying it takes the object off the registry. A display flag
 * message sent to a driver that does not override the flag handling logs nothing and changes no
 * meter.
 */
#include "kernel/MeterDisplayDriverBaseTest.h"

#include "kernel/MeterDisplayDriverBase.h"
#include "kernel/MeterNet.h"
#include "kernel/RegistryRouter.h"
#include "support/LogCapture.h"

#include <QTest>

namespace {

// Leaves every virtual operation but the pure one to the base.
class cPlainMeterDriver : public cMeterDisplayDriverBase {
public:
    using cMeterDisplayDriverBase::cMeterDisplayDriverBase;
    // Keeps only the meter value so a decay step can be observed; the peak is ignored.
    void UpdateMeterValues(GAIN meter, GAIN) override { lastMeter = meter; }
    GAIN lastMeter = 0;
};

} // namespace

void cMeterDisplayDriverBaseTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(false);
}

void cMeterDisplayDriverBaseTest::cleanup()
{
    mKernel.reset();
}

void cMeterDisplayDriverBaseTest::construction_withNameCreatesMeterObject()
{
    // After the name come the attack step, the decay step, peak hold off and a hold time of 0.
    cPlainMeterDriver driver("Meter", 0x7FFF, -768, false, 0);
    QVERIFY(dynamic_cast<cMeterNet*>(driver.GetAudioObject()));
    QCOMPARE(driver.GetAudioObject()->GetNumberOfParameters(), ZV_NET_DATA_SCALE(7));
    QCOMPARE(mKernel->Registry().FindObjectHandle("Meter"), driver.GetAudioObject()->GetHandle());
    QCOMPARE(driver.GetAttackStep(), GAIN(0x7FFF));
    QCOMPARE(driver.GetDecayStep(), GAIN(-768));
    // The object was given the driver's steps: a fall of one decay step.
    cKernelFixture::Post(driver.GetAudioObject()->GetHandle(), M_METER_VALUE, Words({0}) + QByteArray(1, '\0'));
    // The first level, 0, is taken as it is; -5000 lies more than one step below, so the meter
    // falls by 768 to -768.
    cKernelFixture::Post(driver.GetAudioObject()->GetHandle(), M_METER_VALUE,
                         Words({UWORD(GAIN(-5000))}) + QByteArray(1, '\0'));
    mKernel->Pump();
    QCOMPARE(driver.lastMeter, GAIN(-768));
}

void cMeterDisplayDriverBaseTest::construction_withoutNameHasNoObject()
{
    // With a null name there is no net object, yet the step setters and getters still work on the
    // driver alone.
    cPlainMeterDriver driver(nullptr, 0x7FFF, -768, false, 0);
    QVERIFY(!driver.GetAudioObject());
    driver.SetAttackStep(100);
    driver.SetDecayStep(-100);
    QCOMPARE(driver.GetAttackStep(), GAIN(100));
    QCOMPARE(driver.GetDecayStep(), GAIN(-100));
}

void cMeterDisplayDriverBaseTest::destruction_removesMeterObjectFromNetwork()
{
    cLogCapture log;
    {
        cPlainMeterDriver driver("Meter", 0x7FFF, -768, false, 0);
    }
    QCOMPARE(mKernel->Registry().FindObjectHandle("Meter"), INVALID_HANDLE);
    QVERIFY(!log.Contains(QStringLiteral("should have been")));
}

void cMeterDisplayDriverBaseTest::displayFlag_ignoredByDefault()
{
    cPlainMeterDriver driver("Meter", 0x7FFF, -768, false, 0);
    cLogCapture log;
    cKernelFixture::Post(driver.GetAudioObject()->GetHandle(), M_METER_DISPLAY_FLAG, QByteArray(1, '\1'));
    mKernel->Pump();
    QVERIFY(log.Lines().isEmpty());
    QCOMPARE(driver.lastMeter, GAIN(0));
}
