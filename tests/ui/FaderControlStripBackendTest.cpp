/*
 * Tests how a fader control strip backend puts its mute, polarity, fader and meter drivers on the
 * net. It registers them, in that order, under its own name plus fixed suffixes, and it is their
 * parent. It sets the fader range and the meter ballistics, and it leaves a driver unbound when
 * that driver's name is taken or too long. It links each bound driver to a unit's sub-id and takes
 * the drivers off the net again on DeleteNetObjects or on destruction. init and cleanup give every
 * test a fresh kernel fixture, whose registry and system builder the tests inspect.
 */
#include "ui/FaderControlStripBackendTest.h"

#include "gui/drivers/QtBooleanSwitchDriver.h"
#include "gui/drivers/QtSignalSlotContinuousControllerDriver.h"
#include "gui/drivers/QtSignalSlotMeterDriver.h"
#include "kernel/NetObject.h"
#include "kernel/RegistryRouter.h"
#include "kernel/Syscall.h"
#include "kernel/SystemBuilder.h"
#include "support/LogCapture.h"
#include "support/RecordingMessageHook.h"
#include "support/RecordingNetObject.h"
#include "ui/RegisteredObjects.h"
#include "ui/editor/FaderControlStripBackend.h"

#include <QTest>

namespace {

// Shared strip name; every driver name is this plus a suffix such as " Mute Switch".
constexpr const char* kStrip = "InOutFader:Input L Fader Control Strip";

/// Whether each of mute, polarity, fader and meter has a net object.
QList<bool> Bound(const cFaderControlStripBackend& strip)
{
    // The list follows the drivers' registration order, so it compares directly with the bound
    // column of the data rows.
    return {strip.mute()->GetAudioObject() != nullptr, strip.polarity()->GetAudioObject() != nullptr,
            strip.faderDriver()->GetAudioObject() != nullptr, strip.meterDriver()->GetAudioObject() != nullptr};
}

} // namespace

void cFaderControlStripBackendTest::init()
{
    // QTest calls init before each test function, so every test starts with its own kernel
    // fixture.
    mKernel = std::make_unique<cKernelFixture>(true);
}

void cFaderControlStripBackendTest::cleanup()
{
    // cleanup runs after each test function and releases that test's kernel fixture.
    mKernel.reset();
}

void cFaderControlStripBackendTest::construction_bindsTheDriversInOrderUnderTheStripsName()
{
    QObject parent;
    const sMarked<cFaderControlStripBackend> f(kStrip, &parent);
    const cFaderControlStripBackend* strip = f.backend.get();

    // Driver names are the strip name plus a suffix, registered in the order mute, polarity,
    // fader, meter.
    QCOMPARE(NamesOf(f.Registered()),
             (QStringList {QStringLiteral("InOutFader:Input L Fader Control Strip Mute Switch"),
                           QStringLiteral("InOutFader:Input L Fader Control Strip Polarity Switch"),
                           QStringLiteral("InOutFader:Input L Fader Control Strip Fader Widget"),
                           QStringLiteral("InOutFader:Input L Fader Control Strip Meter Widget")}));
    QCOMPARE(strip->parent(), &parent);
    const QList<QObject*> drivers {strip->mute(), strip->polarity(), strip->faderDriver(), strip->meterDriver()};
    // The strip is the parent of its four drivers, in the same order it registered them.
    QCOMPARE(strip->children(), drivers);
}

void cFaderControlStripBackendTest::construction_setsRangeMeterAndKind_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("input");

    // At 256 steps per dB around 0x8000, 0x5800 is 10240 below, so -40 dB, and 0x8C00 is 3072
    // above, so +12 dB. Only the top and the kind differ between rows.
    QTest::newRow("input strip, -40 to 0 dB") << 0x5800 << 0x8000 << true;
    QTest::newRow("output strip, -40 to +12 dB") << 0x5800 << 0x8C00 << false;
}

