#pragma once

#include "kernel/Types.h"
#include "network/ThreadController.h"

class cLostCommsSenderWorker;

/// The heartbeat sender's thread (high priority), running from construction.
/// Threading: main thread; its signals may be emitted on any thread and reach
/// the worker queued.
class cLostCommsSenderController : public cThreadController {
    Q_OBJECT
public:
    explicit cLostCommsSenderController(int periodMs);

signals:
    void NewUDPConnectionSignal(UWORD ConnectionId);
    void ConnectionClosedSignal(UWORD ConnectionId);
};
