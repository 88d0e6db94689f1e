/*
 * Tests each save object on its own against the fixture. A LOW panel's filters and gang are used
 * for save, recall and sync, and data-driven cases run over one unit of every kind. MakeUnit
 * builds a unit behind an sSharedUnit, whose owner keeps the driver alive. sChangedUnit moves the
 * unit off its defaults, flushes its frames and records its state. ExpectUnchanged then shows that
 * a short payload, a cut-short record or a sync without device data left the record, device,
 * listeners and link commands as they were. The destruction cases instead drop the owner and check
 * what still reaches the device.
 */
#include "device/DeviceUnitTest.h"

#include "device/dsp/FilterDesign.h"
#include "device/dsp/PEQTypes.h"
#include "device/units/ControlStripDriver.h"
#include "device/units/ControlStripUnit.h"
#include "device/units/DelayDriver.h"
#include "device/units/DelayUnit.h"
#include "device/units/HPFDriver.h"
#include "device/units/LPFDriver.h"
#include "device/units/ParametricEQDriver.h"
#include "device/units/ParametricEQGangDriver.h"
#include "device/units/ParametricEQUnit.h"
#include "device/units/PassFilterUnit.h"
#include "kernel/RegistryRouter.h"
#include "kernel/SystemBuilder.h"
#include "support/LogCapture.h"
#include "support/UnitFixture.h"

#include <QFileInfo>
#include <QTest>

#include <functional>

namespace {

using cEQ = cParametricEQUnit;
using cPass = cPassFilterUnit;

/// The filter units of the LOW panel, in the panel's order, without the
/// delay (the device model's other save objects have their own tests).
struct sLowPanel {
    // gang takes pointers to left and right, so those members must be declared, and therefore
    // constructed, before it.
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
        // Pumping lets the kernel process what the new units posted before the test acts.
        units.kernel.Pump();
    }

    cHPFDriver highPass;
    cLPFDriver lowPass;
    cParametricEQDriver left;
    cParametricEQDriver right;
    // Declared last, so the gang is constructed after the equalisers it points to and destroyed
    // before them.
    cParametricEQGangDriver gang;
};

using cGang = cParametricEQGangDriver;

/// The unit types the shared cases run over.
enum eUnitKind { STRIP, DELAY, HIGH_PASS, LOW_PASS, EQUALISER, GANG };

/// One unit on the fixture, as the shared cases see it: the net object and the
/// configuration record, kept alive by `owner` (its driver, or for the gang
/// both equalisers as well).
struct sSharedUnit {
    // A shared_ptr<void> keeps the deleter of the type it was made from, so resetting it deletes
    // the driver, or the whole ganged pair.
    std::shared_ptr<void> owner;
    cNetObject* object = nullptr;
    cSaveObject* saved = nullptr;
};

// Both pointers are read from the driver before it is moved into owner, because the unique_ptr is
// empty after the move.
template <typename tDriver>
sSharedUnit DriverUnit(std::unique_ptr<tDriver> driver)
{
    sSharedUnit unit;
    unit.object = driver->GetUnit();
    unit.saved = driver->GetUnit();
    unit.owner = std::move(driver);
    return unit;
}

std::unique_ptr<cParametricEQDriver> MakeEqualiser(sUnitFixture& units, const char* name, int bands, int channel,
                                                  int base)
{
    return std::make_unique<cParametricEQDriver>(name, units.store.get(), units.link.serial.get(), units.saves.get(),
                                                 UBYTE(bands), EQ_BAND_SCALE, DEVICE_SAMPLE_PERIOD, DEVICE_SAMPLE_RATE,
                                                 0x7FFFFFFF, channel, false, base, 2);
}

/// The LOW panel's equalisers and their gang; the equalisers go first, as
/// the panel deletes them.
struct sGangedPair {
    // Resets the equalisers before the gang; member destruction alone would delete the gang first,
    // then right, then left.
    ~sGangedPair()
    {
        left.reset();
        right.reset();
    }
    std::unique_ptr<cParametricEQDriver> left;
    std::unique_ptr<cParametricEQDriver> right;
    std::unique_ptr<cGang> gang;
};

