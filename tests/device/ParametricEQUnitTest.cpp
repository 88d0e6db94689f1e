/*
 * Tests the parametric equaliser unit and its driver against a simulated device. Each test builds
 * a driver over the fixture's store, serial link and saves, and drives the unit through parameter
 * messages, recalls, syncs or store reopens. It then compares the coefficient frames the fixture
 * captured, the informs a recording listener got, or the stored block. Expected frames are not
 * recomputed but looked up in a table of pinned band records, and one test checks each entry
 * against its filter type's response, so every other comparison rests on that table. Most tests
 * drain the construction frames first, so only the frames of the step under test are compared.
 */
#include "device/ParametricEQUnitTest.h"

#include "support/BiquadCheck.h"
#include "device/dsp/FilterDesign.h"
#include "device/dsp/PEQTypes.h"
#include "device/units/ParametricEQDriver.h"
#include "device/units/ParametricEQUnit.h"
#include "support/LogCapture.h"
#include "support/UnitFixture.h"

#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

using cUnit = cParametricEQUnit;
// Global parameters: the equaliser bypass and the types of the two outermost bands; inner band
// types and options are reached only through recalls and syncs.
constexpr ZV_NET_DATA_SCALE kBypass = cUnit::PARAMETER_BYPASS;
constexpr ZV_NET_DATA_SCALE kFirstType = cUnit::PARAMETER_FIRST_TYPE;
constexpr ZV_NET_DATA_SCALE kLastType = cUnit::PARAMETER_LAST_TYPE;
// Record sent for every band while the whole equaliser is bypassed, in frames whose flags are 1.
const tCoefficientRecord kPassThrough = {0x10000000, 0, 0, 0, 0};
/// A band designed to pass everything (an unknown type, the notch): its 1.0
/// goes through the designed bands' multiplier, 2^31 - 1, one step short of
/// the bypass record's.
const tCoefficientRecord kDesignedPassThrough = {0x0FFFFFFF, 0, 0, 0, 0};

// Highest frequency the response checks probe.
constexpr double kNyquistHz = DEVICE_SAMPLE_RATE / 2.0;
// About -3.01 dB, the half-power level the low- and high-pass probes expect at their corner
// frequency.
const double kMinus3dB = -10.0 * std::log10(2.0);

/// Where a band's Q comes from: its width code, or the 2.41 of the bands a
/// cleared store starts with.
enum eQ { WIDTH_Q, DEFAULTS_Q };

// Method number of one band field as the unit computes it, so no test hard-codes the band
// parameter layout.
ZV_NET_DATA_SCALE Parameter(int band, cUnit::eBandField field)
{
    return cUnit::BandParameter(UBYTE(band), field);
}

/// One band's settings as the test expects them.
struct sBand {
    // Zero here; DefaultBands fills in each band's frequency code, while the other defaults equal
    // a cleared store's band, as defaults_onAClearedStore checks.
    UWORD frequency = 0;
    UWORD width = 3328;
    // Signed, in 1/256 dB. On the wire it is offset by 0x8000, so a payload word 0x8600 gives
    // 0x0600, that is 1536 / 256 = +6 dB.
    GAIN gain = 0;
    int type = nPEQ::BELL;
    UBYTE option = 0;
    // The band's own bypass, apart from the equaliser's.
    bool bypass = false;
};

// Reads a band back through the unit's getters, so a whole band can be compared at once.
sBand BandOf(const cUnit& unit, UBYTE band)
{
    return {unit.GetFrequency(band), unit.GetWidth(band), unit.GetGain(band), int(unit.GetType(band)),
            unit.GetOption(band), unit.GetBandBypass(band)};
}

/// Bands as the unit sends them, computed once and checked against the
/// documented responses in pinnedFrames_matchTheirResponses: the record (b0,
/// -a1, b1, -a2, b2, Q4.28) and the settings after it, laid out as in a
/// frame (little-endian). The expected records of every other test come
/// from these.
struct sPinnedBand {
    // A lookup must match this as well as the settings, because the same settings are pinned with
    // both Qs.
    eQ q;
    // Set for the flat section of a bypassed band or equaliser; Decode turns it into the band's
    // bypass.
    bool flat;
    // 28 bytes as hex: five 32-bit coefficients, then frequency, width and gain (16 bits each),
    // then type and option (one byte each).
    const char* hex;
};

