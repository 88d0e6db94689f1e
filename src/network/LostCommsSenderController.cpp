/*
 * Builds the heartbeat sender's worker, connects the controller's two signals to the worker's
 * slots, and hands the worker to the base class to run on a high-priority thread.
 */
#include "network/LostCommsSenderController.h"

#include "network/LostCommsSenderWorker.h"

#include <memory>

cLostCommsSenderController::cLostCommsSenderController(int periodMs)
    : cThreadController(QThread::HighPriority)
{
    auto worker = std::make_unique<cLostCommsSenderWorker>(periodMs);
    connect(this, &cLostCommsSenderController::NewUDPConnectionSignal, worker.get(),
            &cLostCommsSenderWorker::NewUDPConnectionSlot);
    connect(this, &cLostCommsSenderController::ConnectionClosedSignal, worker.get(),
            &cLostCommsSenderWorker::ConnectionClosedSlot);
    // The base class takes ownership through release; the connections are already made when the
    // worker starts.
    StartWorker(worker.release());
}
