#include "device/PassFilterUnitTest.h"

#include "device/dsp/FilterDesign.h"
#include "device/dsp/PEQTypes.h"
#include "device/dsp/SectionDesign.h"
#include "device/units/HPFDriver.h"
#include "device/units/LPFDriver.h"
#include "device/units/PassFilterUnit.h"
#include "kernel/Convert.h"
#include "support/LogCapture.h"
#include "support/UnitFixture.h"

#include <QFile>
#include <QScopedArrayPointer>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <atomic>

namespace {

enum eKind { HIGH_PASS, LOW_PASS };

constexpr ZV_NET_DATA_SCALE kBypass = cPassFilterUnit::PARAMETER_BYPASS;
constexpr ZV_NET_DATA_SCALE kFrequency = cPassFilterUnit::PARAMETER_FREQUENCY;
constexpr ZV_NET_DATA_SCALE kSlope = cPassFilterUnit::PARAMETER_SLOPE;
const tCoefficientRecord kPassThrough = {0x40000000, 0, 0, 0, 0};

std::unique_ptr<cPassFilterDriver> MakeFilter(sUnitFixture& units, eKind kind, int base, UBYTE sections)
{
    if (kind == HIGH_PASS) {
        return std::make_unique<cHPFDriver>("LMH 1:  HPF Unit", units.store.get(), units.link.serial.get(), units.saves.get(),
                                            base, 0, sections, DEVICE_SAMPLE_PERIOD, DEVICE_SAMPLE_RATE);
    }
    return std::make_unique<cLPFDriver>("LMH 1:  LPF Unit", units.store.get(), units.link.serial.get(), units.saves.get(), base,
                                        1, sections, DEVICE_SAMPLE_PERIOD, DEVICE_SAMPLE_RATE);
}

sBiquadCoeffs Design(eKind kind, int slope, UBYTE section, UWORD frequency)
{
    const double hz = UWORDToFrequency(frequency);
    return kind == HIGH_PASS ? DesignHighPassSection(slope, section, hz, DEVICE_SAMPLE_PERIOD, DEVICE_SAMPLE_RATE)
                             : DesignLowPassSection(slope, section, hz, DEVICE_SAMPLE_PERIOD, DEVICE_SAMPLE_RATE);
}

/// The frames a filter sends for its settings: each section to the left
/// side, then to the right.
QList<sCoefficientFrame> Expected(eKind kind, int base, UBYTE sections, UWORD frequency, int slope, bool bypass)
{
    const int slot = kind == HIGH_PASS ? 0 : 1;
    QList<sCoefficientFrame> frames;
    for (UBYTE section = 0; section < sections; ++section) {
        sCoefficientFrame frame;
        frame.record = bypass ? kPassThrough : DeviceRecord(Design(kind, slope, section, frequency));
        frame.frequency = frequency;
        frame.type = quint8(slope);
        frame.flags = bypass ? 1 : 0;
        for (int side = 0; side < 2; ++side) {
            frame.address = ((slot + section) << 8) | (base + side);
            frames.append(frame);
        }
    }
    return frames;
}

void AddSetups()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("sections");
    QTest::newRow("high-pass LOW") << int(HIGH_PASS) << 0 << 1;
    QTest::newRow("high-pass HIGH, two sections") << int(HIGH_PASS) << 4 << 2;
    QTest::newRow("low-pass MID") << int(LOW_PASS) << 2 << 1;
}

QByteArray LittleEndian(qint64 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i) {
        out.append(char((value >> (8 * i)) & 0xFF));
    }
    return out;
}

QByteArray BlockBytes(UWORD head, UWORD tail, UWORD frequency, qint32 slope, bool bypass,
                      const QList<tCoefficientRecord>& records)
{
    QByteArray bytes = LittleEndian(head, 2) + LittleEndian(frequency, 2) + LittleEndian(slope, 4);
    bytes.append(char(bypass ? 1 : 0));
    for (const tCoefficientRecord& record : records) {
        for (const SLONG value : record) {
            bytes += LittleEndian(value, 4);
        }
    }
    return bytes + LittleEndian(tail, 2);
}

