/*
 * Tests the PEQ driver's net object against a recording peer that plays the unit, over a kernel
 * fixture that delivers messages when pumped or ticked. Incoming parameter messages must update
 * the driver's stored value and raise its signal only when the value changes. Short payloads and
 * the QType group are logged and dropped. On a tick, only gain, frequency, width, type and
 * band-pass frequency edits go out to a listener, and values that came from the network are not
 * sent back. LinkBand and LinkFullyBypassed set up sync requests and inform-list entries that link
 * unit parameters to net object parameters.
 */
#include "ui/PEQNetObject2Test.h"

#include "support/KernelFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingNetObject.h"
#include "ui/GraphTestSupport.h"
#include "ui/eq/PEQDriver.h"
#include "ui/eq/PEQNetObject2.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Two of the checks match this band count in log text: "band 4 outside its 4 bands not linked".
constexpr const char* kName = "LMH 2: Left Channel Parametric EQ Graph";
constexpr const char* kUnitName = "LMH 2: Left Parametric EQ";
constexpr int kBands = 4;

/// The parameter layout of a 4-band net object: 4096 fully bypassed, 4097
/// band pass, 4098 band-pass frequency, then groups of four from 4099.
enum eGroup { GAIN_GROUP = 0, FREQ_GROUP, WIDTH_GROUP, TYPE_GROUP, QTYPE_GROUP, BYPASS_GROUP, RANGE_GROUP };
// Per-band parameter number, from the layout above: for example, the frequency of band 2 is 4099 +
// 1 * 4 + 2 = 4105, and the range of band 1 is 4099 + 6 * 4 + 1 = 4124.
int Parameter(eGroup group, int band)
{
    return 4099 + group * kBands + band;
}

// Builds a one-byte payload; this is how the byte-sized type, bypass, band-pass and fully-bypassed
// parameters are sent.
QByteArray Byte(int value)
{
    return QByteArray(1, char(value));
}

/// A driver with its net object and a peer standing in for the unit.
struct sNetFixture {
    // Members are built in declaration order, so the kernel exists before the peer and the driver
    // register with it.
    cKernelFixture kernel;
    cRecordingNetObject unit {kUnitName, 40};
    cPEQDriver driver {kName, kBands};
    // Refers to the net object owned by the driver, so it must stay declared after the driver.
    cPEQNetObject2& net;

    sNetFixture()
        : net(*driver.GetNetObject())
    {
        // Pumps once so that setup messages from building the peer and the driver are handled
        // before a test starts.
        kernel.Pump();
    }

    /// The unit sends `payload` to parameter `method` of the net object.
    void Deliver(int method, const QByteArray& payload)
    {
        // The unit's handle is given as the sender, the same way a real unit would post to the net
        // object.
        cKernelFixture::Post(net.GetHandle(), ZV_NET_DATA_SCALE(method), payload, unit.GetHandle());
        kernel.Pump();
    }

    /// The unit hears parameter `method` of the net object.
    void Listen(int method)
    {
        const auto parameter = ZV_NET_DATA_SCALE(method);
        // Subscribes the unit to this one parameter only, since the range starts and ends at the
        // same scaled parameter, so the unit's message log holds only what the net object sends
        // for it.
        net.AddObjectToInformList(LOCAL_CONNECTION_ID, unit.GetHandle(), parameter, parameter, 0, 0, false);
    }
};

QMetaMethod Signal(const QByteArray& signature)
{
    // An unknown signature gives an index of -1 and an invalid QMetaMethod. The test checks
    // spy.isValid(), so a mistyped signature in a data row fails there and not as a missing
    // signal.
    const int index = cPEQDriver::staticMetaObject.indexOfSignal(QMetaObject::normalizedSignature(signature));
    return cPEQDriver::staticMetaObject.method(index);
}

