/*
 * Tests the low/mid/high panel back end across its panel types: the drivers it registers, their
 * order, the slope lists and ranges, the links it requests, and how it takes its drivers off
 * again. The helpers rebuild every expected driver name and link string from the panel number and
 * band count. ExpectedLinks is checked against links to recording objects that UnitsOf names after
 * the units. A separate test links against the device model itself. A fresh kernel fixture is made
 * per test, and deferred deletions are flushed before it is reset.
 */
#include "ui/LowMidHighPanelBackendTest.h"

#include "gui/drivers/QtSignalSlotContinuousControllerDriver.h"
#include "kernel/Syscall.h"
#include "kernel/SystemBuilder.h"
#include "support/DeviceModelFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingMessageHook.h"
#include "support/RecordingNetObject.h"
#include "ui/RegisteredObjects.h"
#include "ui/editor/FaderControlStripBackend.h"
#include "ui/editor/LowMidHighPanelBackend.h"
#include "ui/eq/PEQBlockBackend.h"
#include "ui/listbox/QtListBoxBackend.h"

#include <QCoreApplication>
#include <QTest>

#include <limits>
#include <vector>

namespace {

// Given as the second constructor argument to every recording object that UnitsOf makes.
constexpr int kUnitParameters = 40;

// For example, Lmh(2, "LF", "Bypass Switch") gives "LMH 2: LF Bypass Switch". An empty text leaves
// two spaces, as in "LMH 2:  Delay Unit".
QString Lmh(int panel, const char* text, const char* object)
{
    return QStringLiteral("LMH %1: %2 %3").arg(panel).arg(QLatin1String(text), QLatin1String(object));
}

// Two gives LF and HF, and four gives LF, LM, HM and HF. Any other count gets the six-band names,
// which is how panel type 7 and the six-band rows are named.
QStringList BandNames(int bands)
{
    if (bands == 2) {
        return {QStringLiteral("LF"), QStringLiteral("HF")};
    }
    if (bands == 4) {
        return {QStringLiteral("LF"), QStringLiteral("LM"), QStringLiteral("HM"), QStringLiteral("HF")};
    }
    return {QStringLiteral("LF"),  QStringLiteral("LM1"), QStringLiteral("LM2"),
            QStringLiteral("HM1"), QStringLiteral("HM2"), QStringLiteral("HF")};
}

QStringList StripDrivers(const QString& strip)
{
    return {strip + QStringLiteral(" Mute Switch"), strip + QStringLiteral(" Polarity Switch"),
            strip + QStringLiteral(" Fader Widget"), strip + QStringLiteral(" Meter Widget")};
}

/// The name of a band driver of an equaliser block: the channel name runs
/// straight into "Channel".
QString BandDriver(const QString& channel, const QString& band, const char* driver)
{
    return QStringLiteral("%1Channel PEQ %2 %3").arg(channel, band, QLatin1String(driver));
}

QString Graph(const QString& channel)
{
    return channel + QStringLiteral(" Channel Parametric EQ Graph");
}

// The graph comes first, then five drivers per band in band order, then the block's in/out switch.
// Six bands give 1 + 30 + 1 = 32 names.
QStringList BlockObjects(const QString& channel, int bands)
{
    QStringList names {Graph(channel)};
    for (const QString& band : BandNames(bands)) {
        for (const char* driver :
             {"Shelf Switch", "Freq TFT Edit Box", "Width TFT Edit Box", "Gain TFT Edit Box", "Band Bypass Switch"}) {
            names << BandDriver(channel, band, driver);
        }
    }
    return names << channel + QStringLiteral(" Channel PEQ In Out Switch");
}

// Registration order: the LF and HF filter controls, the gang switch, the left and right strips,
// the two delay widgets, the delay gang, then the left and right equaliser blocks. That makes 18 +
// 2 * (2 + 5 * bands) names, so 82 for six bands and 42 for two.
QStringList ConstructionOrder(int n, int bands)
{
    QStringList names;
    for (const char* filter : {"LF", "HF"}) {
        names << Lmh(n, filter, "Bypass Switch") << Lmh(n, filter, "Frequency Value Widget")
              << Lmh(n, filter, "Slope ListBox");
    }
    names << Lmh(n, "", "Ganged Switch") << StripDrivers(Lmh(n, "Left", "Fader Control Strip"))
          << StripDrivers(Lmh(n, "Right", "Fader Control Strip")) << Lmh(n, "Left", "Delay Value Widget")
          << Lmh(n, "Right", "Delay Value Widget") << Lmh(n, "", "Delay Ganged Switch")
          << BlockObjects(Lmh(n, "Left", "PEQ Block"), bands) << BlockObjects(Lmh(n, "Right", "PEQ Block"), bands);
    return names;
}

// For example, Link("U", 4099, "D", 0x1000, kBoth) gives "U 0x1003 > D 0x1000 sync bidirect". The
// flags are appended directly, so they carry their own leading space.
QString Link(const QString& source, int sourceParameter, const QString& destination, int destinationMethod,
             const char* flags)
{
    return QStringLiteral("%1 0x%2 > %3 0x%4%5")
        .arg(source)
        .arg(sourceParameter, 0, 16)
        .arg(destination)
        .arg(destinationMethod, 0, 16)
        .arg(QLatin1String(flags));
}

constexpr const char* kBoth = " sync bidirect";

/// One band's links: its drivers', then the graph's.
QStringList BandLinks(int n, const char* side, const char* channelSide, int band, int bands)
{
    const QString unit = Lmh(n, side, "Parametric EQ Unit");
    const QString channel = Lmh(n, channelSide, "PEQ Block");
    const QString name = BandNames(bands)[band];
    // Band b's five unit parameters start at 4099 + 5b: range, frequency, width, gain and bypass,
    // in that order. The range goes to the frequency box at method 0x1002 as a one-way sync link.
    const int range = 4099 + 5 * band;
    // Only the first band (parameter 4097) and the last band (4098) get a shelf switch link;
    // middle bands get none. With two bands, band 1 is the last and takes 4098.
    const int type = band == 0 ? 4097 : (band == bands - 1 ? 4098 : 0);
    QStringList links;
    links << Link(unit, range, BandDriver(channel, name, "Freq TFT Edit Box"), 0x1002, " sync")
          << Link(unit, range + 1, BandDriver(channel, name, "Freq TFT Edit Box"), 0x1000, kBoth)
          << Link(unit, range + 2, BandDriver(channel, name, "Width TFT Edit Box"), 0x1000, kBoth)
          << Link(unit, range + 3, BandDriver(channel, name, "Gain TFT Edit Box"), 0x1000, kBoth);
    if (type != 0) {
        links << Link(unit, type, BandDriver(channel, name, "Shelf Switch"), 0x1000, kBoth);
    }
    links << Link(unit, range + 4, BandDriver(channel, name, "Band Bypass Switch"), 0x1000, kBoth);
    // The graph's parameters: gains, frequencies, widths, types, Q types,
    // bypasses and ranges, each a group of one per band from 4099.
    const QString graph = Graph(channel);
    // For example, with four bands, band 1 links bypass to 4120, range to 4124, frequency to 4104,
    // width to 4108 and gain to 4100. No link here reaches the Q-type group.
    links << Link(unit, range + 4, graph, 4099 + 5 * bands + band, kBoth)
          << Link(unit, range, graph, 4099 + 6 * bands + band, " sync")
          << Link(unit, range + 1, graph, 4099 + bands + band, kBoth)
          << Link(unit, range + 2, graph, 4099 + 2 * bands + band, kBoth)
          << Link(unit, range + 3, graph, 4099 + band, kBoth);
    if (type != 0) {
        links << Link(unit, type, graph, 4099 + 3 * bands + band, kBoth);
    }
    return links;
}

// Link order: the high-pass and low-pass filter controls, the gang, each strip's unit and meter,
// the delay, the band pairs from the outside in with left before right, and finally each
// equaliser's parameter 0x1000 to its in/out switch and graph.
QStringList ExpectedLinks(int n, int bands, int pairs, int leftMeter, int rightMeter)
{
    QStringList links;
    const std::pair<const char*, const char*> filters[] = {{"LF", "HPF Unit"}, {"HF", "LPF Unit"}};
    for (const auto& [filter, unitName] : filters) {
        const QString unit = Lmh(n, "", unitName);
        links << Link(unit, 0x1000, Lmh(n, filter, "Bypass Switch"), 0x1000, kBoth)
              << Link(unit, 0x1001, Lmh(n, filter, "Frequency Value Widget"), 0x1000, kBoth)
              << Link(unit, 0x1002, Lmh(n, filter, "Slope ListBox"), 0x1000, kBoth);
    }
    links << Link(Lmh(n, "", "Parametric EQ Gang"), 0x1000, Lmh(n, "", "Ganged Switch"), 0x1000, kBoth);
    const std::tuple<const char*, const char*, int> strips[] = {{"L", "Left", leftMeter}, {"R", "Right", rightMeter}};
    for (const auto& [side, stripSide, meter] : strips) {
        // The strip units carry the panel number as a suffix, so panel 2's left strip unit is
        // "InOutFader:L Control Strip Unit2".
        const QString unit = QStringLiteral("InOutFader:%1 Control Strip Unit%2").arg(QLatin1String(side)).arg(n);
        const QStringList drivers = StripDrivers(Lmh(n, stripSide, "Fader Control Strip"));
        links << Link(unit, 0x1000, drivers[0], 0x1000, kBoth) << Link(unit, 0x1001, drivers[1], 0x1000, kBoth)
              << Link(unit, 0x1002, drivers[2], 0x1000, kBoth)
              << Link(QStringLiteral("Metering Sources NetObject"), meter, drivers[3], 0x1000, "");
    }
    const QString delay = Lmh(n, "", "Delay Unit");
    links << Link(delay, 0x1000, Lmh(n, "Left", "Delay Value Widget"), 0x1000, kBoth)
          << Link(delay, 0x1001, Lmh(n, "Right", "Delay Value Widget"), 0x1000, kBoth)
          << Link(delay, 0x1002, Lmh(n, "", "Delay Ganged Switch"), 0x1000, kBoth);
    const std::pair<const char*, const char*> sides[] = {{"L", "Left"}, {"R", "Right"}};
    // Each pass links an outer band and its mirror: with six bands and three pairs, (0,5), (1,4)
    // and (2,3). With fewer pairs, the middle bands get no links, as in the panel type 7 row.
    for (int outer = 0; outer < pairs; ++outer) {
        for (const auto& [side, channelSide] : sides) {
            links << BandLinks(n, side, channelSide, outer, bands)
                  << BandLinks(n, side, channelSide, bands - 1 - outer, bands);
        }
    }
    for (const auto& [side, channelSide] : sides) {
        const QString unit = Lmh(n, side, "Parametric EQ Unit");
        const QString channel = Lmh(n, channelSide, "PEQ Block");
        links << Link(unit, 0x1000, channel + QStringLiteral(" Channel PEQ In Out Switch"), 0x1000, kBoth)
              << Link(unit, 0x1000, Graph(channel), 0x1000, kBoth);
    }
    return links;
}

/// Stand-ins for the units of panel `n` and for the metering sources.
std::vector<std::unique_ptr<cRecordingNetObject>> UnitsOf(int n)
{
    std::vector<std::unique_ptr<cRecordingNetObject>> units;
    QStringList names {Lmh(n, "", "HPF Unit"),           Lmh(n, "", "LPF Unit"),
                       Lmh(n, "", "Parametric EQ Gang"), Lmh(n, "", "Delay Unit"),
                       Lmh(n, "L", "Parametric EQ Unit"), Lmh(n, "R", "Parametric EQ Unit"),
                       QStringLiteral("Metering Sources NetObject")};
    names << QStringLiteral("InOutFader:L Control Strip Unit%1").arg(n)
          << QStringLiteral("InOutFader:R Control Strip Unit%1").arg(n);
    for (const QString& name : names) {
        units.push_back(std::make_unique<cRecordingNetObject>(name.toLatin1().constData(), kUnitParameters));
    }
    return units;
}

void AddPanelTypeRows()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("bands");

