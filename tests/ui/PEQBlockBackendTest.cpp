/*
 * Qt Test checks of cPEQBlockBackend, which builds one graph driver, a list of per-band driver
 * sets and a block in/out switch for a channel. Each test builds a cKernelFixture first so the net
 * objects register in a live registry. It then builds a block of TWO, FOUR or SIX bands and checks
 * the resulting names, value ranges and Qt parenting. The linking tests pair the block with a
 * cRecordingNetObject unit and count its inform-list entries after pumping the kernel. The last
 * tests take every net object off the registry and confirm that the band list and switch are freed
 * only when deferred deletions run.
 */
#include "ui/PEQBlockBackendTest.h"

#include "gui/drivers/QtBooleanSwitchDriver.h"
#include "gui/drivers/QtIntegerSwitchDriver.h"
#include "gui/drivers/QtSignalSlotContinuousControllerDriver.h"
#include "kernel/RegistryRouter.h"
#include "support/KernelFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingNetObject.h"
#include "ui/GraphTestSupport.h"
#include "ui/eq/PEQBlockBackend.h"
#include "ui/eq/PEQDriver.h"
#include "ui/eq/PEQNetObject2.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

namespace {

constexpr const char* kChannel = "LMH 1: Left PEQ Block";
constexpr const char* kUnit = "LMH 1: L Parametric EQ Unit";

// Returns the band driver set at this row of the block's band list. The row must be below the
// list's count, because the cast result is dereferenced without a check.
cPEQBandDrivers& Band(const cPEQBlockBackend& block, int row)
{
    return *qobject_cast<cPEQBandDrivers*>(block.GetBands()->get(row));
}

/// The net object names of a band's drivers, from the naming pattern.
QStringList DriverNames(const QString& band)
{
    // Each name is the channel text, the fixed "Channel PEQ " text and the band label, then the
    // control. The order is the one BoundNames reads, so the two lists compare element by element.
    const QString prefix = QString::fromLatin1(kChannel) + QStringLiteral("Channel PEQ ") + band + QLatin1Char(' ');
    return {prefix + QStringLiteral("Shelf Switch"), prefix + QStringLiteral("Freq TFT Edit Box"),
            prefix + QStringLiteral("Width TFT Edit Box"), prefix + QStringLiteral("Gain TFT Edit Box"),
            prefix + QStringLiteral("Band Bypass Switch")};
}

// Reads the net object names the block actually bound, in DriverNames' order: band type switch,
// frequency, width, gain, bypass.
QStringList BoundNames(const cPEQBandDrivers& band)
{
    return {band.GetBandTypeSwitchDriver()->netObjectName(), band.GetFrequencyDriver()->netObjectName(),
            band.GetWidthDriver()->netObjectName(), band.GetGainDriver()->netObjectName(),
            band.GetBypassDriver()->netObjectName()};
}

// Counts the unit's inform-list entries for one parameter. Each driver linked to that parameter
// adds one, so 0 means unlinked and 1 means linked once.
int Listeners(const cNetObject& unit, int parameter)
{
    return unit.GetNumberOfInformListItems(ZV_NET_DATA_SCALE(parameter));
}

} // namespace

void cPEQBlockBackendTest::initTestCase()
{
    RegisterEQSignalTypes();
}

void cPEQBlockBackendTest::construction_makesTheBandsAndDriversOfItsSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("bands");

    QTest::newRow("two bands") << int(cPEQBlockBackend::TWO) << QStringLiteral("LF HF").split(QLatin1Char(' '));
    QTest::newRow("four bands") << int(cPEQBlockBackend::FOUR) << QStringLiteral("LF LM HM HF").split(QLatin1Char(' '));
    QTest::newRow("six bands") << int(cPEQBlockBackend::SIX)
                               << QStringLiteral("LF LM1 LM2 HM1 HM2 HF").split(QLatin1Char(' '));
}

