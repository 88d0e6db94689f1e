/*
 * Helpers that build the application object for tests and take it down the way the program does,
 * plus guards for the sandbox home. A test builds with BuildApplication, starts with StartThreads
 * and ends with ShutDown. ShutDown marks the kernel stopped and stops delivery before it deletes
 * the object. PostConnectRequest finds the serial connect driver by its registered name and posts
 * to it.
 */
#include "app/ApplicationFixture.h"

#include "app/Application.h"
#include "common/platform/QtSerialPort.h"
#include "common/platform/SerialPortEnumerator.h"
#include "common/platform/SimulatedPortEnumerator.h"
#include "device/DataPaths.h"
#include "device/link/SerialConnectDriver.h"
#include "kernel/RegistryRouter.h"
#include "kernel/Syscall.h"
#include "support/KernelFixture.h"

#include <QCoreApplication>
#include <QDir>

#include <utility>

QString SandboxHome()
{
    const QString home = QDir::cleanPath(qEnvironmentVariable("NARLO_TEST_HOME"));
    // The data path must lie below home plus a separator, so a home of /tmp/h does not match data
    // in /tmp/home2.
    if (home.isEmpty() || home == QStringLiteral(".") || !GetAppDataPath().startsWith(home + QDir::separator())) {
        return {};
    }
    return home;
}

bool ClearSandboxHome()
{
    const QString home = SandboxHome();
    // Returns false when there is no sandbox home, so nothing outside it is deleted.
    return !home.isEmpty() && QDir(home + QStringLiteral("/DI Deroz")).removeRecursively();
}

std::unique_ptr<cApplication> BuildApplication(const tSerialPortFactory& portFactory,
                                               std::shared_ptr<const cSerialPortEnumerator> portEnumerator)
{
    InitialiseZVNet(0, true);
    // Any free port: test programs run side by side and beside a real node.
    return std::make_unique<cApplication>(portFactory, std::move(portEnumerator), 0);
}

std::unique_ptr<cApplication> BuildApplicationOnSimulatedDevice(const QString& simPath)
{
    return BuildApplication(QtSerialPortFactory(), std::make_shared<cSimulatedPortEnumerator>(
                                                       std::make_shared<cQtSerialPortEnumerator>(), simPath));
}

void StartThreads(cApplication& application)
{
    // Delivery starts before the tick, and the kernel is marked running only once both threads are
    // up.
    application.StartSyscallThread();
    application.StartActionTickThread();
    SetSystemRunning(true);
}

void StopDelivery(cApplication& application)
{
    SetSystemRunning(false);
    application.StopSyscallThread();
    // Handles the events delivery posted to this thread while their receivers still exist.
    QCoreApplication::sendPostedEvents();
}

void ShutDown(std::unique_ptr<cApplication>& application)
{
    // The kernel is marked stopped even when there is no application object.
    SetSystemRunning(false);
    if (application) {
        StopDelivery(*application);
    }
    application.reset();
}

bool PostConnectRequest(const char* portName)
{
    const ZV_NET_DATA_SCALE driver = gRegistryRouter->FindObjectHandle(cSerialConnectDriver::kName);
    if (driver == INVALID_HANDLE) {
        return false;
    }
    // The connect flag, then the port name with its NUL.
    const QByteArray request = QByteArray(1, '\x01') + QByteArray(portName) + QByteArray(1, '\0');
    cKernelFixture::Post(driver, cSerialConnectDriver::kConnectMethod, request);
    return true;
}
