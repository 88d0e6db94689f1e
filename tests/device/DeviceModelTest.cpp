/*
 * Tests the whole device model as the application builds it (the fader group, then the LOW, MID
 * and HIGH panels) against the fixture's store, saves manager and simulated device. sDeviceModel
 * builds the model and tears it down in a fixed order. ChangeEveryUnit drives every parameter
 * through network messages, and Settle ticks until no more frames reach the device. The cases
 * check the store's layout and size and the order and sizes of records in a saved file. They also
 * check that a recall, or a rebuild over the kept store, restores both the model's records and the
 * values the device last held.
 */
#include "device/DeviceModelTest.h"

#include "device-sim/SimFrame.h"
#include "device/config/ConfigCipher.h"
#include "device/dsp/PEQTypes.h"
#include "device/units/ControlStripDriver.h"
#include "device/units/ControlStripUnit.h"
#include "device/units/DelayDriver.h"
#include "device/units/DelayUnit.h"
#include "device/units/HPFDriver.h"
#include "device/units/InOutFader.h"
#include "device/units/LPFDriver.h"
#include "device/units/LowMidHigh.h"
#include "device/units/ParametricEQDriver.h"
#include "device/units/ParametricEQGangDriver.h"
#include "device/units/ParametricEQUnit.h"
#include "device/units/PassFilterUnit.h"
#include "kernel/Convert.h"
#include "support/UnitFixture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QtEndian>

#include <set>
#include <vector>

namespace {

using cEQ = cParametricEQUnit;
using cPass = cPassFilterUnit;
using cGang = cParametricEQGangDriver;

// The sizes table in file_recordsInModelOrder lists eight strips, then six objects for each of
// three panels: 8 + 3 × 6 = 26.
constexpr int kSaveObjects = 26;
/// Strip channels, delay channels and filter slots (LOW 4, MID 6, HIGH 8 per side).
const QList<int> kEveryAddress {8, 6, 36};

/// The device model, built and deleted in the application's order.
struct sDeviceModel {
    // The fader group is built first, then one panel per type, all sharing the fixture's store,
    // serial link and saves manager. This order sets where each unit's block falls in the store,
    // as store_blocksOfEveryUnit_data expects. Pumping the kernel before returning lets it process
    // what the new units posted, before the test acts.
    explicit sDeviceModel(sUnitFixture& fixture)
        : fader(std::make_unique<cInOutFader>(fixture.store.get(), fixture.link.serial.get(), fixture.saves.get()))
    {
        for (const ePanelType type : {LOW, MID, HIGH}) {
            panels.push_back(
                std::make_unique<cLowMidHigh>(type, *fixture.store, fixture.link.serial.get(), fixture.saves.get()));
        }
        fixture.kernel.Pump();
    }
    // Deletes the fader first, explicitly, because member destruction alone would delete the
    // panels before the fader.
    ~sDeviceModel()
    {
        fader.reset();
        for (std::unique_ptr<cLowMidHigh>& panel : panels) {
            panel.reset();
        }
    }

    /// Every save object in construction order.
    std::vector<cSaveObject*> SaveObjects() const
    {
        std::vector<cSaveObject*> objects;
        for (int channel = 0; channel < cInOutFader::kChannels; ++channel) {
            objects.push_back(fader->GetStrip(channel)->GetUnit());
        }
        for (const std::unique_ptr<cLowMidHigh>& panel : panels) {
            // Six save objects per panel in this order. The gang is saved as the driver itself
            // rather than through GetUnit.
            objects.insert(objects.end(), {panel->GetHPF()->GetUnit(), panel->GetLPF()->GetUnit(),
                                           panel->GetDelay()->GetUnit(), panel->GetLeftEQ()->GetUnit(),
                                           panel->GetRightEQ()->GetUnit(), panel->GetGang()});
        }
        return objects;
    }
    /// What every save object would write into a file now.
    QList<QByteArray> Records() const
    {
        QList<QByteArray> records;
        // SavedRecord gives the bytes one object writes into a file, so comparing two of these
        // lists checks every unit at once.
        for (cSaveObject* object : SaveObjects()) {
            records.append(SavedRecord(*object));
        }
        return records;
    }