QByteArray Record(qint16 frequency, qint32 slope, bool bypass)
{
    return StreamBytes(frequency, slope, bypass);
}

} // namespace

cPassFilterUnitTest::cPassFilterUnitTest() = default;
cPassFilterUnitTest::~cPassFilterUnitTest() = default;

void cPassFilterUnitTest::init()
{
    mUnits = std::make_unique<sUnitFixture>();
    QCOMPARE(mUnits->link.serial->GetState(), CONNECTED);
}

void cPassFilterUnitTest::cleanup()
{
    mUnits.reset();
}

void cPassFilterUnitTest::defaults_onAClearedStore_data()
{
    AddSetups();
}

void cPassFilterUnitTest::defaults_onAClearedStore()
{
    QFETCH(int, kind);
    QFETCH(int, base);
    QFETCH(int, sections);

    const auto filter = MakeFilter(*mUnits, eKind(kind), base, UBYTE(sections));
    const cPassFilterUnit& unit = *filter->GetUnit();

    QCOMPARE(unit.GetFrequency(), UWORD(21398));
    QCOMPARE(unit.GetSlope(), SLONG(nPEQ::HPF_BUTTERWORTH_12_DB));
    QVERIFY(unit.GetBypass());
    QVERIFY(filter->IsBypassed());
    QCOMPARE(mUnits->TakeCoefficientFrames(), Expected(eKind(kind), base, UBYTE(sections), 21398, 0, true));
    for (UBYTE section = 0; section < sections; ++section) {
        QCOMPARE(unit.GetStoredRecord(section), ToDesignOrderRecord(Design(eKind(kind), 0, section, 21398)));
    }
}

void cPassFilterUnitTest::block_isLaidOutInConstructionOrder()
{
    auto highPass = MakeFilter(*mUnits, HIGH_PASS, 0, 1);
    auto lowPass = MakeFilter(*mUnits, LOW_PASS, 0, 1);
    mUnits->Send(*highPass->GetUnit(), kSlope, Bytes({2}));

    const QByteArray expected =
        BlockBytes(12625, 15454, 21398, 2, true, {ToDesignOrderRecord(Design(HIGH_PASS, 2, 0, 21398))}) +
        BlockBytes(6809, 8755, 21398, 0, true, {ToDesignOrderRecord(Design(LOW_PASS, 0, 0, 21398))});
    QCOMPARE(int(cPassFilterUnit::BlockSize(1)), 31);
    QCOMPARE(int(cPassFilterUnit::BlockSize(2)), 51);
    QCOMPARE(mUnits->StoreBytes(62).toHex(), expected.toHex());
}

void cPassFilterUnitTest::restore_fromAValidBlock_data()
{
    AddSetups();
}

void cPassFilterUnitTest::restore_fromAValidBlock()
{
    QFETCH(int, kind);
    QFETCH(int, base);
    QFETCH(int, sections);
    auto filter = MakeFilter(*mUnits, eKind(kind), base, UBYTE(sections));
    mUnits->Send(*filter->GetUnit(), kBypass, Bytes({0}));
    mUnits->Send(*filter->GetUnit(), kSlope, Bytes({2}));
    mUnits->Send(*filter->GetUnit(), kFrequency, Words({30000}));
    mUnits->TakeCoefficientFrames();
    filter.reset();

    mUnits->ReopenStore();
    filter = MakeFilter(*mUnits, eKind(kind), base, UBYTE(sections));

    const cPassFilterUnit& unit = *filter->GetUnit();
    QCOMPARE(unit.GetFrequency(), UWORD(30000));
    QCOMPARE(unit.GetSlope(), SLONG(2));
    QVERIFY(!unit.GetBypass());
    QVERIFY(!filter->IsBypassed());
    QCOMPARE(mUnits->TakeCoefficientFrames(), Expected(eKind(kind), base, UBYTE(sections), 30000, 2, false));
}

