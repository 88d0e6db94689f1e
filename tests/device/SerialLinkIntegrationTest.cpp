#include "device/SerialLinkIntegrationTest.h"

#include "common/platform/QtSerialPort.h"
#include "common/platform/SerialPortEnumerator.h"
#include "common/platform/SimulatedPortEnumerator.h"
#include "device/link/SerialInterface.h"
#include "kernel/Locks.h"
#include "support/FunctionThread.h"

#include <QElapsedTimer>
#include <QMutex>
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

/// The product's route to the simulator: the system's ports and, under its
/// short name "SIM0", the terminal the simulator gave last. A restarted
/// simulator gives another terminal while the link keeps its enumerator.
/// Threading: any thread; guarded by mLock (a threaded link lists ports on
/// its tick thread).
class cListedSimulator : public cSerialPortEnumerator {
public:
    void SetTerminal(const QString& path)
    {
        cMutexLocker lock(mLock);
        mTerminal = path;
    }

    QList<sSerialPortInfo> availablePorts() const override
    {
        QString terminal;
        {
            cMutexLocker lock(mLock);
            terminal = mTerminal;
        }
        return cSimulatedPortEnumerator(std::make_shared<cQtSerialPortEnumerator>(), terminal).availablePorts();
    }

private:
    mutable QMutex mLock;
    QString mTerminal; // guarded by mLock
};

/// The one the tests' links list their ports through.
const std::shared_ptr<cListedSimulator>& SimulatorPorts()
{
    static const auto ports = std::make_shared<cListedSimulator>();
    return ports;
}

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

/// The link as the program runs it: a 20 ms timer on a tick thread of its own
/// runs it, its port lives on that thread and takes in the device's bytes
/// through the thread's event loop between ticks, and the simulated device is
/// reached under its listed name.
class cThreadedLink {
public:
    cThreadedLink()
    {
        mTimer.setInterval(20);
        mOwner.moveToThread(&mThread);
        mTimer.moveToThread(&mThread);
        mSerial = std::make_unique<cSerialInterface>(&mOwner, QtSerialPortFactory(),
                                                     SimulatorPorts());
        QObject::connect(&mTimer, &QTimer::timeout, &mOwner, [this] {
            mSerial->Process();
            ++mTicks;
        });
        // The link is deleted after the thread: its last tick must be seen
        // to come first.
        AnnounceThreadEnd(mThread);
        mThread.start();
        QMetaObject::invokeMethod(&mTimer, qOverload<>(&QTimer::start), Qt::QueuedConnection);
    }
    ~cThreadedLink() { Stop(); }
    cThreadedLink(const cThreadedLink&) = delete;
    cThreadedLink& operator=(const cThreadedLink&) = delete;

    cSerialInterface& Serial() { return *mSerial; }

    /// Asks for the listed simulator and waits (bounded) until it is CONNECTED.
    bool Connect()
    {
        mSerial->RequestConnection(true, "SIM0");
        return QTest::qWaitFor([this] { return mSerial->GetState() == CONNECTED; }, kWaitMs);
    }

    /// Stops the ticks and the thread, as the application does first.
    bool Stop()
    {
        if (!mThread.isRunning()) {
            return true;
        }
        QMetaObject::invokeMethod(&mTimer, qOverload<>(&QTimer::stop), Qt::BlockingQueuedConnection);
        mThread.quit();
        return JoinThread(mThread, kWaitMs);
    }

    /// After Stop: deletes the link, its port still open, as the application does next.
    void DeleteLink() { mSerial.reset(); }

    /// Waits (bounded) until `count` more ticks have run.
    bool WaitTicks(int count)
    {
        const int target = mTicks.load() + count;
        return QTest::qWaitFor([this, target] { return mTicks.load() >= target; }, kWaitMs);
    }

    /// Processor time the tick thread has used so far, in milliseconds.
    double CpuMs()
    {
        // Handed back through an atomic: the thread sanitizer cannot see the
        // blocking call's own hand-over.
        std::atomic<double> ms {0};
        QMetaObject::invokeMethod(&mOwner, [&ms] {
            timespec used {};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
            ms.store(double(used.tv_sec) * 1e3 + double(used.tv_nsec) / 1e6, std::memory_order_release);
        }, Qt::BlockingQueuedConnection);
        return ms.load(std::memory_order_acquire);
    }

private:
    QThread mThread;
    QObject mOwner;
    QTimer mTimer;
    std::atomic<int> mTicks {0};
    // Last, so it goes first: the destructor has stopped the thread by then.
    std::unique_ptr<cSerialInterface> mSerial;
};

