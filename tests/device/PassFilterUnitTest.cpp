/*
 * Tests the high-pass and low-pass filter units and their drivers against a shared fixture holding
 * a store, a serial link and a simulated device. A table of pinned coefficient frames is first
 * checked against textbook Butterworth and Bessel responses mapped by the bilinear transform, and
 * PinnedRecord and Expected then turn those frames into the expected output of the other tests.
 * Each test builds a driver with MakeFilter, changes its bypass, frequency and slope through the
 * fixture's Send, recall, sync or store, and compares the coefficient frames taken from the link,
 * the stored block bytes, the saved record or the messages other listeners receive. Most tests
 * call TakeCoefficientFrames after their setup to drop frames queued so far, so that the
 * comparison sees only the step under test.
 */
#include "device/PassFilterUnitTest.h"

#include "support/BiquadCheck.h"
#include "device/dsp/FilterDesign.h"
#include "device/dsp/PEQTypes.h"
#include "device/units/HPFDriver.h"
#include "device/units/LPFDriver.h"
#include "device/units/PassFilterUnit.h"
#include "support/FunctionThread.h"
#include "support/LogCapture.h"
#include "support/UnitFixture.h"

#include <QFile>
#include <QScopedArrayPointer>
#include <QTest>
#include <QtEndian>

#include <atomic>
#include <cmath>