// Searched front to back by PinnedBandRecord on q, flat and every setting, so of two entries with
// equal keys only the first is ever returned.
const sPinnedBand kPinnedBands[] = {
    // The bands of a cleared store: bells at 0 dB with Q 2.41.
    {DEFAULTS_Q, false, "ffffff0f34bbe81fcc4417e0e23217f01ecde80fb147000d00000000"},
    {DEFAULTS_Q, false, "ffffff0f3717df1fc9e820e0ffc420f0013bdf0fb150000d00000000"},
    {DEFAULTS_Q, false, "ffffff0f6025bb1fa0da44e0ba3e44f046c1bb0fdb63000d00000000"},
    {DEFAULTS_Q, false, "ffffff0f54968b1fac6974e0e1ae72f01f518d0f7c71000d00000000"},
    {DEFAULTS_Q, false, "ffffff0f8a457c1f76ba83e0a98481f0577b7e0fb174000d00000000"},
    {DEFAULTS_Q, false, "ffffff0fc44dc41d3cb23be24a5c14f2b6a3eb0dc09a000d00000000"},
    {DEFAULTS_Q, false, "ffffff0f1c76b81de48947e2d09d1ef23062e10d489b000d00000000"},
    {DEFAULTS_Q, false, "ffffff0fa4a98b195c5674e6c9d751f53728ae0a48b6000d00000000"},
    {DEFAULTS_Q, false, "ffffff0f42a4e316be5b1ce97ad3fff6862c000948bf000d00000000"},
    // Bands in use, every type among them at frequency code 30000 (about
    // 364 Hz) and width code 0x1400.
    {WIDTH_Q, false, "0aa6360bf1944e160f6bb1e92bb492f9caa5360b489b000d01800000"},
    {WIDTH_Q, false, "ffffff0f3193fb1fcf6c04e0bc6c04f04493fb0f0000000d00000000"},
    {WIDTH_Q, false, "ffffff0f35b4ae1ecb4b51e11d9d4ff1e362b00e7c71000d00000000"},
    {WIDTH_Q, false, "ffffff0fd028f61f30d709e08d1608f073e9f70f7c71ffff00000000"},
    {WIDTH_Q, false, "ffffff0f9d247d1e63db82e126a280f1da5d7f0e3075000d00000000"},
    {WIDTH_Q, false, "ffffff0fd3da651c2d259ae3530b73f3adf48c0c489b001400000000"},
    {WIDTH_Q, false, "6b201710ed74d11f138b2ee036792ef05e66ba0fb147000d00060000"},
    {WIDTH_Q, false, "98a843104e6f771fb29088e018f687f04f61340fdb63000d00060000"},
    {WIDTH_Q, false, "3c864a1087f3671f790c98e01dc295f0a6b71f0f3075001400060000"},
    {WIDTH_Q, false, "c878f311d062ef1b309d10e4e7b2ebf351d4200ac09a000d00060000"},
    {WIDTH_Q, false, "c87dfc1152d1db1bae2e24e4e4d2fdf353af050a489b000d00060000"},
    {WIDTH_Q, false, "4af35d11d93efe1f27c101e0130000f0a20ca20e7c71000dff7f0000"},
    {WIDTH_Q, false, "f2dbcc0f2dc8531fd337ace0efeea9f01e35890f3075001400f80001"},
    {WIDTH_Q, false, "ffffff0fce2de61d32d219e22ba7f0f1d5580f0e489b000d00000001"},
    {WIDTH_Q, false, "ffffff0fda5bb50f26a44af00000000000000000b150000d00000100"},
    {WIDTH_Q, false, "ffffff0fec68650f14979af00000000000000000db63000d00000100"},
    {WIDTH_Q, false, "ffffff0f08f54703f80ab8fc000000000000000048bf000d00000100"},
    {WIDTH_Q, false, "a9ef3210260f090f83e029f100000000000000003075001400030100"},
    {WIDTH_Q, false, "e68f63108bed370f5ba22bf100000000000000003075001400060100"},
    {WIDTH_Q, false, "94aa0a0826bbe80f459a0cf800000000000000003075001400fa0200"},
    {WIDTH_Q, false, "ffffff0f5433910eaccc6ef1000000000000000048b6000d00000200"},
    {WIDTH_Q, false, "01584800a476721902b0900057296cf50158480048b6000d00000300"},
    {WIDTH_Q, false, "54aa86004b5ccf16a9540d0162fa15f754aa860048bf001400000300"},
    {WIDTH_Q, false, "d792000087c2751faf2501001af287f0d79200003075001400060300"},
    {WIDTH_Q, false, "9714ef0f4a17de1fd2d621e0edc421f09714ef0fb150000d00000400"},
    {WIDTH_Q, false, "1b74bb0f87c2751fc91789e01af287f01b74bb0f3075001400060400"},
    {WIDTH_Q, false, "4068750f1961520e280723f100000000000000003075001400060600"},
    {WIDTH_Q, false, "5ca5fe05cfe2030fd577fdfa000000000000000048b6000d00000700"},
    {WIDTH_Q, false, "8d17b4057cfeea0ff6e960fa00000000000000003075001400060700"},
    // Flat bands: a bypassed band's section, and the section a bypassed
    // equaliser keeps for each band.
    {WIDTH_Q, true, "ffffff0fb686ba1f4a7945e0796745f08798ba0fb147000d00000000"},
    {WIDTH_Q, true, "ffffff0ff872351f088dcae0b3f3c9f04d0c360fdb63000d00000000"},
    {WIDTH_Q, true, "ffffff0f0a6b541af694abe5c1c988f53f36770ac09a000d00000000"},
    {WIDTH_Q, true, "ffffff0f7f013b1a81fec4e59fe0a0f5611f5f0a489b000d00000000"},
    {WIDTH_Q, true, "ffffff0fb9fae60f470519f0867ca1fe7a835e0148bf000d00000000"},
    {WIDTH_Q, true, "ffffff0fd94bf51f27b40ae0dcb30af0244cf50f3412000a00010000"},
    {WIDTH_Q, true, "ffffff0f0a6b541af694abe5c1c988f53f36770ac09a000d00060000"},
    {WIDTH_Q, true, "ffffff0fa521e50f5bde1af000000000000000007c71000d00000200"},
    {WIDTH_Q, true, "ffffff0fc44dc41d3cb23be24a5c14f2b6a3eb0dc09a000d00060400"},
};

/// A pinned band's settings and record.
struct sDecodedBand {
    sBand band;
    tCoefficientRecord record {};
};

sDecodedBand Decode(const sPinnedBand& pinned)
{
    // The offsets below follow the layout given for sPinnedBand::hex.
    const QByteArray bytes = QByteArray::fromHex(pinned.hex);
    sDecodedBand decoded;
    for (int i = 0; i < COEFFICIENTS_PER_RECORD; ++i) {
        // Coefficient i sits at byte 4 * i, so the five coefficients fill bytes 0 to 19 in the
        // device's order.
        decoded.record[std::size_t(i)] = qFromLittleEndian<qint32>(bytes.constData() + 4 * i);
    }
    decoded.band.frequency = qFromLittleEndian<quint16>(bytes.constData() + 20);
    decoded.band.width = qFromLittleEndian<quint16>(bytes.constData() + 22);
    // Read as signed, so a negative gain such as -0x0800 comes back negative.
    decoded.band.gain = qFromLittleEndian<qint16>(bytes.constData() + 24);
    decoded.band.type = quint8(bytes[26]);
    decoded.band.option = quint8(bytes[27]);
    // Flat entries decode as bypassed bands, which is what lets DesignedFrame find them from a
    // band's bypass.
    decoded.band.bypass = pinned.flat;
    return decoded;
}

/// The pinned record of `band`, flat when it or the equaliser (`eqBypass`)
/// is bypassed; logged and all ones when none is pinned.
tCoefficientRecord PinnedBandRecord(const sBand& band, bool eqBypass, eQ q)
{
    // A band counts as flat when either it or the whole equaliser is bypassed; the table keeps no
    // separate equaliser flag.
    const bool flat = eqBypass || band.bypass;
    for (const sPinnedBand& pinned : kPinnedBands) {
        const sBand candidate = Decode(pinned).band;
        if (pinned.q == q && pinned.flat == flat && candidate.type == band.type && candidate.option == band.option
            && candidate.gain == band.gain && candidate.frequency == band.frequency && candidate.width == band.width) {
            return Decode(pinned).record;
        }
    }
    // Logs the settings that found no entry.
    qCritical("No pinned record for type %d, option %u, gain %d, frequency code %u, width code 0x%x%s", band.type,
              unsigned(band.option), int(band.gain), unsigned(band.frequency), unsigned(band.width),
              flat ? ", flat" : "");
    // On a miss the calling test also gets a record of all -1, which shows up as a mismatch in its
    // comparison.
    return {-1, -1, -1, -1, -1};
}

/// A record in the order the unit keeps it (b0, b1, b2, -a1, -a2): the
/// device's order (b0, -a1, b1, -a2, b2) rearranged.
tCoefficientRecord StoredOrder(const tCoefficientRecord& device)
{
    // Index mapping: device {b0, -a1, b1, -a2, b2} at 0..4 becomes {[0], [2], [4], [1], [3]},
    // which is b0, b1, b2, -a1, -a2.
    return {device[0], device[2], device[4], device[1], device[3]};
}

sCoefficientFrame Frame(int base, int band, const sBand& values, const tCoefficientRecord& record, quint8 flags)
{
    sCoefficientFrame frame;
    // High byte 2 + band, low byte the driver's base: band 1 with base 3 gives 0x0303.
    frame.address = ((2 + band) << 8) | base;
    frame.record = record;
    frame.frequency = values.frequency;
    frame.width = values.width;
    // The gain travels as its raw 16 bits, so -0x0800 becomes 0xF800.
    frame.gain = quint16(values.gain);
    frame.type = quint8(values.type);
    frame.option = values.option;
    // Per the bypass and gang tests, 1 marks a bypassed equaliser and 0x80 a ganged one.
    frame.flags = flags;
    return frame;
}

/// The frame of a band in use (flat when the band is bypassed).
sCoefficientFrame DesignedFrame(int base, int band, const sBand& values, eQ q = WIDTH_Q)
{
    // Flags 0 and the equaliser not bypassed; a bypassed band still gets its flat entry through
    // values.bypass.
    return Frame(base, band, values, PinnedBandRecord(values, false, q), 0);
}

