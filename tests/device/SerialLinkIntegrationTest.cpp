#include "device/SerialLinkIntegrationTest.h"

#include "common/platform/QtSerialPort.h"
#include "common/platform/SerialPortEnumerator.h"
#include "device/link/SerialInterface.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <ctime>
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

/// The action-tick thread as the program runs it: a 20 ms timer on a thread
/// of its own runs the link, whose port lives on that thread and takes in the
/// device's bytes through its event loop between ticks.
class cTickThread {
public:
    cTickThread()
    {
        mTimer.setInterval(20);
        mOwner.moveToThread(&mThread);
        mTimer.moveToThread(&mThread);
    }
    ~cTickThread() { Stop(); }
    cTickThread(const cTickThread&) = delete;
    cTickThread& operator=(const cTickThread&) = delete;

    /// Give this to the link, so that its port lives on the tick thread.
    QObject* Owner() { return &mOwner; }

    void Start(cSerialInterface& serial)
    {
        QObject::connect(&mTimer, &QTimer::timeout, &mOwner, [this, &serial] {
            serial.Process();
            ++mTicks;
        });
        mThread.start();
        QMetaObject::invokeMethod(&mTimer, qOverload<>(&QTimer::start), Qt::QueuedConnection);
    }

    /// Stops the ticks and the thread; after it the link may go.
    bool Stop()
    {
        if (!mThread.isRunning()) {
            return true;
        }
        // The release store, seen by the acquire load, orders the tick
        // thread's last use of the link before its destruction (the thread
        // sanitizer cannot see QThread::wait).
        std::atomic<bool> stopped {false};
        QMetaObject::invokeMethod(&mTimer, [this, &stopped] {
            mTimer.stop();
            stopped.store(true, std::memory_order_release);
        }, Qt::BlockingQueuedConnection);
        mThread.quit();
        return stopped.load(std::memory_order_acquire) && mThread.wait(kWaitMs);
    }

    /// Waits (bounded) until `count` more ticks have run.
    bool WaitTicks(int count)
    {
        const int target = mTicks.load() + count;
        return QTest::qWaitFor([this, target] { return mTicks.load() >= target; }, kWaitMs);
    }

    /// Processor time the thread has used so far, in milliseconds.
    double CpuMs()
    {
        double ms = 0;
        QMetaObject::invokeMethod(&mOwner, [&ms] {
            timespec used {};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
            ms = double(used.tv_sec) * 1e3 + double(used.tv_nsec) / 1e6;
        }, Qt::BlockingQueuedConnection);
        return ms;
    }

private:
    QThread mThread;
    QObject mOwner;
    QTimer mTimer;
    std::atomic<int> mTicks {0};
};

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
    // As in the program: the port lives on a tick thread while requests and
    // queue entries come from another thread (here the test's).
    const QString path = mSimulator.Start();
    QVERIFY2(path.startsWith(QStringLiteral("/dev/")), qPrintable(path));
    qputenv(cQtSerialPortEnumerator::kSimulatedPortVariable, path.toLocal8Bit());
    std::unique_ptr<cSerialInterface> serial;
    cTickThread tick;
    serial = std::make_unique<cSerialInterface>(tick.Owner(), QtSerialPortFactory(),
                                                std::make_shared<cQtSerialPortEnumerator>());
    tick.Start(*serial);

    serial->RequestConnection(true, "SIM0");
    QVERIFY(QTest::qWaitFor([&serial] { return serial->GetState() == CONNECTED; }, kWaitMs));
    QCOMPARE(serial->GetVersionString(), QByteArray("V1.0"));
    serial->QueuePair(4, 192);
    QCOMPARE(mSimulator.Lines(2), (QStringList {QStringLiteral("rx cmd=0 len=0 version request"),
                                            QStringLiteral("rx cmd=8 len=8 pair address=4 value=192")}));

    // Shutdown as the application orders it: the tick thread goes first, the
    // link (port still open) after it.
    QVERIFY(tick.Stop());
    cWarningCounter warnings;
    serial.reset();

    QCOMPARE(warnings.Warnings(), 0);
}

