/*
 * Exercises the LOW panel's filter units through the saves manager on a fresh `sUnitFixture` per
 * test. `sLowPanel` builds the two pass-filter drivers, the two EQ drivers and their gang, then
 * lets the kernel settle. The tests cover save then recall, recall of a file equal to the model,
 * sync from simulated device records, and a new listener of an unknown parameter. Coefficient
 * frames are drained with `TakeCoefficientFrames` before the step under test, so the counts and
 * addresses checked afterwards come only from that step.
 */
#include "device/FilterUnitTest.h"

#include "device/dsp/FilterDesign.h"
#include "device/dsp/PEQTypes.h"
#include "device/units/HPFDriver.h"
#include "device/units/LPFDriver.h"
#include "device/units/ParametricEQDriver.h"
#include "device/units/ParametricEQGangDriver.h"
#include "device/units/ParametricEQUnit.h"
#include "device/units/PassFilterUnit.h"
#include "support/LogCapture.h"
#include "support/UnitFixture.h"

#include <QFileInfo>
#include <QTest>

namespace {

using cEQ = cParametricEQUnit;
using cPass = cPassFilterUnit;

/// The filter units of the LOW panel, in the panel's order, without the
/// delay (the device model's other save objects have their own tests).
struct sLowPanel {
    // Members initialise in declaration order, so `left` and `right` must stay declared before
    // `gang`, which takes their addresses.
    explicit sLowPanel(sUnitFixture& units)
        : highPass("LMH 1:  HPF Unit", units.store.get(), units.link.serial.get(), units.saves.get(), 0, 0, 1,
                   DEVICE_SAMPLE_PERIOD, DEVICE_SAMPLE_RATE)
        , lowPass("LMH 1:  LPF Unit", units.store.get(), units.link.serial.get(), units.saves.get(), 0, 1, 1,
                  DEVICE_SAMPLE_PERIOD, DEVICE_SAMPLE_RATE)
        , left("LMH 1: L Parametric EQ Unit", units.store.get(), units.link.serial.get(), units.saves.get(), 2,
               EQ_BAND_SCALE, DEVICE_SAMPLE_PERIOD, DEVICE_SAMPLE_RATE, 0x7FFFFFFF, 0, false, 0, 2)
        , right("LMH 1: R Parametric EQ Unit", units.store.get(), units.link.serial.get(), units.saves.get(), 2,
                EQ_BAND_SCALE, DEVICE_SAMPLE_PERIOD, DEVICE_SAMPLE_RATE, 0x7FFFFFFF, 1, false, 1, 2)
        , gang("LMH 1:  Parametric EQ Gang", units.store.get(), units.saves.get(), &left, &right, 2)
    {
        // Runs pending kernel work so each test starts from a settled model.
        units.kernel.Pump();
    }

    cHPFDriver highPass;
    cLPFDriver lowPass;
    cParametricEQDriver left;
    cParametricEQDriver right;
    cParametricEQGangDriver gang;
};

} // namespace

cFilterUnitTest::cFilterUnitTest() = default;
cFilterUnitTest::~cFilterUnitTest() = default;

// QTest calls this before every test function, so no unit state or recorded frames carry between
// tests.
void cFilterUnitTest::init()
{
    mUnits = std::make_unique<sUnitFixture>();
}

void cFilterUnitTest::cleanup()
{
    mUnits.reset();
}

void cFilterUnitTest::saveAndRecall_restoresEveryUnitAndSendsEverySection()
{
    sLowPanel panel(*mUnits);
    cSavesManager& saves = *mUnits->saves;
    // Every unit gets a non-default value before saving, including the gang's flag, so the recall
    // has something to restore for each.
    mUnits->Send(*panel.highPass.GetUnit(), cPass::PARAMETER_FREQUENCY, Words({30000}));
    mUnits->Send(*panel.lowPass.GetUnit(), cPass::PARAMETER_SLOPE, Bytes({nPEQ::HPF_BESSEL_18_DB}));
    mUnits->Send(*panel.left.GetUnit(), cEQ::BandParameter(1, cEQ::FIELD_GAIN), Words({0x8600}));
    mUnits->Send(panel.gang, cParametricEQGangDriver::PARAMETER_GANGED, Bytes({1}));
    const QString path = mUnits->FilePath("panel.cfg");
    // The listener is cleared and then subscribed only to the save and recall parameters, so later
    // checks see only those messages.
    mUnits->listener.Clear();
    saves.AddObjectToInformList(LOCAL_CONNECTION_ID, mUnits->listener.GetHandle(), cSavesManager::kSaveParameter,
                                cSavesManager::kSaveParameter, 0, 0, false);
    saves.AddObjectToInformList(LOCAL_CONNECTION_ID, mUnits->listener.GetHandle(), cSavesManager::kRecallParameter,
                                cSavesManager::kRecallParameter, 0, 0, false);
    saves.StartSave(path.toUtf8().constData());
    // Opening, 7 + 7 + 25 + 25 + 1 bytes of records and closing, padded to blocks.
    QCOMPARE(QFileInfo(path).size(), qint64(72));

    // The values are changed after saving; the right EQ gets its own gain so the recall must
    // overwrite it as well.
    mUnits->Send(*panel.highPass.GetUnit(), cPass::PARAMETER_FREQUENCY, Words({20000}));
    mUnits->Send(*panel.lowPass.GetUnit(), cPass::PARAMETER_SLOPE, Bytes({0}));
    mUnits->Send(panel.gang, cParametricEQGangDriver::PARAMETER_GANGED, Bytes({0}));
    mUnits->Send(*panel.left.GetUnit(), cEQ::BandParameter(1, cEQ::FIELD_GAIN), Words({0x8000}));
    mUnits->Send(*panel.right.GetUnit(), cEQ::BandParameter(1, cEQ::FIELD_GAIN), Words({0x8100}));
    // Discards frames from the edits above so the final count covers the recall alone.
    mUnits->TakeCoefficientFrames();

    saves.StartRecall(path.toUtf8().constData());
    mUnits->kernel.Pump();

    QCOMPARE(PayloadOf(mUnits->listener.MessagesWith(cSavesManager::kRecallParameter).at(0)), Bytes({1}));
    QCOMPARE(panel.highPass.GetUnit()->GetFrequency(), UWORD(30000));
    QCOMPARE(panel.lowPass.GetUnit()->GetSlope(), SLONG(nPEQ::HPF_BESSEL_18_DB));
    QCOMPARE(panel.left.GetUnit()->GetGain(1), GAIN(0x0600));
    // The right unit is expected back at the left unit's saved gain, alongside the restored gang
    // flag.
    QCOMPARE(panel.right.GetUnit()->GetGain(1), GAIN(0x0600));
    QVERIFY(panel.gang.IsGanged());
    QVERIFY(panel.right.IsGanged());
    // Every section of every unit, whether it changed or not.
    QCOMPARE(mUnits->TakeCoefficientFrames().size(), 2 + 2 + 2 + 2);
}

