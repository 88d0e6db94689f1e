/*
 * Qt Test checks of cPEQDriver on its own. They cover the net object it registers, its starting
 * values, how its Write methods store values, how it treats band indices past its band count, and
 * deleting its net object. Each test builds a cKernelFixture before the driver, so the registry
 * outlives the driver. cLogCapture counts log lines by a fragment of their text, and
 * sDriverSignals sums every change signal so a test can require that none fired.
 */
#include "ui/PEQDriverTest.h"

#include "kernel/RegistryRouter.h"
#include "support/KernelFixture.h"
#include "support/LogCapture.h"
#include "ui/GraphTestSupport.h"
#include "ui/eq/PEQDriver.h"
#include "ui/eq/PEQNetObject2.h"

#include <QSignalSpy>
#include <QTest>

namespace {

constexpr const char* kName = "LMH 1: Left Channel Parametric EQ Graph";

/// Every driver signal, counted together.
struct sDriverSignals {
    // One QSignalSpy per signal, nine in all. Each spy counts only emissions made after this
    // object is built.
    explicit sDriverSignals(cPEQDriver& driver)
    {
        for (const auto& signal : {QMetaMethod::fromSignal(&cPEQDriver::GainChanged),
                                   QMetaMethod::fromSignal(&cPEQDriver::FreqChanged),
                                   QMetaMethod::fromSignal(&cPEQDriver::WidthChanged),
                                   QMetaMethod::fromSignal(&cPEQDriver::TypeChanged),
                                   QMetaMethod::fromSignal(&cPEQDriver::FreqRangeChanged),
                                   QMetaMethod::fromSignal(&cPEQDriver::BypassChanged),
                                   QMetaMethod::fromSignal(&cPEQDriver::FullyBypassedChanged),
                                   QMetaMethod::fromSignal(&cPEQDriver::BandPassChanged),
                                   QMetaMethod::fromSignal(&cPEQDriver::BandPassFreqChanged)}) {
            mSpies.push_back(std::make_unique<QSignalSpy>(&driver, signal));
        }
    }
    // Sums the spies' counts, so any single emission makes the result nonzero.
    int Count() const
    {
        int count = 0;
        for (const auto& spy : mSpies) {
            count += spy->count();
        }
        return count;
    }
    std::vector<std::unique_ptr<QSignalSpy>> mSpies;
};

} // namespace

void cPEQDriverTest::initTestCase()
{
    RegisterEQSignalTypes();
}

void cPEQDriverTest::construction_makesANetObjectOf7nPlus3Parameters_data()
{
    QTest::addColumn<int>("bands");
    QTest::addColumn<int>("parameters");

    // 7n + 3 parameters: one band gives 7 + 3 = 10, two give 17, four give 31 and six give 45.
    QTest::newRow("one band") << 1 << 10;
    QTest::newRow("Low panel, two bands") << 2 << 17;
    QTest::newRow("Mid panel, four bands") << 4 << 31;
    QTest::newRow("High panel, six bands") << 6 << 45;
}

void cPEQDriverTest::construction_makesANetObjectOf7nPlus3Parameters()
{
    QFETCH(int, bands);
    QFETCH(int, parameters);
    cKernelFixture kernel;
    cPEQDriver driver(kName, UBYTE(bands));

    const cNetObject* netObject = driver.GetNetObject();
    QVERIFY(netObject);
    QCOMPARE(QByteArray(netObject->GetName()), QByteArray(kName));
    QCOMPARE(int(netObject->GetNumberOfParameters()), parameters);
    // Looking the name up in the registry returns the net object's own handle.
    QCOMPARE(kernel.Registry().FindObjectHandle(kName), netObject->GetHandle());
}

void cPEQDriverTest::construction_withoutBandsMakesNoNetObject()
{
    cKernelFixture kernel;
    cLogCapture log;
    // Zero bands is logged once and leaves the driver with no net object and nothing registered
    // under kName.
    cPEQDriver driver(kName, 0);

    QVERIFY(!driver.GetNetObject());
    QCOMPARE(kernel.Registry().FindObjectHandle(kName), INVALID_HANDLE);
    QCOMPARE(log.Count(QStringLiteral("without bands")), 1);
    // Every getter of band 0 stays in bounds.
    QCOMPARE(driver.GetBandGain(0), GAIN(0));
    QCOMPARE(driver.GetBandFreqMax(0), UWORD(0));
    QVERIFY(!driver.GetBandBypassed(0));
}

void cPEQDriverTest::construction_withATakenNameMakesNoNetObject()
{
    cKernelFixture kernel;
    cLogCapture log;
    cPEQDriver first(kName, 2);
    // Same name as the first driver: the registry keeps the first driver's object, and the second
    // is left with none and logs one "not unique" line.
    cPEQDriver second(kName, 2);

    QVERIFY(first.GetNetObject());
    QVERIFY(!second.GetNetObject());
    QCOMPARE(kernel.Registry().FindObjectHandle(kName), first.GetNetObject()->GetHandle());
    QCOMPARE(log.Count(QStringLiteral("not unique")), 1);
}

