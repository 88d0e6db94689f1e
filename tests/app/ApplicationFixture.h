#pragma once

#include "common/platform/SerialPort.h"

#include <QString>

#include <memory>

class cApplication;
class cSerialPortEnumerator;

/// The home folder ctest gave this process (NARLO_TEST_HOME), provided the
/// program's data paths lie below it; empty otherwise, and then a test must
/// not touch the data folders: they may be the user's.
QString SandboxHome();
/// Why a class that needs the sandbox home fails when started outside ctest.
constexpr const char* kNoSandboxHome =
    "Started outside ctest: this class needs the private home folder ctest gives it (NARLO_TEST_HOME); "
    "run it as ctest -R app.<class>";
/// Deletes the program's data folder below the sandbox home.
[[nodiscard]] bool ClearSandboxHome();

/// Brings the kernel up and builds the application object, as the program does.
std::unique_ptr<cApplication> BuildApplication(const tSerialPortFactory& portFactory,
                                               std::shared_ptr<const cSerialPortEnumerator> portEnumerator);
/// The same with the real serial ports, the simulated device at `simPath`
/// listed among them as SIM0, as scripts/run.sh starts the program.
std::unique_ptr<cApplication> BuildApplicationOnSimulatedDevice(const QString& simPath);
/// Starts delivery and the tick and marks the kernel running, as the program does.
void StartThreads(cApplication& application);
/// Marks the kernel stopped and stops delivery, then handles what delivery
/// queued for the GUI thread: before the drivers it delivers to, or a window
/// bound to them, are deleted, as in the program.
void StopDelivery(cApplication& application);
/// Takes everything down in the program's order: the kernel marked stopped,
/// delivery stopped, then the application object deleted (which shuts the
/// kernel down).
void ShutDown(std::unique_ptr<cApplication>& application);
/// Queues a connect request for `portName` to the serial connect driver, as
/// the user interface sends it; false when the driver is not on the network.
[[nodiscard]] bool PostConnectRequest(const char* portName);
