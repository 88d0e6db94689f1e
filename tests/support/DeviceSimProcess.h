#pragma once

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <memory>

/// The simulated device program (narlo-device-sim) run beside a test: starts
/// it, reads the pseudo-terminal path it prints first, collects the lines it
/// logs per received frame, and stops it. Waits are failure bounds only.
/// Threading: test thread.
class cDeviceSimProcess {
public:
    static constexpr int kWaitMs = 5000;

    cDeviceSimProcess() = default;
    ~cDeviceSimProcess() { Stop(); }
    cDeviceSimProcess(const cDeviceSimProcess&) = delete;
    cDeviceSimProcess& operator=(const cDeviceSimProcess&) = delete;

    /// Starts the simulator with `arguments`; its terminal path, or empty.
    QString Start(const QStringList& arguments = {});
    /// Waits (bounded) until the simulator has printed `count` lines after the path.
    QStringList Lines(int count);
    /// Waits (bounded) for a line after the first `skip` that matches `line`.
    bool Received(const QRegularExpression& line, int skip = 0);
    void Stop();
    /// Ends the simulator at once (SIGKILL), as a device pulled out: its
    /// terminal hangs up under whoever has it open. False if it lives on.
    [[nodiscard]] bool Kill();
    QProcess* Process() const { return mProcess.get(); }

private:
    std::unique_ptr<QProcess> mProcess;
    QByteArray mOutput;
};
