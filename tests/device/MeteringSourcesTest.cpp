/*
 * Tests cMeteringSources, which turns device peak values read over the serial link into gain
 * readings and informs its listeners on each kernel tick. ReadPeaks loads peaks into the simulated
 * device, asks the sources to request meters and ticks the link so the reply arrives. A kernel
 * tick then sends the readings out. sMeterListeners records those informs, one listener per meter,
 * and cRecordingMeterDriver records what a linked meter display is given. The other tests cover
 * the peak-to-gain conversion, falling to the floor when the port closes, and the enable
 * parameter.
 */
#include "device/MeteringSourcesTest.h"

#include "device/link/SerialInterface.h"
#include "device/units/MeteringSources.h"
#include "kernel/MeterDisplayDriverBase.h"
#include "kernel/MeterNet.h"
#include "kernel/RegistryRouter.h"
#include "support/LogCapture.h"
#include "support/RecordingNetObject.h"
#include "support/UnitFixture.h"

#include <QTest>

#include <array>
#include <vector>

namespace {

// The message id each listener is registered with. Counting and filtering by it separates meter
// informs from any other traffic.
constexpr ZV_NET_DATA_SCALE kHeard = 0x1100;
// 0x80000000 is the peak that reads 0 on an output in the table below.
constexpr quint32 kFullScale = 0x80000000u;

// One listener per meter parameter, in parameter order.
struct sMeterListeners {
    // Listener n listens to parameter METER_INPUT_LEFT + n, so the listeners' index order matches
    // the meter parameter order.
    explicit sMeterListeners(sUnitFixture& fixture, cMeteringSources& sources)
    {
        for (int index = 0; index < kMeterChannels; ++index) {
            const QByteArray name = "Meter " + QByteArray::number(index);
            listeners.push_back(fixture.Listener(name.constData(), sources,
                                                 ZV_NET_DATA_SCALE(METER_INPUT_LEFT + index), kHeard));
        }
    }
    /// The payloads of the last inform of every meter.
    QList<QByteArray> Last() const
    {
        QList<QByteArray> payloads;
        for (const auto& listener : listeners) {
            const auto heard = listener->MessagesWith(kHeard);
            // A meter that was never informed gives an empty payload. It is not skipped, so
            // positions stay aligned with the meters.
            payloads.append(heard.empty() ? QByteArray() : PayloadOf(heard.back()));
        }
        return payloads;
    }
    // Total informs over all meters. With one inform per meter per tick, this count is a number of
    // ticks times the number of meters.
    int Informs() const
    {
        int count = 0;
        for (const auto& listener : listeners) {
            count += listener->Count(kHeard);
        }
        return count;
    }
    std::vector<std::unique_ptr<cRecordingNetObject>> listeners;
};

// One inform's payload: the value as a word followed by a single zero byte.
QByteArray MeterPayload(UWORD value)
{
    return Words({value}) + QByteArray(1, '\0');
}

// The first two meters (left and right input) carry the input value; every later meter carries the
// output value.
QList<QByteArray> AllMeters(UWORD inputs, UWORD outputs)
{
    QList<QByteArray> payloads {MeterPayload(inputs), MeterPayload(inputs)};
    for (int index = 2; index < kMeterChannels; ++index) {
        payloads.append(MeterPayload(outputs));
    }
    return payloads;
}

// Has the device's peaks read by the link: a poll out, the device's reply in.
void ReadPeaks(sUnitFixture& fixture, cMeteringSources& sources, const std::array<quint32, kMeterChannels>& peaks)
{
    fixture.link.device.setMeters(peaks);
    sources.RequestMeters();
    fixture.link.Tick(2);
}

// A meter display driver that only records the first gain of each update, in order.
class cRecordingMeterDriver : public cMeterDisplayDriverBase {
public:
    cRecordingMeterDriver()
        : cMeterDisplayDriverBase("Input L Meter", 0x7FFF, -768, false, 0)
    {
    }
    ~cRecordingMeterDriver() override { DeleteAudioObject(); }
    // The second GAIN argument is ignored; only the first is recorded.
    void UpdateMeterValues(GAIN meter, GAIN) override { meters.push_back(meter); }
    std::vector<GAIN> meters;
};

} // namespace