sSharedUnit MakeGang(sUnitFixture& units)
{
    // Made shared so that sSharedUnit's owner keeps all three drivers alive together.
    auto pair = std::make_shared<sGangedPair>();
    pair->left = MakeEqualiser(units, "LMH 1: L Parametric EQ Unit", 2, 0, 0);
    pair->right = MakeEqualiser(units, "LMH 1: R Parametric EQ Unit", 2, 1, 1);
    pair->gang = std::make_unique<cGang>("LMH 1:  Parametric EQ Gang", units.store.get(), units.saves.get(),
                                         pair->left.get(), pair->right.get(), 2);
    sSharedUnit unit;
    unit.object = pair->gang.get();
    unit.saved = pair->gang.get();
    // The owner is moved in only after the raw pointers have been taken from the pair.
    unit.owner = std::move(pair);
    return unit;
}

/// A unit of `kind`: strip 3, or a unit of the HIGH panel (two high-pass
/// sections, six bands), but the LOW panel's low-pass filter and gang.
sSharedUnit MakeUnit(sUnitFixture& units, int kind)
{
    cNonVolatileStorageManager* store = units.store.get();
    cSerialInterface* serial = units.link.serial.get();
    cSavesManager* saves = units.saves.get();
    switch (kind) {
    case STRIP:
        return DriverUnit(std::make_unique<cControlStripDriver>("InOutFader:L Control Strip Unit1", store, serial, saves,
                                                                3, false));
    case DELAY:
        return DriverUnit(std::make_unique<cDelayDriver>("LMH 3:  Delay Unit", 4, store, serial, saves, false));
    case HIGH_PASS:
        return DriverUnit(std::make_unique<cHPFDriver>("LMH 3:  HPF Unit", store, serial, saves, 4, 0, 2,
                                                       DEVICE_SAMPLE_PERIOD, DEVICE_SAMPLE_RATE));
    case LOW_PASS:
        return DriverUnit(std::make_unique<cLPFDriver>("LMH 1:  LPF Unit", store, serial, saves, 0, 1, 1,
                                                       DEVICE_SAMPLE_PERIOD, DEVICE_SAMPLE_RATE));
    case EQUALISER:
        return DriverUnit(MakeEqualiser(units, "LMH 3: L Parametric EQ Unit", 6, 0, 4));
    // Any kind not listed above, GANG included, builds the LOW panel's gang.
    default:
        return MakeGang(units);
    }
}

/// Every frame the device received during a few ticks, of any command.
QList<sSimFrame> FramesOfTicks(sUnitFixture& units)
{
    // Clearing first means only these three ticks' frames are returned.
    units.ClearFrames();
    units.Tick(3);
    return units.link.received;
}

/// Makes `other` a listener of every parameter of `object`.
void ListenToEverything(cRecordingNetObject& other, cNetObject& object)
{
    // Subscribes the other object to each parameter from PARAMETER_BASE up to the object's
    // parameter count, each parameter under its own method.
    for (ZV_NET_DATA_SCALE method = PARAMETER_BASE; method < PARAMETER_BASE + object.GetNumberOfParameters();
         ++method) {
        object.AddObjectToInformList(LOCAL_CONNECTION_ID, other.GetHandle(), method, method, 0, 0, false);
    }
}

/// A unit of each kind moved off its defaults by one change, its frames
/// written unless they are to wait: what the shared cases start from.
struct sChangedUnit {
    sChangedUnit(sUnitFixture& units, int kind, bool writeFrames = true)
        : unit(MakeUnit(units, kind))
    {
        // The unit finishes its start-up work before the change, so the change is the only thing
        // that moved it off its defaults.
        units.kernel.Pump();
        units.Send(*unit.object, ChangeMethod(kind), ChangePayload(kind));
        if (writeFrames) {
            // Three ticks cover a delay's two-tick wait, so the change's frames are all gone
            // before ClearFrames. With writeFrames false, they stay queued for the destruction
            // cases.
            units.TakeCoefficientFrames();
            units.Tick(3);
            units.ClearFrames();
        }
        // The listener is added after the change, so it starts with no messages.
        ListenToEverything(other, *unit.object);
        record = SavedRecord(*unit.saved);
        // This count is the baseline that ExpectUnchanged and the destruction cases compare
        // against.
        links = units.kernel.Builder()->GetRequestedCount();
    }