QList<int> DefaultFrequencies(int bands)
{
    // Frequency codes of a cleared store's bands for 2 and 4 bands; any other count gets the
    // six-band list.
    switch (bands) {
    case 2:
        return {29052, 39616};
    case 4:
        return {18353, 25563, 39752, 48968};
    default:
        return {20657, 20657, 29873, 29873, 46664, 46664};
    }
}

QList<sBand> DefaultBands(int bands)
{
    QList<sBand> values;
    for (const int frequency : DefaultFrequencies(bands)) {
        sBand band;
        band.frequency = UWORD(frequency);
        values.append(band);
    }
    return values;
}

// Channel 0 takes the left unit's name and any other channel the right's. A scale other than
// EQ_BAND_SCALE is logged as unsupported (see unsupportedRecordFormat_isLogged).
std::unique_ptr<cParametricEQDriver> MakeEQ(sUnitFixture& units, int bands, int channel, int base,
                                            bool forceDefaults = false, double scale = EQ_BAND_SCALE)
{
    return std::make_unique<cParametricEQDriver>(channel == 0 ? "LMH 2: L Parametric EQ Unit"
                                                              : "LMH 2: R Parametric EQ Unit",
                                                 units.store.get(), units.link.serial.get(), units.saves.get(), UBYTE(bands),
                                                 scale, DEVICE_SAMPLE_PERIOD, DEVICE_SAMPLE_RATE, 0x7FFFFFFF, channel,
                                                 forceDefaults, base, 2);
}

QByteArray LittleEndian(qint64 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i) {
        // Byte i holds bits 8i to 8i+7, least significant first: 0x1234 over two bytes gives 34
        // 12.
        out.append(char((value >> (8 * i)) & 0xFF));
    }
    return out;
}

// A recall record: the equaliser bypass, then for each band frequency, width and gain (16 bits
// each), a 32-bit type, an 8-bit option and the band bypass. This is the order and widths
// save_writesTheRecord sees in a saved record.
QByteArray Record(bool bypass, const QList<sBand>& bands)
{
    QByteArray bytes = StreamBytes(bypass);
    for (const sBand& band : bands) {
        bytes += StreamBytes(qint16(band.frequency), qint16(band.width), qint16(band.gain), qint32(band.type),
                             qint8(band.option), band.bypass);
    }
    return bytes;
}

void ListenAll(cRecordingNetObject& listener, cUnit& unit)
{
    // Registers the listener for each method from PARAMETER_BASE up to, not including,
    // PARAMETER_BASE plus the unit's parameter count.
    for (ZV_NET_DATA_SCALE method = PARAMETER_BASE; method < PARAMETER_BASE + unit.GetNumberOfParameters(); ++method) {
        unit.AddObjectToInformList(LOCAL_CONNECTION_ID, listener.GetHandle(), method, method, 0, 0, false);
    }
}

/// Methods the listener was told about, in order.
QList<int> InformedMethods(const cRecordingNetObject& listener)
{
    QList<int> methods;
    for (const cZVNetMessage& message : listener.Messages()) {
        // Messages below PARAMETER_BASE are not parameter informs, so they are left out.
        if (message.mMethod >= PARAMETER_BASE) {
            methods.append(message.mMethod);
        }
    }
    return methods;
}

} // namespace

// Lets QTest data columns and QFETCH carry these types.
Q_DECLARE_METATYPE(tCoefficientRecord)
Q_DECLARE_METATYPE(sBand)

cParametricEQUnitTest::cParametricEQUnitTest() = default;
cParametricEQUnitTest::~cParametricEQUnitTest() = default;

void cParametricEQUnitTest::init()
{
    mUnits = std::make_unique<sUnitFixture>();
    // Fails the test at once when the fixture's link is not connected.
    QCOMPARE(mUnits->link.serial->GetState(), CONNECTED);
}

void cParametricEQUnitTest::cleanup()
{
    mUnits.reset();
}

void cParametricEQUnitTest::pinnedFrames_matchTheirResponses_data()
{
    QTest::addColumn<int>("index");
    // Indexed by band.type, so every table entry's type must lie from 0 to 7.
    const char* types[] = {"bell", "low shelf", "high shelf", "low-pass", "high-pass", "notch", "low contour",
                           "high contour"};
    // One row per table entry, named after its decoded settings, so a failing row points at its
    // entry.
    for (int i = 0; i < int(std::size(kPinnedBands)); ++i) {
        const sBand band = Decode(kPinnedBands[i]).band;
        QTest::newRow(qPrintable(QStringLiteral("%1%2 option %3, %4/256 dB at code %5, width 0x%6%7")
                                     .arg(QLatin1String(kPinnedBands[i].flat ? "flat " : ""))
                                     .arg(QLatin1String(types[band.type]))
                                     .arg(band.option)
                                     .arg(band.gain)
                                     .arg(band.frequency)
                                     .arg(band.width, 0, 16)
                                     .arg(QLatin1String(kPinnedBands[i].q == DEFAULTS_Q ? ", Q 2.41" : ""))))
            << i;
    }
}

void cParametricEQUnitTest::pinnedFrames_matchTheirResponses()
{
    // The documented response of each band type at the probes that define
    // it; the bandwidth of a bell is pinned by the bytes alone.
    QFETCH(int, index);
    const sDecodedBand decoded = Decode(kPinnedBands[index]);
    const sBand& band = decoded.band;
    // Turns the device record back into a section at the bands' scale, so its response can be
    // evaluated.
    const sTrueSection section = FromDeviceRecord(decoded.record, EQ_BAND_SCALE);
    const double hz = FrequencyOfCode(band.frequency);
    // Example: gain code 0x0600 gives 1536 / 256 = 6.0 dB.
    const double gainDb = band.gain / 256.0;
    QVERIFY(IsStable(section));
    QList<QPair<double, double>> probes; // frequency, dB
    // A flat section must read 0 dB at DC, at the band's frequency and at Nyquist alike.
    if (band.bypass) {
        probes = {{0.0, 0.0}, {hz, 0.0}, {kNyquistHz, 0.0}};
    } else {
        switch (band.type) {
        case nPEQ::BELL: probes = {{0.0, 0.0}, {hz, gainDb}}; break;
        case nPEQ::LFSHELF: probes = {{0.0, gainDb}, {kNyquistHz, 0.0}}; break;
        case nPEQ::HFSHELF: probes = {{0.0, 0.0}, {kNyquistHz, gainDb}}; break;
        // The -3 dB probe is taken at 40 Hz or higher, even when the corner frequency lies lower.
        case nPEQ::LPASS: probes = {{0.0, 0.0}, {std::max(40.0, hz), kMinus3dB}}; break;
        case nPEQ::HPASS: probes = {{hz, kMinus3dB}, {kNyquistHz, 0.0}}; break;
        case nPEQ::LOW_CONTOUR: probes = {{0.0, -9.0}, {kNyquistHz, 0.0}}; break;
        // Every other type, the high contour among them, is expected at -9 dB at Nyquist.
        default: probes = {{0.0, 0.0}, {kNyquistHz, -9.0}}; break;
        }
    }
    // The record's rounding shows at gains near +-128 dB, and at DC for a
    // band below 20 Hz, whose poles lie within a few steps of z = 1.
    const bool rounded = std::abs(gainDb) > 100.0;
    for (const auto& probe : probes) {
        const bool nearPoles = probe.first == 0.0 && hz < 20.0;
        // Example: a band at 10 Hz probed at 0 Hz gets 0.5 dB of tolerance instead of 0.01.
        const double tolerance = rounded || nearPoles ? 0.5 : 0.01;
        const double actual = SectionDb(section, probe.first);
        QVERIFY2(std::abs(actual - probe.second) < tolerance,
                 qPrintable(QStringLiteral("%1 Hz: %2 dB, expected %3 dB").arg(probe.first).arg(actual).arg(probe.second)));
    }
}

