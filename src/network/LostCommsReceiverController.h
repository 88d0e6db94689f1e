#pragma once

#include "kernel/Types.h"
#include "network/ThreadController.h"

/// The heartbeat receiver's thread (lowest priority), running from construction.
/// Threading: main thread; its signals may be emitted on any thread and reach
/// the worker queued (directly when emitted on the receiver's own thread).
class cLostCommsReceiverController : public cThreadController {
    Q_OBJECT
public:
    explicit cLostCommsReceiverController(int periodMs);

signals:
    void ReceivedMessageSignal(UWORD LocalConnectionId);
    void NewUDPConnectionSignal(UWORD ConnectionId);
    void ConnectionClosedSignal(UWORD ConnectionId);
    void UnitLowTTLWarning(UWORD ConnectionId, bool Low);
};