void cPEQBlockBackendTest::construction_makesTheBandsAndDriversOfItsSize()
{
    QFETCH(int, size);
    QFETCH(QStringList, bands);
    cKernelFixture kernel;
    // The kernel fixture is declared before the block, so the block is destroyed first while the
    // registry still exists.
    cPEQBlockBackend block(cPEQBlockBackend::eNumOfBands(size), kChannel);

    QVERIFY(block.GetPeqDriver());
    QCOMPARE(int(block.GetPeqDriver()->GetNumberOfBands()), bands.size());
    QCOMPARE(QByteArray(block.GetPeqDriver()->GetNetObject()->GetName()),
             QByteArray(kChannel) + " Channel Parametric EQ Graph");
    QCOMPARE(block.GetBands()->count(), bands.size());
    for (int row = 0; row < bands.size(); ++row) {
        // Every band has a shelf switch, though panels link only the outer ones.
        QCOMPARE(BoundNames(Band(block, row)), DriverNames(bands[row]));
    }
    // The in/out switch is made once for the whole block, beside the per-band bypass switches.
    QCOMPARE(block.GetBypassDriver()->netObjectName(), QString::fromLatin1(kChannel) + QStringLiteral(" Channel PEQ In Out Switch"));
}

void cPEQBlockBackendTest::bandDrivers_spanTheirRanges()
{
    cKernelFixture kernel;
    cPEQBlockBackend block(cPEQBlockBackend::FOUR, kChannel);

    for (int row = 0; row < 4; ++row) {
        const cPEQBandDrivers& band = Band(block, row);
        // Frequency drivers span codes 10699 to 56622, the same code span the graph tests map onto
        // their width.
        QCOMPARE(band.GetFrequencyDriver()->min(), 10699);
        QCOMPARE(band.GetFrequencyDriver()->max(), 56622);
        QCOMPARE(band.GetWidthDriver()->min(), 0);
        QCOMPARE(band.GetWidthDriver()->max(), 0x2C00);
        // -15 to +15 dB, whatever range the graph itself shows.
        QCOMPARE(band.GetGainDriver()->min(), 0x7100);
        // Traced: 0x8000 − 15 × 256 is 0x7100 and 0x8000 + 15 × 256 is 0x8F00, since gain words
        // are offset by 0x8000 in steps of 1/256 dB.
        QCOMPARE(band.GetGainDriver()->max(), 0x8F00);
        // Each band is a child of the band list and each driver a child of its band, so Qt
        // ownership frees the drivers with their band and the bands with the list.
        QCOMPARE(band.parent(), block.GetBands());
        QCOMPARE(band.GetFrequencyDriver()->parent(), &band);
    }
}

void cPEQBlockBackendTest::invalidSize_isLoggedAndLeavesOnlyTheInOutSwitch()
{
    cKernelFixture kernel;
    cLogCapture log;
    // 3 is none of TWO, FOUR or SIX, so construction logs once and builds neither a graph driver
    // nor any bands.
    cPEQBlockBackend block(cPEQBlockBackend::eNumOfBands(3), kChannel);

    QCOMPARE(log.Count(QStringLiteral("NumberOfBands outside allowable values")), 1);
    QVERIFY(!block.GetPeqDriver());
    QCOMPARE(block.GetBands()->count(), 0);
    // The in/out switch is still made and given a net object name even when the size is invalid.
    QVERIFY(block.GetBypassDriver());
    QVERIFY(!block.GetBypassDriver()->netObjectName().isEmpty());
}

void cPEQBlockBackendTest::linkBandDriver_linksTheGivenParametersOnly_data()
{
    QTest::addColumn<bool>("optionals");
    QTest::addColumn<QList<int>>("linked");
    QTest::addColumn<QList<int>>("unlinked");

    // Band 1 of a unit: range 4104, frequency 4105, width 4106, gain 4107,
    // bypass 4108; type 4098 (the last band's).
    QTest::newRow("every parameter") << true << QList<int> {4104, 4105, 4106, 4107, 4098, 4108} << QList<int> {};
    // Passing std::nullopt for range, width, gain and type leaves those parameters with no
    // listener on the unit; frequency and bypass are still linked.
    QTest::newRow("no range, width, gain or type") << false << QList<int> {4105, 4108}
                                                   << QList<int> {4104, 4106, 4107, 4098};
}