void cParametricEQUnitTest::frames_matchThePinnedFrames_data()
{
    QTest::addColumn<sBand>("band");
    // Every row uses frequency code 30000 and width code 0x1400, the settings the in-use table
    // entries were designed at.
    const auto band = [](int type, UBYTE option, GAIN gain) {
        return sBand {30000, 0x1400, gain, type, option, false};
    };
    QTest::newRow("bell, +6 dB") << band(nPEQ::BELL, 0, 0x0600);
    QTest::newRow("constant-Q bell, -8 dB") << band(nPEQ::BELL, 1, -0x0800);
    QTest::newRow("low shelf, +6 dB") << band(nPEQ::LFSHELF, 0, 0x0600);
    QTest::newRow("high shelf, -6 dB") << band(nPEQ::HFSHELF, 0, -0x0600);
    QTest::newRow("low-pass") << band(nPEQ::LPASS, 0, 0x0600);
    QTest::newRow("high-pass") << band(nPEQ::HPASS, 0, 0x0600);
    QTest::newRow("low contour") << band(nPEQ::LOW_CONTOUR, 0, 0x0600);
    QTest::newRow("high contour") << band(nPEQ::HIGH_CONTOUR, 0, 0x0600);
}

void cParametricEQUnitTest::frames_matchThePinnedFrames()
{
    // Band 1 of the LOW panel's left side, set by a recall as a file sets
    // it (the option has no parameter); band 0 keeps its defaults.
    QFETCH(sBand, band);
    const auto eq = MakeEQ(*mUnits, 2, 0, 0);
    // Drops the frames sent while the driver was built.
    mUnits->TakeCoefficientFrames();
    QList<sBand> bands = DefaultBands(2);
    bands[1] = band;

    // Band 0 equals the model, so only band 1 is redesigned; yet both frames are sent, band 0 with
    // its defaults' Q.
    RecallRecord(*eq->GetUnit(), Record(false, bands));
    mUnits->kernel.Pump();

    QCOMPARE(mUnits->TakeCoefficientFrames(),
             (QList<sCoefficientFrame> {DesignedFrame(0, 0, bands[0], DEFAULTS_Q), DesignedFrame(0, 1, band)}));
}

void cParametricEQUnitTest::defaults_onAClearedStore_data()
{
    QTest::addColumn<int>("bands");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("base");
    // Rows cover the three band counts DefaultFrequencies knows, with both channels and different
    // bases.
    QTest::newRow("LOW left") << 2 << 0 << 0;
    QTest::newRow("MID right") << 4 << 1 << 3;
    QTest::newRow("HIGH left") << 6 << 0 << 4;
}

void cParametricEQUnitTest::defaults_onAClearedStore()
{
    QFETCH(int, bands);
    QFETCH(int, channel);
    QFETCH(int, base);

    const auto eq = MakeEQ(*mUnits, bands, channel, base);
    const cUnit& unit = *eq->GetUnit();

    // Example: with 2 bands, 5 * 2 + 4 = 14 parameters.
    QCOMPARE(unit.GetNumberOfParameters(), ZV_NET_DATA_SCALE(5 * bands + 4));
    QVERIFY(!unit.GetBypass());
    QVERIFY(!eq->IsBypassed());
    QVERIFY(!eq->IsGanged());
    QList<sCoefficientFrame> expected;
    const QList<sBand> defaults = DefaultBands(bands);
    for (int band = 0; band < bands; ++band) {
        QCOMPARE(BandOf(unit, UBYTE(band)).frequency, defaults[band].frequency);
        QCOMPARE(unit.GetWidth(UBYTE(band)), UWORD(3328));
        QCOMPARE(unit.GetGain(UBYTE(band)), GAIN(0));
        QCOMPARE(unit.GetType(UBYTE(band)), SLONG(nPEQ::BELL));
        QCOMPARE(unit.GetOption(UBYTE(band)), UBYTE(0));
        QVERIFY(!unit.GetBandBypass(UBYTE(band)));
        // Designed with Q 2.41, whatever the width code stands for.
        expected.append(DesignedFrame(base, band, defaults[band], DEFAULTS_Q));
    }
    // Nothing was drained, so these are the construction frames: one per band, in band order.
    QCOMPARE(mUnits->TakeCoefficientFrames(), expected);
}

void cParametricEQUnitTest::frequencyRanges_byBandCount_data()
{
    QTest::addColumn<int>("bands");
    QTest::addColumn<QList<int>>("lower");
    QTest::addColumn<QList<int>>("upper");
    // The trailing 0 checks the band past the last, which reads 0 in both tables.
    QTest::newRow("1 band") << 1 << QList<int> {10699, 0} << QList<int> {41314, 0};
    QTest::newRow("2 bands") << 2 << QList<int> {10699, 22611, 0} << QList<int> {47406, 56622, 0};
    QTest::newRow("3 bands") << 3 << QList<int> {10699, 14420, 32098, 0} << QList<int> {26007, 36707, 47406, 0};
    QTest::newRow("4 bands") << 4 << QList<int> {10699, 14420, 32098, 41314, 0}
                             << QList<int> {26007, 36707, 47406, 56622, 0};
    QTest::newRow("6 bands") << 6 << QList<int> {10699, 10699, 19915, 19915, 36707, 36707, 0}
                             << QList<int> {30615, 30615, 39831, 39831, 56622, 56622, 0};
    QTest::newRow("8 bands") << 8 << QList<int> {10699, 10699, 19915, 19915, 36707, 36707, 36707, 36707, 0}
                             << QList<int> {30615, 30615, 39831, 39831, 56622, 56622, 56622, 56622, 0};
    // A band count with no table: every band reads 0, and the construction logs an unknown count.
    QTest::newRow("5 bands, no table") << 5 << QList<int> {0, 0, 0, 0, 0, 0} << QList<int> {0, 0, 0, 0, 0, 0};
}

void cParametricEQUnitTest::frequencyRanges_byBandCount()
{
    QFETCH(int, bands);
    QFETCH(QList<int>, lower);
    QFETCH(QList<int>, upper);
    cLogCapture log;
    const auto eq = MakeEQ(*mUnits, bands, 0, 0);

    for (int band = 0; band < lower.size(); ++band) {
        QCOMPARE(int(eq->GetUnit()->GetFrequencyRangesLower(UBYTE(band))), lower[band]);
        QCOMPARE(int(eq->GetUnit()->GetFrequencyRangesUpper(UBYTE(band))), upper[band]);
    }
    // The log line must appear for 5 bands and for no other count.
    QCOMPARE(log.Count(QStringLiteral("Unknown number of bands")) > 0, bands == 5);
}