/// What a graph edit is, for the tick table.
enum eEdit { EDIT_GAIN, EDIT_FREQ, EDIT_WIDTH, EDIT_TYPE, EDIT_BAND_PASS_FREQ, EDIT_BYPASS, EDIT_RANGE, EDIT_BAND_PASS,
             EDIT_FULLY_BYPASSED };

// Makes one graph-side edit per row of the tick table, on band 1 or on the whole block, through
// the driver's write methods.
void Apply(cPEQDriver& driver, eEdit edit)
{
    switch (edit) {
    // -1536 is -6 dB at 256 per dB, which goes on the wire as 0x8000 - 0x600 = 0x7A00.
    case EDIT_GAIN: driver.WriteBandGain(1, -1536); break;
    case EDIT_FREQ: driver.WriteBandFreq(1, 30000); break;
    case EDIT_WIDTH: driver.WriteBandWidthIndex(1, 0x0D00); break;
    case EDIT_TYPE: driver.WriteBandEQType(1, 1); break;
    case EDIT_BAND_PASS_FREQ: driver.WriteBandPassFreq(21398); break;
    case EDIT_BYPASS: driver.WriteBandBypassed(1, true); break;
    case EDIT_RANGE: driver.WriteBandFreqRange(1, 14420, 36707); break;
    case EDIT_BAND_PASS: driver.WriteBandPass(true); break;
    case EDIT_FULLY_BYPASSED: driver.WriteFullyBypassed(true); break;
    }
}

} // namespace

void cPEQNetObject2Test::initTestCase()
{
    RegisterEQSignalTypes();
}

void cPEQNetObject2Test::networkValue_isStoredAndSignalledOnceOnChange_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QVariantList>("arguments");

    // Gain on the wire is offset from 0x8000 at 256 steps per dB: 0x8300 - 0x8000 = 768 = +3 dB,
    // and 0x7100 - 0x8000 = -3840 = -15 dB.
    QTest::newRow("gain of band 0, +3 dB") << Parameter(GAIN_GROUP, 0) << Words({0x8300})
                                           << QByteArray("GainChanged(uint,GAIN)")
                                           << QVariantList {0u, QVariant::fromValue(GAIN(768))};
    QTest::newRow("gain of band 2, -15 dB") << Parameter(GAIN_GROUP, 2) << Words({0x7100})
                                            << QByteArray("GainChanged(uint,GAIN)")
                                            << QVariantList {2u, QVariant::fromValue(GAIN(-3840))};
    QTest::newRow("frequency of band 2") << Parameter(FREQ_GROUP, 2) << Words({36706})
                                         << QByteArray("FreqChanged(uint,UWORD)")
                                         << QVariantList {2u, QVariant::fromValue(UWORD(36706))};
    QTest::newRow("width of band 2") << Parameter(WIDTH_GROUP, 2) << Words({0x1400})
                                     << QByteArray("WidthChanged(uint,UWORD)")
                                     << QVariantList {2u, QVariant::fromValue(UWORD(0x1400))};
    QTest::newRow("type of band 3") << Parameter(TYPE_GROUP, 3) << Byte(2) << QByteArray("TypeChanged(uint,UBYTE)")
                                    << QVariantList {3u, QVariant::fromValue(UBYTE(2))};
    // A byte of 7 must be read as true, not compared with 1.
    QTest::newRow("bypass of band 1, any non-zero byte") << Parameter(BYPASS_GROUP, 1) << Byte(7)
                                                         << QByteArray("BypassChanged(uint,bool)")
                                                         << QVariantList {1u, true};
    // The unit sends two words and one trailing byte; the row below shows that two words alone are
    // also accepted.
    QTest::newRow("range of band 3, as the unit's five bytes")
        << Parameter(RANGE_GROUP, 3) << Words({14420, 36707}) + Byte(0)
        << QByteArray("FreqRangeChanged(uint,UWORD,UWORD)")
        << QVariantList {3u, QVariant::fromValue(UWORD(14420)), QVariant::fromValue(UWORD(36707))};
    QTest::newRow("range of band 0, minimum only changed")
        << Parameter(RANGE_GROUP, 0) << Words({14420, 0}) << QByteArray("FreqRangeChanged(uint,UWORD,UWORD)")
        << QVariantList {0u, QVariant::fromValue(UWORD(14420)), QVariant::fromValue(UWORD(0))};
    QTest::newRow("band pass") << 4097 << Byte(1) << QByteArray("BandPassChanged(bool)") << QVariantList {true};
    QTest::newRow("band-pass frequency") << 4098 << Words({21398}) << QByteArray("BandPassFreqChanged(UWORD)")
                                         << QVariantList {QVariant::fromValue(UWORD(21398))};
    QTest::newRow("fully bypassed") << 4096 << Byte(1) << QByteArray("FullyBypassedChanged(bool)")
                                    << QVariantList {true};
}

