/*
 * Tests the in/out fader panel back end, which builds eight fader control strips of four drivers
 * each. The tests check that the strips register in property order and get their fader ranges.
 * They check that linking connects each strip to its unit and meter source, and that deleting or
 * destroying the panel takes all 32 drivers off the registry. A fresh kernel fixture is made
 * before and destroyed after every test, so no registry or link state carries over.
 */
#include "ui/InOutFaderPanelBackendTest.h"

#include "gui/drivers/QtSignalSlotContinuousControllerDriver.h"
#include "support/DeviceModelFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingMessageHook.h"
#include "support/RecordingNetObject.h"
#include "ui/RegisteredObjects.h"
#include "ui/editor/FaderControlStripBackend.h"
#include "ui/editor/InOutFaderPanelBackend.h"

#include <QTest>

namespace {

// The strips' own names, in property order.
const QStringList kStrips {QStringLiteral("Input L"), QStringLiteral("Low L"),  QStringLiteral("Mid L"),
                           QStringLiteral("High L"),  QStringLiteral("Input R"), QStringLiteral("Low R"),
                           QStringLiteral("Mid R"),   QStringLiteral("High R")};

// For example, "Input L" becomes "InOutFader:Input L Fader Control Strip".
QString StripName(const QString& strip)
{
    return QStringLiteral("InOutFader:%1 Fader Control Strip").arg(strip);
}

// Returns the four driver names of a strip in the order mute, polarity, fader, meter. Index 3, the
// meter, is the one linked to the metering source, not to the strip's unit.
QStringList DriverNames(const QString& strip)
{
    QStringList names;
    for (const char* driver : {" Mute Switch", " Polarity Switch", " Fader Widget", " Meter Widget"}) {
        names << StripName(strip) + QLatin1String(driver);
    }
    return names;
}

} // namespace

void cInOutFaderPanelBackendTest::initTestCase()
{
    qRegisterMetaType<cFaderControlStripBackend*>("cFaderControlStripBackend*");
}

void cInOutFaderPanelBackendTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(true);
}

void cInOutFaderPanelBackendTest::cleanup()
{
    mKernel.reset();
}

void cInOutFaderPanelBackendTest::construction_makesTheStripsInPropertyOrder()
{
    QObject parent;
    const sMarked<cInOutFaderPanelBackend> f(&parent);
    const cInOutFaderPanelBackend* panel = f.backend.get();

    QStringList names;
    for (const QString& strip : kStrips) {
        names << DriverNames(strip);
    }
    // Expected registration is strip by strip in kStrips order, four drivers each, giving 32
    // names.
    QCOMPARE(NamesOf(f.Registered()), names);
    QCOMPARE(panel->parent(), &parent);
    const QList<QByteArray> properties {"inputL", "lowL", "midL", "highL", "inputR", "lowR", "midR", "highR"};
    QList<QObject*> strips;
    for (const QByteArray& property : properties) {
        strips << panel->property(property.constData()).value<cFaderControlStripBackend*>();
    }
    // The panel's children must be exactly the eight strips, in the same order as the properties
    // that expose them.
    QCOMPARE(panel->children(), strips);
}

void cInOutFaderPanelBackendTest::construction_givesEachStripItsRange_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("input");

    // All from -40 dB; the inputs stop at 0 dB, the outputs reach +12 dB.
    QTest::newRow("input left") << QByteArray("inputL") << 0x8000 << true;
    QTest::newRow("input right") << QByteArray("inputR") << 0x8000 << true;
    QTest::newRow("LOW left") << QByteArray("lowL") << 0x8C00 << false;
    QTest::newRow("LOW right") << QByteArray("lowR") << 0x8C00 << false;
    QTest::newRow("MID left") << QByteArray("midL") << 0x8C00 << false;
    QTest::newRow("MID right") << QByteArray("midR") << 0x8C00 << false;
    QTest::newRow("HIGH left") << QByteArray("highL") << 0x8C00 << false;
    QTest::newRow("HIGH right") << QByteArray("highR") << 0x8C00 << false;
}