    QTest::newRow("LOW") << 1 << 2;
    QTest::newRow("MID") << 2 << 4;
    QTest::newRow("HIGH") << 3 << 6;
    // Panel type 7 is outside LOW, MID and HIGH, yet gets six bands.
    QTest::newRow("panel type 7") << 7 << 6;
}

} // namespace

void cLowMidHighPanelBackendTest::initTestCase()
{
    qRegisterMetaType<UBYTE>("UBYTE");
}

void cLowMidHighPanelBackendTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(true);
}

void cLowMidHighPanelBackendTest::cleanup()
{
    // The equaliser blocks hand their band lists to deferred deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Flushing the deferred deletions before this reset makes the band lists go while the kernel
    // fixture still exists.
    mKernel.reset();
}

void cLowMidHighPanelBackendTest::construction_makesTheDriversInOrder_data()
{
    AddPanelTypeRows();
}

void cLowMidHighPanelBackendTest::construction_makesTheDriversInOrder()
{
    QFETCH(int, type);
    QFETCH(int, bands);
    QObject parent;
    const sMarked<cLowMidHighPanelBackend> f(ePanelType(type), &parent);
    const cLowMidHighPanelBackend* panel = f.backend.get();

    // Every driver must be registered, in the exact order ConstructionOrder builds.
    QCOMPARE(NamesOf(f.Registered()), ConstructionOrder(type, bands));
    QCOMPARE(panel->parent(), &parent);
    QCOMPARE(panel->panelType(), type);
    QCOMPARE(int(panel->GetNumberOfBands()), bands);
    QCOMPARE(panel->peqBlockL()->GetBands()->count(), bands);
    QCOMPARE(panel->peqBlockR()->GetBands()->count(), bands);
}

