/*
 * Drives a two-band cPEQQmlBackEnd2 through a cPEQDriver linked to a real cParametricEQDriver unit
 * on the simulated device, with no QML window. sGraphLinkFixture builds the unit and links each
 * band's parameters and the fully-bypassed flag to the graph driver. It then pumps the kernel,
 * binds the back end and settles it; init builds a fresh fixture for each test and cleanup drops
 * it. The tests check that unit values reach the graph bands, that a drag on the graph changes the
 * unit and queues a coefficient frame, and that unit changes move the graph without being sent
 * back.
 */
#include "ui/PEQGraphLinkTest.h"

#include "device/dsp/FilterDesign.h"
#include "device/dsp/PEQTypes.h"
#include "device/units/ParametricEQDriver.h"
#include "device/units/ParametricEQUnit.h"
#include "kernel/Convert.h"
#include "support/BiquadCheck.h"
#include "support/UnitFixture.h"
#include "ui/GraphTestSupport.h"
#include "ui/ReferenceResponse.h"
#include "ui/eq/PEQDriver.h"
#include "ui/eq/PEQQmlBackEnd2.h"
#include "ui/eq/PEQQmlBand2.h"

#include <QSignalSpy>
#include <QTest>

namespace {

constexpr const char* kUnitName = "LMH 1: L Parametric EQ Unit";
constexpr const char* kGraphName = "LMH 1: Left Channel Parametric EQ Graph";
constexpr int kBands = 2;

} // namespace

/// The Low panel's left equaliser with its graph, linked as the panel links
/// them: per band bypass, range, frequency, width, gain and the outer type
/// parameters, then the fully-bypassed flag.
struct sGraphLinkFixture {
    // Declared first, so it is built before and destroyed after the equaliser driver that uses its
    // store, serial link and saves.
    sUnitFixture units;
    std::unique_ptr<cParametricEQDriver> eq = std::make_unique<cParametricEQDriver>(
        kUnitName, units.store.get(), units.link.serial.get(), units.saves.get(), UBYTE(kBands), EQ_BAND_SCALE,
        DEVICE_SAMPLE_PERIOD, DEVICE_SAMPLE_RATE, 0x7FFFFFFF, 0, true, 0, 2);
    cPEQDriver driver {kGraphName, kBands};
    cPEQQmlBackEnd2 backEnd;
    cPEQQmlBand2 low;
    cPEQQmlBand2 high;

    sGraphLinkFixture()
    {
        // Drains the frames queued while the unit was built, so later checks see only the frames
        // their own actions cause.
        units.TakeCoefficientFrames();
        for (int band = 0; band < kBands; ++band) {
            // A band's unit parameter is 4099 + 5 × band + field, where field 0 is range, 1
            // frequency, 2 width, 3 gain and 4 bypass; for example, band 1 gain is 4099 + 5 + 3 =
            // 4107.
            const auto parameter = [band](int field) { return UWORD(4099 + 5 * band + field); };
            driver.LinkBand(UBYTE(band), kUnitName, parameter(4), parameter(0), parameter(1), parameter(2),
                            parameter(3), band == 0 ? 4097 : 4098, 0, 0, false, 0, 0, 0, 0, 0, 0, 0, 0, 26007);
        }
        driver.LinkFullyBypassed(kUnitName, 4096, false);
        // Pumping delivers the link traffic, so the driver holds the unit's values before the back
        // end reads them.
        units.kernel.Pump();
        // Bands go in low then high, matching driver bands 0 and 1.
        backEnd.AppendBand(&low);
        backEnd.AppendBand(&high);
        backEnd.setDriver(&driver);
        SettleGraph(backEnd);
    }

    const cParametricEQUnit& Unit() const { return *eq->GetUnit(); }
};

// Defined here, where sGraphLinkFixture is complete, because destroying the unique_ptr member
// needs the full type.
cPEQGraphLinkTest::cPEQGraphLinkTest() = default;
cPEQGraphLinkTest::~cPEQGraphLinkTest() = default;

void cPEQGraphLinkTest::initTestCase()
{
    RegisterEQSignalTypes();
}

void cPEQGraphLinkTest::init()
{
    mFixture = std::make_unique<sGraphLinkFixture>();
    // Each test starts only once the simulated serial link is connected.
    QCOMPARE(mFixture->units.link.serial->GetState(), CONNECTED);
}

void cPEQGraphLinkTest::cleanup()
{
    mFixture.reset();
}