// Each row delivers the same payload twice. Exactly one signal shows that the value was stored and
// that a repeat of the same value is not treated as a change.
void cPEQNetObject2Test::networkValue_isStoredAndSignalledOnceOnChange()
{
    QFETCH(int, method);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, signal);
    QFETCH(QVariantList, arguments);
    sNetFixture f;
    QSignalSpy spy(&f.driver, Signal(signal));
    QVERIFY(spy.isValid());

    f.Deliver(method, payload);
    f.Deliver(method, payload);

    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).size(), arguments.size());
    for (int i = 0; i < arguments.size(); ++i) {
        // Compares the string forms and not the QVariants, so the expected and emitted arguments
        // only need to print the same, not share a metatype.
        QCOMPARE(spy.at(0).at(i).toString(), arguments.at(i).toString());
    }
}

void cPEQNetObject2Test::shortPayload_isLoggedAndDropped_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QByteArray>("payload");

    QTest::newRow("fully bypassed, empty") << 4096 << QByteArray();
    QTest::newRow("band pass, empty") << 4097 << QByteArray();
    QTest::newRow("band-pass frequency, one byte") << 4098 << Byte(0x65);
    QTest::newRow("gain, one byte") << Parameter(GAIN_GROUP, 1) << Byte(0x83);
    QTest::newRow("frequency, one byte") << Parameter(FREQ_GROUP, 0) << Byte(0x8F);
    QTest::newRow("width, empty") << Parameter(WIDTH_GROUP, 3) << QByteArray();
    QTest::newRow("type, empty") << Parameter(TYPE_GROUP, 2) << QByteArray();
    QTest::newRow("bypass, empty") << Parameter(BYPASS_GROUP, 0) << QByteArray();
    QTest::newRow("range, three bytes") << Parameter(RANGE_GROUP, 3) << Words({14420}) + Byte(0x8F);
}

// Each row sends a payload shorter than its parameter needs. One log line is expected, no signal,
// and the driver's values stay at their defaults: range minimum 0, band-pass frequency 26007 and
// not fully bypassed.
void cPEQNetObject2Test::shortPayload_isLoggedAndDropped()
{
    QFETCH(int, method);
    QFETCH(QByteArray, payload);
    sNetFixture f;
    QSignalSpy gain(&f.driver, &cPEQDriver::GainChanged);
    QSignalSpy range(&f.driver, &cPEQDriver::FreqRangeChanged);
    QSignalSpy bandPassFreq(&f.driver, &cPEQDriver::BandPassFreqChanged);
    cLogCapture log;

    f.Deliver(method, payload);

    QCOMPARE(log.Count(QStringLiteral("Short payload dropped")), 1);
    QCOMPARE(gain.count() + range.count() + bandPassFreq.count(), 0);
    QCOMPARE(f.driver.GetBandFreqMin(3), UWORD(0));
    QCOMPARE(f.driver.GetBandPassFreq(), UWORD(26007));
    QVERIFY(!f.driver.GetFullyBypassed());
}

