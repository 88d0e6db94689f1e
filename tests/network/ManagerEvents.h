#pragma once

#include "kernel/Types.h"

#include <QAbstractSocket>
#include <QMutex>
#include <QObject>
#include <QStringList>

#include <functional>
#include <string>

class cNetworkConnection;

/// Records the connection manager's notices as text lines, on whichever
/// thread emitted them (the heartbeat receiver emits its own), as the
/// application's direct receivers get them.
/// Threading: any thread; the lines are guarded by mMutex.
class cManagerEvents : public QObject {
    Q_OBJECT
public:
    explicit cManagerEvents(cNetworkConnection* manager);

    /// Removals in arrival order: "disconnected <id> <host> <error> <socket
    /// error>" and "lost <id> <host>".
    QStringList Lines() const;
    /// Low time-to-live warnings: "<id> <low>".
    QStringList Warnings() const;
    /// Runs the event loop until count lines arrived, at most the failure bound.
    bool WaitForLines(int count);

private:
    void Record(QStringList& list, const QString& line);

    mutable QMutex mMutex;
    QStringList mLines;    // guarded by mMutex
    QStringList mWarnings; // guarded by mMutex
};

/// Runs the event loop until condition holds or the failure bound passes; the
/// last value of condition.
bool WaitUntil(const std::function<bool()>& condition);