    std::unique_ptr<cInOutFader> fader;
    std::vector<std::unique_ptr<cLowMidHigh>> panels;
};

/// Runs the program's ticks until the device has received every frame the
/// model queued (a delay goes out on the second tick after its change).
void Settle(sUnitFixture& fixture)
{
    constexpr int kQuietTicks = 3;
    // Starting at -1 forces at least one step even when the device has received nothing yet.
    int received = -1;
    while (received != fixture.link.received.size()) {
        received = fixture.link.received.size();
        // Three ticks outlast the two-tick wait of a delay change, so a step that adds no frame
        // means nothing more is queued. For example, counts of 0, then 12, then 12 stop after the
        // second step.
        fixture.Tick(kQuietTicks);
    }
}

/// The last values the device holds for every address, one line each.
QStringList DeviceState(const cDeviceSim& device)
{
    // Each address becomes one text line, so a failed QCOMPARE between two snapshots names the
    // differing address and its values.
    QStringList lines;
    for (const auto& [address, set] : device.coefficients()) {
        QStringList coefficients;
        for (const qint32 value : set.coefficients) {
            coefficients << QString::number(value);
        }
        // Addresses print as three zero-padded hex digits; for example, 257 prints as 101.
        lines << QStringLiteral("coefficients 0x%1: %2 frequency %3 width %4 gain %5 type %6 option %7 flags %8")
                     .arg(address, 3, 16, QLatin1Char('0'))
                     .arg(coefficients.join(QLatin1Char(' ')))
                     .arg(set.frequency)
                     .arg(set.width)
                     .arg(set.gain)
                     .arg(set.type)
                     .arg(set.option)
                     .arg(set.flags);
    }
    for (const auto& [address, set] : device.parameters()) {
        lines << QStringLiteral("strip %1: value %2 gain %3 polarity %4 mute %5")
                     .arg(address)
                     .arg(set.value)
                     .arg(set.gain)
                     .arg(set.polarity)
                     .arg(set.mute);
    }
    for (const auto& [address, samples] : device.pairs()) {
        lines << QStringLiteral("delay %1: %2 samples").arg(address).arg(samples);
    }
    return lines;
}

/// Sets every parameter of every unit to values of its own for `variant`.
/// The panels are ganged in variant 1, and both their sides then get the
/// same settings, as the gang keeps them.
void ChangeEveryUnit(sUnitFixture& fixture, const sDeviceModel& model, int variant)
{
    // Band gains are positive in variant 1 and negative in any other variant, so the two variants
    // the tests use never share a band gain.
    const GAIN sign = variant == 1 ? 1 : -1;
    for (int channel = 0; channel < cInOutFader::kChannels; ++channel) {
        cControlStripUnit& strip = *model.fader->GetStrip(channel)->GetUnit();
        // Strip gain scales with channel and variant; for example, channel 2 in variant 1 gets
        // GAIN(-768), so no two strips match.
        fixture.Send(strip, STRIP_GAIN, Words({GAINToUWORD(GAIN(-256 * (channel + 1) * variant))}));
        // Mute alternates by channel and flips between consecutive variants.
        fixture.Send(strip, STRIP_MUTE, Bytes({quint8((channel + variant) % 2)}));
        // Polarity is on where channel + variant is a multiple of 3.
        fixture.Send(strip, STRIP_POLARITY, Bytes({quint8((channel + variant) % 3 == 0)}));
    }
    for (int index = 0; index < int(model.panels.size()); ++index) {
        const cLowMidHigh& panel = *model.panels[std::size_t(index)];
        // Ganged only in variant 1, so recalling a variant-1 file over variant 2 must also re-gang
        // every panel.
        const bool ganged = variant == 1;
        fixture.Send(*panel.GetGang(), cGang::PARAMETER_GANGED, Bytes({quint8(ganged)}));
        fixture.Tick(3); // the system builder makes or drops the gang's links
        int passFilter = 0;
        for (cPassFilterUnit* unit : {panel.GetHPF()->GetUnit(), panel.GetLPF()->GetUnit()}) {
            fixture.Send(*unit, cPass::PARAMETER_BYPASS, Bytes({quint8(variant == 2)}));
            fixture.Send(*unit, cPass::PARAMETER_FREQUENCY,
                         Words({UWORD(20000 + 3000 * variant + 500 * index + 8000 * passFilter)}));
            fixture.Send(*unit, cPass::PARAMETER_SLOPE, Bytes({quint8((variant + index + passFilter) % 4)}));
            ++passFilter;
        }
        cDelayUnit& delay = *panel.GetDelay()->GetUnit();
        // The link is cleared before the two sides are sent, so each side takes its own value; it
        // is set again only in variant 2. For example, variant 2 on LOW sends left 19874 and right
        // 18000.
        fixture.Send(delay, DELAY_LINK, Bytes({0}));
        fixture.Send(delay, DELAY_LEFT, Words({UWORD(17874 + 1000 * variant + 10 * index)}));
        fixture.Send(delay, DELAY_RIGHT, Words({UWORD(17000 + 500 * variant + index)}));
        fixture.Send(delay, DELAY_LINK, Bytes({quint8(variant == 2)}));
        int side = 0;
        for (cParametricEQUnit* eq : {panel.GetLeftEQ()->GetUnit(), panel.GetRightEQ()->GetUnit()}) {
            // The offset is 100 only for the right side of an unganged panel. For example, band 0
            // frequency in variant 2 is 16400 on the left and 16500 on the right.
            const int sideOffset = ganged ? 0 : 100 * side;
            // LOW, MID and HIGH have 2, 4 and 6 bands, which gives their EQ records 25, 49 and 73
            // bytes.
            const UBYTE bands = panel.GetEQBands();
            // Only the right equaliser is bypassed, and only in variant 2.
            fixture.Send(*eq, cEQ::PARAMETER_BYPASS, Bytes({quint8(variant == 2 && side == 1)}));
            fixture.Send(*eq, cEQ::PARAMETER_FIRST_TYPE, Bytes({quint8(variant == 1 ? nPEQ::LFSHELF : nPEQ::BELL)}));
            fixture.Send(*eq, cEQ::PARAMETER_LAST_TYPE, Bytes({quint8(variant == 1 ? nPEQ::HFSHELF : nPEQ::BELL)}));
            for (UBYTE band = 0; band < bands; ++band) {
                fixture.Send(*eq, cEQ::BandParameter(band, cEQ::FIELD_FREQUENCY),
                             Words({UWORD(15000 + 4000 * band + 700 * variant + sideOffset)}));
                fixture.Send(*eq, cEQ::BandParameter(band, cEQ::FIELD_WIDTH), Words({UWORD(3328 + 256 * variant)}));
                fixture.Send(*eq, cEQ::BandParameter(band, cEQ::FIELD_GAIN),
                             Words({GAINToUWORD(GAIN(sign * 256 * (band + 1) + sideOffset))}));
                fixture.Send(*eq, cEQ::BandParameter(band, cEQ::FIELD_BYPASS),
                             Bytes({quint8(variant == 2 && band == 0)}));
            }
            ++side;
        }
    }
    // Settling here means the device holds every change before a test snapshots it.
    Settle(fixture);
}

// Returns the deciphered file, or an empty array if the file or buffer fails to open or CipherData
// reports failure.
QByteArray Decipher(const QString& path)
{
    QFile in(path);
    QBuffer out;
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || !CipherData(&in, &out, false)) {
        return QByteArray();
    }
    return out.data();
}