void cPEQNetObject2Test::qTypeGroup_isLoggedAndDropped()
{
    sNetFixture f;
    QSignalSpy type(&f.driver, &cPEQDriver::TypeChanged);
    cLogCapture log;

    // Both a one-byte and a word payload hit the QType group, so it is dropped whatever its size.
    f.Deliver(Parameter(QTYPE_GROUP, 0), Byte(1));
    f.Deliver(Parameter(QTYPE_GROUP, 3), Words({1}));

    QCOMPARE(log.Count(QStringLiteral("PEQ Graph Driver QType. Handling NYI")), 2);
    QCOMPARE(type.count(), 0);
}

void cPEQNetObject2Test::tick_sendsOnlyGainFrequencyWidthTypeAndBandPassFrequency_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<int>("method");
    QTest::addColumn<QByteArray>("payload");

    // Each row names the edit, the parameter the unit listens on and the exact payload expected.
    // An empty payload means nothing may be sent for that edit.
    QTest::newRow("gain -6 dB") << int(EDIT_GAIN) << Parameter(GAIN_GROUP, 1) << Words({0x7A00});
    QTest::newRow("frequency") << int(EDIT_FREQ) << Parameter(FREQ_GROUP, 1) << Words({30000});
    QTest::newRow("width") << int(EDIT_WIDTH) << Parameter(WIDTH_GROUP, 1) << Words({0x0D00});
    QTest::newRow("type") << int(EDIT_TYPE) << Parameter(TYPE_GROUP, 1) << Byte(1);
    QTest::newRow("band-pass frequency") << int(EDIT_BAND_PASS_FREQ) << 4098 << Words({21398});
    QTest::newRow("bypass stays local") << int(EDIT_BYPASS) << Parameter(BYPASS_GROUP, 1) << QByteArray();
    QTest::newRow("range stays local") << int(EDIT_RANGE) << Parameter(RANGE_GROUP, 1) << QByteArray();
    QTest::newRow("band pass stays local") << int(EDIT_BAND_PASS) << 4097 << QByteArray();
    QTest::newRow("fully bypassed stays local") << int(EDIT_FULLY_BYPASSED) << 4096 << QByteArray();
}

void cPEQNetObject2Test::tick_sendsOnlyGainFrequencyWidthTypeAndBandPassFrequency()
{
    QFETCH(int, edit);
    QFETCH(int, method);
    QFETCH(QByteArray, payload);
    sNetFixture f;
    f.Listen(method);

    // Ticks twice and still expects at most one message, so a change is sent once and not again on
    // every tick.
    Apply(f.driver, eEdit(edit));
    f.kernel.Tick();
    f.kernel.Tick();

    const std::vector<cZVNetMessage> sent = f.unit.MessagesWith(ZV_NET_DATA_SCALE(method));
    QCOMPARE(int(sent.size()), payload.isEmpty() ? 0 : 1);
    if (!payload.isEmpty()) {
        QCOMPARE(PayloadOf(sent[0]), payload);
        // The message must come from the net object's own handle.
        QCOMPARE(sent[0].mSource, f.net.GetHandle());
    }
}

void cPEQNetObject2Test::tick_doesNotSendBackAValueFromTheNetwork()
{
    sNetFixture f;
    const int gain = Parameter(GAIN_GROUP, 0);
    const int width = Parameter(WIDTH_GROUP, 0);
    f.Listen(gain);
    f.Listen(width);

    // Values delivered by the unit become the stored values, so the tick that follows has nothing
    // of the graph's own to send.
    f.Deliver(gain, Words({0x8300}));
    f.Deliver(width, Words({0x2000}));
    f.kernel.Tick();
    // The graph writing the value it was given sends nothing either.
    f.driver.WriteBandGain(0, 768);
    f.kernel.Tick();

    // Neither the network values nor writing the same 768 again produced a message.
    QCOMPARE(f.unit.Count(ZV_NET_DATA_SCALE(gain)), 0);
    QCOMPARE(f.unit.Count(ZV_NET_DATA_SCALE(width)), 0);
    // A different value is the graph's own again.
    f.driver.WriteBandGain(0, 1024);
    f.kernel.Tick();
    QCOMPARE(f.unit.Count(ZV_NET_DATA_SCALE(gain)), 1);
}