void cLowMidHighPanelBackendTest::construction_leavesNamesPastTheRegistryLimitUnbound()
{
    // The longest panel number: some band drivers' names pass 63 characters.
    const int type = std::numeric_limits<int>::min();
    QStringList fitting;
    int tooLong = 0;
    // Names over 63 characters are expected to be left out of the registry, and each one is
    // expected to log an error line.
    for (const QString& name : ConstructionOrder(type, 6)) {
        if (name.size() <= 63) {
            fitting << name;
        } else {
            ++tooLong;
        }
    }
    QVERIFY(tooLong > 0);
    cLogCapture log;
    const sMarked<cLowMidHighPanelBackend> f {ePanelType(type)};

    QCOMPARE(NamesOf(f.Registered()), fitting);
    QCOMPARE(log.Count(QStringLiteral("ERROR: ObjectName length too long")), tooLong);
    // Only the names that were registered are taken off again.
    QCOMPARE(f.DeletionOrder().size(), fitting.size());
}

void cLowMidHighPanelBackendTest::construction_offersTheSlopesOfThePanelType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("slopes");

    const QStringList one {QStringLiteral("12dB Butterworth")};
    const QStringList four {QStringLiteral("12dB Butterworth"), QStringLiteral("18dB Butterworth"),
                            QStringLiteral("24dB Butterworth"), QStringLiteral("18dB Bessel")};
    QTest::newRow("LOW") << 1 << one;
    QTest::newRow("MID") << 2 << one;
    QTest::newRow("HIGH") << 3 << four;
    // Panel type 0 offers the same four slopes as HIGH.
    QTest::newRow("panel type 0") << 0 << four;
}

