#pragma once

#include "kernel/Types.h"
#include "network/NetworkTypes.h"
#include "network/ThreadWorker.h"

#include <QMutex>

#include <array>

class QTimer;

/// Counts down a time to live for every link it tracks, refreshed by each
/// heartbeat from the peer; warns when it runs low and has the connection
/// manager remove a link whose time ran out.
/// Threading: owner thread (the heartbeat receiver's); tests call its slots
/// directly. The log bytes are also guarded by mLogMutex for other threads.
class cLostCommsReceiverWorker : public cThreadWorker {
    Q_OBJECT
public:
    explicit cLostCommsReceiverWorker(int periodMs);

    /// Whether a lost link is reported in the log (initially yes).
    void SetLogLostComms(UWORD connectionId, bool log);
    bool GetLogLostComms(UWORD connectionId);
    /// Ticks left for a link, 0 when it is not tracked.
    UBYTE GetTimeToLive(UWORD connectionId) const;
    /// One tick: every tracked link loses one tick of its time to live.
    void UpdateTimeToLive();

signals:
    void UnitLowTTLWarning(UWORD ConnectionId, bool Low);

public slots:
    void InitOnThread() override;
    void ReceivedMessageSlot(UWORD LocalConnectionId);
    void NewUDPConnectionSlot(UWORD ConnectionId);
    void ConnectionClosedSlot(UWORD ConnectionId);
    void TimerFired();

private:
    struct sEntry {
        UBYTE timeToLive = 0;
        UBYTE log = 1; // guarded by mLogMutex
        UBYTE low = 0;
    };

    void LogLostComms(UWORD connectionId);

    const int mPeriodMs;
    QTimer* mTimer = nullptr;
    std::array<sEntry, MAX_NETWORK_CONNECTIONS> mEntries{};
    QMutex mLogMutex;
};