void cSerialLinkIntegrationTest::killedDevice_endsTheLinkAndARestartedOneConnects()
{
    QString path = mSimulator.Start();
    QVERIFY2(path.startsWith(QStringLiteral("/dev/")), qPrintable(path));
    qputenv(cQtSerialPortEnumerator::kSimulatedPortVariable, path.toLocal8Bit());
    std::unique_ptr<cSerialInterface> serial;
    cTickThread tick;
    serial = std::make_unique<cSerialInterface>(tick.Owner(), QtSerialPortFactory(),
                                                std::make_shared<cQtSerialPortEnumerator>());
    tick.Start(*serial);
    serial->RequestConnection(true, "SIM0");
    QVERIFY(QTest::qWaitFor([&serial] { return serial->GetState() == CONNECTED; }, kWaitMs));

    QVERIFY(mSimulator.Kill());

    QVERIFY(QTest::qWaitFor([&serial] { return serial->GetState() == NOT_CONNECTED; }, kWaitMs));
    QCOMPARE(serial->TakeErrorEvent(), int(ERROR_EVENT_DEVICE_NOT_FOUND));
    QVERIFY(serial->GetVersionString().isEmpty());
    // A hung-up port left open wakes its thread without pause; a closed one
    // leaves it to its ticks.
    QElapsedTimer wall;
    wall.start();
    const double cpuBeforeMs = tick.CpuMs();
    QVERIFY(tick.WaitTicks(25));
    const double busyMs = tick.CpuMs() - cpuBeforeMs;
    const double wallMs = double(wall.elapsed());
    QVERIFY2(busyMs < wallMs / 2, qPrintable(QStringLiteral("tick thread busy %1 ms of %2 ms").arg(busyMs).arg(wallMs)));

    // The device comes back (on a new terminal): listed and connectable.
    path = mSimulator.Start({QStringLiteral("--device-version"), QStringLiteral("1.3")});
    QVERIFY2(path.startsWith(QStringLiteral("/dev/")), qPrintable(path));
    qputenv(cQtSerialPortEnumerator::kSimulatedPortVariable, path.toLocal8Bit());
    QCOMPARE(serial->GetPortNames(), QStringList {QStringLiteral("SIM0")});
    serial->RequestConnection(true, "SIM0");
    QVERIFY(QTest::qWaitFor([&serial] { return serial->GetState() == CONNECTED; }, kWaitMs));
    QCOMPARE(serial->GetVersionString(), QByteArray("V1.3"));
    QCOMPARE(serial->TakeErrorEvent(), int(ERROR_EVENT_NONE));
    QVERIFY(tick.Stop());
}

void cSerialLinkIntegrationTest::silentDevice_timesOutWithinTheBound()
{
    constexpr int kBoundTicks = 10;
    const QString path = mSimulator.Start({QStringLiteral("--misbehave"), QStringLiteral("silent")});
    QVERIFY2(path.startsWith(QStringLiteral("/dev/")), qPrintable(path));
    qputenv(cQtSerialPortEnumerator::kSimulatedPortVariable, path.toLocal8Bit());
    cSerialInterface serial(nullptr, QtSerialPortFactory(), std::make_shared<cQtSerialPortEnumerator>(), kBoundTicks);
    serial.RequestConnection(true, "SIM0");

    int ticks = 0;
    do {
        serial.Process();
        ++ticks;
        QCoreApplication::processEvents();
    } while (serial.GetState() == PORT_OPEN && ticks < 2 * kBoundTicks);

    QCOMPARE(ticks, kBoundTicks);
    QCOMPARE(serial.GetState(), NOT_CONNECTED);
    QCOMPARE(serial.TakeErrorEvent(), int(ERROR_EVENT_TIMEOUT_ERROR));
    QCOMPARE(mSimulator.Lines(1), QStringList {QStringLiteral("rx cmd=0 len=0 version request")});
}
