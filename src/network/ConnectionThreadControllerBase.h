#pragma once

#include "kernel/Types.h"
#include "network/ThreadController.h"

#include <atomic>
#include <memory>

class cConnectionThreadWorkerBase;

/// Owns the thread of one link and the worker on it. The connection manager
/// keeps it in a slot and reaches the link through Worker().
/// Threading: lives on the main thread; Worker()'s public operations are safe
/// on any thread while the thread runs.
class cConnectionThreadControllerBase : public cThreadController {
    Q_OBJECT
public:
    ~cConnectionThreadControllerBase() override;

    /// Starts the link's thread; the worker then belongs to it.
    void Start();
    void Quit() { QuitThread(); }
    void Wait() { WaitThread(); }
    UWORD GetConnectionId() const { return mConnectionId; }
    /// Valid until the link's thread has finished.
    cConnectionThreadWorkerBase& Worker() const { return *mWorker; }
    /// Whether the worker has been destroyed (its thread is then ending).
    bool IsWorkerGone() const { return mWorkerGone->load(std::memory_order_acquire); }

signals:
    void ConnectionThreadDisconnected(UWORD ConnectionID);

protected:
    cConnectionThreadControllerBase(QThread::Priority priority, std::unique_ptr<cConnectionThreadWorkerBase> worker);

private:
    const UWORD mConnectionId;
    cConnectionThreadWorkerBase* mWorker;
    // Owns the worker until Start hands it to the thread.
    std::unique_ptr<cConnectionThreadWorkerBase> mUnstartedWorker;
    const std::shared_ptr<std::atomic<bool>> mWorkerGone = std::make_shared<std::atomic<bool>>(false);
};