    static ZV_NET_DATA_SCALE ChangeMethod(int kind)
    {
        switch (kind) {
        case STRIP: return STRIP_GAIN;
        case DELAY: return DELAY_LEFT;
        case HIGH_PASS:
        case LOW_PASS: return cPass::PARAMETER_FREQUENCY;
        case EQUALISER: return cEQ::BandParameter(1, cEQ::FIELD_GAIN);
        default: return cGang::PARAMETER_GANGED;
        }
    }
    static QByteArray ChangePayload(int kind)
    {
        switch (kind) {
        case STRIP: return Words({0x8000});
        case DELAY: return Words({17874});
        case HIGH_PASS:
        case LOW_PASS: return Words({30000});
        // A band gain word of 0x8600 reads back as GAIN 0x0600, as saveAndRecall checks.
        case EQUALISER: return Words({0x8600});
        default: return Bytes({1});
        }
    }

    sSharedUnit unit;
    cRecordingNetObject other {"Other"};
    QByteArray record;   ///< the unit's configuration record after the change
    ULONG links = 0;     ///< link commands the system builder had been given
};

/// The unit as it was after its change: the same record, nothing written to
/// the device, nobody told, no link command given. Call last in a test.
void ExpectUnchanged(sUnitFixture& units, sChangedUnit& changed)
{
    // Compared as hex so a failure prints readable bytes.
    QCOMPARE(SavedRecord(*changed.unit.saved).toHex(), changed.record.toHex());
    // Must run after the other checks, because FramesOfTicks clears and ticks.
    QVERIFY(FramesOfTicks(units).isEmpty());
    QVERIFY(changed.other.Messages().empty());
    QCOMPARE(units.kernel.Builder()->GetRequestedCount(), changed.links);
}

/// One row per unit type, with a whole configuration record that differs
/// from the changed unit's.
void AddUnitRows()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("syncLogs");
    // Builds the log line a filter or equaliser writes when a sync finds no read-back device data.
    const auto noFilters = [](const char* unit) {
        return QStringLiteral("No filter settings read back from the device; %1 keeps its own")
            .arg(QLatin1String(unit));
    };
    const QByteArray band = StreamBytes(qint16(20000), qint16(3328), qint16(0x0300), qint32(0), qint8(0), false);
    // Strips and the delay log nothing on such a sync. Filters and equalisers log one line each,
    // and the gang logs one line for each of its two equalisers.
    QTest::newRow("channel strip") << int(STRIP) << StreamBytes(true, true, qint16(0x0100)) << QStringList();
    QTest::newRow("delay") << int(DELAY) << StreamBytes(qint16(22893), qint16(22893), true) << QStringList();
    QTest::newRow("high-pass filter") << int(HIGH_PASS) << StreamBytes(qint16(20000), qint32(2), false)
                                      << QStringList {noFilters("LMH 3:  HPF Unit")};
    QTest::newRow("low-pass filter") << int(LOW_PASS) << StreamBytes(qint16(20000), qint32(2), false)
                                     << QStringList {noFilters("LMH 1:  LPF Unit")};
    // An equaliser record is one byte followed by six copies of the band bytes, one per band of
    // the HIGH panel.
    QTest::newRow("equaliser") << int(EQUALISER) << StreamBytes(true) + band.repeated(6)
                               << QStringList {noFilters("LMH 3: L Parametric EQ Unit")};
    QTest::newRow("equaliser gang") << int(GANG) << StreamBytes(false)
                                    << QStringList {noFilters("LMH 1: L Parametric EQ Unit"),
                                                    noFilters("LMH 1: R Parametric EQ Unit")};
}

} // namespace

cDeviceUnitTest::cDeviceUnitTest() = default;
cDeviceUnitTest::~cDeviceUnitTest() = default;

void cDeviceUnitTest::init()
{
    // A fresh fixture for each case; every unit in a case is a local and is deleted before
    // cleanup.
    mUnits = std::make_unique<sUnitFixture>();
}

void cDeviceUnitTest::cleanup()
{
    mUnits.reset();
}