namespace {

// Picks the driver class in MakeFilter and the first slot in Expected: 0 for high-pass, 1 for
// low-pass.
enum eKind { HIGH_PASS, LOW_PASS };

// The unit's three parameter methods, used both as the message Send delivers and as the range
// passed to AddObjectToInformList.
constexpr ZV_NET_DATA_SCALE kBypass = cPassFilterUnit::PARAMETER_BYPASS;
constexpr ZV_NET_DATA_SCALE kFrequency = cPassFilterUnit::PARAMETER_FREQUENCY;
constexpr ZV_NET_DATA_SCALE kSlope = cPassFilterUnit::PARAMETER_SLOPE;
// The record Expected puts in every bypass frame, whatever the slope and frequency.
const tCoefficientRecord kPassThrough = {0x40000000, 0, 0, 0, 0};
/// A section designed to pass everything (an unknown slope's): its 1.0 goes
/// through the designed sections' multiplier, 2^31 - 1, one step short of
/// the bypass record's.
const tCoefficientRecord kDesignedPassThrough = {0x3FFFFFFF, 0, 0, 0, 0};

// base is the panel's first address, and the 0 or 1 after it is the filter's slot, the same value
// Expected derives from kind; sections is the number of biquads the filter designs and sends.
std::unique_ptr<cPassFilterDriver> MakeFilter(sUnitFixture& units, eKind kind, int base, UBYTE sections)
{
    if (kind == HIGH_PASS) {
        return std::make_unique<cHPFDriver>("LMH 1:  HPF Unit", units.store.get(), units.link.serial.get(), units.saves.get(),
                                            base, 0, sections, DEVICE_SAMPLE_PERIOD, DEVICE_SAMPLE_RATE);
    }
    return std::make_unique<cLPFDriver>("LMH 1:  LPF Unit", units.store.get(), units.link.serial.get(), units.saves.get(), base,
                                        1, sections, DEVICE_SAMPLE_PERIOD, DEVICE_SAMPLE_RATE);
}

/// Frames the filters send, computed once and checked against the textbook
/// in pinnedFrames_matchTheTextbook: the left side's frame of one section,
/// bypass off, as the device receives it (33 bytes, little-endian). The
/// expected records of every other test come from these.
struct sPinnedFrame {
    eKind kind;
    int section;
    // The decoded hex gives the slope, frequency code, address and record; kind and section are
    // kept alongside to tell entries apart.
    const char* hex;
};

// frames_matchThePinnedFrames walks this table in order and compares the result with frames in
// sending order, so each filter's section 0 must stay listed before its section 1.
const sPinnedFrame kPinnedFrames[] = {
    // Every slope at frequency code 30000 (about 364 Hz): both sections of
    // the HIGH panel's high-pass, the MID panel's one low-pass section.
    {HIGH_PASS, 0, "040000006ed0ed3e1f0ad77d245f248267c81fc26ed0ed3e307500000000000000"},
    {HIGH_PASS, 1, "04010000ffffff3fa52133795bdecc868407c4c67cf83b39307500000000000000"},
    {HIGH_PASS, 0, "040000000bc73e3f168e7d3ef538c1c00000000000000000307500000000010000"},
    {HIGH_PASS, 1, "04010000c47f3c3f0f63747e78008781fe6382c1c47f3c3f307500000000010000"},
    {HIGH_PASS, 0, "04000000a6459c3e82fa337db374c782e8e3c2c2a6459c3e307500000000020000"},
    {HIGH_PASS, 1, "040100009769693f6f33ce7ed12c2d81118d28c19769693f307500000000020000"},
    {HIGH_PASS, 0, "04000000347f6d3f6afeda3ecc8092c00000000000000000307500000000030000"},
    {HIGH_PASS, 1, "0401000009c43d3fbf54797eed778481994482c109c43d3f307500000000030000"},
    {LOW_PASS, 0, "020100005e4b02001f0ad77dbc96040067c81fc25e4b0200307500000000000000"},
    {LOW_PASS, 0, "02010000f438c100168e7d3ef438c1000000000000000000307500000000010000"},
    {LOW_PASS, 0, "020100006548020082fa337dca900400e8e3c2c265480200307500000000020000"},
    {LOW_PASS, 0, "02010000599cfe004bc7023e599cfe000000000000000000307500000000030000"},
    // The default frequency code 21398 (about 100 Hz) at 12 dB.
    {HIGH_PASS, 0, "040000002d5cb43ff55e687fa54797803fee96c02d5cb43f965300000000000000"},
    {HIGH_PASS, 1, "04010000ffffff3fc36f117e3d90ee8153dfedc1ad20123e965300000000000000"},
    {LOW_PASS, 0, "02010000b22c0000f55e687f655900003fee96c0b22c0000965300000000000000"},
    // A frequency code above 0x7FFF (about 3.5 kHz) at 18 dB.
    {HIGH_PASS, 0, "04000000c4b56039896bc1323c4a9fc6000000000000000000b000000000010000"},
    {HIGH_PASS, 1, "04010000585db3387a06e46f5045998e199116cd585db33800b000000000010000"},
};

// Decodes on every call; nothing is cached.
sCoefficientFrame PinnedFrame(const sPinnedFrame& pinned)
{
    return DecodeCoefficientFrame(QByteArray::fromHex(pinned.hex));
}

/// The pinned record of one section; logged and all ones when none is pinned.
tCoefficientRecord PinnedRecord(eKind kind, int slope, int section, UWORD frequency)
{
    // Linear search in which the first entry matching kind, section, slope (the frame's type) and
    // frequency code wins.
    for (const sPinnedFrame& pinned : kPinnedFrames) {
        const sCoefficientFrame frame = PinnedFrame(pinned);
        if (pinned.kind == kind && pinned.section == section && frame.type == slope && frame.frequency == frequency) {
            return frame.record;
        }
    }
    // qCritical logs without ending the test; the all -1 record goes back so that the caller's
    // comparison shows the difference.
    qCritical("No pinned record for %s, slope %d, section %d, frequency code %u",
              kind == HIGH_PASS ? "the high-pass" : "the low-pass", slope, section, unsigned(frequency));
    return {-1, -1, -1, -1, -1};
}

/// A record in the order the unit keeps it (b0, b1, b2, -a1, -a2): the
/// device's order (b0, -a1, b1, -a2, b2) rearranged.
tCoefficientRecord StoredOrder(const tCoefficientRecord& device)
{
    // Picks device indices 0, 2, 4, 1, 3: b0 stays first, b1 comes from index 2, b2 from 4, -a1
    // from 1 and -a2 from 3.
    return {device[0], device[2], device[4], device[1], device[3]};
}

/// The frames a filter sends for its settings: each section to the left
/// side, then to the right.
QList<sCoefficientFrame> Expected(eKind kind, int base, UBYTE sections, UWORD frequency, int slope, bool bypass)
{
    // Sections sit on consecutive slots from here, so a two-section high-pass filter uses slots 0
    // and 1 and a low-pass section uses slot 1.
    const int slot = kind == HIGH_PASS ? 0 : 1;
    QList<sCoefficientFrame> frames;
    for (UBYTE section = 0; section < sections; ++section) {
        sCoefficientFrame frame;
        // Bypass replaces only the record; the frequency code and slope still travel in the frame.
        frame.record = bypass ? kPassThrough : PinnedRecord(kind, slope, section, frequency);
        frame.frequency = frequency;
        frame.type = quint8(slope);
        // Bit 0 of the flags carries bypass, the same bit SyncData reads back in
        // sync_takesBypassFromBitZero.
        frame.flags = bypass ? 1 : 0;
        // Side varies fastest, giving left then right for section 0 before section 1.
        for (int side = 0; side < 2; ++side) {
            // The slot goes in the high byte and the channel in the low byte; for example, the
            // right side of section 1 of a high-pass filter at base 4 gets (0 + 1) << 8 | 5 =
            // 0x0105.
            frame.address = ((slot + section) << 8) | (base + side);
            frames.append(frame);
        }
    }
    return frames;
}

/// The textbook's shape of one section of a slope: its quality (0 for a
/// first-order section, below 0 for one that passes everything) and the
/// ratio of its corner to the filter's.
struct sTextbookSection {
    double q;
    // TextbookSectionDb multiplies the corner by this ratio for a low-pass filter and divides by
    // it for a high-pass one.
    double cornerRatio;
};

/// Quality of pole pair k of an n-th order Butterworth filter.
double ButterworthQ(int n, int k)
{
    constexpr double kPi = 3.14159265358979323846;
    // Q_k = 1 / (2 sin((2k - 1)π / 2n)). For example, n = 2, k = 1 gives 1 / (2 sin 45°) = 0.7071,
    // n = 3, k = 1 gives 1.0, and n = 4 gives 1.3066 for k = 1 and 0.5412 for k = 2.
    return 1.0 / (2.0 * std::sin((2 * k - 1) * kPi / (2.0 * n)));
}

sTextbookSection TextbookSection(int slope, int section)
{
    // Bessel: the sections of the third-order filter whose -3 dB point lies on the corner.
    const sTextbookSection table[4][2] = {
        {{ButterworthQ(2, 1), 1.0}, {-1.0, 1.0}},
        {{0.0, 1.0}, {ButterworthQ(3, 1), 1.0}},
        {{ButterworthQ(4, 2), 1.0}, {ButterworthQ(4, 1), 1.0}},
        {{0.0, 1.32267579991}, {0.691046625825, 1.44761713315}},
    };
    // Rows are indexed by slope code 0 to 3 and columns by section 0 or 1. The 12 dB row's second
    // section passes everything, the 18 dB row pairs a first-order section with a Q = 1 pair, and
    // the 24 dB row puts the lower-Q pair first.
    return table[slope][section];
}

/// The section's magnitude in dB at `hz`, from its textbook analogue shape
/// mapped by the bilinear transform pre-warped at the section's corner.
double TextbookSectionDb(eKind kind, const sTextbookSection& shape, double cornerHz, double hz)
{
    constexpr double kPi = 3.14159265358979323846;
    // A section that passes everything is flat at 0 dB at every frequency.
    if (shape.q < 0.0) {
        return 0.0;
    }
    // Mirrors the Bessel corner offsets, so a high-pass section sits below the filter's corner by
    // the same ratio a low-pass section sits above it.
    const double sectionCorner = kind == LOW_PASS ? cornerHz * shape.cornerRatio : cornerHz / shape.cornerRatio;
    // Pre-warped frequency ratio, tan(π f / fs) / tan(π fc / fs), which is exactly 1 at the
    // section's corner, so the digital section matches the analogue one there.
    const double ratio = std::tan(kPi * hz / DEVICE_SAMPLE_RATE) / std::tan(kPi * sectionCorner / DEVICE_SAMPLE_RATE);
    // The high-pass prototype is the low-pass one with s replaced by 1/s, so only the ratio is
    // inverted.
    const double x = kind == LOW_PASS ? ratio : 1.0 / ratio;
    // The reciprocal of |H|²: 1 + x² for first order and (1 - x²)² + (x/Q)² for second order. At
    // the corner, x = 1 gives 2 for first order and 1/Q² = 2 for Q = 0.7071, so both are -3.01 dB
    // there.
    const double power = shape.q == 0.0 ? 1.0 + x * x : std::pow(1.0 - x * x, 2) + std::pow(x / shape.q, 2);
    return -10.0 * std::log10(power);
}

void AddSetups()
{
    // Rows for the defaults and restore tests: both kinds, one and two sections, on three panel
    // bases.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("sections");
    QTest::newRow("high-pass LOW") << int(HIGH_PASS) << 0 << 1;
    QTest::newRow("high-pass HIGH, two sections") << int(HIGH_PASS) << 4 << 2;
    QTest::newRow("low-pass MID") << int(LOW_PASS) << 2 << 1;
}

// Least significant byte first; for example, 0x5396 with 2 bytes gives 96 53.
QByteArray LittleEndian(qint64 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i) {
        out.append(char((value >> (8 * i)) & 0xFF));
    }
    return out;
}