void cPEQBlockBackendTest::linkBandDriver_linksTheGivenParametersOnly()
{
    QFETCH(bool, optionals);
    QFETCH(QList<int>, linked);
    QFETCH(QList<int>, unlinked);
    cKernelFixture kernel;
    // The recorded unit is registered under kUnit, the name LinkBandDriver is given, and it is
    // built before the block so it outlives the block's drivers.
    cRecordingNetObject unit(kUnit, 16);
    cPEQBlockBackend block(cPEQBlockBackend::TWO, kChannel);

    if (optionals) {
        block.LinkBandDriver(1, kUnit, 4104, 4105, 4106, 4107, 4098, 4108);
    } else {
        block.LinkBandDriver(1, kUnit, std::nullopt, 4105, std::nullopt, std::nullopt, std::nullopt, 4108);
    }
    // Linking goes through the kernel, so pending messages are pumped before the listener counts
    // are read.
    kernel.Pump();

    for (const int parameter : linked) {
        QVERIFY2(Listeners(unit, parameter) == 1, qPrintable(QString::number(parameter)));
    }
    for (const int parameter : unlinked) {
        QVERIFY2(Listeners(unit, parameter) == 0, qPrintable(QString::number(parameter)));
    }
}

void cPEQBlockBackendTest::linkBandDriver_bandOutsideTheListLinksNothing()
{
    cKernelFixture kernel;
    cRecordingNetObject unit(kUnit, 16);
    cPEQBlockBackend block(cPEQBlockBackend::TWO, kChannel);
    // The capture starts after construction, so only the link call's message is counted.
    cLogCapture log;

    // A TWO block has only bands 0 and 1, so band 2 is rejected and none of its parameters is
    // linked.
    block.LinkBandDriver(2, kUnit, 4109, 4110, 4111, 4112, 4098, 4113);
    kernel.Pump();

    QCOMPARE(log.Count(QStringLiteral("Band number outside bandlist")), 1);
    // Covers every parameter from 4096 to 4111, including those bands 0 and 1 would use.
    for (int parameter = 4096; parameter < 4112; ++parameter) {
        QCOMPARE(Listeners(unit, parameter), 0);
    }
}

void cPEQBlockBackendTest::linkInOutSwitch_followsTheUnitsBypass()
{
    cKernelFixture kernel;
    cRecordingNetObject unit(kUnit, 16);
    cPEQBlockBackend block(cPEQBlockBackend::TWO, kChannel);

    block.LinkInOutSwitch(kUnit, 4096);
    kernel.Pump();

    QCOMPARE(Listeners(unit, 4096), 1);
    // Linking the switch also issues exactly one sync request to the unit.
    QCOMPARE(int(unit.SyncRequests().size()), 1);
}

void cPEQBlockBackendTest::deleteNetObjects_takesEveryNetObjectOffTheNetwork()
{
    cKernelFixture kernel;
    cPEQBlockBackend block(cPEQBlockBackend::TWO, kChannel);
    // Twelve names: five drivers for each of the two bands, plus the graph and the in/out switch.
    QStringList names = DriverNames(QStringLiteral("LF")) + DriverNames(QStringLiteral("HF"));
    names << QString::fromLatin1(kChannel) + QStringLiteral(" Channel Parametric EQ Graph")
          << QString::fromLatin1(kChannel) + QStringLiteral(" Channel PEQ In Out Switch");
    for (const QString& name : names) {
        QVERIFY2(kernel.Registry().FindObjectHandle(name.toLatin1().constData()) != INVALID_HANDLE, qPrintable(name));
    }

    // After this call none of the twelve names is found in the registry, and the graph driver
    // pointer is null.
    block.DeleteNetObjects();

    QVERIFY(!block.GetPeqDriver());
    for (const QString& name : names) {
        QVERIFY2(kernel.Registry().FindObjectHandle(name.toLatin1().constData()) == INVALID_HANDLE, qPrintable(name));
    }
}

void cPEQBlockBackendTest::destruction_defersTheListAndTheSwitch()
{
    cKernelFixture kernel;
    auto block = std::make_unique<cPEQBlockBackend>(cPEQBlockBackend::TWO, kChannel);
    block->DeleteNetObjects();
    // A QPointer becomes null once its object is destroyed, so the test can watch the deferred
    // deletion without touching freed memory.
    const QPointer<QObject> bands = block->GetBands();
    const QPointer<QObject> inOut = block->GetBypassDriver();

    block.reset();
    // Destroying the block only posts deferred deletes for the band list and the in/out switch, so
    // both are still alive here.
    QVERIFY(bands && inOut);

    // Delivering DeferredDelete events to every object runs the scheduled deletions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!bands && !inOut);
}