void cLowMidHighPanelBackendTest::construction_offersTheSlopesOfThePanelType()
{
    QFETCH(int, type);
    QFETCH(QStringList, slopes);

    cLowMidHighPanelBackend panel{ePanelType(type)};

    for (cQtListBoxBackend* slope : {panel.slopeLF(), panel.slopeHF()}) {
        QCOMPARE(slope->descriptionsStringList(), slopes);
        // Row i selects the slope of value i, 12 dB Butterworth 0 to 18 dB Bessel 3.
        for (int row = slopes.size() - 1; row >= 0; --row) {
            slope->setCurrentIndex(row);
            QCOMPARE(slope->value(), row);
        }
    }
}

void cLowMidHighPanelBackendTest::construction_givesEachControlItsRange()
{
    const cLowMidHighPanelBackend panel(LOW);

    for (const cQtSignalSlotContinuousControllerDriver* filter : {panel.valueLF(), panel.valueHF()}) {
        QCOMPARE(int(filter->GetMin()), 10699); // 20 Hz
        QCOMPARE(int(filter->GetMax()), 56622); // 20 kHz
        QVERIFY(!filter->IsLevelType());
    }
    for (const cQtSignalSlotContinuousControllerDriver* delay : {panel.delayL(), panel.delayR()}) {
        QCOMPARE(int(delay->GetMin()), 0);
        QCOMPARE(int(delay->GetMax()), 23832); // 10 ms
        QVERIFY(!delay->IsLevelType());
    }
    for (const cFaderControlStripBackend* strip : {panel.outFadersL(), panel.outFadersR()}) {
        QCOMPARE(int(strip->faderDriver()->GetMin()), 0x5800); // -40 dB
        QCOMPARE(int(strip->faderDriver()->GetMax()), 0x8C00); // +12 dB
        QVERIFY(!strip->inputFader());
    }
}