// Builds a store block of a 2-byte head guard, a 2-byte frequency code, a 4-byte slope, a 1-byte
// bypass, 20 bytes for each record (five 4-byte values in stored order) and a 2-byte tail guard,
// which is 11 + 20n bytes, so 31 for one section and 51 for two, as BlockSize is checked to give.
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

// The frequency code is a qint16, so a code above 0x7FFF has to be passed as its signed cast, as
// the recall rows do with qint16(0xB000).
QByteArray Record(qint16 frequency, qint32 slope, bool bypass)
{
    return StreamBytes(frequency, slope, bypass);
}

} // namespace

// Defaulted here, where UnitFixture.h makes sUnitFixture complete for the unique_ptr member.
cPassFilterUnitTest::cPassFilterUnitTest() = default;
cPassFilterUnitTest::~cPassFilterUnitTest() = default;

void cPassFilterUnitTest::init()
{
    // A new fixture for each test, so stores, frames and listeners never carry over.
    mUnits = std::make_unique<sUnitFixture>();
    // Every test takes frames from this link, so the test starts only once the link reports it is
    // connected.
    QCOMPARE(mUnits->link.serial->GetState(), CONNECTED);
}

void cPassFilterUnitTest::cleanup()
{
    // Destroys the drivers' shared fixture before the next init builds another.
    mUnits.reset();
}

