/*
 * Tests cParametricEQGangDriver, which links a left and a right cParametricEQDriver so that
 * changes to the left side also reach the right one. sPanel builds both sides and the gang in
 * panel order and pumps the kernel. Tests then send parameters through the fixture and check the
 * sides' values, the gang bit in coefficient frame flags, the builder's request count and the
 * informs. Saving, recalling, restoring from a reopened store and syncing from the device's filter
 * records are each covered.
 */
#include "device/ParametricEQGangDriverTest.h"

#include "device/dsp/FilterDesign.h"
#include "device/dsp/PEQTypes.h"
#include "device/units/ParametricEQDriver.h"
#include "device/units/ParametricEQGangDriver.h"
#include "device/units/ParametricEQUnit.h"
#include "kernel/SystemBuilder.h"
#include "support/UnitFixture.h"

#include <QTest>

namespace {

using cUnit = cParametricEQUnit;
// The gang's one parameter; a payload of 1 gangs the sides and 0 ungangs them.
constexpr ZV_NET_DATA_SCALE kGanged = cParametricEQGangDriver::PARAMETER_GANGED;

// Short form of the unit's band parameter id for a band and field.
ZV_NET_DATA_SCALE Parameter(int band, cUnit::eBandField field)
{
    return cUnit::BandParameter(UBYTE(band), field);
}

/// One panel's equalisers and their gang, built in the panel's order.
struct sPanel {
    sPanel(sUnitFixture& units, int bands, int base)
    {
        Build(units, bands, base);
    }

    void Build(sUnitFixture& units, int bands, int base)
    {
        // Both sides share the band count and the first slot, 2. Each side's channel is its index,
        // and its base is the panel base plus that index.
        const auto makeSide = [&](const char* name, int channel) {
            return std::make_unique<cParametricEQDriver>(name, units.store.get(), units.link.serial.get(),
                                                         units.saves.get(), UBYTE(bands), EQ_BAND_SCALE,
                                                         DEVICE_SAMPLE_PERIOD, DEVICE_SAMPLE_RATE, 0x7FFFFFFF,
                                                         channel, false, base + channel, 2);
        };
        left = makeSide("LMH 2: L Parametric EQ Unit", 0);
        right = makeSide("LMH 2: R Parametric EQ Unit", 1);
        // The gang is built after both sides because it takes pointers to them. The pump that
        // follows handles whatever their construction posted.
        gang = std::make_unique<cParametricEQGangDriver>("LMH 2:  Parametric EQ Gang", units.store.get(),
                                                         units.saves.get(), left.get(), right.get(), UBYTE(bands));
        units.kernel.Pump();
    }

    cUnit& Left() const { return *left->GetUnit(); }
    cUnit& Right() const { return *right->GetUnit(); }

    std::unique_ptr<cParametricEQDriver> left;
    std::unique_ptr<cParametricEQDriver> right;
    std::unique_ptr<cParametricEQGangDriver> gang;
};

/// The unit's record with band 1 (a middle band) of the given type.
QByteArray RecordWithMiddleType(const cUnit& unit, int type)
{
    // Rebuilds the record field by field in the unit's order: bypass, then for each band the
    // frequency, width, gain, type, option and band bypass. Only band 1's type is replaced.
    QByteArray bytes = StreamBytes(unit.GetBypass());
    for (UBYTE band = 0; band < unit.GetBands(); ++band) {
        bytes += StreamBytes(qint16(unit.GetFrequency(band)), qint16(unit.GetWidth(band)), qint16(unit.GetGain(band)),
                             qint32(band == 1 ? type : unit.GetType(band)), qint8(unit.GetOption(band)),
                             unit.GetBandBypass(band));
    }
    return bytes;
}

} // namespace

cParametricEQGangDriverTest::cParametricEQGangDriverTest() = default;
cParametricEQGangDriverTest::~cParametricEQGangDriverTest() = default;

void cParametricEQGangDriverTest::init()
{
    mUnits = std::make_unique<sUnitFixture>();
}

void cParametricEQGangDriverTest::cleanup()
{
    mUnits.reset();
}

void cParametricEQGangDriverTest::defaults_notGangedInItsBlock()
{
    sPanel panel(*mUnits, 2, 0);

    QVERIFY(!panel.gang->IsGanged());
    QVERIFY(!panel.left->IsGanged());
    QVERIFY(!panel.right->IsGanged());
    // Ungang means no inform links: the left side's base parameter has no listeners.
    QCOMPARE(panel.Left().GetNumberOfInformListItems(PARAMETER_BASE), ZV_NET_DATA_SCALE(0));
    // The gang's block follows the two equalisers' blocks of 69 bytes.
    QCOMPARE(mUnits->StoreBytes(2 * 69 + 5).mid(2 * 69).toHex(), QByteArray("00110050b3"));
}

