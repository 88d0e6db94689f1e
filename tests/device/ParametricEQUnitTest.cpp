#include "device/ParametricEQUnitTest.h"

#include "device/dsp/BandWidth.h"
#include "device/dsp/FilterDesign.h"
#include "device/dsp/PEQTypes.h"
#include "device/dsp/SectionDesign.h"
#include "device/units/ParametricEQDriver.h"
#include "device/units/ParametricEQUnit.h"
#include "kernel/Convert.h"
#include "support/LogCapture.h"
#include "support/UnitFixture.h"

#include <QTest>

namespace {

using cUnit = cParametricEQUnit;
constexpr ZV_NET_DATA_SCALE kBypass = cUnit::PARAMETER_BYPASS;
constexpr ZV_NET_DATA_SCALE kFirstType = cUnit::PARAMETER_FIRST_TYPE;
constexpr ZV_NET_DATA_SCALE kLastType = cUnit::PARAMETER_LAST_TYPE;
const tCoefficientRecord kPassThrough = {0x10000000, 0, 0, 0, 0};
constexpr double kDefaultsQ = 2.41;

ZV_NET_DATA_SCALE Parameter(int band, cUnit::eBandField field)
{
    return cUnit::BandParameter(UBYTE(band), field);
}

/// One band's settings as the test expects them.
struct sBand {
    UWORD frequency = 0;
    UWORD width = 3328;
    GAIN gain = 0;
    int type = nPEQ::BELL;
    UBYTE option = 0;
    bool bypass = false;
};

sBand BandOf(const cUnit& unit, UBYTE band)
{
    return {unit.GetFrequency(band), unit.GetWidth(band), unit.GetGain(band), int(unit.GetType(band)),
            unit.GetOption(band), unit.GetBandBypass(band)};
}

/// The section a band is designed as, with `q` (the width's unless given).
sBiquadCoeffs Design(const sBand& band, bool eqBypass, double q = 0.0)
{
    const double bandQ = q > 0.0 ? q : WidthCodeToQ(band.width);
    const double hz = UWORDToFrequency(band.frequency);
    if (eqBypass || band.bypass) {
        return DesignFlatEQBand(band.type, hz, bandQ, DEVICE_SAMPLE_PERIOD);
    }
    return DesignEQBand(band.type, band.option, band.gain / 256.0, hz, bandQ, DEVICE_SAMPLE_PERIOD,
                        DEVICE_SAMPLE_RATE);
}

sCoefficientFrame Frame(int base, int band, const sBand& values, const tCoefficientRecord& record, quint8 flags)
{
    sCoefficientFrame frame;
    frame.address = ((2 + band) << 8) | base;
    frame.record = record;
    frame.frequency = values.frequency;
    frame.width = values.width;
    frame.gain = quint16(values.gain);
    frame.type = quint8(values.type);
    frame.option = values.option;
    frame.flags = flags;
    return frame;
}

/// The frame of a band in use, designed from its width (or with `q`).
sCoefficientFrame DesignedFrame(int base, int band, const sBand& values, double q = 0.0)
{
    return Frame(base, band, values, DeviceRecord(Design(values, false, q)), 0);
}

QList<int> DefaultFrequencies(int bands)
{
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
        out.append(char((value >> (8 * i)) & 0xFF));
    }
    return out;
}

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
    for (ZV_NET_DATA_SCALE method = PARAMETER_BASE; method < PARAMETER_BASE + unit.GetNumberOfParameters(); ++method) {
        unit.AddObjectToInformList(LOCAL_CONNECTION_ID, listener.GetHandle(), method, method, 0, 0, false);
    }
}

/// Methods the listener was told about, in order.
QList<int> InformedMethods(const cRecordingNetObject& listener)
{
    QList<int> methods;
    for (const cZVNetMessage& message : listener.Messages()) {
        if (message.mMethod >= PARAMETER_BASE) {
            methods.append(message.mMethod);
        }
    }
    return methods;
}

} // namespace

Q_DECLARE_METATYPE(tCoefficientRecord)
Q_DECLARE_METATYPE(sBand)

cParametricEQUnitTest::cParametricEQUnitTest() = default;
cParametricEQUnitTest::~cParametricEQUnitTest() = default;

void cParametricEQUnitTest::init()
{
    mUnits = std::make_unique<sUnitFixture>();
    QCOMPARE(mUnits->link.serial->GetState(), CONNECTED);
}

void cParametricEQUnitTest::cleanup()
{
    mUnits.reset();
}

void cParametricEQUnitTest::defaults_onAClearedStore_data()
{
    QTest::addColumn<int>("bands");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("base");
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
        expected.append(DesignedFrame(base, band, defaults[band], kDefaultsQ));
    }
    QCOMPARE(mUnits->TakeCoefficientFrames(), expected);
}