void cPassFilterUnitTest::pinnedFrames_matchTheTextbook_data()
{
    QTest::addColumn<int>("index");
    // One row for each pinned frame, named from its decoded slope, section and frequency code.
    for (int i = 0; i < int(std::size(kPinnedFrames)); ++i) {
        const sCoefficientFrame frame = PinnedFrame(kPinnedFrames[i]);
        QTest::newRow(qPrintable(QStringLiteral("%1 slope %2 section %3 at code %4")
                                     .arg(QLatin1String(kPinnedFrames[i].kind == HIGH_PASS ? "high-pass" : "low-pass"))
                                     .arg(frame.type)
                                     .arg(kPinnedFrames[i].section)
                                     .arg(frame.frequency)))
            << i;
    }
}

void cPassFilterUnitTest::pinnedFrames_matchTheTextbook()
{
    // The record must follow the textbook's section to 0.01 dB down to
    // -30 dB; further down its rounding shows, to 0.05 dB at -60 dB, and
    // below that it only has to stay down there too.
    QFETCH(int, index);
    const sPinnedFrame& pinned = kPinnedFrames[index];
    const sCoefficientFrame frame = PinnedFrame(pinned);
    // The record is converted with the pass filters' own scale before its response is measured.
    const sTrueSection section = FromDeviceRecord(frame.record, PASS_FILTER_SCALE);
    const sTextbookSection shape = TextbookSection(frame.type, pinned.section);
    const double cornerHz = FrequencyOfCode(frame.frequency);
    // Checked apart from the magnitude comparison below.
    QVERIFY(IsStable(section));
    // Steps by a factor of 1.25 from 10 Hz, giving 38 points up to about 37.6 kHz.
    for (double hz = 10.0; hz < 40000.0; hz *= 1.25) {
        const double expected = TextbookSectionDb(pinned.kind, shape, cornerHz, hz);
        const double actual = SectionDb(section, hz);
        const double tolerance = expected < -30.0 ? 0.05 : 0.01;
        // Three bands: at -30 dB or above the record must be within 0.01 dB, from -30 to -60 dB
        // within 0.05 dB, and below -60 dB it only has to read under -55 dB, so an expected -70 dB
        // accepts anything below -55.
        const bool followed = expected < -60.0 ? actual < -55.0 : std::abs(actual - expected) < tolerance;
        QVERIFY2(followed, qPrintable(QStringLiteral("%1 Hz: %2 dB, expected %3 dB").arg(hz).arg(actual).arg(expected)));
    }
}