/// How many strips, delays and filter slots of the device received a frame
/// since the last ClearFrames.
QList<int> AddressesWritten(const sUnitFixture& fixture)
{
    // Counts distinct addresses, not frames, so an address written twice counts once. The result
    // is compared with kEveryAddress, where 36 filter slots are (4 + 6 + 8) × 2 sides.
    std::set<qint32> strips;
    for (const sParameterFrame& frame : fixture.ParameterFrames()) {
        strips.insert(frame.address);
    }
    std::set<qint32> delays;
    for (const sPairFrame& frame : fixture.PairFrames()) {
        delays.insert(frame.address);
    }
    std::set<qint32> filters;
    for (const sSimFrame& frame : fixture.link.Received(SIM_CMD_COEFFICIENTS)) {
        // Coefficient frames carry their address inside the payload, so it has to be decoded.
        filters.insert(DecodeCoefficientFrame(frame.payload).address);
    }
    return {int(strips.size()), int(delays.size()), int(filters.size())};
}

/// The one-byte answers of the saves manager to `parameter`, oldest first.
QList<QByteArray> Answers(const sUnitFixture& fixture, ZV_NET_DATA_SCALE parameter)
{
    QList<QByteArray> answers;
    for (const cZVNetMessage& message : fixture.listener.MessagesWith(parameter)) {
        answers.append(PayloadOf(message));
    }
    return answers;
}

