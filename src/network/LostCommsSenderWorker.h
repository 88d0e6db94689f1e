#pragma once

#include "kernel/Types.h"
#include "network/NetworkTypes.h"
#include "network/ThreadWorker.h"

#include <array>

class QTimer;

/// Sends the one-byte heartbeat over the UDP half of every link it was told
/// of, once per period.
/// Threading: owner thread (the heartbeat sender's); tests call its slots directly.
class cLostCommsSenderWorker : public cThreadWorker {
    Q_OBJECT
public:
    explicit cLostCommsSenderWorker(int periodMs);

    bool IsActive(UWORD connectionId) const;

public slots:
    void InitOnThread() override;
    void NewUDPConnectionSlot(UWORD ConnectionId);
    void ConnectionClosedSlot(UWORD ConnectionId);
    void TimerFired();

private:
    const int mPeriodMs;
    QTimer* mTimer = nullptr;
    std::array<UBYTE, MAX_NETWORK_CONNECTIONS> mActive{};
    const UBYTE mHeartbeat = UTIL_HEARTBEAT;
};