void cParametricEQUnitTest::frequencyRanges_byBandCount_data()
{
    QTest::addColumn<int>("bands");
    QTest::addColumn<QList<int>>("lower");
    QTest::addColumn<QList<int>>("upper");
    QTest::newRow("1 band") << 1 << QList<int> {10699, 0} << QList<int> {41314, 0};
    QTest::newRow("2 bands") << 2 << QList<int> {10699, 22611, 0} << QList<int> {47406, 56622, 0};
    QTest::newRow("3 bands") << 3 << QList<int> {10699, 14420, 32098, 0} << QList<int> {26007, 36707, 47406, 0};
    QTest::newRow("4 bands") << 4 << QList<int> {10699, 14420, 32098, 41314, 0}
                             << QList<int> {26007, 36707, 47406, 56622, 0};
    QTest::newRow("6 bands") << 6 << QList<int> {10699, 10699, 19915, 19915, 36707, 36707, 0}
                             << QList<int> {30615, 30615, 39831, 39831, 56622, 56622, 0};
    QTest::newRow("8 bands") << 8 << QList<int> {10699, 10699, 19915, 19915, 36707, 36707, 36707, 36707, 0}
                             << QList<int> {30615, 30615, 39831, 39831, 56622, 56622, 56622, 56622, 0};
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
    const sBand band1 {0x1234, 0x0A00, 256, nPEQ::BELL, 0, true};
    QByteArray expected = LittleEndian(17280, 2) + Bytes({1}) + LittleEndian(band0.frequency, 2) +
                          LittleEndian(0x1234, 2) + LittleEndian(3328, 2) + LittleEndian(0x0A00, 2) +
                          LittleEndian(0, 2) + LittleEndian(256, 2) + LittleEndian(nPEQ::HFSHELF, 4) +
                          LittleEndian(nPEQ::BELL, 4) + Bytes({0, 0}) + Bytes({0, 1});
    for (const sBand& band : {band0, band1}) {
        for (const SLONG value : ToDesignOrderRecord(Design(band, true))) {
            expected += LittleEndian(value, 4);
        }
    }
    expected += LittleEndian(64114, 2);
    QCOMPARE(int(cUnit::BlockSize(2)), 69);
    QCOMPARE(int(cUnit::BlockSize(4)), 133);
    QCOMPARE(int(cUnit::BlockSize(6)), 197);
    QCOMPARE(mUnits->StoreBytes(69).toHex(), expected.toHex());
}

void cParametricEQUnitTest::restore_fromAValidBlock()
{
    auto eq = MakeEQ(*mUnits, 4, 1, 3);
    mUnits->Send(*eq->GetUnit(), kLastType, Bytes({nPEQ::LFSHELF}));
    mUnits->Send(*eq->GetUnit(), Parameter(1, cUnit::FIELD_GAIN), Words({0x8600}));
    mUnits->Send(*eq->GetUnit(), Parameter(2, cUnit::FIELD_BYPASS), Bytes({1}));
    QList<sBand> bands;
    for (UBYTE band = 0; band < 4; ++band) {
        bands.append(BandOf(*eq->GetUnit(), band));
    }
    eq.reset();
    mUnits->ReopenStore();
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
        expected.append(DesignedFrame(3, band, restored, band == 0 ? kDefaultsQ : 0.0));
    }
    QCOMPARE(mUnits->TakeCoefficientFrames(), expected);
}

void cParametricEQUnitTest::restore_forceDefaultsIgnoresTheBlock()
{
    auto eq = MakeEQ(*mUnits, 2, 0, 0);
    mUnits->Send(*eq->GetUnit(), kBypass, Bytes({1}));
    eq.reset();
    mUnits->ReopenStore();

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

    eq->RestoreDefaults();

    QVERIFY(!eq->GetUnit()->GetBypass());
    QVERIFY(!eq->IsBypassed());
    const QList<sBand> bands = DefaultBands(2);
    QCOMPARE(mUnits->TakeCoefficientFrames(), (QList<sCoefficientFrame> {DesignedFrame(0, 0, bands[0], kDefaultsQ),
                                                                         DesignedFrame(0, 1, bands[1], kDefaultsQ)}));
}

void cParametricEQUnitTest::bandValue_redesignsOnlyItsBand_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("frequency") << int(cUnit::FIELD_FREQUENCY) << Words({30000});
    QTest::newRow("width") << int(cUnit::FIELD_WIDTH) << Words({0x1400});
    QTest::newRow("gain") << int(cUnit::FIELD_GAIN) << Words({0x8600});
    QTest::newRow("gain minus infinity") << int(cUnit::FIELD_GAIN) << Words({0});
    QTest::newRow("band bypass") << int(cUnit::FIELD_BYPASS) << Bytes({1});
}

