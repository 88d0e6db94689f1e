#pragma once

#include "kernel/Types.h"

#include <QAbstractSocket>
#include <QObject>
#include <QStringList>

#include <functional>
#include <string>

class cNetworkConnection;

/// Records the connection manager's notices as text lines on the test thread,
/// whichever thread emitted them (the heartbeat receiver emits its own).
/// Threading: test thread.
class cManagerEvents : public QObject {
    Q_OBJECT
public:
    explicit cManagerEvents(cNetworkConnection* manager);

    /// Removals in arrival order: "disconnected <id> <host> <error> <socket
    /// error>" and "lost <id> <host>".
    const QStringList& Lines() const { return mLines; }
    /// Low time-to-live warnings: "<id> <low>".
    const QStringList& Warnings() const { return mWarnings; }
    /// Runs the event loop until count lines arrived, at most the failure bound.
    bool WaitForLines(int count);

private slots:
    void OnDisconnected(UWORD id, std::string host, bool error, QAbstractSocket::SocketError socketError);
    void OnLost(UWORD id, std::string host);
    void OnLow(UWORD id, bool low);

private:
    QStringList mLines;
    QStringList mWarnings;
};

/// Runs the event loop until condition holds or the failure bound passes; the
/// last value of condition.
bool WaitUntil(const std::function<bool()>& condition);