cMeteringSourcesTest::cMeteringSourcesTest() = default;
cMeteringSourcesTest::~cMeteringSourcesTest() = default;

void cMeteringSourcesTest::init()
{
    mFixture = std::make_unique<sUnitFixture>();
}

void cMeteringSourcesTest::cleanup()
{
    mFixture.reset();
}

void cMeteringSourcesTest::peakToGain_readsDbOfFullScale_data()
{
    QTest::addColumn<quint32>("peak");
    QTest::addColumn<bool>("input");
    QTest::addColumn<int>("gain");

    // Full scale reads 0 on outputs and 3082 on inputs, so the input offset adds 3082. Halving the
    // peak lowers the reading by 1541. A peak of 34035 still reads as the floor, -32767 on outputs
    // or -32767 + 3082 = -29685 on inputs, while 34036 already reads -24575.
    QTest::newRow("full scale output") << kFullScale << false << 0;
    QTest::newRow("full scale input") << kFullScale << true << 3082;
    QTest::newRow("half scale output") << 0x40000000u << false << -1541;
    QTest::newRow("largest peak output") << 0xFFFFFFFFu << false << 1541;
    QTest::newRow("largest peak input") << 0xFFFFFFFFu << true << 4623;
    QTest::newRow("-96 dB output is the floor") << 34035u << false << -32767;
    QTest::newRow("-96 dB input is the raised floor") << 34035u << true << -29685;
    QTest::newRow("just above -96 dB") << 34036u << false << -24575;
    QTest::newRow("silence output") << 0u << false << -32767;
}

void cMeteringSourcesTest::peakToGain_readsDbOfFullScale()
{
    QFETCH(quint32, peak);
    QFETCH(bool, input);
    QFETCH(int, gain);
    // Inputs use the input offset and the raised input floor; outputs use no offset and the plain
    // floor.
    const GAIN reading = input ? PeakToGain(peak, cMeteringSources::kInputOffset, cMeteringSources::kInputFloor)
                               : PeakToGain(peak, 0, cMeteringSources::kFloor);
    QCOMPARE(reading, GAIN(gain));
}

void cMeteringSourcesTest::construction_namedTickedAtFloor()
{
    cMeteringSources sources(mFixture->link.serial.get());
    QCOMPARE(mFixture->kernel.Registry().FindObjectHandle("Metering Sources NetObject"), sources.GetHandle());
    QCOMPARE(sources.GetNumberOfParameters(), ZV_NET_DATA_SCALE(9));
    QVERIFY(sources.IsEnabled());
    for (int index = 0; index < kMeterChannels; ++index) {
        // Before any peak is read, every meter starts at -32767, which is also the output floor.
        QCOMPARE(sources.GetReading(index), GAIN(-32767));
    }
}

void cMeteringSourcesTest::tick_informsEveryMeterEveryTick()
{
    cMeteringSources sources(mFixture->link.serial.get());
    sMeterListeners meters(*mFixture, sources);
    ReadPeaks(*mFixture, sources, {kFullScale, kFullScale, kFullScale, kFullScale, kFullScale, kFullScale,
                                   kFullScale, kFullScale});
    mFixture->kernel.Tick();
    // Full-scale peaks give readings of 3082 on inputs and 0 on outputs. The informs carry 7690
    // and 4608, two values that also differ by 3082.
    QCOMPARE(meters.Last(), AllMeters(7690, 4608));
    mFixture->kernel.Tick();
    // Sixteen informs over two ticks: the second tick informs every meter again even though no new
    // peaks were read.
    QCOMPARE(meters.Informs(), 16);
    QCOMPARE(meters.Last(), AllMeters(7690, 4608));
}