void cParametricEQGangDriverTest::gang_copiesTheLeftSideAndMarksTheFrames()
{
    sPanel panel(*mUnits, 4, 2);
    mUnits->Send(panel.Left(), cUnit::PARAMETER_BYPASS, Bytes({1}));
    mUnits->Send(panel.Left(), cUnit::PARAMETER_LAST_TYPE, Bytes({nPEQ::HFSHELF}));
    mUnits->Send(panel.Left(), Parameter(0, cUnit::FIELD_FREQUENCY), Words({30000}));
    // A gain word of 0x8600 is read back on the right side as 0x0600.
    mUnits->Send(panel.Left(), Parameter(2, cUnit::FIELD_GAIN), Words({0x8600}));
    mUnits->Send(panel.Left(), Parameter(3, cUnit::FIELD_BYPASS), Bytes({1}));
    mUnits->Send(panel.Left(), Parameter(1, cUnit::FIELD_WIDTH), Words({0x1400}));
    // Band 1's type is set only through a recall, since a middle band's type has no parameter.
    RecallRecord(panel.Left(), RecordWithMiddleType(panel.Left(), nPEQ::LFSHELF));
    mUnits->kernel.Pump();
    // Drops the frames from the setup, so the frames checked below come from ganging alone.
    mUnits->TakeCoefficientFrames();

    mUnits->Send(*panel.gang, kGanged, Bytes({1}));

    QVERIFY(panel.gang->IsGanged());
    QVERIFY(panel.left->IsGanged());
    QVERIFY(panel.right->IsGanged());
    QVERIFY(panel.Right().GetBypass());
    QCOMPARE(panel.Right().GetType(3), SLONG(nPEQ::HFSHELF));
    QCOMPARE(panel.Right().GetFrequency(0), UWORD(30000));
    QCOMPARE(panel.Right().GetGain(2), GAIN(0x0600));
    QVERIFY(panel.Right().GetBandBypass(3));
    QCOMPARE(panel.Right().GetWidth(1), UWORD(0x1400));
    // A middle band's type is no parameter: it is not copied.
    QCOMPARE(panel.Right().GetType(1), SLONG(nPEQ::BELL));
    // For this four-band pair the builder has made 2 × (3 + 4 × 4) = 38 requests. The ungang test
    // below adds 3 + 4 × 2 = 11 for two bands.
    QCOMPARE(mUnits->kernel.Builder()->GetRequestedCount(), ULONG(2 * (3 + 4 * 4)));

    const QList<sCoefficientFrame> frames = mUnits->TakeCoefficientFrames();
    QVERIFY(!frames.isEmpty());
    for (const sCoefficientFrame& frame : frames) {
        // Base 2 plus channel 1 gives 3 in the low byte. The 0x80 bit in the flags is the gang
        // bit, which the sync rows below set and test.
        QCOMPARE(frame.address & 0xFF, 3); // only the right side changed
        QCOMPARE(frame.flags, quint8(0x81));
    }

    // Later changes of the left side reach the right one.
    mUnits->Send(panel.Left(), Parameter(1, cUnit::FIELD_FREQUENCY), Words({33333}));
    QCOMPARE(panel.Right().GetFrequency(1), UWORD(33333));
    const QList<sCoefficientFrame> both = mUnits->TakeCoefficientFrames();
    QCOMPARE(both.size(), 2);
    // Band 1 sits at slot 2 + 1 = 3. The left frame at channel 2 comes first, then the copy at
    // channel 3.
    QCOMPARE(both[0].address, qint32(0x302));
    QCOMPARE(both[1].address, qint32(0x303));
}

void cParametricEQGangDriverTest::gang_linksRunOneWay()
{
    sPanel panel(*mUnits, 2, 0);
    mUnits->Send(*panel.gang, kGanged, Bytes({1}));

    mUnits->Send(panel.Right(), Parameter(0, cUnit::FIELD_GAIN), Words({0x8300}));

    QCOMPARE(panel.Right().GetGain(0), GAIN(0x0300));
    // The link runs from left to right only: a change on the right side stays there.
    QCOMPARE(panel.Left().GetGain(0), GAIN(0));
}