void cPassFilterUnitTest::restore_brokenGuardLoadsDefaults()
{
    auto filter = MakeFilter(*mUnits, HIGH_PASS, 0, 1);
    mUnits->Send(*filter->GetUnit(), kFrequency, Words({30000}));
    filter.reset();
    mUnits->store.reset();
    {
        QFile file(mUnits->StorePath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(29)); // the tail guard of the first block
        QCOMPARE(file.write("\x00", 1), qint64(1));
    }
    mUnits->ReopenStore();
    mUnits->TakeCoefficientFrames();

    filter = MakeFilter(*mUnits, HIGH_PASS, 0, 1);

    QCOMPARE(filter->GetUnit()->GetFrequency(), UWORD(21398));
    QCOMPARE(mUnits->TakeCoefficientFrames(), Expected(HIGH_PASS, 0, 1, 21398, 0, true));
    QCOMPARE(mUnits->StoreBytes(31).toHex(),
             BlockBytes(12625, 15454, 21398, 0, true, {ToDesignOrderRecord(Design(HIGH_PASS, 0, 0, 21398))}).toHex());
}

void cPassFilterUnitTest::restoreDefaults_sendsTheDefaults()
{
    const auto filter = MakeFilter(*mUnits, LOW_PASS, 2, 1);
    mUnits->Send(*filter->GetUnit(), kBypass, Bytes({0}));
    mUnits->Send(*filter->GetUnit(), kFrequency, Words({30000}));
    mUnits->Send(*filter->GetUnit(), kSlope, Bytes({1}));
    mUnits->TakeCoefficientFrames();

    filter->RestoreDefaults();

    QCOMPARE(filter->GetUnit()->GetFrequency(), UWORD(21398));
    QCOMPARE(filter->GetUnit()->GetSlope(), SLONG(0));
    QVERIFY(filter->IsBypassed());
    QCOMPARE(mUnits->TakeCoefficientFrames(), Expected(LOW_PASS, 2, 1, 21398, 0, true));
}

void cPassFilterUnitTest::frequency_designsEverySectionForBothSides_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("sections");
    QTest::addColumn<int>("slope");
    QTest::newRow("high-pass LOW, 12 dB") << int(HIGH_PASS) << 0 << 1 << 0;
    QTest::newRow("high-pass MID, 18 dB") << int(HIGH_PASS) << 2 << 1 << 1;
    QTest::newRow("high-pass HIGH, 24 dB") << int(HIGH_PASS) << 4 << 2 << 2;
    QTest::newRow("high-pass HIGH, 12 dB with a flat second section") << int(HIGH_PASS) << 4 << 2 << 0;
    QTest::newRow("high-pass HIGH, Bessel") << int(HIGH_PASS) << 4 << 2 << 3;
    QTest::newRow("low-pass LOW, 24 dB on one section") << int(LOW_PASS) << 0 << 1 << 2;
    QTest::newRow("low-pass MID, Bessel") << int(LOW_PASS) << 2 << 1 << 3;
}

void cPassFilterUnitTest::frequency_designsEverySectionForBothSides()
{
    QFETCH(int, kind);
    QFETCH(int, base);
    QFETCH(int, sections);
    QFETCH(int, slope);
    const auto filter = MakeFilter(*mUnits, eKind(kind), base, UBYTE(sections));
    cPassFilterUnit& unit = *filter->GetUnit();
    mUnits->Send(unit, kBypass, Bytes({0}));
    mUnits->Send(unit, kSlope, Bytes({quint8(slope)}));
    mUnits->TakeCoefficientFrames();

    mUnits->Send(unit, kFrequency, Words({40000}));

    QCOMPARE(mUnits->TakeCoefficientFrames(), Expected(eKind(kind), base, UBYTE(sections), 40000, slope, false));
    QCOMPARE(unit.GetFrequency(), UWORD(40000));
}

void cPassFilterUnitTest::presentValue_sendsNothingAndInformsNobody_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("bypass") << int(kBypass) << Bytes({1});
    QTest::newRow("frequency") << int(kFrequency) << Words({21398});
    QTest::newRow("slope") << int(kSlope) << Bytes({0});
}