void cParametricEQUnitTest::bandValue_redesignsOnlyItsBand()
{
    QFETCH(int, field);
    QFETCH(QByteArray, payload);
    const auto eq = MakeEQ(*mUnits, 4, 0, 2);
    cUnit& unit = *eq->GetUnit();
    mUnits->TakeCoefficientFrames();

    mUnits->Send(unit, Parameter(2, cUnit::eBandField(field)), payload);

    sBand expected = DefaultBands(4)[2];
    const UWORD word = UWORD((quint8(payload[0]) << 8) | (payload.size() > 1 ? quint8(payload[1]) : 0));
    switch (field) {
    case cUnit::FIELD_FREQUENCY:
        expected.frequency = word;
        break;
    case cUnit::FIELD_WIDTH:
        expected.width = word;
        break;
    case cUnit::FIELD_GAIN:
        expected.gain = UWORDToGAIN(word);
        break;
    default:
        expected.bypass = true;
        break;
    }
    QCOMPARE(mUnits->TakeCoefficientFrames(),
             QList<sCoefficientFrame> {Frame(2, 2, expected, DeviceRecord(Design(expected, false)), 0)});
    QCOMPARE(unit.GetStoredRecord(2), ToDesignOrderRecord(Design(expected, false)));
}

void cParametricEQUnitTest::outerTypes_areParameters_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("type");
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

    QVERIFY(mUnits->TakeCoefficientFrames().isEmpty());
    QCOMPARE(InformedMethods(other), QList<int> {method});
    QCOMPARE(PayloadOf(other.Messages().back()), payload);
}

void cParametricEQUnitTest::rangeParameter_isReadOnly_data()
{
    QTest::addColumn<int>("method");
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
    const QList<sBand> bands = {BandOf(unit, 0), BandOf(unit, 1)};

    mUnits->Send(unit, kBypass, Bytes({1}));

    // The frames still carry every band's settings.
    QCOMPARE(mUnits->TakeCoefficientFrames(), (QList<sCoefficientFrame> {Frame(1, 0, bands[0], kPassThrough, 1),
                                                                         Frame(1, 1, bands[1], kPassThrough, 1)}));
    QVERIFY(eq->IsBypassed());
    QCOMPARE(unit.GetStoredRecord(1), ToDesignOrderRecord(Design(bands[1], true)));

    mUnits->Send(unit, kBypass, Bytes({0}));
    QCOMPARE(mUnits->TakeCoefficientFrames(),
             (QList<sCoefficientFrame> {DesignedFrame(1, 0, bands[0]), DesignedFrame(1, 1, bands[1])}));
}

void cParametricEQUnitTest::bandBypass_sendsAFlatSection()
{
    const auto eq = MakeEQ(*mUnits, 2, 0, 0);
    cUnit& unit = *eq->GetUnit();
    mUnits->Send(unit, kLastType, Bytes({nPEQ::HPASS}));
    mUnits->Send(unit, Parameter(1, cUnit::FIELD_GAIN), Words({0x8600}));
    mUnits->TakeCoefficientFrames();

    mUnits->Send(unit, Parameter(1, cUnit::FIELD_BYPASS), Bytes({1}));

    sBand expected = BandOf(unit, 1);
    const sBiquadCoeffs flat = DesignFlatEQBand(nPEQ::HPASS, UWORDToFrequency(expected.frequency), kDefaultsQ,
                                                DEVICE_SAMPLE_PERIOD);
    QCOMPARE(mUnits->TakeCoefficientFrames(), QList<sCoefficientFrame> {Frame(0, 1, expected, DeviceRecord(flat), 0)});
}