void cParametricEQGangDriverTest::ungang_leavesBothSidesAsTheyAre()
{
    sPanel panel(*mUnits, 2, 0);
    mUnits->Send(panel.Left(), Parameter(0, cUnit::FIELD_GAIN), Words({0x8300}));
    mUnits->Send(*panel.gang, kGanged, Bytes({1}));
    QCOMPARE(panel.Right().GetGain(0), GAIN(0x0300));

    mUnits->Send(*panel.gang, kGanged, Bytes({0}));
    mUnits->Send(panel.Left(), Parameter(0, cUnit::FIELD_GAIN), Words({0x8500}));

    QVERIFY(!panel.left->IsGanged());
    QVERIFY(!panel.right->IsGanged());
    // Ungang keeps the right side's last copied gain, removes the left side's inform link, and
    // sends the last frame without the gang bit.
    QCOMPARE(panel.Right().GetGain(0), GAIN(0x0300));
    QCOMPARE(panel.Left().GetNumberOfInformListItems(Parameter(0, cUnit::FIELD_GAIN)), ZV_NET_DATA_SCALE(0));
    QCOMPARE(mUnits->TakeCoefficientFrames().back().flags, quint8(0));
}

void cParametricEQGangDriverTest::presentValue_reissuesTheLinksAndInformsNobody()
{
    sPanel panel(*mUnits, 2, 0);
    cRecordingNetObject other("Other");
    panel.gang->AddObjectToInformList(LOCAL_CONNECTION_ID, other.GetHandle(), kGanged, kGanged, 0, 0, false);
    const ULONG requested = mUnits->kernel.Builder()->GetRequestedCount();

    mUnits->Send(*panel.gang, kGanged, Bytes({0}));

    // Sending the current value, 0, still makes 11 new builder requests, but the other listener is
    // not informed because nothing changed.
    QCOMPARE(mUnits->kernel.Builder()->GetRequestedCount(), requested + 11);
    QCOMPARE(other.Count(kGanged), 0);
    QVERIFY(!panel.gang->IsGanged());
}

void cParametricEQGangDriverTest::change_informsTheOtherListeners()
{
    sPanel panel(*mUnits, 2, 0);
    cRecordingNetObject other("Other");
    panel.gang->AddObjectToInformList(LOCAL_CONNECTION_ID, other.GetHandle(), kGanged, kGanged, 0, 0, false);
    mUnits->Listen(*panel.gang, kGanged);

    mUnits->Send(*panel.gang, kGanged, Bytes({1}));

    QCOMPARE(other.Count(kGanged), 1);
    QCOMPARE(PayloadOf(other.MessagesWith(kGanged).front()), Bytes({1}));
    // The other listener is informed with the new value, while the listener set up through the
    // fixture gets nothing.
    QCOMPARE(mUnits->listener.Count(kGanged), 0);
}

void cParametricEQGangDriverTest::newListener_getsTheGang()
{
    sPanel panel(*mUnits, 2, 0);
    mUnits->Send(*panel.gang, kGanged, Bytes({1}));
    cRecordingNetObject other("Other");

    // A listener added after the gang is on is sent the current value, 1, once the kernel is
    // pumped.
    QVERIFY(panel.gang->AddObjectToInformList(LOCAL_CONNECTION_ID, other.GetHandle(), kGanged, kGanged, 0, 1, false));
    mUnits->kernel.Pump();

    QCOMPARE(PayloadOf(other.MessagesWith(kGanged).at(0)), Bytes({1}));
}

void cParametricEQGangDriverTest::save_writesOneByte()
{
    sPanel panel(*mUnits, 2, 0);
    // The saved record is one byte, 0 or 1, matching kRecordBytes.
    QCOMPARE(SavedRecord(*panel.gang).toHex(), QByteArray("00"));
    mUnits->Send(*panel.gang, kGanged, Bytes({1}));
    QCOMPARE(SavedRecord(*panel.gang).toHex(), QByteArray("01"));
    QCOMPARE(cParametricEQGangDriver::kRecordBytes, 1);
}

void cParametricEQGangDriverTest::recall_appliesOnlyAChange()
{
    sPanel panel(*mUnits, 2, 0);
    mUnits->Listen(*panel.gang, kGanged);
    mUnits->Send(panel.Left(), Parameter(1, cUnit::FIELD_WIDTH), Words({0x2000}));
    const ULONG requested = mUnits->kernel.Builder()->GetRequestedCount();

    RecallRecord(*panel.gang, Bytes({0}));
    mUnits->kernel.Pump();
    // Recalling the value the gang already has makes no builder requests and informs nobody.
    QCOMPARE(mUnits->kernel.Builder()->GetRequestedCount(), requested);
    QCOMPARE(mUnits->listener.Count(kGanged), 0);

    RecallRecord(*panel.gang, Bytes({1}));
    mUnits->kernel.Pump();

    QVERIFY(panel.gang->IsGanged());
    QVERIFY(panel.right->IsGanged());
    QCOMPARE(PayloadOf(mUnits->listener.MessagesWith(kGanged).at(0)), Bytes({1}));
    // The width set on the left before ganging is copied to the right when the recalled 1 takes
    // effect.
    QCOMPARE(panel.Right().GetWidth(1), UWORD(0x2000));
}