void cParametricEQUnitTest::block_holdsTheLayout()
{
    const auto eq = MakeEQ(*mUnits, 2, 0, 0);
    cUnit& unit = *eq->GetUnit();
    mUnits->Send(unit, kFirstType, Bytes({nPEQ::HFSHELF}));
    mUnits->Send(unit, Parameter(1, cUnit::FIELD_FREQUENCY), Words({0x1234}));
    mUnits->Send(unit, Parameter(1, cUnit::FIELD_WIDTH), Words({0x0A00}));
    mUnits->Send(unit, Parameter(1, cUnit::FIELD_GAIN), Words({0x8100}));
    mUnits->Send(unit, Parameter(1, cUnit::FIELD_BYPASS), Bytes({1}));
    mUnits->Send(unit, kBypass, Bytes({1}));

    sBand band0 = DefaultBands(2)[0];
    band0.type = nPEQ::HFSHELF;
    // Gain word 0x8100 stores 256, that is 1 dB; band 1 stays a bell, since kFirstType reaches
    // only band 0.
    const sBand band1 {0x1234, 0x0A00, 256, nPEQ::BELL, 0, true};
    // Field-major layout: a 2-byte value, the bypass byte, then each field for all bands in turn
    // (frequencies, widths, gains, 4-byte types, options, band bypasses), the stored records, and
    // a closing 2-byte value.
    QByteArray expected = LittleEndian(17280, 2) + Bytes({1}) + LittleEndian(band0.frequency, 2) +
                          LittleEndian(0x1234, 2) + LittleEndian(3328, 2) + LittleEndian(0x0A00, 2) +
                          LittleEndian(0, 2) + LittleEndian(256, 2) + LittleEndian(nPEQ::HFSHELF, 4) +
                          LittleEndian(nPEQ::BELL, 4) + Bytes({0, 0}) + Bytes({0, 1});
    for (const sBand& band : {band0, band1}) {
        // Both records are flat because the equaliser bypass was set last, and they are kept in
        // stored order.
        for (const SLONG value : StoredOrder(PinnedBandRecord(band, true, WIDTH_Q))) {
            expected += LittleEndian(value, 4);
        }
    }
    expected += LittleEndian(64114, 2);
    // 5 fixed bytes plus 32 per band (12 of settings, 20 of record): 2 bands give 5 + 64 = 69, and
    // 4 give 133.
    QCOMPARE(int(cUnit::BlockSize(2)), 69);
    QCOMPARE(int(cUnit::BlockSize(4)), 133);
    QCOMPARE(int(cUnit::BlockSize(6)), 197);
    QCOMPARE(mUnits->StoreBytes(69).toHex(), expected.toHex());
}

void cParametricEQUnitTest::restore_fromAValidBlock()
{
    // Writes three changes to the store through a first driver.
    auto eq = MakeEQ(*mUnits, 4, 1, 3);
    mUnits->Send(*eq->GetUnit(), kLastType, Bytes({nPEQ::LFSHELF}));
    mUnits->Send(*eq->GetUnit(), Parameter(1, cUnit::FIELD_GAIN), Words({0x8600}));
    mUnits->Send(*eq->GetUnit(), Parameter(2, cUnit::FIELD_BYPASS), Bytes({1}));
    QList<sBand> bands = DefaultBands(4);
    bands[3].type = nPEQ::LFSHELF;
    bands[1].gain = 0x0600;
    bands[2].bypass = true;
    // Destroying the driver and reopening the store makes the next driver restore from the block.
    eq.reset();
    mUnits->ReopenStore();
    // Drops the first driver's frames, so only the restored unit's frames are compared.
    mUnits->TakeCoefficientFrames();

    eq = MakeEQ(*mUnits, 4, 1, 3);

    QList<sCoefficientFrame> expected;
    for (int band = 0; band < 4; ++band) {
        const sBand restored = BandOf(*eq->GetUnit(), UBYTE(band));
        QCOMPARE(restored.frequency, bands[band].frequency);
        QCOMPARE(restored.gain, bands[band].gain);
        QCOMPARE(restored.type, bands[band].type);
        QCOMPARE(restored.bypass, bands[band].bypass);
        // Band 0 still carries its defaults' section: the stored one is sent.
        expected.append(DesignedFrame(3, band, bands[band], band == 0 ? DEFAULTS_Q : WIDTH_Q));
    }
    QCOMPARE(mUnits->TakeCoefficientFrames(), expected);
}

void cParametricEQUnitTest::restore_forceDefaultsIgnoresTheBlock()
{
    auto eq = MakeEQ(*mUnits, 2, 0, 0);
    mUnits->Send(*eq->GetUnit(), kBypass, Bytes({1}));
    eq.reset();
    mUnits->ReopenStore();

    // forceDefaults is true, so the stored bypass is ignored and the unit starts cleared.
    eq = MakeEQ(*mUnits, 2, 0, 0, true);

    QVERIFY(!eq->GetUnit()->GetBypass());
    QVERIFY(!eq->IsBypassed());
}

void cParametricEQUnitTest::restoreDefaults_sendsTheDefaults()
{
    const auto eq = MakeEQ(*mUnits, 2, 0, 0);
    mUnits->Send(*eq->GetUnit(), kBypass, Bytes({1}));
    mUnits->Send(*eq->GetUnit(), kLastType, Bytes({nPEQ::LPASS}));
    mUnits->Send(*eq->GetUnit(), Parameter(0, cUnit::FIELD_GAIN), Words({0x8600}));
    mUnits->TakeCoefficientFrames();

    // Resets bypass, type and gain, and redesigns both bands with the defaults' Q.
    eq->RestoreDefaults();

    QVERIFY(!eq->GetUnit()->GetBypass());
    QVERIFY(!eq->IsBypassed());
    const QList<sBand> bands = DefaultBands(2);
    QCOMPARE(mUnits->TakeCoefficientFrames(), (QList<sCoefficientFrame> {DesignedFrame(0, 0, bands[0], DEFAULTS_Q),
                                                                         DesignedFrame(0, 1, bands[1], DEFAULTS_Q)}));
}

void cParametricEQUnitTest::bandValue_redesignsOnlyItsBand_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<sBand>("expected");
    // Band 2 of a four-band unit; each row changes one of its fields.
    const sBand band2 = DefaultBands(4)[2];
    sBand changed = band2;
    changed.frequency = 30000;
    QTest::newRow("frequency") << int(cUnit::FIELD_FREQUENCY) << Words({30000}) << changed;
    changed = band2;
    changed.width = 0x1400;
    QTest::newRow("width") << int(cUnit::FIELD_WIDTH) << Words({0x1400}) << changed;
    changed = band2;
    changed.gain = 0x0600;
    QTest::newRow("gain") << int(cUnit::FIELD_GAIN) << Words({0x8600}) << changed;
    changed.gain = -32767;
    // Word 0 gives -32767 after the 0x8000 offset, not -32768.
    QTest::newRow("gain minus infinity") << int(cUnit::FIELD_GAIN) << Words({0}) << changed;
    changed = band2;
    changed.bypass = true;
    QTest::newRow("band bypass") << int(cUnit::FIELD_BYPASS) << Bytes({1}) << changed;
}