void cPassFilterUnitTest::presentValue_sendsNothingAndInformsNobody()
{
    QFETCH(int, method);
    QFETCH(QByteArray, payload);
    const auto filter = MakeFilter(*mUnits, HIGH_PASS, 4, 2);
    cRecordingNetObject other("Other");
    filter->GetUnit()->AddObjectToInformList(LOCAL_CONNECTION_ID, other.GetHandle(), ZV_NET_DATA_SCALE(method),
                                             ZV_NET_DATA_SCALE(method), 0, 0, false);
    mUnits->TakeCoefficientFrames();

    mUnits->Send(*filter->GetUnit(), ZV_NET_DATA_SCALE(method), payload);

    QVERIFY(mUnits->TakeCoefficientFrames().isEmpty());
    QCOMPARE(other.Count(ZV_NET_DATA_SCALE(method)), 0);
}

void cPassFilterUnitTest::change_informsTheOtherListenersOnly_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("bypass") << int(kBypass) << Bytes({0});
    QTest::newRow("frequency") << int(kFrequency) << Words({30000});
    QTest::newRow("slope") << int(kSlope) << Bytes({3});
}

void cPassFilterUnitTest::change_informsTheOtherListenersOnly()
{
    QFETCH(int, method);
    QFETCH(QByteArray, payload);
    const auto filter = MakeFilter(*mUnits, LOW_PASS, 0, 1);
    cPassFilterUnit& unit = *filter->GetUnit();
    cRecordingNetObject other("Other");
    unit.AddObjectToInformList(LOCAL_CONNECTION_ID, other.GetHandle(), ZV_NET_DATA_SCALE(method),
                               ZV_NET_DATA_SCALE(method), 0, 0, false);
    mUnits->Listen(unit, ZV_NET_DATA_SCALE(method));
    mUnits->TakeCoefficientFrames();

    mUnits->Send(unit, ZV_NET_DATA_SCALE(method), payload);

    // The sender (the fixture's listener) is not told its own change back.
    QCOMPARE(mUnits->listener.Count(ZV_NET_DATA_SCALE(method)), 0);
    QCOMPARE(other.Count(ZV_NET_DATA_SCALE(method)), 1);
    QCOMPARE(PayloadOf(other.MessagesWith(ZV_NET_DATA_SCALE(method)).front()), payload);
    QCOMPARE(mUnits->TakeCoefficientFrames().size(), 2);
}

void cPassFilterUnitTest::bypass_sendsPassThroughWithoutRedesign()
{
    const auto filter = MakeFilter(*mUnits, HIGH_PASS, 4, 2);
    cPassFilterUnit& unit = *filter->GetUnit();
    mUnits->Send(unit, kBypass, Bytes({0}));
    mUnits->Send(unit, kSlope, Bytes({2}));
    mUnits->TakeCoefficientFrames();
    mUnits->Send(unit, kFrequency, Words({30000}));
    const QList<sCoefficientFrame> designed = mUnits->TakeCoefficientFrames();
    const tCoefficientRecord stored[2] = {unit.GetStoredRecord(0), unit.GetStoredRecord(1)};

    mUnits->Send(unit, kBypass, Bytes({1}));

    // The frame still carries the frequency and slope; only the record passes through.
    QCOMPARE(mUnits->TakeCoefficientFrames(), Expected(HIGH_PASS, 4, 2, 30000, 2, true));
    QCOMPARE(unit.GetStoredRecord(0), stored[0]);
    QCOMPARE(unit.GetStoredRecord(1), stored[1]);

    mUnits->Send(unit, kBypass, Bytes({0}));
    QCOMPARE(mUnits->TakeCoefficientFrames(), designed);
}