void cDeviceUnitTest::saveAndRecall_restoresEveryUnitAndSendsEverySection()
{
    sLowPanel panel(*mUnits);
    cSavesManager& saves = *mUnits->saves;
    mUnits->Send(*panel.highPass.GetUnit(), cPass::PARAMETER_FREQUENCY, Words({30000}));
    mUnits->Send(*panel.lowPass.GetUnit(), cPass::PARAMETER_SLOPE, Bytes({nPEQ::HPF_BESSEL_18_DB}));
    mUnits->Send(*panel.left.GetUnit(), cEQ::BandParameter(1, cEQ::FIELD_GAIN), Words({0x8600}));
    mUnits->Send(panel.gang, cParametricEQGangDriver::PARAMETER_GANGED, Bytes({1}));
    const QString path = mUnits->FilePath("panel.cfg");
    // Clearing the listener makes sure the answers read later belong to this save and recall.
    mUnits->listener.Clear();
    saves.AddObjectToInformList(LOCAL_CONNECTION_ID, mUnits->listener.GetHandle(), cSavesManager::kSaveParameter,
                                cSavesManager::kSaveParameter, 0, 0, false);
    saves.AddObjectToInformList(LOCAL_CONNECTION_ID, mUnits->listener.GetHandle(), cSavesManager::kRecallParameter,
                                cSavesManager::kRecallParameter, 0, 0, false);
    // The save runs at once; the file size is checked right after StartSave, without pumping.
    saves.StartSave(path.toUtf8().constData());
    // Opening, 7 + 7 + 25 + 25 + 1 bytes of records and closing, padded to blocks.
    QCOMPARE(QFileInfo(path).size(), qint64(72));

    // The gang is turned off before the sides change, so the right side can take 0x8100 while the
    // left takes 0x8000.
    mUnits->Send(*panel.highPass.GetUnit(), cPass::PARAMETER_FREQUENCY, Words({20000}));
    mUnits->Send(*panel.lowPass.GetUnit(), cPass::PARAMETER_SLOPE, Bytes({0}));
    mUnits->Send(panel.gang, cParametricEQGangDriver::PARAMETER_GANGED, Bytes({0}));
    mUnits->Send(*panel.left.GetUnit(), cEQ::BandParameter(1, cEQ::FIELD_GAIN), Words({0x8000}));
    mUnits->Send(*panel.right.GetUnit(), cEQ::BandParameter(1, cEQ::FIELD_GAIN), Words({0x8100}));
    // Taking the frames now leaves only the recall's frames for the final count.
    mUnits->TakeCoefficientFrames();

    saves.StartRecall(path.toUtf8().constData());
    mUnits->kernel.Pump();

    QCOMPARE(PayloadOf(mUnits->listener.MessagesWith(cSavesManager::kRecallParameter).at(0)), Bytes({1}));
    QCOMPARE(panel.highPass.GetUnit()->GetFrequency(), UWORD(30000));
    QCOMPARE(panel.lowPass.GetUnit()->GetSlope(), SLONG(nPEQ::HPF_BESSEL_18_DB));
    QCOMPARE(panel.left.GetUnit()->GetGain(1), GAIN(0x0600));
    // The right side returns to the left's value because the recall restores the gang together
    // with the left gain.
    QCOMPARE(panel.right.GetUnit()->GetGain(1), GAIN(0x0600));
    QVERIFY(panel.gang.IsGanged());
    QVERIFY(panel.right.IsGanged());
    // Every section of every unit, whether it changed or not.
    QCOMPARE(mUnits->TakeCoefficientFrames().size(), 2 + 2 + 2 + 2);
}

void cDeviceUnitTest::recallOfAnUnchangedModel_sendsEverySectionAndInformsNobody()
{
    // The model restarts from the defaults every run while the device keeps
    // what it was last given: a file equal to the model must still reach it.
    sLowPanel panel(*mUnits);
    const QString path = mUnits->FilePath("defaults.cfg");
    mUnits->saves->StartSave(path.toUtf8().constData());
    mUnits->TakeCoefficientFrames();
    cRecordingNetObject other("Other");
    // Subscribes to the first three parameters of the high-pass filter and the left equaliser;
    // none of them should be told anything.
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
    // Every section is written, in this order, even though the recalled values equal the model's.
    QCOMPARE(addresses, (QList<qint32> {0x000, 0x001, 0x100, 0x101, 0x200, 0x300, 0x201, 0x301}));
}