void cParametricEQUnitTest::bandValue_redesignsOnlyItsBand()
{
    QFETCH(int, field);
    QFETCH(QByteArray, payload);
    QFETCH(sBand, expected);
    const auto eq = MakeEQ(*mUnits, 4, 0, 2);
    cUnit& unit = *eq->GetUnit();
    mUnits->TakeCoefficientFrames();

    mUnits->Send(unit, Parameter(2, cUnit::eBandField(field)), payload);

    // Only band 2's frame is sent, and its stored record is the same section in stored order.
    QCOMPARE(mUnits->TakeCoefficientFrames(), QList<sCoefficientFrame> {DesignedFrame(2, 2, expected)});
    QCOMPARE(unit.GetStoredRecord(2), StoredOrder(PinnedBandRecord(expected, false, WIDTH_Q)));
}

void cParametricEQUnitTest::outerTypes_areParameters_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("type");
    // Band 0's type goes through kFirstType; the last band's (5 of six) goes through kLastType.
    QTest::newRow("first band low shelf") << int(kFirstType) << 0 << int(nPEQ::LFSHELF);
    QTest::newRow("first band high-pass") << int(kFirstType) << 0 << int(nPEQ::HPASS);
    QTest::newRow("last band high shelf") << int(kLastType) << 5 << int(nPEQ::HFSHELF);
    QTest::newRow("last band low-pass") << int(kLastType) << 5 << int(nPEQ::LPASS);
    QTest::newRow("last band high contour") << int(kLastType) << 5 << int(nPEQ::HIGH_CONTOUR);
}

void cParametricEQUnitTest::outerTypes_areParameters()
{
    QFETCH(int, method);
    QFETCH(int, band);
    QFETCH(int, type);
    const auto eq = MakeEQ(*mUnits, 6, 1, 5);
    mUnits->TakeCoefficientFrames();

    mUnits->Send(*eq->GetUnit(), ZV_NET_DATA_SCALE(method), Bytes({quint8(type)}));

    sBand expected = DefaultBands(6)[band];
    expected.type = type;
    QCOMPARE(eq->GetUnit()->GetType(UBYTE(band)), SLONG(type));
    QCOMPARE(mUnits->TakeCoefficientFrames(), QList<sCoefficientFrame> {DesignedFrame(5, band, expected)});
}

void cParametricEQUnitTest::presentValue_informsOthersButSendsNothing_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QByteArray>("payload");
    // Each payload equals the value the unit already holds after construction, such as gain word
    // 0x8000 for gain 0.
    QTest::newRow("bypass") << int(kBypass) << Bytes({0});
    QTest::newRow("first type") << int(kFirstType) << Bytes({0});
    QTest::newRow("last type") << int(kLastType) << Bytes({0});
    QTest::newRow("frequency") << int(Parameter(1, cUnit::FIELD_FREQUENCY)) << Words({39616});
    QTest::newRow("width") << int(Parameter(1, cUnit::FIELD_WIDTH)) << Words({3328});
    QTest::newRow("gain") << int(Parameter(0, cUnit::FIELD_GAIN)) << Words({0x8000});
    QTest::newRow("band bypass") << int(Parameter(0, cUnit::FIELD_BYPASS)) << Bytes({0});
}

void cParametricEQUnitTest::presentValue_informsOthersButSendsNothing()
{
    QFETCH(int, method);
    QFETCH(QByteArray, payload);
    const auto eq = MakeEQ(*mUnits, 2, 0, 0);
    cRecordingNetObject other("Other");
    ListenAll(other, *eq->GetUnit());
    mUnits->TakeCoefficientFrames();

    mUnits->Send(*eq->GetUnit(), ZV_NET_DATA_SCALE(method), payload);

    // An unchanged value sends no frame, but listeners are still informed, with the payload as
    // sent.
    QVERIFY(mUnits->TakeCoefficientFrames().isEmpty());
    QCOMPARE(InformedMethods(other), QList<int> {method});
    QCOMPARE(PayloadOf(other.Messages().back()), payload);
}

void cParametricEQUnitTest::rangeParameter_isReadOnly_data()
{
    QTest::addColumn<int>("method");
    // Neither band 0's range nor the extra range past the last band may send, inform or log on a
    // write.
    QTest::newRow("band 0") << int(Parameter(0, cUnit::FIELD_RANGE));
    QTest::newRow("the band past the last") << int(Parameter(2, cUnit::FIELD_RANGE));
}

void cParametricEQUnitTest::rangeParameter_isReadOnly()
{
    QFETCH(int, method);
    const auto eq = MakeEQ(*mUnits, 2, 0, 0);
    cRecordingNetObject other("Other");
    ListenAll(other, *eq->GetUnit());
    mUnits->TakeCoefficientFrames();
    cLogCapture log;

    // A payload shaped like a range answer: two words and a byte.
    mUnits->Send(*eq->GetUnit(), ZV_NET_DATA_SCALE(method), Words({1, 2}) + Bytes({3}));

    QVERIFY(mUnits->TakeCoefficientFrames().isEmpty());
    QVERIFY(InformedMethods(other).isEmpty());
    QVERIFY(log.Lines().isEmpty());
}

void cParametricEQUnitTest::bypass_sendsPassThroughForEveryBand()
{
    const auto eq = MakeEQ(*mUnits, 2, 1, 1);
    cUnit& unit = *eq->GetUnit();
    mUnits->Send(unit, Parameter(1, cUnit::FIELD_GAIN), Words({0x8600}));
    mUnits->TakeCoefficientFrames();
    QList<sBand> bands = DefaultBands(2);
    bands[1].gain = 0x0600;

    // Gain word 0x8600 set band 1 to +6 dB beforehand, so its frame must still carry that gain.
    mUnits->Send(unit, kBypass, Bytes({1}));

    // The frames still carry every band's settings.
    QCOMPARE(mUnits->TakeCoefficientFrames(), (QList<sCoefficientFrame> {Frame(1, 0, bands[0], kPassThrough, 1),
                                                                         Frame(1, 1, bands[1], kPassThrough, 1)}));
    QVERIFY(eq->IsBypassed());
    // The stored record is the band's flat design, not the pass-through sent to the device.
    QCOMPARE(unit.GetStoredRecord(1), StoredOrder(PinnedBandRecord(bands[1], true, WIDTH_Q)));

    // Clearing the bypass redesigns both bands with the width Q, band 0 too, though it never
    // changed.
    mUnits->Send(unit, kBypass, Bytes({0}));
    QCOMPARE(mUnits->TakeCoefficientFrames(),
             (QList<sCoefficientFrame> {DesignedFrame(1, 0, bands[0]), DesignedFrame(1, 1, bands[1])}));
}

void cParametricEQUnitTest::bandBypass_sendsAFlatSection()
{
    const auto eq = MakeEQ(*mUnits, 2, 0, 0);
    cUnit& unit = *eq->GetUnit();
    // Band 1 becomes a +6 dB high-pass before its bypass, so the flat entry must match those
    // settings.
    mUnits->Send(unit, kLastType, Bytes({nPEQ::HPASS}));
    mUnits->Send(unit, Parameter(1, cUnit::FIELD_GAIN), Words({0x8600}));
    mUnits->TakeCoefficientFrames();

    mUnits->Send(unit, Parameter(1, cUnit::FIELD_BYPASS), Bytes({1}));

    sBand expected = DefaultBands(2)[1];
    expected.type = nPEQ::HPASS;
    expected.gain = 0x0600;
    expected.bypass = true;
    // Only the bypassed band's frame is sent, with flags 0: a band bypass does not mark the frame.
    QCOMPARE(mUnits->TakeCoefficientFrames(), QList<sCoefficientFrame> {DesignedFrame(0, 1, expected)});
}

