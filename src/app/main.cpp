// Narlo Loader's entry: one instance per user, the kernel and the application
// object, the loader window, then the event loop and an ordered shutdown.
//
// Five environment variables serve tests, benchmarks and the simulated
// device that start the program; nothing else reads them and without them
// the program behaves as it always does:
//   NARLO_INSTANCE_SUFFIX     appended to the application name in the
//                             single-instance key, so test runs never meet
//                             each other or a user's running program;
//   NARLO_CLOSE_ON_INPUT_END  when set, the end of standard input closes the
//                             loader window (or the "already running" box),
//                             as the user would;
//   NARLO_TCP_PORT            the object network's listening port instead of
//                             51321 (0: any free port), so test runs never
//                             take the port of a running node;
//   NARLO_QUIT_AFTER_FIRST_FRAME  when set, "First frame" goes to Qt's debug
//                             output once the loader window has drawn its
//                             first frame, and the window closes (start-up
//                             benchmark);
//   NARLO_SIM_PORT            the pseudo-terminal of the simulated device
//                             (tools/device-sim), listed beside the system's
//                             ports as "SIM0".

#include "app/Application.h"
#include "app/InstanceGuard.h"
#include "app/LoaderWindow.h"
#include "app/QmlRegistration.h"
#include "common/platform/InputEndWatcher.h"
#include "common/platform/QtSerialPort.h"
#include "common/platform/SerialPortEnumerator.h"
#include "common/platform/SimulatedPortEnumerator.h"
#include "device/DataPaths.h"
#include "graphics/fonts/ProjectFontManager.h"
#include "gui/scaling/ScalingFactors.h"
#include "kernel/Log.h"
#include "kernel/Syscall.h"
#include "network/NetworkConnection.h"
#include "network/NetworkTypes.h"
#include "network/TransportBridge.h"
#include "ui/NarloQmlBackend.h"
#include "ui/WindowFont.h"

#include <QApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QMessageBox>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>
#include <QWindow>

#include <functional>
#include <memory>
#include <utility>

namespace {

const char* const kInstanceSuffixVariable = "NARLO_INSTANCE_SUFFIX";
const char* const kCloseOnInputEndVariable = "NARLO_CLOSE_ON_INPUT_END";
const char* const kTcpPortVariable = "NARLO_TCP_PORT";
const char* const kQuitAfterFirstFrameVariable = "NARLO_QUIT_AFTER_FIRST_FRAME";
const char* const kSimulatedPortVariable = "NARLO_SIM_PORT";

quint16 TcpPort()
{
    bool ok = false;
    const uint port = qEnvironmentVariable(kTcpPortVariable).toUInt(&ok);
    return ok && port <= 0xFFFF ? quint16(port) : ZVNET_TCP_PORT;
}

std::shared_ptr<const cSerialPortEnumerator> PortEnumerator()
{
    auto systemPorts = std::make_shared<cQtSerialPortEnumerator>();
    const QString simulatorPath = qEnvironmentVariable(kSimulatedPortVariable);
    if (simulatorPath.isEmpty()) {
        return systemPorts;
    }
    return std::make_shared<cSimulatedPortEnumerator>(std::move(systemPorts), simulatorPath);
}

QString ApplicationName()
{
    return QStringLiteral("Narlo Loader");
}

// Test hook: `close` runs (in `context`'s thread) once standard input ends.
void CloseOnInputEnd(QObject* context, const std::function<void()>& close)
{
    if (!qEnvironmentVariableIsSet(kCloseOnInputEndVariable)) {
        return;
    }
    auto* watcher = new cInputEndWatcher(context);
    QObject::connect(watcher, &cInputEndWatcher::ended, context, close);
}

// Benchmark hook: says "First frame" on Qt's debug output once the loader
// window has shown its first frame, then closes it as the user would.
void QuitAfterFirstFrame(QQmlApplicationEngine& engine)
{
    if (!qEnvironmentVariableIsSet(kQuitAfterFirstFrameVariable)) {
        return;
    }
    for (QObject* root : engine.rootObjects()) {
        if (auto* window = qobject_cast<QQuickWindow*>(root)) {
            // Several swaps may be queued before the first one arrives here.
            auto shown = std::make_shared<bool>(false);
            QObject::connect(
                window, &QQuickWindow::frameSwapped, window,
                [window, shown] {
                    if (std::exchange(*shown, true)) {
                        return;
                    }
                    qDebug("First frame");
                    window->close();
                },
                Qt::QueuedConnection);
        }
    }
}

int ReportAlreadyRunning(cInstanceGuard& guard, int& argc, char** argv)
{
    qDebug().noquote().nospace() << "An instance of " << ApplicationName() << " is already running.";
    QApplication widgets(argc, argv);
    QMessageBox box;
    box.setText(QCoreApplication::translate("main", "%1 is already running. Only one instance can run at once.")
                    .arg(ApplicationName()));
    CloseOnInputEnd(&box, [&box] { box.done(QMessageBox::Ok); });
    box.exec();
    guard.Release();
    return 0;
}

void PrepareQt()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    // These names also choose where Qt keeps this program's settings.
    QCoreApplication::setOrganizationName(QStringLiteral("DI Deroz"));
    QCoreApplication::setApplicationName(ApplicationName());
}