void cLowMidHighPanelBackendTest::linkToNetObjects_linksEveryDriverInOrder_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("bands");
    QTest::addColumn<int>("pairs");
    QTest::addColumn<int>("leftMeter");
    QTest::addColumn<int>("rightMeter");

    // Pairs are half the band count, and the meter sources run two per panel from 4099. Panel type
    // 7 instead takes 4097 and 4098 and links one pair.
    QTest::newRow("LOW") << 1 << 2 << 1 << 4099 << 4100;
    QTest::newRow("MID") << 2 << 4 << 2 << 4101 << 4102;
    QTest::newRow("HIGH") << 3 << 6 << 3 << 4103 << 4104;
    // Six bands, but only bands 0 and 5 linked.
    QTest::newRow("panel type 7") << 7 << 6 << 1 << 4097 << 4098;
}

void cLowMidHighPanelBackendTest::linkToNetObjects_linksEveryDriverInOrder()
{
    QFETCH(int, type);
    QFETCH(int, bands);
    QFETCH(int, pairs);
    QFETCH(int, leftMeter);
    QFETCH(int, rightMeter);
    // The recording units exist before LinkToNetObjects runs, so every unit name the panel asks
    // for has an object behind it.
    const auto units = UnitsOf(type);
    cLowMidHighPanelBackend panel{ePanelType(type)};
    cRecordingMessageHook hook;
    cLogCapture log;

    panel.LinkToNetObjects();
    mKernel->Pump();

    QCOMPARE(MadeLinks(hook), ExpectedLinks(type, bands, pairs, leftMeter, rightMeter));
    QVERIFY(log.Lines().isEmpty());
}

void cLowMidHighPanelBackendTest::linkToNetObjects_findsEveryUnitOfTheDeviceModel_data()
{
    QTest::addColumn<int>("type");

    QTest::newRow("LOW") << 1;
    QTest::newRow("MID") << 2;
    QTest::newRow("HIGH") << 3;
}

void cLowMidHighPanelBackendTest::linkToNetObjects_findsEveryUnitOfTheDeviceModel()
{
    QFETCH(int, type);
    const cDeviceModelFixture model;
    cLowMidHighPanelBackend panel{ePanelType(type)};
    mKernel->Pump();
    cLogCapture log;

    panel.LinkToNetObjects();
    mKernel->Pump();

    QVERIFY2(log.Lines().isEmpty(), qPrintable(log.Lines().value(0)));
    // No link command may be left over, and every requested link must have been made.
    QCOMPARE(gSystemBuilder->GetNumberOfLinkCommands(), std::size_t(0));
    QCOMPARE(gSystemBuilder->GetMadeCount(), gSystemBuilder->GetRequestedCount());
}

void cLowMidHighPanelBackendTest::deleteNetObjects_takesTheDriversOffInOrder_data()
{
    AddPanelTypeRows();
}

void cLowMidHighPanelBackendTest::deleteNetObjects_takesTheDriversOffInOrder()
{
    QFETCH(int, type);
    QFETCH(int, bands);
    const sMarked<cLowMidHighPanelBackend> f {ePanelType(type)};

    // As made, but the delay gang last.
    QStringList order = ConstructionOrder(type, bands);
    // For HIGH, the delay gang moves from index 17 to the last of the 82 places.
    order.move(order.indexOf(Lmh(type, "", "Delay Ganged Switch")), order.size() - 1);
    QCOMPARE(f.DeletionOrder(), order);
    QCOMPARE(f.Registered().size(), std::size_t(0));
}

void cLowMidHighPanelBackendTest::destruction_takesEveryDriverOffTheNetwork()
{
    cLogCapture log;
    sMarked<cLowMidHighPanelBackend> f(HIGH);
    // HIGH with six bands registers 82 drivers.
    QCOMPARE(f.Registered().size(), std::size_t(ConstructionOrder(3, 6).size()));

    f.backend.reset();

    QCOMPARE(f.Registered().size(), std::size_t(0));
    QVERIFY(log.Lines().isEmpty());
}