void cDeviceUnitTest::sync_takesOverTheDevicesSettings()
{
    sLowPanel panel(*mUnits);
    mUnits->TakeCoefficientFrames();
    // Record 0 feeds the high-pass filter and record 1 the low-pass filter, as the assertions
    // below show.
    mUnits->link.device.setFilterRecord(0, {30000, 0, 0, 2, 0, 0});
    mUnits->link.device.setFilterRecord(1, {25000, 0, 0, 1, 0, 1});
    cDeviceSim::sFilterRecord band1 = mUnits->link.device.filterRecord(3);
    band1.gain = 0x0300;
    band1.flags = 0x80;
    mUnits->link.device.setFilterRecord(3, band1);
    cDeviceSim::sFilterRecord rightBand1 = mUnits->link.device.filterRecord(7);
    rightBand1.flags = 0x80;
    mUnits->link.device.setFilterRecord(7, rightBand1);
    // The sync works from the read-back data; without this call, units log that nothing was read
    // back and keep their own settings, as the shared sync case shows.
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

void cDeviceUnitTest::newListener_ofAnUnknownParameterGetsNothing()
{
    sLowPanel panel(*mUnits);
    cLogCapture log;

    // 0x1005 is not a parameter the filter answers, so the base handler logs once and sends
    // nothing.
    panel.highPass.GetUnit()->UpdateNewObject(LOCAL_CONNECTION_ID, mUnits->listener.GetHandle(), 0x1005, 0x1005);
    mUnits->kernel.Pump();

    QVERIFY(mUnits->listener.Messages().empty());
    QCOMPARE(log.Count(QStringLiteral("UpdateNewObject needs overloading to enable sync-up")), 1);
}

void cDeviceUnitTest::shortPayload_isDroppedAndLogged_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("method");
    QTest::addColumn<QByteArray>("payload");
    // Each row is one byte short of what its parameter needs: one byte for flags and types, two
    // for word values.
    QTest::newRow("strip mute without a byte") << int(STRIP) << int(STRIP_MUTE) << QByteArray();
    QTest::newRow("strip polarity without a byte") << int(STRIP) << int(STRIP_POLARITY) << QByteArray();
    QTest::newRow("strip gain with one byte") << int(STRIP) << int(STRIP_GAIN) << Bytes({0x80});
    QTest::newRow("delay left with one byte") << int(DELAY) << int(DELAY_LEFT) << Bytes({1});
    QTest::newRow("delay right without a byte") << int(DELAY) << int(DELAY_RIGHT) << QByteArray();
    QTest::newRow("delay link without a byte") << int(DELAY) << int(DELAY_LINK) << QByteArray();
    QTest::newRow("high-pass bypass without a byte") << int(HIGH_PASS) << int(cPass::PARAMETER_BYPASS) << QByteArray();
    QTest::newRow("high-pass frequency with one byte")
        << int(HIGH_PASS) << int(cPass::PARAMETER_FREQUENCY) << Bytes({0x75});
    QTest::newRow("high-pass slope without a byte") << int(HIGH_PASS) << int(cPass::PARAMETER_SLOPE) << QByteArray();
    QTest::newRow("low-pass frequency with one byte")
        << int(LOW_PASS) << int(cPass::PARAMETER_FREQUENCY) << Bytes({0x75});
    QTest::newRow("equaliser bypass without a byte") << int(EQUALISER) << int(cEQ::PARAMETER_BYPASS) << QByteArray();
    QTest::newRow("equaliser first type without a byte")
        << int(EQUALISER) << int(cEQ::PARAMETER_FIRST_TYPE) << QByteArray();
    QTest::newRow("equaliser frequency with one byte")
        << int(EQUALISER) << int(cEQ::BandParameter(0, cEQ::FIELD_FREQUENCY)) << Bytes({0x75});
    QTest::newRow("equaliser width with one byte")
        << int(EQUALISER) << int(cEQ::BandParameter(0, cEQ::FIELD_WIDTH)) << Bytes({0x14});
    QTest::newRow("equaliser gain with one byte")
        << int(EQUALISER) << int(cEQ::BandParameter(1, cEQ::FIELD_GAIN)) << Bytes({0x86});
    QTest::newRow("equaliser band bypass without a byte")
        << int(EQUALISER) << int(cEQ::BandParameter(1, cEQ::FIELD_BYPASS)) << QByteArray();
    QTest::newRow("gang without a byte") << int(GANG) << int(cGang::PARAMETER_GANGED) << QByteArray();
}