void cFilterUnitTest::recallOfAnUnchangedModel_sendsEverySectionAndInformsNobody()
{
    // The model restarts from the defaults every run while the device keeps
    // what it was last given: a file equal to the model must still reach it.
    sLowPanel panel(*mUnits);
    const QString path = mUnits->FilePath("defaults.cfg");
    mUnits->saves->StartSave(path.toUtf8().constData());
    mUnits->TakeCoefficientFrames();
    // Subscribed to three parameters from `PARAMETER_BASE` on two units: recalling unchanged
    // values must send them no change notices.
    cRecordingNetObject other("Other");
    for (ZV_NET_DATA_SCALE method = PARAMETER_BASE; method < PARAMETER_BASE + 3; ++method) {
        panel.highPass.GetUnit()->AddObjectToInformList(LOCAL_CONNECTION_ID, other.GetHandle(), method, method, 0, 0,
                                                        false);
        panel.left.GetUnit()->AddObjectToInformList(LOCAL_CONNECTION_ID, other.GetHandle(), method, method, 0, 0,
                                                    false);
    }

    mUnits->saves->StartRecall(path.toUtf8().constData());
    mUnits->kernel.Pump();

    QVERIFY(other.Messages().empty());
    const QList<sCoefficientFrame> frames = mUnits->TakeCoefficientFrames();
    QList<qint32> addresses;
    for (const sCoefficientFrame& frame : frames) {
        addresses.append(frame.address);
    }
    // QCOMPARE on the whole list checks the exact order as well as the set, so reordering sections
    // fails too.
    QCOMPARE(addresses, (QList<qint32> {0x000, 0x001, 0x100, 0x101, 0x200, 0x300, 0x201, 0x301}));
}

void cFilterUnitTest::sync_takesOverTheDevicesSettings()
{
    sLowPanel panel(*mUnits);
    mUnits->TakeCoefficientFrames();
    // The fields of records 0 and 1 map to the frequency, slope and bypass values expected below.
    mUnits->link.device.setFilterRecord(0, {30000, 0, 0, 2, 0, 0});
    mUnits->link.device.setFilterRecord(1, {25000, 0, 0, 1, 0, 1});
    // Edits copies of the existing band records, so their other fields keep the simulator's
    // values.
    cDeviceSim::sFilterRecord band1 = mUnits->link.device.filterRecord(3);
    band1.gain = 0x0300;
    band1.flags = 0x80;
    mUnits->link.device.setFilterRecord(3, band1);
    cDeviceSim::sFilterRecord rightBand1 = mUnits->link.device.filterRecord(7);
    rightBand1.flags = 0x80;
    mUnits->link.device.setFilterRecord(7, rightBand1);
    // The simulator's records are read back into the fixture before the sync, which takes over
    // what was read.
    mUnits->ReadBackDeviceSettings();

    mUnits->saves->InvokeSync();
    mUnits->kernel.Pump();

    QCOMPARE(panel.highPass.GetUnit()->GetFrequency(), UWORD(30000));
    QCOMPARE(panel.highPass.GetUnit()->GetSlope(), SLONG(2));
    QVERIFY(!panel.highPass.GetUnit()->GetBypass());
    QCOMPARE(panel.lowPass.GetUnit()->GetFrequency(), UWORD(25000));
    QVERIFY(panel.lowPass.GetUnit()->GetBypass());
    QCOMPARE(panel.left.GetUnit()->GetGain(1), GAIN(0x0300));
    QVERIFY(!panel.left.GetUnit()->GetBypass());
    QVERIFY(panel.gang.IsGanged());
}

void cFilterUnitTest::newListener_ofAnUnknownParameterGetsNothing()
{
    sLowPanel panel(*mUnits);
    // Installed before the call, so the warning it emits is captured.
    cLogCapture log;

    // 0x1005 is a parameter the unit does not handle: the listener must get nothing, and exactly
    // one warning is logged.
    panel.highPass.GetUnit()->UpdateNewObject(LOCAL_CONNECTION_ID, mUnits->listener.GetHandle(), 0x1005, 0x1005);
    mUnits->kernel.Pump();

    QVERIFY(mUnits->listener.Messages().empty());
    QCOMPARE(log.Count(QStringLiteral("UpdateNewObject needs overloading to enable sync-up")), 1);
}