void cPassFilterUnitTest::bypass_byteTwoCountsAsOn()
{
    const auto filter = MakeFilter(*mUnits, HIGH_PASS, 0, 1);
    mUnits->Send(*filter->GetUnit(), kBypass, Bytes({0}));
    mUnits->TakeCoefficientFrames();
    cLogCapture log;

    mUnits->Send(*filter->GetUnit(), kBypass, Bytes({2}));

    QVERIFY(filter->GetUnit()->GetBypass());
    QCOMPARE(log.Count(QStringLiteral("Bad conversion to boolean for UBYTE with value 0x2")), 1);
    QCOMPARE(mUnits->TakeCoefficientFrames(), Expected(HIGH_PASS, 0, 1, 21398, 0, true));
}

void cPassFilterUnitTest::unknownSlope_passesTheSignalThrough()
{
    const auto filter = MakeFilter(*mUnits, HIGH_PASS, 4, 2);
    mUnits->Send(*filter->GetUnit(), kBypass, Bytes({0}));
    mUnits->TakeCoefficientFrames();
    cLogCapture log;

    mUnits->Send(*filter->GetUnit(), kSlope, Bytes({9}));

    QCOMPARE(log.Count(QStringLiteral("Unknown filter type! 9")), 2);
    QCOMPARE(filter->GetUnit()->GetSlope(), SLONG(9));
    const QList<sCoefficientFrame> frames = mUnits->TakeCoefficientFrames();
    QCOMPARE(frames.size(), 4);
    for (const sCoefficientFrame& frame : frames) {
        QCOMPARE(frame.record, DeviceRecord(PassThroughSection(PASS_FILTER_SCALE)));
        QCOMPARE(frame.type, quint8(9));
    }
}

void cPassFilterUnitTest::newListener_getsTheCurrentValues()
{
    const auto filter = MakeFilter(*mUnits, LOW_PASS, 2, 1);
    cPassFilterUnit& unit = *filter->GetUnit();
    mUnits->Send(unit, kBypass, Bytes({0}));
    mUnits->Send(unit, kFrequency, Words({0x1234}));
    mUnits->Send(unit, kSlope, Bytes({3}));

    cRecordingNetObject other("Other");
    for (const ZV_NET_DATA_SCALE method : {kBypass, kFrequency, kSlope}) {
        QVERIFY(unit.AddObjectToInformList(LOCAL_CONNECTION_ID, other.GetHandle(), method, method, 0, 1, false));
    }
    mUnits->kernel.Pump();

    QCOMPARE(PayloadOf(other.MessagesWith(kBypass).at(0)), Bytes({0}));
    QCOMPARE(PayloadOf(other.MessagesWith(kFrequency).at(0)), Words({0x1234}));
    QCOMPARE(PayloadOf(other.MessagesWith(kSlope).at(0)), Bytes({3}));
}

void cPassFilterUnitTest::noSections_keepsItsValuesAndQueuesNothing()
{
    // The HIGH panel's low-pass filter.
    const auto filter = MakeFilter(*mUnits, LOW_PASS, 4, 0);
    cPassFilterUnit& unit = *filter->GetUnit();
    cRecordingNetObject other("Other");
    unit.AddObjectToInformList(LOCAL_CONNECTION_ID, other.GetHandle(), kBypass, kBypass, 0, 0, false);
    unit.AddObjectToInformList(LOCAL_CONNECTION_ID, other.GetHandle(), kFrequency, kFrequency, 0, 0, false);

    mUnits->Send(unit, kBypass, Bytes({0}));
    mUnits->Send(unit, kFrequency, Words({30000}));
    mUnits->Send(unit, kSlope, Bytes({1}));
    RecallRecord(unit, Record(20000, 2, true));
    mUnits->kernel.Pump();

    QVERIFY(mUnits->TakeCoefficientFrames().isEmpty());
    QCOMPARE(unit.GetFrequency(), UWORD(20000));
    QCOMPARE(unit.GetSlope(), SLONG(2));
    QVERIFY(unit.GetBypass());
    QCOMPARE(other.Count(kBypass), 2);
    QCOMPARE(other.Count(kFrequency), 2);
    QCOMPARE(int(cPassFilterUnit::BlockSize(0)), 11);
    QCOMPARE(mUnits->StoreBytes(11).toHex(), BlockBytes(6809, 8755, 20000, 2, true, {}).toHex());
}