/// Lists the simulator on the terminal at `path` as the product finds it:
/// under its short name "SIM0" beside the system's ports.
bool ListSimulator(const QString& path)
{
    if (!path.startsWith(QStringLiteral("/dev/"))) {
        qWarning("The simulator gave no terminal: \"%s\"", qPrintable(path));
        return false;
    }
    SimulatorPorts()->SetTerminal(path);
    return true;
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
    SimulatorPorts()->SetTerminal(QString());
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
    QVERIFY(ListSimulator(mSimulator.Start({QStringLiteral("--device-version"), QStringLiteral("2.7"),
                                            QStringLiteral("--misbehave"), misbehaviour})));
    cSerialPort* port = nullptr;
    const tSerialPortFactory factory = [&port] {
        std::unique_ptr<cSerialPort> made = QtSerialPortFactory()();
        port = made.get();
        return made;
    };
    cSerialInterface serial(nullptr, factory, SimulatorPorts());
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
    QVERIFY(ListSimulator(mSimulator.Start()));
    cThreadedLink link;

    QVERIFY(link.Connect());
    QCOMPARE(link.Serial().GetVersionString(), QByteArray("V1.0"));
    link.Serial().QueuePair(4, 192);
    QCOMPARE(mSimulator.Lines(2), (QStringList {QStringLiteral("rx cmd=0 len=0 version request"),
                                            QStringLiteral("rx cmd=8 len=8 pair address=4 value=192")}));

    // Shutdown as the application orders it: the tick thread goes first, the
    // link (port still open) after it.
    QVERIFY(link.Stop());
    cWarningCounter warnings;
    link.DeleteLink();

    QCOMPARE(warnings.Warnings(), 0);
}

void cSerialLinkIntegrationTest::killedDevice_endsTheLinkAndARestartedOneConnects()
{
    QVERIFY(ListSimulator(mSimulator.Start()));
    cThreadedLink link;
    cSerialInterface& serial = link.Serial();
    QVERIFY(link.Connect());

    QVERIFY(mSimulator.Kill());

    QVERIFY(QTest::qWaitFor([&serial] { return serial.GetState() == NOT_CONNECTED; }, kWaitMs));
    QCOMPARE(serial.TakeErrorEvent(), int(ERROR_EVENT_DEVICE_NOT_FOUND));
    QVERIFY(serial.GetVersionString().isEmpty());
    // A hung-up port left open wakes its thread without pause; a closed one
    // leaves it to its ticks.
    QElapsedTimer wall;
    wall.start();
    const double cpuBeforeMs = link.CpuMs();
    QVERIFY(link.WaitTicks(25));
    const double busyMs = link.CpuMs() - cpuBeforeMs;
    const double wallMs = double(wall.elapsed());
    QVERIFY2(busyMs < wallMs / 2, qPrintable(QStringLiteral("tick thread busy %1 ms of %2 ms").arg(busyMs).arg(wallMs)));

    // The device comes back (on a new terminal): listed and connectable.
    QVERIFY(ListSimulator(mSimulator.Start({QStringLiteral("--device-version"), QStringLiteral("1.3")})));
    QCOMPARE(serial.GetPortNames(), QStringList {QStringLiteral("SIM0")});
    QVERIFY(link.Connect());
    QCOMPARE(serial.GetVersionString(), QByteArray("V1.3"));
    QCOMPARE(serial.TakeErrorEvent(), int(ERROR_EVENT_NONE));
}

void cSerialLinkIntegrationTest::silentDevice_timesOutWithinTheBound()
{
    constexpr int kBoundTicks = 10;
    QVERIFY(ListSimulator(mSimulator.Start({QStringLiteral("--misbehave"), QStringLiteral("silent")})));
    cSerialInterface serial(nullptr, QtSerialPortFactory(), SimulatorPorts(), kBoundTicks);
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