void cPassFilterUnitTest::frames_matchThePinnedFrames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("slope");
    // Indexed by slope code, so the loop range below has to cover exactly these four names; the
    // low-pass rows reuse the same HPF_ codes.
    const char* names[] = {"Butterworth 12 dB", "Butterworth 18 dB", "Butterworth 24 dB", "Bessel 18 dB"};
    for (int slope = nPEQ::HPF_BUTTERWORTH_12_DB; slope <= nPEQ::HPF_BESSEL_18_DB; ++slope) {
        QTest::newRow(qPrintable(QStringLiteral("high-pass, %1").arg(QLatin1String(names[slope])))) << int(HIGH_PASS) << slope;
        QTest::newRow(qPrintable(QStringLiteral("low-pass, %1").arg(QLatin1String(names[slope])))) << int(LOW_PASS) << slope;
    }
}

void cPassFilterUnitTest::frames_matchThePinnedFrames()
{
    // The HIGH panel's two high-pass sections, the MID panel's one low-pass
    // section; the right side gets the left side's frame on the next address.
    QFETCH(int, kind);
    QFETCH(int, slope);
    const bool highPass = kind == HIGH_PASS;
    // The HIGH panel at base 4 with two high-pass sections, or the MID panel at base 2 with one
    // low-pass section.
    const auto filter = MakeFilter(*mUnits, eKind(kind), highPass ? 4 : 2, highPass ? 2 : 1);
    cPassFilterUnit& unit = *filter->GetUnit();
    // Bypass is turned off and the slope set before the frames are dropped, so the frequency
    // change below is the only one compared.
    mUnits->Send(unit, kBypass, Bytes({0}));
    mUnits->Send(unit, kSlope, Bytes({quint8(slope)}));
    mUnits->TakeCoefficientFrames();

    mUnits->Send(unit, kFrequency, Words({30000}));

    QList<sCoefficientFrame> expected;
    for (const sPinnedFrame& pinned : kPinnedFrames) {
        sCoefficientFrame left = PinnedFrame(pinned);
        if (pinned.kind == kind && left.type == slope && left.frequency == 30000) {
            sCoefficientFrame right = left;
            // The right side is the left frame moved to the next address, as base + side gives in
            // Expected.
            right.address = left.address + 1;
            expected << left << right;
        }
    }
    // Guards against the table losing an entry, which would otherwise leave a shorter list to
    // compare.
    QCOMPARE(expected.size(), highPass ? 4 : 2);
    QCOMPARE(mUnits->TakeCoefficientFrames(), expected);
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

    // On a cleared store the filter starts at frequency code 21398, slope 0 and bypass on.
    QCOMPARE(unit.GetFrequency(), UWORD(21398));
    QCOMPARE(unit.GetSlope(), SLONG(nPEQ::HPF_BUTTERWORTH_12_DB));
    QVERIFY(unit.GetBypass());
    QVERIFY(filter->IsBypassed());
    // Construction already sends one bypass frame per side of each section.
    QCOMPARE(mUnits->TakeCoefficientFrames(), Expected(eKind(kind), base, UBYTE(sections), 21398, 0, true));
    for (UBYTE section = 0; section < sections; ++section) {
        // Bypassed or not, the unit keeps the designed default records, in stored order.
        QCOMPARE(unit.GetStoredRecord(section), StoredOrder(PinnedRecord(eKind(kind), 0, section, 21398)));
    }
}