void cPEQNetObject2Test::linkBand_linksGivenParametersAndWritesTheOtherDefaults()
{
    sNetFixture f;
    // Band 1 of a unit as the panels link it: no band pass, no band-pass
    // frequency, the type parameter of band 0 standing in.
    f.driver.LinkBand(1, kUnitName, 4108, 4104, 4105, 4106, 4107, 4097, 0, 0, false, 0, 0, 0, 0, 0, 0, 0, 1, 21398);
    // The six unit parameters 4108, 4104, 4105, 4106, 4107 and 4097 must be linked, in that order,
    // to band 1's bypass (4120), range (4124), frequency (4104), width (4108), gain (4100) and
    // type (4112).
    f.kernel.Pump();

    const std::vector<cRecordingNetObject::sSyncRequest>& syncs = f.unit.SyncRequests();
    const QList<QPair<int, int>> expected = {{4108, Parameter(BYPASS_GROUP, 1)}, {4104, Parameter(RANGE_GROUP, 1)},
                                             {4105, Parameter(FREQ_GROUP, 1)},   {4106, Parameter(WIDTH_GROUP, 1)},
                                             {4107, Parameter(GAIN_GROUP, 1)},   {4097, Parameter(TYPE_GROUP, 1)}};
    QCOMPARE(int(syncs.size()), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(int(syncs[std::size_t(i)].mSourceMethod), expected[i].first);
        QCOMPARE(int(syncs[std::size_t(i)].mDestinationMethod), expected[i].second);
        QCOMPARE(syncs[std::size_t(i)].mHandle, f.net.GetHandle());
        // The unit listens back to everything but the range.
        const int back = expected[i].first == 4104 ? 0 : 1;
        // One inform-list entry means the net object reports that parameter back to the unit. The
        // range gets none, which fits with range edits staying local in the tick test.
        QCOMPARE(int(f.net.GetNumberOfInformListItems(ZV_NET_DATA_SCALE(expected[i].second))), back);
    }
    // The last two LinkBand arguments, 1 and 21398, are written into the driver as band pass on
    // and the band-pass frequency.
    QVERIFY(f.driver.GetBandPass());
    QCOMPARE(f.driver.GetBandPassFreq(), UWORD(21398));
}

void cPEQNetObject2Test::linkBand_bandOutsideIsLoggedAndLinksNothing()
{
    sNetFixture f;
    cLogCapture log;

    // Band 4 is one past the last band (0 to 3). The call must log, link nothing, and leave the
    // band-pass defaults unwritten even though its trailing arguments would set them.
    f.driver.LinkBand(kBands, kUnitName, 0, 0, 0, 0, 0, 0, 0, 0, false, 1, 1, 2, 3, 4, 5, 6, 1, 21398);
    f.kernel.Pump();

    QCOMPARE(log.Count(QStringLiteral("band 4 outside its 4 bands not linked")), 1);
    QVERIFY(f.unit.SyncRequests().empty());
    QVERIFY(!f.driver.GetBandPass());
    QCOMPARE(f.driver.GetBandPassFreq(), UWORD(26007));
}

void cPEQNetObject2Test::linkFullyBypassed_linksTheUnitToParameter4096()
{
    sNetFixture f;

    f.driver.LinkFullyBypassed(kUnitName, 4096, false);
    f.kernel.Pump();

    // One sync request to 4096 and one entry on its inform list: the link runs both ways.
    QCOMPARE(int(f.unit.SyncRequests().size()), 1);
    QCOMPARE(int(f.unit.SyncRequests()[0].mDestinationMethod), 4096);
    QCOMPARE(int(f.net.GetNumberOfInformListItems(4096)), 1);
}