void cFaderControlStripBackendTest::construction_setsRangeMeterAndKind()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(bool, input);

    const cFaderControlStripBackend strip(kStrip, nullptr, UWORD(min), UWORD(max), input);

    QCOMPARE(strip.inputFader(), input);
    const cQtSignalSlotContinuousControllerDriver& fader = *strip.faderDriver();
    QCOMPARE(int(fader.GetMin()), min);
    QCOMPARE(int(fader.GetMax()), max);
    QVERIFY(fader.IsLevelType());
    const cQtSignalSlotMeterDriver& meter = *strip.meterDriver();
    // In the same units the meter spans -10240 to 4608, which is -40 to +18 dB. It falls by 768 (3
    // dB) per decay step and rises by 0x7FFF per attack step.
    QCOMPARE(meter.bottomOfMeter(), GAIN(-10240));
    QCOMPARE(meter.topOfMeter(), GAIN(4608));
    QCOMPARE(meter.GetAttackStep(), GAIN(0x7FFF));
    QCOMPARE(meter.GetDecayStep(), GAIN(-768));
    QVERIFY(!meter.noBallistics());
    // Not started at zero: the meter rests at minus infinity.
    QCOMPARE(meter.gainValue(), GAIN(-32767));
}

void cFaderControlStripBackendTest::construction_asQmlMakesIt()
{
    // A strip made with no arguments has an empty name, so its drivers register under the bare
    // suffixes with their leading space. It has no parent, spans 0x3800 to 0x8C00 (-72 to +12 dB),
    // and is an output strip.
    const sMarked<cFaderControlStripBackend> f;
    const cFaderControlStripBackend& strip = *f.backend;

    QCOMPARE(NamesOf(f.Registered()),
             (QStringList {QStringLiteral(" Mute Switch"), QStringLiteral(" Polarity Switch"),
                           QStringLiteral(" Fader Widget"), QStringLiteral(" Meter Widget")}));
    QCOMPARE(strip.parent(), nullptr);
    QCOMPARE(int(strip.faderDriver()->GetMin()), 0x3800);
    QCOMPARE(int(strip.faderDriver()->GetMax()), 0x8C00);
    QVERIFY(!strip.inputFader());
}

void cFaderControlStripBackendTest::construction_nameTakenOrTooLongLeavesTheDriversUnbound_data()
{
    QTest::addColumn<bool>("twin");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QList<bool>>("bound");

    // twin makes a first strip of the same name beforehand; logged is the error text counted once
    // per unbound driver. bound says which of mute, polarity, fader and meter get a net object.
    QTest::newRow("a second strip without a name")
        << true << QByteArray() << QStringLiteral("ERROR: Net object name is not unique,  ")
        << QList<bool> {false, false, false, false};
    QTest::newRow("a second strip of one name")
        << true << QByteArray(kStrip) << QStringLiteral("ERROR: Net object name is not unique, InOutFader:")
        << QList<bool> {false, false, false, false};
    // 51 + " Mute Switch" is 63 characters; the other names are longer.
    QTest::newRow("a name that fits the mute switch only")
        << false << QByteArray(51, 'x') << QStringLiteral("ERROR: ObjectName length too long: 6")
        << QList<bool> {true, false, false, false};
}

void cFaderControlStripBackendTest::construction_nameTakenOrTooLongLeavesTheDriversUnbound()
{
    QFETCH(bool, twin);
    QFETCH(QByteArray, name);
    QFETCH(QString, logged);
    QFETCH(QList<bool>, bound);
    std::unique_ptr<cFaderControlStripBackend> first;
    if (twin) {
        first = std::make_unique<cFaderControlStripBackend>(name.constData());
    }
    cLogCapture log;

    const auto strip = std::make_unique<cFaderControlStripBackend>(name.constData());

    // For the 51-character name only the mute switch fits, so three errors are logged, one each
    // for polarity, fader and meter.
    QCOMPARE(log.Count(logged), int(bound.count(false)));
    QCOMPARE(Bound(*strip), bound);
    // Only bound drivers link, and the others say nothing more.
    log.Clear();
    // Linking must issue one command per bound driver and must log nothing for the unbound ones.
    strip->LinkToNetObjects("Strip Unit", 0x1000, 0x1001, 0x1002, 0x1003);
    QCOMPARE(gSystemBuilder->GetNumberOfLinkCommands(), std::size_t(bound.count(true)));
    QVERIFY(log.Lines().isEmpty());
    // The mute name still belongs to the first strip, so the second strip's DeleteNetObjects must
    // leave that registration in place.
    if (first) {
        const ZV_NET_DATA_SCALE handle = first->mute()->GetAudioObject()->GetHandle();
        const QByteArray muteName = name + " Mute Switch";
        QCOMPARE(mKernel->Registry().FindObjectHandle(muteName.constData()), handle);
        strip->DeleteNetObjects();
        QCOMPARE(mKernel->Registry().FindObjectHandle(muteName.constData()), handle);
    }
}

