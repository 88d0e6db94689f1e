#include "device/SerialLinkIntegrationTest.h"

#include "common/platform/QtSerialPort.h"
#include "common/platform/SerialPortEnumerator.h"
#include "device/link/SerialInterface.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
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

/// Counts Qt warnings while it lives.
class cWarningCounter {
public:
    cWarningCounter() { gCount = 0; mPrevious = qInstallMessageHandler(&Count); }
    ~cWarningCounter() { qInstallMessageHandler(mPrevious); }
    int Warnings() const { return gCount; }

private:
    static void Count(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg) {
            ++gCount;
            std::fprintf(stderr, "warning: %s\n", qPrintable(text));
        }
    }
    static inline int gCount = 0;
    QtMessageHandler mPrevious = nullptr;
};

} // namespace

void cSerialLinkIntegrationTest::cleanup()
{
    qunsetenv(cQtSerialPortEnumerator::kSimulatedPortVariable);
    mSimulator.Stop();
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
    const QString path = mSimulator.Start({QStringLiteral("--device-version"), QStringLiteral("2.7"),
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
    QCOMPARE(mSimulator.Lines(5), (QStringList {
        QStringLiteral("rx cmd=0 len=0 version request"),
        QStringLiteral("rx cmd=2 len=33 coefficients address=0x00000105 values=1073741824,-1,2,-3,4 frequency=4660 width=1286 gain=65280 type=3 option=2 flags=129"),
        QStringLiteral("rx cmd=6 len=20 parameter address=3 value=-1 gain=65280 polarity=1 mute=0"),
        QStringLiteral("rx cmd=8 len=8 pair address=2 value=96"),
        QStringLiteral("rx cmd=15 len=0 disconnect")}));
}

void cSerialLinkIntegrationTest::link_onItsOwnTickThread_runsAndShutsDownQuietly()
{
    // As in the program: the port lives on a tick thread whose event loop
    // takes in the device's bytes between 20 ms ticks, while requests and
    // queue entries come from another thread (here the test's).
    const QString path = mSimulator.Start();
    QVERIFY2(path.startsWith(QStringLiteral("/dev/")), qPrintable(path));
    qputenv(cQtSerialPortEnumerator::kSimulatedPortVariable, path.toLocal8Bit());
    auto tickThread = std::make_unique<QThread>();
    QObject tickOwner;
    QTimer tick;
    tick.setInterval(20);
    tickOwner.moveToThread(tickThread.get());
    tick.moveToThread(tickThread.get());
    auto serial = std::make_unique<cSerialInterface>(&tickOwner, QtSerialPortFactory(),
                                                     std::make_shared<cQtSerialPortEnumerator>());
    connect(&tick, &QTimer::timeout, &tickOwner, [&serial] { serial->Process(); });
    tickThread->start();
    QMetaObject::invokeMethod(&tick, qOverload<>(&QTimer::start), Qt::QueuedConnection);

    serial->RequestConnection(true, "SIM0");
    QVERIFY(QTest::qWaitFor([&serial] { return serial->GetState() == CONNECTED; }, kWaitMs));
    QCOMPARE(serial->GetVersionString(), QByteArray("V1.0"));
    serial->QueuePair(4, 192);
    QCOMPARE(mSimulator.Lines(2), (QStringList {QStringLiteral("rx cmd=0 len=0 version request"),
                                            QStringLiteral("rx cmd=8 len=8 pair address=4 value=192")}));

    // Shutdown as the application orders it: the tick thread goes first, the
    // link (port still open) after it.
    // The release store, seen by the acquire load, orders the tick thread's
    // last use of the link before its destruction here (the thread sanitizer
    // cannot see QThread::wait).
    std::atomic<bool> stopped {false};
    QMetaObject::invokeMethod(&tick, [&tick, &stopped] {
        tick.stop();
        stopped.store(true, std::memory_order_release);
    }, Qt::BlockingQueuedConnection);
    QVERIFY(stopped.load(std::memory_order_acquire));
    tickThread->quit();
    QVERIFY(tickThread->wait(kWaitMs));
    tickThread.reset();
    cWarningCounter warnings;
    serial.reset();

    QCOMPARE(warnings.Warnings(), 0);
}
