#include "ui/SerialConnectionLinkTest.h"

#include "common/platform/QtSerialPort.h"
#include "device/link/SerialConnectDriver.h"
#include "device/link/SerialInterface.h"
#include "support/DeviceSimProcess.h"
#include "support/KernelFixture.h"
#include "support/ManualSerialPortEnumerator.h"
#include "ui/SerialConnectionBackend.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Failure bounds, never a pace: the ticks one step of a test may take (the
// port list is polled every 251 ticks, the state every 51), and the wait for
// the device's answer.
constexpr int kMaxTicks = 2000;
constexpr int kWaitMs = 5000;

/// The program's device side without its threads: a tick runs the serial link
/// and then the network, as the action-tick thread does, and then hands the
/// back end's queued updates to it, as the GUI thread does.
struct sLinkFixture {
    cKernelFixture kernel;
    std::shared_ptr<cManualSerialPortEnumerator> ports = std::make_shared<cManualSerialPortEnumerator>();
    cSerialPort* port = nullptr; ///< the link's port, owned by the link
    cSerialInterface serial {nullptr,
                             [this] {
                                 std::unique_ptr<cSerialPort> made = QtSerialPortFactory()();
                                 port = made.get();
                                 return made;
                             },
                             ports};
    cSerialConnectDriver driver {&serial};
    cSerialConnectionBackend backend;

    sLinkFixture()
    {
        kernel.Pump();
        QCoreApplication::processEvents();
    }

    void Tick()
    {
        serial.Process();
        kernel.Tick();
        QCoreApplication::processEvents();
    }

    /// Whether the link has asked the device for its version and nothing of
    /// the answer has arrived yet.
    bool AwaitsDevice() const { return serial.GetState() == PORT_OPEN && port->bytesAvailable() == 0; }

    /// Runs ticks back to back until `done` holds or the bound passes; only
    /// while the device owes an answer does it wait, for the answer's bytes.
    bool RunUntil(const std::function<bool()>& done)
    {
        for (int tick = 0; tick < kMaxTicks && !done(); ++tick) {
            Tick();
            if (AwaitsDevice() && !QSignalSpy(port, &cSerialPort::readyRead).wait(kWaitMs)) {
                return false;
            }
        }
        return done();
    }

    /// Lists the simulated device at `path` as "SIM0", as the program does.
    void Plug(const QString& path)
    {
        ports->setPorts({cManualSerialPortEnumerator::narloPort(QStringLiteral("SIM0"), path)});
    }
    void Unplug() { ports->setPorts({}); }

    /// Runs ticks until the port list is the simulator's alone.
    bool ListsSimulator()
    {
        return RunUntil([this] { return backend.GetPortNames() == QStringList{QStringLiteral("SIM0")}; });
    }
};

/// Whether the back end, polling the port list again, sees the device leave
/// it and come back on the terminal at `path`.
bool SeesReplug(sLinkFixture& f, const QString& path)
{
    f.Unplug();
    if (!f.RunUntil([&] { return f.backend.GetPortNames().isEmpty(); })) {
        return false;
    }
    f.Plug(path);
    return f.ListsSimulator();
}

} // namespace

void cSerialConnectionLinkTest::connect_reachesTheDeviceAndShowsItsVersion()
{
    cDeviceSimProcess sim;
    const QString path = sim.Start({QStringLiteral("--device-version"), QStringLiteral("2.7")});
    QVERIFY(!path.isEmpty());
    sLinkFixture f;
    f.Plug(path);
    QVERIFY(f.ListsSimulator());

    f.backend.connectToUnit();
    QVERIFY(f.RunUntil([&] { return f.backend.GetState() == CONNECTED && !f.backend.GetVersion().isEmpty(); }));
    QCOMPARE(f.backend.GetVersion(), QStringLiteral("V2.7"));
    QVERIFY(f.backend.GetConnect());

    f.backend.disconnectFromUnit();
    QVERIFY(f.RunUntil([&] { return !f.backend.IsPending(); }));
    QCOMPARE(f.backend.GetState(), NOT_CONNECTED);
    QVERIFY(!f.backend.GetConnect());
}

void cSerialConnectionLinkTest::failedConnect_endsTheRequestAndTheReplugIsSeen()
{
    cDeviceSimProcess sim;
    const QString path = sim.Start();
    QVERIFY(!path.isEmpty());
    sLinkFixture f;
    f.Plug(path);
    QVERIFY(f.ListsSimulator());
    QSignalSpy errors(&f.backend, &cSerialConnectionBackend::errorEvent);

    // Another program holds the port: the open fails.
    std::unique_ptr<cSerialPort> holder = QtSerialPortFactory()();
    sSerialSettings settings;
    settings.portName = path;
    QVERIFY(holder->open(settings));
    f.backend.connectToUnit();
    QVERIFY(f.RunUntil([&] { return !errors.isEmpty(); }));
    QCOMPARE(errors.at(0).at(0).toInt(), int(ERROR_EVENT_CONNECTION_FAILED_DEVICE_IN_USE));
    QVERIFY(!f.backend.GetConnect());
    QVERIFY(!f.backend.IsPending());
    holder.reset();

    // The port list is polled again: the device leaves it and comes back.
    QVERIFY(SeesReplug(f, path));
}

void cSerialConnectionLinkTest::killedDevice_reportsTheFailureAndARestartedOneConnects()
{
    cDeviceSimProcess sim;
    const QString path = sim.Start();
    QVERIFY(!path.isEmpty());
    sLinkFixture f;
    f.Plug(path);
    QVERIFY(f.ListsSimulator());
    f.backend.connectToUnit();
    QVERIFY(f.RunUntil([&] { return f.backend.GetState() == CONNECTED; }));
    QSignalSpy errors(&f.backend, &cSerialConnectionBackend::errorEvent);

    QVERIFY(sim.Kill());

    QVERIFY(f.RunUntil([&] { return f.backend.GetState() == NOT_CONNECTED; }));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).toInt(), int(ERROR_EVENT_DEVICE_NOT_FOUND));
    QVERIFY(!f.backend.GetConnect());
    QVERIFY(!f.backend.IsPending());

    // The port list is polled again, as after a failed connect: the dead
    // device leaves it and the restarted one (on a new terminal) comes back.
    const QString restarted = sim.Start();
    QVERIFY(!restarted.isEmpty());
    QVERIFY(SeesReplug(f, restarted));
    f.backend.connectToUnit();
    QVERIFY(f.RunUntil([&] { return f.backend.GetState() == CONNECTED; }));
    QCOMPARE(errors.size(), 1);
}