void cFaderControlStripBackendTest::linkToNetObjects_linksTheFourDriversInOrder_data()
{
    QTest::addColumn<bool>("oneObject");
    QTest::addColumn<QStringList>("links");

    // Every driver is linked at sub-id 0x1000 on its own side, and the meter link is the only one
    // without sync bidirect.
    QTest::newRow("an object per driver")
        << false
        << QStringList {QStringLiteral("Mute Unit 0x1000 > S Mute Switch 0x1000 sync bidirect"),
                        QStringLiteral("Polarity Unit 0x1001 > S Polarity Switch 0x1000 sync bidirect"),
                        QStringLiteral("Fader Unit 0x1002 > S Fader Widget 0x1000 sync bidirect"),
                        QStringLiteral("Meter Source 0x1003 > S Meter Widget 0x1000")};
    QTest::newRow("one object for all four")
        << true
        << QStringList {QStringLiteral("Strip Unit 0x1000 > S Mute Switch 0x1000 sync bidirect"),
                        QStringLiteral("Strip Unit 0x1001 > S Polarity Switch 0x1000 sync bidirect"),
                        QStringLiteral("Strip Unit 0x1002 > S Fader Widget 0x1000 sync bidirect"),
                        QStringLiteral("Strip Unit 0x1003 > S Meter Widget 0x1000")};
}

void cFaderControlStripBackendTest::linkToNetObjects_linksTheFourDriversInOrder()
{
    QFETCH(bool, oneObject);
    QFETCH(QStringList, links);
    cRecordingNetObject strip("Strip Unit", 4);
    cRecordingNetObject mute("Mute Unit", 4);
    cRecordingNetObject polarity("Polarity Unit", 4);
    cRecordingNetObject fader("Fader Unit", 4);
    cRecordingNetObject meter("Meter Source", 4);
    cFaderControlStripBackend backend("S");
    cRecordingMessageHook hook;

    // The short form gives one object name for all four sub-ids; the long form names an object per
    // driver.
    if (oneObject) {
        backend.LinkToNetObjects("Strip Unit", 0x1000, 0x1001, 0x1002, 0x1003);
    } else {
        backend.LinkToNetObjects("Mute Unit", 0x1000, "Polarity Unit", 0x1001, "Fader Unit", 0x1002, "Meter Source",
                                 0x1003);
    }
    // Pump runs the kernel so the link messages reach the hook before they are compared.
    mKernel->Pump();

    QCOMPARE(MadeLinks(hook), links);
}

void cFaderControlStripBackendTest::deleteNetObjects_takesTheDriversOffInOrder()
{
    const sMarked<cFaderControlStripBackend> f("S");
    const QStringList drivers = NamesOf(f.Registered());

    // DeletionOrder must list the drivers leaving the net in the order they were registered.
    QCOMPARE(f.DeletionOrder(), drivers);
    // Afterwards no driver keeps a net object, and none of the four names stays registered.
    QCOMPARE(Bound(*f.backend), (QList<bool> {false, false, false, false}));
    QCOMPARE(f.Registered().size(), std::size_t(0));
}

void cFaderControlStripBackendTest::destruction_takesTheDriversOffTheNetwork()
{
    // The log is captured from before construction, so an error from either construction or
    // destruction would fail the empty check.
    cLogCapture log;
    sMarked<cFaderControlStripBackend> f(kStrip);
    QCOMPARE(f.Registered().size(), std::size_t(4));

    // Only the destructor runs here, with no DeleteNetObjects call first, and it must still
    // unregister all four drivers.
    f.backend.reset();

    QCOMPARE(f.Registered().size(), std::size_t(0));
    QVERIFY(log.Lines().isEmpty());
}