// Subscribes the fixture's listener to the save and recall results that Answers later reads.
void ListenToSavesManager(sUnitFixture& fixture)
{
    fixture.Listen(*fixture.saves, cSavesManager::kSaveParameter);
    fixture.Listen(*fixture.saves, cSavesManager::kRecallParameter);
}

} // namespace

cDeviceModelTest::cDeviceModelTest() = default;
cDeviceModelTest::~cDeviceModelTest() = default;

void cDeviceModelTest::init()
{
    // A fresh fixture per case keeps one test's store, files and frames out of the next.
    mFixture = std::make_unique<sUnitFixture>();
}

void cDeviceModelTest::cleanup()
{
    // Each case's model is a local and is already gone by now, so the units are deleted before the
    // store and link they use.
    mFixture.reset();
}

void cDeviceModelTest::store_blocksOfEveryUnit_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("headGuard");
    QTest::addColumn<int>("tailGuard");

    // Strips are 8-byte blocks from offset 0; for example, strip 3 spans bytes 24 to 31.
    for (int channel = 0; channel < cInOutFader::kChannels; ++channel) {
        QTest::newRow(qPrintable(QStringLiteral("strip %1").arg(channel))) << 8 * channel << 8 << 21862 << 64261;
    }
    struct sPanelBlocks {
        const char* panel;
        int offset;
        int hpfSize;
        int lpfSize;
        int eqSize;
    };
    // Filters: 9 bytes of settings and guards plus 20 per section; equalisers
    // 64 bytes per band plus 5.
    const sPanelBlocks panels[] = {{"LOW", 64, 31, 31, 69}, {"MID", 278, 31, 31, 133}, {"HIGH", 620, 51, 11, 197}};
    // LOW starts at 64, after the eight strips. MID starts at 64 + 31 + 31 + 9 + 69 + 69 + 5 =
    // 278, and HIGH at 278 + 31 + 31 + 9 + 133 + 133 + 5 = 620. HIGH ends at 620 + 51 + 11 + 9 +
    // 197 + 197 + 5 = 1090, the whole store.
    for (const sPanelBlocks& panel : panels) {
        int offset = panel.offset;
        const struct {
            const char* unit;
            int size;
            int head;
            int tail;
        } blocks[] = {{"HPF", panel.hpfSize, 12625, 15454},     {"LPF", panel.lpfSize, 6809, 8755},
                      {"delay", 9, 26294, 13994},              {"left EQ", panel.eqSize, 17280, 64114},
                      {"right EQ", panel.eqSize, 17280, 64114}, {"gang", 5, 4352, 45904}};
        for (const auto& block : blocks) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(panel.panel), QLatin1String(block.unit))))
                << offset << block.size << block.head << block.tail;
            // A panel's blocks are contiguous, in the same order as its save objects.
            offset += block.size;
        }
    }
}