std::unique_ptr<cApplication> StartDevice()
{
    // The kernel reaches other nodes through the transport's bridge; the
    // kernel's start creates the connection manager on this thread.
    InstallNetworkBridge();
    InitialiseZVNet(0, true);
    cNetworkConnection::Instance()->InitialiseLostComms();
    auto application = std::make_unique<cApplication>(QtSerialPortFactory(), PortEnumerator(), TcpPort());
    application->StartSyscallThread();
    application->StartActionTickThread();
    // Only now may ticks reach the network: both threads are there to carry them.
    SetSystemRunning(true);
    qDebug().nospace() << "Booted in: " << GetElapsedSinceStart() << " ms";
    LOG_TRACE("System Started - %s", NarloVersionText());
    return application;
}

void StopDevice(std::unique_ptr<cApplication> application, cNarloQmlBackend& backend)
{
    SetSystemRunning(false);
    // Delivery ends before the objects it delivers to are deleted.
    application->StopSyscallThread();
    // The bridge reads the manager without a lock: only once delivery has
    // stopped may the manager go.
    cNetworkConnection::Instance()->UninitialiseLostComms();
    cNetworkConnection::DeleteInstance();
    backend.Shutdown();
    application.reset();
    qDebug("cApplication destroyed");
}

void LoadLoaderWindow(QQmlApplicationEngine& engine, QGuiApplication& app, cNarloQmlBackend& backend)
{
    PrepareQmlEngine(engine, backend);
    const QUrl url = LoaderWindowUrl();
    // Queued: the exit must come from inside the event loop to end it.
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreated, &app,
        [url](QObject* object, const QUrl& objectUrl) {
            if (!object && objectUrl == url) {
                QCoreApplication::exit(-1);
            }
        },
        Qt::QueuedConnection);
    engine.load(url);
    QuitAfterFirstFrame(engine);
    CloseOnInputEnd(&engine, [&engine] {
        for (QObject* root : engine.rootObjects()) {
            if (auto* window = qobject_cast<QWindow*>(root)) {
                window->close();
            }
        }
    });
}

} // namespace

int main(int argc, char* argv[])
{
    cInstanceGuard guard(ApplicationName() + qEnvironmentVariable(kInstanceSuffixVariable));
    if (guard.IsAnotherInstanceRunning()) {
        return ReportAlreadyRunning(guard, argc, argv);
    }
    PrepareQt();
    RegisterQmlTypes();
    QGuiApplication app(argc, argv);
    // Without the font QML falls back to Qt's font matching; nothing to report.
    AddWindowFont();
    qInfo("NarloGUI Main");
    std::unique_ptr<cApplication> application = StartDevice();
    // After the theme (a text style shows one of its colours) and before the
    // image provider, whose text painters read these tables.
    cProjectFontManager::Init(float(GetFontScalingFactor()));
    // Declared before the engine, so the window goes before the object it binds to.
    cNarloQmlBackend backend;
    backend.Initialise();
    QQmlApplicationEngine engine;
    LoadLoaderWindow(engine, app, backend);
    const int exitCode = QGuiApplication::exec();
    StopDevice(std::move(application), backend);
    return exitCode;
}