void cParametricEQUnitTest::gang_marksEveryBandFrame()
{
    const auto eq = MakeEQ(*mUnits, 2, 0, 0);
    mUnits->TakeCoefficientFrames();

    eq->SetGanged(true);
    QVERIFY(mUnits->TakeCoefficientFrames().isEmpty());

    mUnits->Send(*eq->GetUnit(), Parameter(0, cUnit::FIELD_FREQUENCY), Words({30000}));
    QCOMPARE(mUnits->TakeCoefficientFrames().value(0).flags, quint8(0x80));
    mUnits->Send(*eq->GetUnit(), kBypass, Bytes({1}));
    const QList<sCoefficientFrame> frames = mUnits->TakeCoefficientFrames();
    QCOMPARE(frames.size(), 2);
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
    const tCoefficientRecord passThrough = DeviceRecord(PassThroughSection(EQ_BAND_SCALE));
    QTest::newRow("type above 7") << int(kFirstType) << Bytes({200}) << QStringLiteral("Unknown filter type: 200")
                                  << passThrough;
    QTest::newRow("notch") << int(kFirstType) << Bytes({nPEQ::NOTCH}) << QStringLiteral("NYI - Notch...")
                           << passThrough;
    sBand widest = band0;
    widest.width = 0xFFFF;
    QTest::newRow("width code past the table") << int(Parameter(0, cUnit::FIELD_WIDTH)) << Words({0xFFFF})
                                               << QString() << DeviceRecord(Design(widest, false, 34.623));
    sBand loudest = band0;
    loudest.gain = 32767;
    QTest::newRow("highest gain") << int(Parameter(0, cUnit::FIELD_GAIN)) << Words({0xFFFF}) << QString()
                                  << DeviceRecord(Design(loudest, false));
    sBand lowest = band0;
    lowest.frequency = 0;
    QTest::newRow("frequency code 0") << int(Parameter(0, cUnit::FIELD_FREQUENCY)) << Words({0}) << QString()
                                      << DeviceRecord(Design(lowest, false));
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
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].record, record);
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
    const auto save = [&unit] { return SavedRecord(unit); };
    QCOMPARE(save().toHex(), QByteArray("00"
                                        "717c0d00000000000000" "0000"
                                        "9ac00d00000000000000" "0000"));

    mUnits->Send(unit, kBypass, Bytes({1}));
    mUnits->Send(unit, kLastType, Bytes({nPEQ::HIGH_CONTOUR}));
    mUnits->Send(unit, Parameter(1, cUnit::FIELD_GAIN), Words({0x7F00}));
    mUnits->Send(unit, Parameter(0, cUnit::FIELD_BYPASS), Bytes({1}));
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
    QTest::newRow("band 0 gain") << false << bands << QList<int> {Parameter(0, cUnit::FIELD_GAIN)} << QList<int> {0};
    bands = defaults;
    bands[1].type = nPEQ::LFSHELF;
    QTest::newRow("middle band type, no parameter") << false << bands << QList<int> {} << QList<int> {1};
    bands = defaults;
    bands[3].type = nPEQ::LPASS;
    bands[3].width = 0x1400;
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
    ListenAll(mUnits->listener, unit);
    mUnits->TakeCoefficientFrames();

    RecallRecord(unit, Record(bypass, bands));
    mUnits->kernel.Pump();

    QCOMPARE(InformedMethods(mUnits->listener), informed);
    QList<sCoefficientFrame> expected;
    for (int band = 0; band < 4; ++band) {
        // Bands not redesigned keep (and send) the section of their defaults.
        const double q = redesigned.contains(band) ? 0.0 : kDefaultsQ;
        expected.append(bypass ? Frame(2, band, bands[band], kPassThrough, 1)
                               : Frame(2, band, bands[band], DeviceRecord(Design(bands[band], false, q)), 0));
        QCOMPARE(unit.GetStoredRecord(UBYTE(band)), ToDesignOrderRecord(Design(bands[band], bypass, q)));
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
    cDeviceSim::sFilterRecord band2 = mUnits->link.device.filterRecord(18);
    band2.option = 1;
    mUnits->link.device.setFilterRecord(18, band2);
    mUnits->ReadBackDeviceSettings();

    unit.SyncData();
    mUnits->kernel.Pump();

    QVERIFY(!unit.GetBypass());
    QVERIFY(unit.GetBandBypass(1));
    const sBand expected0 {30000, 0x1400, 0x0300, nPEQ::LFSHELF, 0, false};
    sBand expected2 = DefaultBands(4)[2];
    expected2.option = 1;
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
    cDeviceSim::sFilterRecord band0 = mUnits->link.device.filterRecord(2);
    band0.flags = 0x01;
    mUnits->link.device.setFilterRecord(2, band0);
    mUnits->ReadBackDeviceSettings();

    unit.SyncData();
    mUnits->kernel.Pump();

    QVERIFY(unit.GetBypass());
    QCOMPARE(InformedMethods(mUnits->listener), QList<int> {kBypass});
    const QList<sBand> bands = DefaultBands(2);
    QCOMPARE(mUnits->TakeCoefficientFrames(), (QList<sCoefficientFrame> {Frame(0, 0, bands[0], kPassThrough, 1),
                                                                         Frame(0, 1, bands[1], kPassThrough, 1)}));
    QCOMPARE(unit.GetStoredRecord(1), ToDesignOrderRecord(Design(bands[1], true)));
}

void cParametricEQUnitTest::unsupportedRecordFormat_isLogged()
{
    cLogCapture log;
    const auto eq = MakeEQ(*mUnits, 2, 0, 0, false, 4.0);

    QCOMPARE(log.Count(QStringLiteral("the device takes Q4.28 sections only (scale 4, multiplier 0x7FFFFFFF)")), 1);
    QCOMPARE(mUnits->TakeCoefficientFrames().size(), 2);
}