void cParametricEQGangDriverTest::recall_ofAChangeResendsBothSidesWithTheGangBit()
{
    // As in a file: the sides' records come first and queue their bands with
    // the gang bit they have, then the gang's record changes it.
    sPanel panel(*mUnits, 2, 0);
    mUnits->TakeCoefficientFrames();
    RecallRecord(panel.Left(), SavedRecord(panel.Left()));
    RecallRecord(panel.Right(), SavedRecord(panel.Right()));
    RecallRecord(*panel.gang, Bytes({1}));
    mUnits->kernel.Pump();

    const QList<sCoefficientFrame> frames = mUnits->TakeCoefficientFrames();
    // Two bands on two sides make four frames, and all of them carry the gang bit 0x80.
    QCOMPARE(frames.size(), 4);
    for (const sCoefficientFrame& frame : frames) {
        QCOMPARE(int(frame.flags), 0x80);
    }
}

void cParametricEQGangDriverTest::restore_fromAValidBlock()
{
    auto panel = std::make_unique<sPanel>(*mUnits, 2, 4);
    mUnits->Send(*panel->gang, kGanged, Bytes({1}));
    // The gang is destroyed and the kernel pumped before the sides go. The store is then reopened,
    // so the new panel reads the saved gang from its block.
    panel->gang.reset();
    mUnits->kernel.Pump();
    panel.reset();
    mUnits->ReopenStore();

    panel = std::make_unique<sPanel>(*mUnits, 2, 4);

    QVERIFY(panel->gang->IsGanged());
    QVERIFY(panel->left->IsGanged());
    QVERIFY(panel->right->IsGanged());
    mUnits->Send(panel->Left(), Parameter(0, cUnit::FIELD_GAIN), Words({0x8300}));
    QCOMPARE(panel->Right().GetGain(0), GAIN(0x0300));
}

void cParametricEQGangDriverTest::sync_followsTheDevicesGangBits_data()
{
    QTest::addColumn<bool>("gangedBefore");
    QTest::addColumn<int>("leftFlags0");
    QTest::addColumn<int>("leftFlags1");
    QTest::addColumn<int>("rightFlags0");
    QTest::addColumn<int>("rightFlags1");
    QTest::addColumn<bool>("ganged");
    // The gang is on only if both sides carry 0x80 on the same band. The 0x01 in the last row is
    // not the gang bit, so it clears a gang that was on.
    QTest::newRow("band 0 ganged on both sides") << false << 0x80 << 0 << 0x81 << 0 << true;
    QTest::newRow("band 1 ganged on both sides") << false << 0 << 0x80 << 0 << 0x80 << true;
    QTest::newRow("different bands on each side") << false << 0x80 << 0 << 0 << 0x80 << false;
    QTest::newRow("no gang bit clears the gang") << true << 0x01 << 0 << 0 << 0 << false;
}

void cParametricEQGangDriverTest::sync_followsTheDevicesGangBits()
{
    QFETCH(bool, gangedBefore);
    QFETCH(int, leftFlags0);
    QFETCH(int, leftFlags1);
    QFETCH(int, rightFlags0);
    QFETCH(int, rightFlags1);
    QFETCH(bool, ganged);
    sPanel panel(*mUnits, 2, 0);
    mUnits->Send(*panel.gang, kGanged, Bytes({quint8(gangedBefore)}));
    mUnits->Listen(*panel.gang, kGanged);
    mUnits->TakeCoefficientFrames();
    // LOW: the left bands are records 2 and 3, the right ones 6 and 7.
    const int flags[4] = {leftFlags0, leftFlags1, rightFlags0, rightFlags1};
    const int records[4] = {2, 3, 6, 7};
    for (int i = 0; i < 4; ++i) {
        cDeviceSim::sFilterRecord record = mUnits->link.device.filterRecord(records[i]);
        record.flags = quint16(flags[i]);
        mUnits->link.device.setFilterRecord(records[i], record);
    }
    // Reads the changed filter records back from the device, so SyncData sees the new flags.
    mUnits->ReadBackDeviceSettings();

    panel.gang->SyncData();
    mUnits->kernel.Pump();

    QCOMPARE(panel.gang->IsGanged(), ganged);
    QCOMPARE(panel.left->IsGanged(), ganged);
    QCOMPARE(panel.right->IsGanged(), ganged);
    // The gang informs only when the sync changes its state. A synced gang also links the left
    // side's bypass to one listener.
    QCOMPARE(mUnits->listener.Count(kGanged), ganged == gangedBefore ? 0 : 1);
    QCOMPARE(panel.Left().GetNumberOfInformListItems(cUnit::PARAMETER_BYPASS), ZV_NET_DATA_SCALE(ganged ? 1 : 0));
}