void cPassFilterUnitTest::save_writesTheSevenByteRecord()
{
    const auto filter = MakeFilter(*mUnits, HIGH_PASS, 0, 1);
    cPassFilterUnit& unit = *filter->GetUnit();
    QCOMPARE(SavedRecord(unit).toHex(), QByteArray("53960000000001"));

    mUnits->Send(unit, kBypass, Bytes({0}));
    mUnits->Send(unit, kFrequency, Words({0xA234}));
    mUnits->Send(unit, kSlope, Bytes({3}));
    QCOMPARE(SavedRecord(unit).size(), cPassFilterUnit::kRecordBytes);
    QCOMPARE(SavedRecord(unit).toHex(), QByteArray("a2340000000300"));
}

void cPassFilterUnitTest::recall_informsChangesAndSendsEverySection_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QList<int>>("informed");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("slope");
    QTest::addColumn<bool>("bypass");
    // The model starts from the defaults on every run, so even a record equal
    // to it must reach a device that may hold something else.
    QTest::newRow("record equal to the model") << Record(21398, 0, true) << QList<int> {} << 21398 << 0 << true;
    QTest::newRow("new frequency") << Record(30000, 0, true) << QList<int> {kFrequency, kSlope} << 30000 << 0
                                   << true;
    QTest::newRow("new slope") << Record(21398, 2, true) << QList<int> {kFrequency, kSlope} << 21398 << 2 << true;
    QTest::newRow("new bypass") << Record(21398, 0, false) << QList<int> {kBypass} << 21398 << 0 << false;
    QTest::newRow("frequency code above 0x7FFF") << Record(qint16(0xB000), 1, false)
                                                 << QList<int> {kBypass, kFrequency, kSlope} << 0xB000 << 1 << false;
}

void cPassFilterUnitTest::recall_informsChangesAndSendsEverySection()
{
    QFETCH(QByteArray, record);
    QFETCH(QList<int>, informed);
    QFETCH(int, frequency);
    QFETCH(int, slope);
    QFETCH(bool, bypass);
    const auto filter = MakeFilter(*mUnits, HIGH_PASS, 4, 2);
    cPassFilterUnit& unit = *filter->GetUnit();
    for (const ZV_NET_DATA_SCALE method : {kBypass, kFrequency, kSlope}) {
        mUnits->Listen(unit, method);
    }
    mUnits->TakeCoefficientFrames();

    RecallRecord(unit, record);
    mUnits->kernel.Pump();

    for (const ZV_NET_DATA_SCALE method : {kBypass, kFrequency, kSlope}) {
        QCOMPARE(mUnits->listener.Count(method), informed.contains(method) ? 1 : 0);
    }
    if (informed.contains(kFrequency)) {
        QCOMPARE(PayloadOf(mUnits->listener.MessagesWith(kFrequency).front()), Words({UWORD(frequency)}));
        QCOMPARE(PayloadOf(mUnits->listener.MessagesWith(kSlope).front()), Bytes({quint8(slope)}));
    }
    QCOMPARE(mUnits->TakeCoefficientFrames(), Expected(HIGH_PASS, 4, 2, UWORD(frequency), slope, bypass));
}