// Checks the 16-bit little-endian guard words at each block's first two and last two bytes; for
// example, strip 1 reads bytes 8–9 and 14–15.
void cDeviceModelTest::store_blocksOfEveryUnit()
{
    QFETCH(int, offset);
    QFETCH(int, size);
    QFETCH(int, headGuard);
    QFETCH(int, tailGuard);
    sDeviceModel model(*mFixture);
    QCOMPARE(int(model.SaveObjects().size()), kSaveObjects);
    const QByteArray store = mFixture->StoreBytes(1090);
    QCOMPARE(int(qFromLittleEndian<quint16>(store.constData() + offset)), headGuard);
    QCOMPARE(int(qFromLittleEndian<quint16>(store.constData() + offset + size - 2)), tailGuard);
}

void cDeviceModelTest::store_wholeModelTakes1090Bytes()
{
    // Allocating zero bytes before and after construction brackets exactly what the model took
    // from the store.
    const auto* start = static_cast<const UBYTE*>(mFixture->store->AllocateBBSRAM(0));
    sDeviceModel model(*mFixture);
    const auto* end = static_cast<const UBYTE*>(mFixture->store->AllocateBBSRAM(0));
    QCOMPARE(end - start, std::ptrdiff_t(1090));
}

void cDeviceModelTest::file_recordsInModelOrder()
{
    sDeviceModel model(*mFixture);
    ChangeEveryUnit(*mFixture, model, 1);
    const QString path = mFixture->FilePath("model.cfg");
    mFixture->saves->StartSave(path.toUtf8().constData());
    // 400 bytes hold a three-byte opening, 389 bytes of records and a two-byte closing, which ends
    // at 394, followed by six zero bytes.
    QCOMPARE(QFileInfo(path).size(), qint64(400));
    const QByteArray plain = Decipher(path);
    QCOMPARE(plain.left(3), QByteArray::fromHex("885b03"));
    // Strips 4 bytes each; per panel HPF 7, LPF 7, delay 6, EQs 1 + 12 per band, gang 1.
    const int sizes[kSaveObjects] = {4, 4, 4, 4, 4, 4, 4, 4, 7, 7, 6, 25, 25, 1, 7,
                                     7, 6, 49, 49, 1, 7, 7, 6, 73, 73, 1};
    const QList<QByteArray> records = model.Records();
    int offset = 3;
    for (int index = 0; index < kSaveObjects; ++index) {
        QCOMPARE(records[index].size(), sizes[index]);
        // Each record appears verbatim at its running offset, in the same order as SaveObjects.
        QCOMPARE(plain.mid(offset, sizes[index]), records[index]);
        offset += sizes[index];
    }
    QCOMPARE(offset, 392);
    QCOMPARE(plain.mid(392, 2), QByteArray::fromHex("c2ba"));
    QCOMPARE(plain.mid(394), QByteArray(6, '\0'));
}