void cPEQGraphLinkTest::linking_bringsTheUnitsBandsToTheGraph()
{
    sGraphLinkFixture& f = *mFixture;
    for (int band = 0; band < kBands; ++band) {
        const cPEQQmlBand2& graphBand = band == 0 ? f.low : f.high;
        QCOMPARE(graphBand.GetFrequency(), f.Unit().GetFrequency(UBYTE(band)));
        QCOMPARE(graphBand.GetWidth(), UWORD(3328));
        QCOMPARE(graphBand.GetGain(), GAIN(0));
        QCOMPARE(graphBand.GetType(), UBYTE(nPEQ::BELL));
        QCOMPARE(graphBand.GetFrequencyRangeMin(), UWORD(10699));
        QCOMPARE(graphBand.GetFrequencyRangeMax(), UWORD(56622));
        QVERIFY(!graphBand.IsBypassed());
        QCOMPARE(int(graphBand.GetDbValues().size()), 650);
    }
    QCOMPARE(f.driver.GetBandPassFreq(), UWORD(26007));
}

void cPEQGraphLinkTest::drag_changesTheUnitsBandAndQueuesItsFrame()
{
    sGraphLinkFixture& f = *mFixture;
    // The frequency code for graph column 400, taken from the test support's reference.
    const UWORD code = ReferenceColumnCode(400);
    // y 120 at 8.125 pixels per dB is 14.77 dB below +20 dB, so the gain is (20 − 14.77) × 256 =
    // 1339 in 1/256 dB.
    const GAIN gain = GAIN(int((20.0 - 120 / 8.125) * 256.0));

    f.high.setDragPos(400, 120);
    // The tick carries the graph driver's pending edit to the unit, which then queues frames.
    f.units.Tick();

    QCOMPARE(f.Unit().GetFrequency(1), code);
    QCOMPARE(f.Unit().GetGain(1), gain);
    const QList<sCoefficientFrame> frames = f.units.TakeCoefficientFrames();
    QVERIFY(!frames.isEmpty());
    // The last frame is the one that holds the finished drag.
    const sCoefficientFrame& frame = frames.last();
    QCOMPARE(frame.address, qint32((3 << 8) | 0));
    QCOMPARE(frame.frequency, quint16(code));
    QCOMPARE(frame.gain, quint16(gain));
    // The record the device gets is a stable bell of the dragged gain at the
    // dragged frequency, flat far from it.
    const sTrueSection section = FromDeviceRecord(frame.record, EQ_BAND_SCALE);
    QVERIFY(IsStable(section));
    QVERIFY(qAbs(SectionDb(section, FrequencyOfCode(code)) - gain / 256.0) < 0.05);
    // 0 Hz and the Nyquist frequency lie far from the band, so the bell reads close to 0 dB there.
    QVERIFY(qAbs(SectionDb(section, 0.0)) < 0.05);
    QVERIFY(qAbs(SectionDb(section, DEVICE_SAMPLE_RATE / 2)) < 0.05);
    // Band 0 was not touched.
    for (const sCoefficientFrame& other : frames) {
        QCOMPARE(other.address, qint32((3 << 8) | 0));
    }
}

void cPEQGraphLinkTest::unitChangeFromTheNetwork_movesTheGraphsBand()
{
    sGraphLinkFixture& f = *mFixture;
    QSignalSpy moved(&f.low, &cPEQQmlBandBase2::graphDragPointChanged);

    // Sends straight to the unit as the network would: band 0 frequency 30000, gain 0x8300 (768,
    // which is 3 dB) and type LFSHELF.
    f.units.Send(f.Unit(), 4100, Words({30000}));
    f.units.Send(f.Unit(), 4102, Words({0x8300}));
    f.units.Send(f.Unit(), 4097, QByteArray(1, char(nPEQ::LFSHELF)));
    SettleGraph(f.backEnd);

    QCOMPARE(f.low.GetFrequency(), UWORD(30000));
    QCOMPARE(f.low.GetGain(), GAIN(768));
    QCOMPARE(f.low.GetType(), UBYTE(nPEQ::LFSHELF));
    // x is (30000 − 10699) / 45923 ≈ 0.420 over the code span; y is (20 − 3) / 40 = 0.425 from the
    // top of the ±20 dB scale.
    QCOMPARE(f.low.graphDragPoint(), QPointF((30000 - 10699) / 45923.0, (20.0 - 3.0) / 40.0));
    QVERIFY(moved.count() >= 2);
    // The values came from the unit: the graph's driver does not send them back.
    QVERIFY(!f.units.TakeCoefficientFrames().isEmpty());
    // Two more ticks give an echoed value time to reach the unit and queue new frames.
    f.units.Tick(2);
    QVERIFY(f.units.TakeCoefficientFrames().isEmpty());
}