void cPEQDriverTest::initialValues_areZeroButTheBandPassFrequency()
{
    cKernelFixture kernel;
    cPEQDriver driver(kName, 6);

    for (UBYTE band = 0; band < 6; ++band) {
        QCOMPARE(driver.GetBandGain(band), GAIN(0));
        QCOMPARE(driver.GetBandFreq(band), UWORD(0));
        QCOMPARE(driver.GetBandWidth(band), UWORD(0));
        QCOMPARE(driver.GetBandType(band), UBYTE(0));
        QCOMPARE(driver.GetBandFreqMin(band), UWORD(0));
        QCOMPARE(driver.GetBandFreqMax(band), UWORD(0));
        QVERIFY(!driver.GetBandBypassed(band));
    }
    QCOMPARE(driver.GetBandPassFreq(), UWORD(26007));
    QVERIFY(!driver.GetBandPass());
    QVERIFY(!driver.GetFullyBypassed());
}

void cPEQDriverTest::writes_storeWithoutSignalOrMessage()
{
    cKernelFixture kernel;
    cPEQDriver driver(kName, 4);
    // Pumping before the spies are made flushes whatever construction queued, so Buffered() later
    // counts only what the writes send.
    kernel.Pump();
    const sDriverSignals signalSpies(driver);

    // −768 is −3 dB in steps of 1/256 dB.
    driver.WriteBandGain(3, -768);
    driver.WriteBandFreq(3, 36706);
    driver.WriteBandWidthIndex(3, 0x1400);
    // WriteBandFreqRange sets both the band's minimum and maximum code in one call.
    driver.WriteBandFreqRange(3, 14420, 36707);
    driver.WriteBandEQType(3, 2);
    driver.WriteBandBypassed(3, true);
    driver.WriteBandPassFreq(21398);
    driver.WriteBandPass(true);
    driver.WriteFullyBypassed(true);

    QCOMPARE(driver.GetBandGain(3), GAIN(-768));
    QCOMPARE(driver.GetBandFreq(3), UWORD(36706));
    QCOMPARE(driver.GetBandWidth(3), UWORD(0x1400));
    QCOMPARE(driver.GetBandFreqMin(3), UWORD(14420));
    QCOMPARE(driver.GetBandFreqMax(3), UWORD(36707));
    QCOMPARE(driver.GetBandType(3), UBYTE(2));
    QVERIFY(driver.GetBandBypassed(3));
    QCOMPARE(driver.GetBandPassFreq(), UWORD(21398));
    QVERIFY(driver.GetBandPass());
    QVERIFY(driver.GetFullyBypassed());
    // No signal fired and nothing is buffered in the kernel; the written values are seen only
    // through the Get methods.
    QCOMPARE(signalSpies.Count(), 0);
    QCOMPARE(kernel.Buffered(), ULONG(0));
}

void cPEQDriverTest::bandsTheDriverLacks_readZeroAndIgnoreWrites_data()
{
    QTest::addColumn<int>("bands");
    QTest::addColumn<int>("band");

    // Band 4 of a four-band driver is the first index past the end, since the bands are 0 to 3.
    QTest::newRow("band n of four") << 4 << 4;
    // 255 is the largest index a UBYTE can hold.
    QTest::newRow("last byte of six") << 6 << 255;
    // With no bands even index 0 is out of range, and the loop over kept bands runs zero times.
    QTest::newRow("band 0 of none") << 0 << 0;
}

void cPEQDriverTest::bandsTheDriverLacks_readZeroAndIgnoreWrites()
{
    QFETCH(int, bands);
    QFETCH(int, band);
    cKernelFixture kernel;
    cPEQDriver driver(kName, UBYTE(bands));
    const UBYTE index = UBYTE(band);
    // The capture starts after the driver is built, so the zero-band construction message is not
    // in the count.
    cLogCapture log;

    driver.WriteBandGain(index, 512);
    driver.WriteBandFreq(index, 30000);
    driver.WriteBandWidthIndex(index, 0x0D00);
    driver.WriteBandFreqRange(index, 1, 2);
    driver.WriteBandEQType(index, 3);
    driver.WriteBandBypassed(index, true);
    driver.GainFromNetwork(index, 512);

    QCOMPARE(driver.GetBandGain(index), GAIN(0));
    QCOMPARE(driver.GetBandFreq(index), UWORD(0));
    QCOMPARE(driver.GetBandWidth(index), UWORD(0));
    QCOMPARE(driver.GetBandType(index), UBYTE(0));
    QCOMPARE(driver.GetBandFreqMin(index), UWORD(0));
    QCOMPARE(driver.GetBandFreqMax(index), UWORD(0));
    QVERIFY(!driver.GetBandBypassed(index));
    // Seven writes, including GainFromNetwork, plus seven reads: each out-of-range call logs once,
    // 14 in all.
    QCOMPARE(log.Count(QStringLiteral("outside the driver's")), 14);
    // The bands it has were not touched.
    for (UBYTE kept = 0; kept < bands; ++kept) {
        QCOMPARE(driver.GetBandGain(kept), GAIN(0));
        QCOMPARE(driver.GetBandFreq(kept), UWORD(0));
    }
}

void cPEQDriverTest::deleteNetObject_takesItOffTheNetworkOnce()
{
    cKernelFixture kernel;
    cPEQDriver driver(kName, 2);

    driver.DeleteNetObject();
    // A second call leaves the same result as one call: no net object and no registry entry.
    driver.DeleteNetObject();

    QVERIFY(!driver.GetNetObject());
    QCOMPARE(kernel.Registry().FindObjectHandle(kName), INVALID_HANDLE);
}
