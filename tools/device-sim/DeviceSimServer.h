#pragma once

#include "device-sim/DeviceSim.h"
#include "common/platform/PseudoTerminal.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>

/// Serves the simulated device on a pseudo-terminal: host bytes go to the
/// device, its replies go back, and every frame received is logged as one
/// "rx ..." line on standard output. Split replies go out one piece per
/// kSplitGapMs, so the host reads the pieces on different ticks.
/// Threading: the main thread (its event loop serves the terminal).
class cDeviceSimServer : public QObject {
    Q_OBJECT
public:
    static constexpr int kSplitGapMs = 50;

    explicit cDeviceSimServer(cDeviceSim& device, QObject* parent = nullptr);

    /// Opens the terminal; false leaves the reason in errorString().
    [[nodiscard]] bool start();
    QString slavePath() const { return mTerminal.slavePath(); }
    QString errorString() const { return mTerminal.errorString(); }

private:
    void onReadyRead();
    void sendNext();

    cDeviceSim& mDevice;
    cPseudoTerminal mTerminal;
    QList<QByteArray> mDeliveries;
    QTimer mGapTimer;
};