void cDeviceUnitTest::shortPayload_isDroppedAndLogged()
{
    QFETCH(int, kind);
    QFETCH(int, method);
    QFETCH(QByteArray, payload);
    // The unit is changed first, so the check runs against a non-default state that a default
    // reset would also disturb.
    sChangedUnit changed(*mUnits, kind);
    // Capture starts after set-up, so only lines from the bad message are counted.
    cLogCapture log;

    mUnits->Send(*changed.unit.object, ZV_NET_DATA_SCALE(method), payload);

    QCOMPARE(log.Count(QStringLiteral("Short payload dropped")), 1);
    ExpectUnchanged(*mUnits, changed);
}

void cDeviceUnitTest::recall_cutShortAppliesNothing_data()
{
    AddUnitRows();
}

void cDeviceUnitTest::recall_cutShortAppliesNothing()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, record);
    sChangedUnit changed(*mUnits, kind);
    cLogCapture log;

    // Drops only the final byte, so a unit that applied what it read before the end would change
    // something.
    RecallRecord(*changed.unit.saved, record.left(record.size() - 1));
    mUnits->kernel.Pump();

    QCOMPARE(log.Count(QStringLiteral("Configuration record of %1 cut short; not applied")
                           .arg(QString::fromLatin1(changed.unit.object->GetName()))),
             1);
    ExpectUnchanged(*mUnits, changed);
}

void cDeviceUnitTest::sync_withoutTheDevicesDataChangesNothing_data()
{
    AddUnitRows();
}

void cDeviceUnitTest::sync_withoutTheDevicesDataChangesNothing()
{
    QFETCH(int, kind);
    QFETCH(QStringList, syncLogs);
    sChangedUnit changed(*mUnits, kind);
    cLogCapture log;

    changed.unit.saved->SyncData();
    mUnits->kernel.Pump();

    // Counts every captured line, so any extra log line fails the case too.
    QCOMPARE(log.Lines().size(), syncLogs.size());
    for (const QString& line : syncLogs) {
        QCOMPARE(log.Count(line), 1);
    }
    ExpectUnchanged(*mUnits, changed);
}

void cDeviceUnitTest::destruction_dropsWhatWaitsAndLeaves_data()
{
    AddUnitRows();
}

void cDeviceUnitTest::destruction_dropsWhatWaitsAndLeaves()
{
    QFETCH(int, kind);
    // A filter on the MID panel's low-pass slots: its first frames wait
    // beside the unit's and must survive it.
    cLPFDriver bystander("LMH 2:  LPF Unit", mUnits->store.get(), mUnits->link.serial.get(), mUnits->saves.get(), 2, 1,
                         1, DEVICE_SAMPLE_PERIOD, DEVICE_SAMPLE_RATE);
    // With writeFrames false, the change's frames are still waiting when the unit goes away.
    sChangedUnit changed(*mUnits, kind, false);
    const QByteArray name(changed.unit.object->GetName());
    cLogCapture log;

    // Resetting the owner deletes the driver, and for the gang both equalisers as well.
    changed.unit.owner.reset();
    mUnits->kernel.Tick();

    QCOMPARE(mUnits->kernel.Registry().FindObjectHandle(name.constData()), ZV_NET_DATA_SCALE(INVALID_HANDLE));
    QList<qint32> addresses;
    for (const sCoefficientFrame& frame : mUnits->TakeCoefficientFrames()) {
        addresses.append(frame.address);
    }
    // Only the bystander's frames reach the device; everything the deleted unit had queued is
    // dropped.
    QCOMPARE(addresses, (QList<qint32> {0x102, 0x103}));
    QVERIFY(log.Lines().isEmpty());
    QCOMPARE(mUnits->kernel.Builder()->GetRequestedCount(), changed.links);
    // The saves manager no longer reaches it (the sanitizers watch this save).
    mUnits->saves->StartSave(mUnits->FilePath("after.cfg").toUtf8().constData());
    QVERIFY(QFileInfo::exists(mUnits->FilePath("after.cfg")));
}