void cInOutFaderPanelBackendTest::construction_givesEachStripItsRange()
{
    QFETCH(QByteArray, property);
    QFETCH(int, max);
    QFETCH(bool, input);
    // Built without a parent, unlike the other construction test.
    const cInOutFaderPanelBackend panel;

    const auto* strip = panel.property(property.constData()).value<cFaderControlStripBackend*>();

    QVERIFY(strip);
    QCOMPARE(int(strip->faderDriver()->GetMin()), 0x5800);
    QCOMPARE(int(strip->faderDriver()->GetMax()), max);
    QCOMPARE(strip->inputFader(), input);
}

void cInOutFaderPanelBackendTest::linkToNetObjects_linksEachStripToItsUnitAndMeterInOrder()
{
    const cDeviceModelFixture model;
    cInOutFaderPanelBackend panel;
    // Pumping before the hook and log capture exist keeps the construction traffic out of what
    // they record.
    mKernel->Pump();
    cRecordingMessageHook hook;
    cLogCapture log;

    panel.LinkToNetObjects();
    mKernel->Pump();

    struct sLink {
        const char* mStrip;
        const char* mUnit;
        int mMeter;
    };
    // The link order interleaves left and right (Input L, Input R, Low L, Low R, ...), unlike the
    // kStrips order. The meter sources run 4097 to 4104 in that same order, and the output strips
    // use the L or R unit with a suffix from 1 to 3.
    const sLink links[] = {{"Input L", "InOutFader:Input L Control Strip Unit", 4097},
                           {"Input R", "InOutFader:Input R Control Strip Unit", 4098},
                           {"Low L", "InOutFader:L Control Strip Unit1", 4099},
                           {"Low R", "InOutFader:R Control Strip Unit1", 4100},
                           {"Mid L", "InOutFader:L Control Strip Unit2", 4101},
                           {"Mid R", "InOutFader:R Control Strip Unit2", 4102},
                           {"High L", "InOutFader:L Control Strip Unit3", 4103},
                           {"High R", "InOutFader:R Control Strip Unit3", 4104}};
    QStringList expected;
    for (const sLink& link : links) {
        const QStringList drivers = DriverNames(QLatin1String(link.mStrip));
        const QString unit = QLatin1String(link.mUnit);
        // The unit's parameters 0x1000 to 0x1002 drive mute, polarity and fader, each at method
        // 0x1000. The meter parameter is written in hex, so 4097 appears as 0x1001.
        expected << QStringLiteral("%1 0x1000 > %2 0x1000 sync bidirect").arg(unit, drivers[0])
                 << QStringLiteral("%1 0x1001 > %2 0x1000 sync bidirect").arg(unit, drivers[1])
                 << QStringLiteral("%1 0x1002 > %2 0x1000 sync bidirect").arg(unit, drivers[2])
                 << QStringLiteral("Metering Sources NetObject 0x%1 > %2 0x1000").arg(link.mMeter, 0, 16).arg(drivers[3]);
    }
    // The order of the made links must match exactly, not just the set of links.
    QCOMPARE(MadeLinks(hook), expected);
    QVERIFY(log.Lines().isEmpty());
}

void cInOutFaderPanelBackendTest::deleteNetObjects_takesTheStripsOffInPropertyOrder()
{
    const sMarked<cInOutFaderPanelBackend> f;
    const QStringList drivers = NamesOf(f.Registered());

    // Drivers come off in the same order they were registered.
    QCOMPARE(f.DeletionOrder(), drivers);
    QCOMPARE(f.Registered().size(), std::size_t(0));
}

void cInOutFaderPanelBackendTest::destruction_takesEveryDriverOffTheNetwork()
{
    cLogCapture log;
    sMarked<cInOutFaderPanelBackend> f;
    // Eight strips times four drivers gives 32 registered names.
    QCOMPARE(f.Registered().size(), std::size_t(32));

    // Destroying the panel alone must empty the registry without logging any line.
    f.backend.reset();

    QCOMPARE(f.Registered().size(), std::size_t(0));
    QVERIFY(log.Lines().isEmpty());
}