void cPassFilterUnitTest::block_isLaidOutInConstructionOrder()
{
    // Both filters share the fixture's store, so their blocks follow one another in the order the
    // drivers are built.
    auto highPass = MakeFilter(*mUnits, HIGH_PASS, 0, 1);
    auto lowPass = MakeFilter(*mUnits, LOW_PASS, 0, 1);
    mUnits->Send(*highPass->GetUnit(), kSlope, Bytes({2}));
    mUnits->Send(*highPass->GetUnit(), kFrequency, Words({30000}));

    // The high-pass block comes first with the changed slope and frequency and bypass still on;
    // the low-pass block keeps its defaults. Each kind has its own head and tail guard words.
    const QByteArray expected =
        BlockBytes(12625, 15454, 30000, 2, true, {StoredOrder(PinnedRecord(HIGH_PASS, 2, 0, 30000))}) +
        BlockBytes(6809, 8755, 21398, 0, true, {StoredOrder(PinnedRecord(LOW_PASS, 0, 0, 21398))});
    QCOMPARE(int(cPassFilterUnit::BlockSize(1)), 31);
    QCOMPARE(int(cPassFilterUnit::BlockSize(2)), 51);
    // 62 bytes is two single-section blocks of 31 bytes each.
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
    // The driver is destroyed before the store is reopened, so the next driver reads the block
    // that was written rather than live state.
    filter.reset();

    mUnits->ReopenStore();
    filter = MakeFilter(*mUnits, eKind(kind), base, UBYTE(sections));

    const cPassFilterUnit& unit = *filter->GetUnit();
    QCOMPARE(unit.GetFrequency(), UWORD(30000));
    QCOMPARE(unit.GetSlope(), SLONG(2));
    QVERIFY(!unit.GetBypass());
    QVERIFY(!filter->IsBypassed());
    // A restored filter with bypass off sends its designed frames as soon as it is built.
    QCOMPARE(mUnits->TakeCoefficientFrames(), Expected(eKind(kind), base, UBYTE(sections), 30000, 2, false));
}

void cPassFilterUnitTest::restore_brokenGuardLoadsDefaults()
{
    auto filter = MakeFilter(*mUnits, HIGH_PASS, 0, 1);
    mUnits->Send(*filter->GetUnit(), kFrequency, Words({30000}));
    filter.reset();
    // The store is closed before its file is edited directly.
    mUnits->store.reset();
    {
        QFile file(mUnits->StorePath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Offset 29 is 31 - 2, the first byte of the one-section block's 2-byte tail guard.
        QVERIFY(file.seek(29)); // the tail guard of the first block
        QCOMPARE(file.write("\x00", 1), qint64(1));
    }
    mUnits->ReopenStore();
    // Drops whatever was queued before the new driver is built.
    mUnits->TakeCoefficientFrames();

    filter = MakeFilter(*mUnits, HIGH_PASS, 0, 1);

    QCOMPARE(filter->GetUnit()->GetFrequency(), UWORD(21398));
    QCOMPARE(mUnits->TakeCoefficientFrames(), Expected(HIGH_PASS, 0, 1, 21398, 0, true));
    // With the guard broken, the defaults are loaded and the whole block is written back as the
    // default block.
    QCOMPARE(mUnits->StoreBytes(31).toHex(),
             BlockBytes(12625, 15454, 21398, 0, true, {StoredOrder(PinnedRecord(HIGH_PASS, 0, 0, 21398))}).toHex());
}

void cPassFilterUnitTest::restoreDefaults_sendsTheDefaults()
{
    const auto filter = MakeFilter(*mUnits, LOW_PASS, 2, 1);
    mUnits->Send(*filter->GetUnit(), kBypass, Bytes({0}));
    mUnits->Send(*filter->GetUnit(), kFrequency, Words({30000}));
    mUnits->Send(*filter->GetUnit(), kSlope, Bytes({1}));
    mUnits->TakeCoefficientFrames();

    // Resets all three values, even though each had been changed, and sends the default bypass
    // frames.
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
    // Slope 0 designs its second section as a pass-through, so the pinned frame for section 1 is
    // the flat one.
    QTest::newRow("high-pass HIGH, 12 dB with a flat second section") << int(HIGH_PASS) << 4 << 2 << 0;
    QTest::newRow("high-pass HIGH, Bessel") << int(HIGH_PASS) << 4 << 2 << 3;
    // Only section 0 of the 24 dB design is sent when the filter has one section.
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

    mUnits->Send(unit, kFrequency, Words({30000}));

    QCOMPARE(mUnits->TakeCoefficientFrames(), Expected(eKind(kind), base, UBYTE(sections), 30000, slope, false));
    QCOMPARE(unit.GetFrequency(), UWORD(30000));
}

void cPassFilterUnitTest::presentValue_sendsNothingAndInformsNobody_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QByteArray>("payload");
    // Each payload equals the value the filter starts with, so nothing is expected to change.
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

    // A repeated value produces no frames and no message to other listeners.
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
    // Registers the fixture's listener, which Send uses as the sender of the change.
    mUnits->Listen(unit, ZV_NET_DATA_SCALE(method));
    mUnits->TakeCoefficientFrames();

    mUnits->Send(unit, ZV_NET_DATA_SCALE(method), payload);

    // The sender (the fixture's listener) is not told its own change back.
    QCOMPARE(mUnits->listener.Count(ZV_NET_DATA_SCALE(method)), 0);
    QCOMPARE(other.Count(ZV_NET_DATA_SCALE(method)), 1);
    QCOMPARE(PayloadOf(other.MessagesWith(ZV_NET_DATA_SCALE(method)).front()), payload);
    // One section sent to two sides; a slope change with bypass still on sends bypass frames that
    // carry the new slope.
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
    QCOMPARE(mUnits->TakeCoefficientFrames(), Expected(HIGH_PASS, 4, 2, 30000, 2, false));

    // Turning bypass on sends the pass-through record without redesigning, so the stored records
    // stay the designed ones.
    mUnits->Send(unit, kBypass, Bytes({1}));

    // The frame still carries the frequency and slope; only the record passes through.
    QCOMPARE(mUnits->TakeCoefficientFrames(), Expected(HIGH_PASS, 4, 2, 30000, 2, true));
    QCOMPARE(unit.GetStoredRecord(0), StoredOrder(PinnedRecord(HIGH_PASS, 2, 0, 30000)));
    QCOMPARE(unit.GetStoredRecord(1), StoredOrder(PinnedRecord(HIGH_PASS, 2, 1, 30000)));

    // Turning bypass off resends the stored designs with no frequency change needed.
    mUnits->Send(unit, kBypass, Bytes({0}));
    QCOMPARE(mUnits->TakeCoefficientFrames(), Expected(HIGH_PASS, 4, 2, 30000, 2, false));
}