void cParametricEQUnitTest::gang_marksEveryBandFrame()
{
    const auto eq = MakeEQ(*mUnits, 2, 0, 0);
    mUnits->TakeCoefficientFrames();

    // Ganging alone sends nothing; the gang bit appears only on frames sent afterwards.
    eq->SetGanged(true);
    QVERIFY(mUnits->TakeCoefficientFrames().isEmpty());

    mUnits->Send(*eq->GetUnit(), Parameter(0, cUnit::FIELD_FREQUENCY), Words({30000}));
    // 0x80 is the gang bit alone.
    QCOMPARE(mUnits->TakeCoefficientFrames().value(0).flags, quint8(0x80));
    mUnits->Send(*eq->GetUnit(), kBypass, Bytes({1}));
    const QList<sCoefficientFrame> frames = mUnits->TakeCoefficientFrames();
    QCOMPARE(frames.size(), 2);
    // 0x81 is the gang bit together with the equaliser bypass flag.
    QCOMPARE(frames[0].flags, quint8(0x81));
    QCOMPARE(frames[1].flags, quint8(0x81));
}

void cParametricEQUnitTest::hostileValues_neverLeaveTheTables_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<tCoefficientRecord>("record");
    const sBand band0 = DefaultBands(2)[0];
    // Unknown types and the notch are both logged and designed as pass-through, one step below the
    // bypass record's leading coefficient.
    QTest::newRow("type above 7") << int(kFirstType) << Bytes({200}) << QStringLiteral("Unknown filter type: 200")
                                  << kDesignedPassThrough;
    QTest::newRow("notch") << int(kFirstType) << Bytes({nPEQ::NOTCH}) << QStringLiteral("NYI - Notch...")
                           << kDesignedPassThrough;
    sBand widest = band0;
    widest.width = 0xFFFF;
    // Extreme width, gain and frequency codes log nothing and still send a pinned, designed
    // record.
    QTest::newRow("width code past the table") << int(Parameter(0, cUnit::FIELD_WIDTH)) << Words({0xFFFF})
                                               << QString() << PinnedBandRecord(widest, false, WIDTH_Q);
    sBand loudest = band0;
    loudest.gain = 32767;
    // Word 0xFFFF gives 32767 after the 0x8000 offset.
    QTest::newRow("highest gain") << int(Parameter(0, cUnit::FIELD_GAIN)) << Words({0xFFFF}) << QString()
                                  << PinnedBandRecord(loudest, false, WIDTH_Q);
    sBand lowest = band0;
    lowest.frequency = 0;
    QTest::newRow("frequency code 0") << int(Parameter(0, cUnit::FIELD_FREQUENCY)) << Words({0}) << QString()
                                      << PinnedBandRecord(lowest, false, WIDTH_Q);
}

void cParametricEQUnitTest::hostileValues_neverLeaveTheTables()
{
    QFETCH(int, method);
    QFETCH(QByteArray, payload);
    QFETCH(QString, logged);
    QFETCH(tCoefficientRecord, record);
    const auto eq = MakeEQ(*mUnits, 2, 0, 0);
    mUnits->TakeCoefficientFrames();
    cLogCapture log;

    mUnits->Send(*eq->GetUnit(), ZV_NET_DATA_SCALE(method), payload);

    const QList<sCoefficientFrame> frames = mUnits->TakeCoefficientFrames();
    // Each value yields exactly one frame, for band 0.
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].record, record);
    // Rows with an empty string leave the log unchecked.
    if (!logged.isEmpty()) {
        QCOMPARE(log.Count(logged), 1);
    }
}

void cParametricEQUnitTest::newListener_getsTheCurrentValues()
{
    const auto eq = MakeEQ(*mUnits, 2, 0, 0);
    cUnit& unit = *eq->GetUnit();
    mUnits->Send(unit, kFirstType, Bytes({nPEQ::LFSHELF}));
    mUnits->Send(unit, kLastType, Bytes({nPEQ::HPASS}));
    mUnits->Send(unit, Parameter(1, cUnit::FIELD_GAIN), Words({0x8100}));
    mUnits->Send(unit, Parameter(1, cUnit::FIELD_BYPASS), Bytes({1}));
    // Each entry pairs a method with the payload a new listener should get: gain word 0x8100 is 1
    // dB, 0x8000 is 0 dB.
    const QList<QPair<int, QByteArray>> expected = {
        {kBypass, Bytes({0})},
        {kFirstType, Bytes({nPEQ::LFSHELF})},
        {kLastType, Bytes({nPEQ::HPASS})},
        {Parameter(0, cUnit::FIELD_RANGE), Words({10699, 56622}) + Bytes({0})},
        {Parameter(0, cUnit::FIELD_FREQUENCY), Words({29052})},
        {Parameter(0, cUnit::FIELD_WIDTH), Words({3328})},
        {Parameter(0, cUnit::FIELD_GAIN), Words({0x8000})},
        {Parameter(1, cUnit::FIELD_GAIN), Words({0x8100})},
        {Parameter(1, cUnit::FIELD_BYPASS), Bytes({1})},
        {Parameter(2, cUnit::FIELD_RANGE), Words({10699, 56622}) + Bytes({0})},
    };

    cRecordingNetObject other("Other");
    for (const auto& entry : expected) {
        const auto method = ZV_NET_DATA_SCALE(entry.first);
        // Registered with 1 where ListenAll passes 0; each registration must succeed, and after
        // the pump each method has answered exactly once.
        QVERIFY(unit.AddObjectToInformList(LOCAL_CONNECTION_ID, other.GetHandle(), method, method, 0, 1, false));
    }
    mUnits->kernel.Pump();

    for (const auto& entry : expected) {
        const std::vector<cZVNetMessage> answers = other.MessagesWith(ZV_NET_DATA_SCALE(entry.first));
        QCOMPARE(int(answers.size()), 1);
        QCOMPARE(PayloadOf(answers.front()).toHex(), entry.second.toHex());
    }
}

void cParametricEQUnitTest::save_writesTheRecord()
{
    const auto eq = MakeEQ(*mUnits, 2, 0, 0);
    cUnit& unit = *eq->GetUnit();
    // One bypass byte, then 12 bytes per band, so two bands take 25 bytes.
    const auto save = [&unit] { return SavedRecord(unit); };
    QCOMPARE(save().toHex(), QByteArray("00"
                                        "717c0d00000000000000" "0000"
                                        "9ac00d00000000000000" "0000"));

    mUnits->Send(unit, kBypass, Bytes({1}));
    mUnits->Send(unit, kLastType, Bytes({nPEQ::HIGH_CONTOUR}));
    mUnits->Send(unit, Parameter(1, cUnit::FIELD_GAIN), Words({0x7F00}));
    mUnits->Send(unit, Parameter(0, cUnit::FIELD_BYPASS), Bytes({1}));
    // RecordBytes gives 1 + 12 * bands: 25, 49 and 73.
    QCOMPARE(save().size(), cUnit::RecordBytes(2));
    QCOMPARE(save().toHex(), QByteArray("01"
                                        "717c0d00000000000000" "0001"
                                        "9ac00d00ff0000000007" "0000"));
    QCOMPARE(cUnit::RecordBytes(4), 49);
    QCOMPARE(cUnit::RecordBytes(6), 73);
}