void cPassFilterUnitTest::sync_takesTheDevicesRecord()
{
    const auto filter = MakeFilter(*mUnits, HIGH_PASS, 2, 1);
    cPassFilterUnit& unit = *filter->GetUnit();
    for (const ZV_NET_DATA_SCALE method : {kBypass, kFrequency, kSlope}) {
        mUnits->Listen(unit, method);
    }
    mUnits->TakeCoefficientFrames();
    // MID's records start at 8; its high-pass section is the left side's slot 0.
    mUnits->link.device.setFilterRecord(8, {30000, 0, 0, 2, 0, 0});
    mUnits->ReadBackDeviceSettings();

    unit.SyncData();
    mUnits->kernel.Pump();

    QCOMPARE(unit.GetFrequency(), UWORD(30000));
    QCOMPARE(unit.GetSlope(), SLONG(2));
    QVERIFY(!unit.GetBypass());
    for (const ZV_NET_DATA_SCALE method : {kBypass, kFrequency, kSlope}) {
        QCOMPARE(mUnits->listener.Count(method), 1);
    }
    QCOMPARE(mUnits->TakeCoefficientFrames(), Expected(HIGH_PASS, 2, 1, 30000, 2, false));

    // A device that holds what the unit holds changes nothing.
    mUnits->ReadBackDeviceSettings();
    unit.SyncData();
    mUnits->kernel.Pump();
    QVERIFY(mUnits->TakeCoefficientFrames().isEmpty());
    QCOMPARE(mUnits->listener.Count(kFrequency), 1);
}

void cPassFilterUnitTest::sync_takesBypassFromBitZero()
{
    const auto filter = MakeFilter(*mUnits, LOW_PASS, 0, 1);
    cPassFilterUnit& unit = *filter->GetUnit();
    mUnits->TakeCoefficientFrames();
    const struct {
        quint16 flags;
        bool bypass;
    } rows[] = {{0x80, false}, {0x81, true}, {0x02, false}, {0x01, true}};
    for (const auto& row : rows) {
        mUnits->link.device.setFilterRecord(1, {21398, 0, 0, 0, 0, row.flags});
        mUnits->ReadBackDeviceSettings();
        unit.SyncData();
        QCOMPARE(unit.GetBypass(), row.bypass);
        // Written before the next read-back, which would otherwise overwrite it.
        mUnits->TakeCoefficientFrames();
    }
}

void cPassFilterUnitTest::sync_withoutSectionsIsSkipped()
{
    const auto filter = MakeFilter(*mUnits, LOW_PASS, 4, 0);
    // Slot 1 of the HIGH panel is the high-pass filter's second section.
    mUnits->link.device.setFilterRecord(21, {30000, 0, 0, 2, 0, 0});
    mUnits->ReadBackDeviceSettings();

    filter->GetUnit()->SyncData();

    QCOMPARE(filter->GetUnit()->GetFrequency(), UWORD(21398));
    QVERIFY(filter->GetUnit()->GetBypass());
}

void cPassFilterUnitTest::frames_neverCarryATornRecord()
{
    // The tick thread writes frames while this thread, playing the delivery
    // thread, keeps redesigning the section the queued entry points at.
    const auto filter = MakeFilter(*mUnits, HIGH_PASS, 0, 1);
    cPassFilterUnit& unit = *filter->GetUnit();
    mUnits->Send(unit, kBypass, Bytes({0}));
    mUnits->TakeCoefficientFrames();
    const UWORD codes[2] = {20000, 40000};
    const tCoefficientRecord records[2] = {DeviceRecord(Design(HIGH_PASS, 0, 0, codes[0])),
                                           DeviceRecord(Design(HIGH_PASS, 0, 0, codes[1]))};
    std::atomic<bool> running {true};
    std::unique_ptr<QThread> tick(QThread::create([&] {
        for (int i = 0; i < 200; ++i) {
            mUnits->link.serial->Process();
        }
        running.store(false);
    }));
    tick->start();
    for (int round = 0; running.load(); ++round) {
        mUnits->Send(unit, kFrequency, Words({codes[round % 2]}));
    }
    QVERIFY(tick->wait(60000));

    const QList<sSimFrame> frames = mUnits->link.Received(SERIAL_CMD_COEFFICIENTS);
    QVERIFY(frames.size() >= 50);
    for (const sSimFrame& frame : frames) {
        const sCoefficientFrame decoded = DecodeCoefficientFrame(frame.payload);
        if (decoded.record != records[0] && decoded.record != records[1]) {
            const QScopedArrayPointer<char> text(toString(decoded));
            QFAIL(text.data());
        }
    }
}