void cPassFilterUnitTest::bypass_byteTwoCountsAsOn()
{
    const auto filter = MakeFilter(*mUnits, HIGH_PASS, 0, 1);
    mUnits->Send(*filter->GetUnit(), kBypass, Bytes({0}));
    mUnits->TakeCoefficientFrames();
    cLogCapture log;

    // A byte other than 0 or 1 is logged and read as on.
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

    // Slope 9 has no design; it is logged once for each of the two sections.
    mUnits->Send(*filter->GetUnit(), kSlope, Bytes({9}));

    QCOMPARE(log.Count(QStringLiteral("Unknown filter type! 9")), 2);
    QCOMPARE(filter->GetUnit()->GetSlope(), SLONG(9));
    const QList<sCoefficientFrame> frames = mUnits->TakeCoefficientFrames();
    // Two sections times two sides; each frame carries the designed pass-through record and keeps
    // type 9.
    QCOMPARE(frames.size(), 4);
    for (const sCoefficientFrame& frame : frames) {
        QCOMPARE(frame.record, kDesignedPassThrough);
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
        // The values are set before the listener is added, so what it receives after Pump are the
        // current values, not change messages.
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
    // Two messages each: bypass goes 1 to 0 to 1 and frequency 21398 to 30000 to 20000, once
    // through Send and once through the recall.
    QCOMPARE(other.Count(kBypass), 2);
    QCOMPARE(other.Count(kFrequency), 2);
    QCOMPARE(int(cPassFilterUnit::BlockSize(0)), 11);
    // A zero-section block is 11 bytes: the recalled values between the low-pass guards, with no
    // records.
    QCOMPARE(mUnits->StoreBytes(11).toHex(), BlockBytes(6809, 8755, 20000, 2, true, {}).toHex());
}

void cPassFilterUnitTest::save_writesTheSevenByteRecord()
{
    const auto filter = MakeFilter(*mUnits, HIGH_PASS, 0, 1);
    cPassFilterUnit& unit = *filter->GetUnit();
    // The default record holds frequency code 21398, slope 0 and bypass on.
    QCOMPARE(SavedRecord(unit).toHex(), QByteArray("53960000000001"));

    mUnits->Send(unit, kBypass, Bytes({0}));
    mUnits->Send(unit, kFrequency, Words({0xA234}));
    mUnits->Send(unit, kSlope, Bytes({3}));
    QCOMPARE(SavedRecord(unit).size(), cPassFilterUnit::kRecordBytes);
    // Seven bytes holding the values sent above, with the frequency code high byte first: 0xA234,
    // slope 3 and bypass off.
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
    // Frequency and slope are informed together when either changes, as the new slope row also
    // shows.
    QTest::newRow("new frequency") << Record(30000, 0, true) << QList<int> {kFrequency, kSlope} << 30000 << 0
                                   << true;
    QTest::newRow("new slope") << Record(21398, 2, true) << QList<int> {kFrequency, kSlope} << 21398 << 2 << true;
    QTest::newRow("new bypass") << Record(21398, 0, false) << QList<int> {kBypass} << 21398 << 0 << false;
    // The recalled qint16 is negative, but the unit reads it as the unsigned code 0xB000.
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
    // Every recall sends frames for all sections, including a record equal to the model.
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
    // Loads the simulated device's records so that SyncData can compare the unit against them.
    mUnits->ReadBackDeviceSettings();

    unit.SyncData();
    mUnits->kernel.Pump();

    QCOMPARE(unit.GetFrequency(), UWORD(30000));
    QCOMPARE(unit.GetSlope(), SLONG(2));
    QVERIFY(!unit.GetBypass());
    for (const ZV_NET_DATA_SCALE method : {kBypass, kFrequency, kSlope}) {
        QCOMPARE(mUnits->listener.Count(method), 1);
    }
    // Taking the device's values also sends them back as designed frames.
    QCOMPARE(mUnits->TakeCoefficientFrames(), Expected(HIGH_PASS, 2, 1, 30000, 2, false));

    // A device that holds what the unit holds changes nothing.
    mUnits->ReadBackDeviceSettings();
    unit.SyncData();
    mUnits->kernel.Pump();
    QVERIFY(mUnits->TakeCoefficientFrames().isEmpty());
    // Still 1 from the first sync: a matching device produces no frame and no message.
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

    // The filter has no section to read, so it keeps its defaults whatever the device holds.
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
    const UWORD codes[2] = {21398, 30000};
    const tCoefficientRecord records[2] = {PinnedRecord(HIGH_PASS, 0, 0, codes[0]),
                                           PinnedRecord(HIGH_PASS, 0, 0, codes[1])};
    // Cleared by the tick thread when it stops, which ends the sending loop below.
    std::atomic<bool> running {true};
    // The tick thread runs until it has written kFrames coefficient frames,
    // however the two threads are scheduled; the tick bound only ends a test
    // whose other side never queues.
    constexpr int kFrames = 50;
    constexpr int kMaxTicks = 2000000;
    const int before = mUnits->link.device.framesReceived(SERIAL_CMD_COEFFICIENTS);
    auto tick = std::make_unique<cFunctionThread>([&] {
        // Counts only frames received since this test began.
        for (int i = 0; i < kMaxTicks && mUnits->link.device.framesReceived(SERIAL_CMD_COEFFICIENTS) - before < kFrames;
             ++i) {
            mUnits->link.serial->Process();
        }
        running.store(false);
    });
    tick->start();
    // Alternates between the two codes, so each Send redesigns the section while the tick thread
    // may be writing the previous design.
    for (int round = 0; running.load(); ++round) {
        mUnits->Send(unit, kFrequency, Words({codes[round % 2]}));
    }
    // Waits up to 60 seconds for the tick thread to finish.
    QVERIFY(tick->Join(60000));

    const QList<sSimFrame> frames = mUnits->link.Received(SERIAL_CMD_COEFFICIENTS);
    QCOMPARE(frames.size(), kFrames);
    for (const sSimFrame& frame : frames) {
        const sCoefficientFrame decoded = DecodeCoefficientFrame(frame.payload);
        // A frame whose record mixes two designs matches neither whole record.
        if (decoded.record != records[0] && decoded.record != records[1]) {
            // QTest's toString returns a char array allocated with new[], which the scoped array
            // pointer releases.
            const QScopedArrayPointer<char> text(toString(decoded));
            QFAIL(text.data());
        }
    }
}