void cParametricEQUnitTest::recall_informsChangesAndSendsEveryBand_data()
{
    QTest::addColumn<bool>("bypass");
    QTest::addColumn<QList<sBand>>("bands");
    QTest::addColumn<QList<int>>("informed");
    QTest::addColumn<QList<int>>("redesigned");
    const QList<sBand> defaults = DefaultBands(4);
    // The model starts from the defaults on every run, so even a record equal
    // to it must reach a device that may hold something else.
    QTest::newRow("record equal to the model") << false << defaults << QList<int> {} << QList<int> {};
    QList<sBand> bands = defaults;
    bands[0].gain = 0x0600;
    // informed lists the parameters the recall changed; redesigned lists the bands rebuilt with
    // the width Q.
    QTest::newRow("band 0 gain") << false << bands << QList<int> {Parameter(0, cUnit::FIELD_GAIN)} << QList<int> {0};
    bands = defaults;
    bands[1].type = nPEQ::LFSHELF;
    // Inner band types and options have no parameter, so nothing is informed, yet the band is
    // redesigned.
    QTest::newRow("middle band type, no parameter") << false << bands << QList<int> {} << QList<int> {1};
    bands = defaults;
    bands[3].type = nPEQ::LPASS;
    bands[3].width = 0x1400;
    // Band 3 is the last of four, so its type is reported through kLastType, after its width.
    QTest::newRow("last band type and width")
        << false << bands << QList<int> {Parameter(3, cUnit::FIELD_WIDTH), kLastType} << QList<int> {3};
    bands = defaults;
    bands[2].option = 1;
    QTest::newRow("option, no parameter") << false << bands << QList<int> {} << QList<int> {2};
    bands = defaults;
    bands[3].bypass = true;
    QTest::newRow("band bypass") << false << bands << QList<int> {Parameter(3, cUnit::FIELD_BYPASS)}
                                 << QList<int> {3};
    QTest::newRow("equaliser bypass redesigns every band")
        << true << defaults << QList<int> {kBypass} << QList<int> {0, 1, 2, 3};
}

void cParametricEQUnitTest::recall_informsChangesAndSendsEveryBand()
{
    QFETCH(bool, bypass);
    QFETCH(QList<sBand>, bands);
    QFETCH(QList<int>, informed);
    QFETCH(QList<int>, redesigned);
    const auto eq = MakeEQ(*mUnits, 4, 0, 2);
    cUnit& unit = *eq->GetUnit();
    // The fixture's own listener records every parameter inform.
    ListenAll(mUnits->listener, unit);
    mUnits->TakeCoefficientFrames();

    RecallRecord(unit, Record(bypass, bands));
    mUnits->kernel.Pump();

    QCOMPARE(InformedMethods(mUnits->listener), informed);
    QList<sCoefficientFrame> expected;
    for (int band = 0; band < 4; ++band) {
        // Bands not redesigned keep (and send) the section of their defaults.
        const eQ q = redesigned.contains(band) ? WIDTH_Q : DEFAULTS_Q;
        // With the bypass recalled, every band sends pass-through with flag 1, while its stored
        // record is its flat design.
        expected.append(bypass ? Frame(2, band, bands[band], kPassThrough, 1) : DesignedFrame(2, band, bands[band], q));
        QCOMPARE(unit.GetStoredRecord(UBYTE(band)), StoredOrder(PinnedBandRecord(bands[band], bypass, q)));
    }
    QCOMPARE(mUnits->TakeCoefficientFrames(), expected);
}

void cParametricEQUnitTest::sync_takesTheDevicesBands()
{
    // MID's records start at 8, six a side: the right side's band 0 is 8 + 6 + 2.
    const auto eq = MakeEQ(*mUnits, 4, 1, 3);
    cUnit& unit = *eq->GetUnit();
    mUnits->Send(unit, Parameter(1, cUnit::FIELD_BYPASS), Bytes({1}));
    ListenAll(mUnits->listener, unit);
    mUnits->TakeCoefficientFrames();
    // The gain word is the GAIN's 16 bits, as the unit sends it; bit 7 of the
    // flags is the gang, not the bypass.
    mUnits->link.device.setFilterRecord(16, {30000, 0x1400, 0x0300, nPEQ::LFSHELF, 0, 0x80});
    // Band 2 on the device differs only in its option, so it is redesigned without any inform.
    cDeviceSim::sFilterRecord band2 = mUnits->link.device.filterRecord(18);
    band2.option = 1;
    mUnits->link.device.setFilterRecord(18, band2);
    // Reads the edited device records back, so SyncData can see them.
    mUnits->ReadBackDeviceSettings();

    unit.SyncData();
    mUnits->kernel.Pump();

    QVERIFY(!unit.GetBypass());
    QVERIFY(unit.GetBandBypass(1));
    const sBand expected0 {30000, 0x1400, 0x0300, nPEQ::LFSHELF, 0, false};
    sBand expected2 = DefaultBands(4)[2];
    expected2.option = 1;
    // Band 0's frequency, width and gain are informed, then the first type; the gang bit adds no
    // inform.
    QCOMPARE(InformedMethods(mUnits->listener),
             (QList<int> {Parameter(0, cUnit::FIELD_FREQUENCY), Parameter(0, cUnit::FIELD_WIDTH),
                          Parameter(0, cUnit::FIELD_GAIN), kFirstType}));
    QCOMPARE(mUnits->TakeCoefficientFrames(),
             (QList<sCoefficientFrame> {DesignedFrame(3, 0, expected0), DesignedFrame(3, 2, expected2)}));
}

void cParametricEQUnitTest::sync_bypassChangeRedesignsEveryBand()
{
    const auto eq = MakeEQ(*mUnits, 2, 0, 0);
    cUnit& unit = *eq->GetUnit();
    ListenAll(mUnits->listener, unit);
    mUnits->TakeCoefficientFrames();
    // Record 2 is the left LOW side's band 0; flag 1 there turns on the equaliser bypass.
    cDeviceSim::sFilterRecord band0 = mUnits->link.device.filterRecord(2);
    band0.flags = 0x01;
    mUnits->link.device.setFilterRecord(2, band0);
    mUnits->ReadBackDeviceSettings();

    unit.SyncData();
    mUnits->kernel.Pump();

    QVERIFY(unit.GetBypass());
    QCOMPARE(InformedMethods(mUnits->listener), QList<int> {kBypass});
    const QList<sBand> bands = DefaultBands(2);
    // The synced bypass sends pass-through for both bands with flag 1, just as a bypass message
    // does.
    QCOMPARE(mUnits->TakeCoefficientFrames(), (QList<sCoefficientFrame> {Frame(0, 0, bands[0], kPassThrough, 1),
                                                                         Frame(0, 1, bands[1], kPassThrough, 1)}));
    QCOMPARE(unit.GetStoredRecord(1), StoredOrder(PinnedBandRecord(bands[1], true, WIDTH_Q)));
}

void cParametricEQUnitTest::unsupportedRecordFormat_isLogged()
{
    cLogCapture log;
    const auto eq = MakeEQ(*mUnits, 2, 0, 0, false, 4.0);

    // Logged once, and construction still sends both bands' frames.
    QCOMPARE(log.Count(QStringLiteral("the device takes Q4.28 sections only (scale 4, multiplier 0x7FFFFFFF)")), 1);
    QCOMPARE(mUnits->TakeCoefficientFrames().size(), 2);
}
