#include "device/SerialLinkIntegrationTest.h"

#include "common/platform/QtSerialPort.h"
#include "common/platform/SerialPortEnumerator.h"
#include "device/SerialInterface.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// Failure bound for every wait on the simulator, never a pace.
constexpr int kWaitMs = 5000;
constexpr int kMaxTicks = 50;

/// Runs ticks as the action-tick thread would, letting the port's event loop
/// take in what the device sent between them, until `done` holds.
bool PumpUntil(cSerialInterface& serial, cSerialPort* const& port, const std::function<bool()>& done)
{
    for (int tick = 0; tick < kMaxTicks; ++tick) {
        serial.Process();
        if (done()) {
            return true;
        }
        if (port->bytesAvailable() == 0 && !QSignalSpy(port, &cSerialPort::readyRead).wait(kWaitMs)) {
            return false;
        }
    }
    return done();
}

} // namespace

void cSerialLinkIntegrationTest::cleanup()
{
    qunsetenv(cQtSerialPortEnumerator::kSimulatedPortVariable);
    if (mSimulator) {
        mSimulator->terminate();
        if (!mSimulator->waitForFinished(kWaitMs)) {
            mSimulator->kill();
            mSimulator->waitForFinished(kWaitMs);
        }
    }
    mSimulator.reset();
    mOutput.clear();
}

QString cSerialLinkIntegrationTest::startSimulator(const QStringList& arguments)
{
    mSimulator = std::make_unique<QProcess>();
    mSimulator->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mSimulator->start(QStringLiteral(NARLO_DEVICE_SIM_PATH), arguments);
    if (!mSimulator->waitForStarted(kWaitMs)) {
        return {};
    }
    while (!mSimulator->canReadLine() && mSimulator->waitForReadyRead(kWaitMs)) {
    }
    return QString::fromLocal8Bit(mSimulator->readLine()).trimmed();
}

QStringList cSerialLinkIntegrationTest::simulatorLines(int count)
{
    mOutput += mSimulator->readAll();
    while (mOutput.count('\n') < count && mSimulator->waitForReadyRead(kWaitMs)) {
        mOutput += mSimulator->readAll();
    }
    return QString::fromLocal8Bit(mOutput).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void cSerialLinkIntegrationTest::link_connectsSendsAndDisconnects_data()
{
    QTest::addColumn<QString>("misbehaviour");
    QTest::newRow("healthy device") << QStringLiteral("none");
    QTest::newRow("replies split across reads") << QStringLiteral("split");
    QTest::newRow("garbage before every reply") << QStringLiteral("garbage");
    QTest::newRow("unsolicited replies") << QStringLiteral("unsolicited");
}

void cSerialLinkIntegrationTest::link_connectsSendsAndDisconnects()
{
    QFETCH(QString, misbehaviour);
    const QString path = startSimulator({QStringLiteral("--device-version"), QStringLiteral("2.7"),
                                         QStringLiteral("--misbehave"), misbehaviour});
    QVERIFY2(path.startsWith(QStringLiteral("/dev/")), qPrintable(path));
    // The product's route to the simulator: its path in the environment, its
    // short name in the port list.
    qputenv(cQtSerialPortEnumerator::kSimulatedPortVariable, path.toLocal8Bit());
    cSerialPort* port = nullptr;
    const tSerialPortFactory factory = [&port] {
        std::unique_ptr<cSerialPort> made = QtSerialPortFactory()();
        port = made.get();
        return made;
    };
    cSerialInterface serial(nullptr, factory, std::make_shared<cQtSerialPortEnumerator>());
    QVERIFY(serial.GetPortNames().contains(QStringLiteral("SIM0")));

    serial.RequestConnection(true, "SIM0");
    QVERIFY(PumpUntil(serial, port, [&serial] { return serial.GetState() == CONNECTED; }));
    QCOMPARE(serial.GetVersionString(), QByteArray("V2.7"));

    const SLONG record[5] = {0x40000000, -1, 2, -3, 4};
    serial.QueueCoefficients(0x0105, record, sizeof record, 0x1234, 0x0506, 0xFF00, 3, 2, 0x81);
    serial.QueueParameter(3, -1, 0xFF00, 1, 0);
    serial.QueuePair(2, 96);
    serial.Process();
    serial.RequestConnection(false, "");
    serial.Process();

    QCOMPARE(serial.GetState(), NOT_CONNECTED);
    QCOMPARE(simulatorLines(5), (QStringList {
        QStringLiteral("rx cmd=0 len=0 version request"),
        QStringLiteral("rx cmd=2 len=33 coefficients address=0x00000105 values=1073741824,-1,2,-3,4 frequency=4660 width=1286 gain=65280 type=3 option=2 flags=129"),
        QStringLiteral("rx cmd=6 len=20 parameter address=3 value=-1 gain=65280 polarity=1 mute=0"),
        QStringLiteral("rx cmd=8 len=8 pair address=2 value=96"),
        QStringLiteral("rx cmd=15 len=0 disconnect")}));
}