void cDeviceModelTest::recall_afterChangingEveryUnitRestoresModelAndDevice()
{
    sDeviceModel model(*mFixture);
    ListenToSavesManager(*mFixture);
    ChangeEveryUnit(*mFixture, model, 1);
    const QList<QByteArray> savedRecords = model.Records();
    const QStringList savedDevice = DeviceState(mFixture->link.device);
    const QString path = mFixture->FilePath("model.cfg");
    mFixture->saves->StartSave(path.toUtf8().constData());
    // Pumping delivers the saves manager's answer; exactly one answer is expected, the byte 1.
    mFixture->kernel.Pump();
    QCOMPARE(Answers(*mFixture, cSavesManager::kSaveParameter), QList<QByteArray> {Bytes({1})});

    // Variant 2 must differ in every record and on the device, or a recall that did nothing could
    // still pass.
    ChangeEveryUnit(*mFixture, model, 2);
    const QList<QByteArray> changedRecords = model.Records();
    for (int index = 0; index < kSaveObjects; ++index) {
        QVERIFY2(changedRecords[index] != savedRecords[index], qPrintable(QStringLiteral("unit %1").arg(index)));
    }
    QVERIFY(DeviceState(mFixture->link.device) != savedDevice);

    // Clearing the frames makes AddressesWritten count only what the recall sent.
    mFixture->ClearFrames();
    mFixture->saves->StartRecall(path.toUtf8().constData());
    mFixture->kernel.Pump();
    QCOMPARE(Answers(*mFixture, cSavesManager::kRecallParameter), QList<QByteArray> {Bytes({1})});
    // Delays reach the device ticks after the recall, so the snapshot waits for Settle.
    Settle(*mFixture);
    QCOMPARE(model.Records(), savedRecords);
    QCOMPARE(DeviceState(mFixture->link.device), savedDevice);
    QCOMPARE(AddressesWritten(*mFixture), kEveryAddress);
}

void cDeviceModelTest::recall_ofUnchangedModelRestoresDivergedDevice()
{
    sDeviceModel model(*mFixture);
    ListenToSavesManager(*mFixture);
    ChangeEveryUnit(*mFixture, model, 1);
    const QStringList savedDevice = DeviceState(mFixture->link.device);
    const QString path = mFixture->FilePath("model.cfg");
    mFixture->saves->StartSave(path.toUtf8().constData());

    // The device comes to hold other settings behind the model's back.
    static const SLONG kStrayRecord[5] = {1, 2, 3, 4, 5};
    // Frames queued straight on the serial link reach the device without passing through any unit,
    // so the model's records stay as they were saved.
    cSerialInterface& serial = *mFixture->link.serial;
    for (int channel = 0; channel < cInOutFader::kChannels; ++channel) {
        serial.QueueParameter(channel, 12345, 0, 0, 0);
    }
    // Six delay channels, two per panel.
    for (int channel = 0; channel < 6; ++channel) {
        serial.QueuePair(channel, 4321);
    }
    for (const SLONG address : {0x000, 0x101, 0x503, 0x705}) {
        serial.QueueCoefficients(address, kStrayRecord, 20, 0, 0, 0, 0, 0, 0);
    }
    Settle(*mFixture);
    QVERIFY(DeviceState(mFixture->link.device) != savedDevice);

    const QList<QByteArray> records = model.Records();
    mFixture->listener.Clear();
    const auto stripGain = mFixture->Listener("Strip Gain", *model.fader->GetStrip(0)->GetUnit(), STRIP_GAIN, 0x1100);
    mFixture->ClearFrames();
    mFixture->saves->StartRecall(path.toUtf8().constData());
    mFixture->kernel.Pump();
    QCOMPARE(Answers(*mFixture, cSavesManager::kRecallParameter), QList<QByteArray> {Bytes({1})});
    Settle(*mFixture);
    QCOMPARE(DeviceState(mFixture->link.device), savedDevice);
    // The whole file went to the device, not only what the model lacked.
    QCOMPARE(AddressesWritten(*mFixture), kEveryAddress);
    // The recall found nothing to change in the model, so every record stays the same.
    QCOMPARE(model.Records(), records);
    // Nothing in the model changed, so no listener is told anything.
    QVERIFY(stripGain->Messages().empty());
}

void cDeviceModelTest::rebuild_onUnclearedStoreRestoresEveryUnit()
{
    QList<QByteArray> records;
    {
        sDeviceModel model(*mFixture);
        ChangeEveryUnit(*mFixture, model, 1);
        records = model.Records();
    }
    // Reopening without clearing lets the rebuilt units find the blocks the first model wrote,
    // which is what the test name describes.
    mFixture->ReopenStore();
    sDeviceModel rebuilt(*mFixture);
    // The rebuilt units' own ticks run before their records are compared.
    Settle(*mFixture);
    QCOMPARE(rebuilt.Records(), records);
}
