/*
 * Tests the enumerator that adds the simulated device to the ports of an inner enumerator. With a
 * terminal path that exists, the simulator is listed after the inner ports as SIM0 with a Narlo
 * identity. With no path, or a path that does not exist, only the inner ports appear.
 */
#include "platform/SimulatedPortEnumeratorTest.h"

#include "common/platform/SimulatedPortEnumerator.h"
#include "support/ManualSerialPortEnumerator.h"

#include <QTemporaryFile>
#include <QTest>

namespace {

// Returns a shared_ptr, which is how the simulated enumerator receives its inner enumerator; the
// inner one lists a single Narlo port, ttyACM0.
std::shared_ptr<cManualSerialPortEnumerator> OnePort()
{
    auto ports = std::make_shared<cManualSerialPortEnumerator>();
    ports->setPorts({cManualSerialPortEnumerator::narloPort(QStringLiteral("ttyACM0"))});
    return ports;
}

} // namespace

void cSimulatedPortEnumeratorTest::availablePorts_listsTheSimulatorLastUnderShortAlias()
{
    // The temporary file gives the enumerator an existing path to find.
    QTemporaryFile terminal;
    QVERIFY(terminal.open());

    // narloPorts runs the identity filter, so the simulated entry is listed only if its vendor,
    // product and description pass it.
    const QList<sSerialPortInfo> ports = cSimulatedPortEnumerator(OnePort(), terminal.fileName()).narloPorts();

    QCOMPARE(ports.size(), 2);
    QCOMPARE(ports[0].portName, QStringLiteral("ttyACM0"));
    const sSerialPortInfo& simulated = ports[1];
    QCOMPARE(simulated.portName, QStringLiteral("SIM0"));
    QCOMPARE(simulated.systemLocation, terminal.fileName());
    // A Narlo device as the identity filter sees one.
    QCOMPARE(simulated.vendorId, quint16(0x0483));
    QCOMPARE(simulated.productId, quint16(0x5740));
    QCOMPARE(simulated.description, QStringLiteral("Quenvar Audio - Narlo"));
}

void cSimulatedPortEnumeratorTest::availablePorts_withoutTheSimulatorListsTheOthersOnly_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("no path") << QString();
    QTest::newRow("path of an exited simulator") << QStringLiteral("/dev/pts/narlo-no-such-terminal");
}

void cSimulatedPortEnumeratorTest::availablePorts_withoutTheSimulatorListsTheOthersOnly()
{
    QFETCH(QString, path);

    const QList<sSerialPortInfo> ports = cSimulatedPortEnumerator(OnePort(), path).availablePorts();

    QCOMPARE(ports.size(), 1);
    QCOMPARE(ports[0].portName, QStringLiteral("ttyACM0"));
}