void cMeteringSourcesTest::tick_portClosedFallsToFloor()
{
    cMeteringSources sources(mFixture->link.serial.get());
    sMeterListeners meters(*mFixture, sources);
    ReadPeaks(*mFixture, sources, {kFullScale, kFullScale, kFullScale, kFullScale, kFullScale, kFullScale,
                                   kFullScale, kFullScale});
    mFixture->kernel.Tick();
    // Closes the connection and ticks the link so the state change takes effect before the next
    // kernel tick.
    mFixture->link.serial->RequestConnection(false, nullptr);
    mFixture->link.Tick();
    QCOMPARE(mFixture->link.serial->GetState(), NOT_CONNECTED);
    mFixture->kernel.Tick();
    // The inputs fall to minus infinity too, without their offset.
    QCOMPARE(meters.Last(), AllMeters(0x9201, 0x9201));
    mFixture->kernel.Tick();
    // The third tick brings the total to 24, and still every meter reads the floor.
    QCOMPARE(meters.Informs(), 24);
    QCOMPARE(meters.Last(), AllMeters(0x9201, 0x9201));
}

void cMeteringSourcesTest::enable_offStopsInformsKeepsReadings()
{
    cMeteringSources sources(mFixture->link.serial.get());
    sMeterListeners meters(*mFixture, sources);
    // Only input left gets a full-scale peak; every other meter is read at zero.
    ReadPeaks(*mFixture, sources, {kFullScale, 0, 0, 0, 0, 0, 0, 0});
    mFixture->kernel.Tick();
    // A zero payload turns the meters off; the pump makes the post take effect before the next
    // read.
    cKernelFixture::Post(sources.GetHandle(), METERS_ENABLE, QByteArray(1, '\0'));
    mFixture->kernel.Pump();
    ReadPeaks(*mFixture, sources, {0, 0, 0, 0, 0, 0, 0, 0});
    mFixture->kernel.Tick();
    QVERIFY(!sources.IsEnabled());
    // Still eight informs: the tick after disabling sent nothing, and the zero peaks read
    // meanwhile did not replace input left's 3082.
    QCOMPARE(meters.Informs(), 8);
    QCOMPARE(sources.GetReading(0), GAIN(3082));
    cKernelFixture::Post(sources.GetHandle(), METERS_ENABLE, QByteArray(1, '\1'));
    mFixture->kernel.Tick();
    QCOMPARE(meters.Informs(), 16);
    // Once re-enabled, the next tick takes in the zero peak, which on an input reads as the raised
    // floor of -29685.
    QCOMPARE(sources.GetReading(0), GAIN(-29685));
}

void cMeteringSourcesTest::enable_shortPayloadDropped()
{
    cMeteringSources sources(mFixture->link.serial.get());
    cLogCapture log;
    // Posts METERS_ENABLE with no payload. It is logged and dropped once, and the sources stay
    // enabled.
    cKernelFixture::Post(sources.GetHandle(), METERS_ENABLE);
    mFixture->kernel.Pump();
    QCOMPARE(log.Count(QStringLiteral("Short payload dropped")), 1);
    QVERIFY(sources.IsEnabled());
}

void cMeteringSourcesTest::meterObject_linkedToSourceShowsLevel()
{
    cMeteringSources sources(mFixture->link.serial.get());
    cRecordingMeterDriver meter;
    // Links the recording driver's audio object to the input-left meter, so the sources push
    // M_METER_VALUE to it on each tick.
    sources.AddObjectToInformList(LOCAL_CONNECTION_ID, meter.GetAudioObject()->GetHandle(), M_METER_VALUE,
                                  METER_INPUT_LEFT, 0, 0, false);
    ReadPeaks(*mFixture, sources, {kFullScale, 0, 0, 0, 0, 0, 0, 0});
    mFixture->kernel.Tick();
    ReadPeaks(*mFixture, sources, {0x40000000u, 0, 0, 0, 0, 0, 0, 0});
    mFixture->kernel.Tick();
    // First level taken as it is (+18 dB on the meter's scale), then a 3 dB decay step.
    QCOMPARE(meter.meters, (std::vector<GAIN> {7690, 7690 - 768}));
}
