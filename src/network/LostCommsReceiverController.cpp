/*
 * Builds the heartbeat receiver's worker on a lowest-priority thread. It wires the controller's
 * three signals to the worker's slots and the worker's low-TTL warning back out, and only then
 * hands the worker to its thread.
 */
#include "network/LostCommsReceiverController.h"

#include "network/LostCommsReceiverWorker.h"

#include <memory>

cLostCommsReceiverController::cLostCommsReceiverController(int periodMs)
    : cThreadController(QThread::LowestPriority)
{
    auto worker = std::make_unique<cLostCommsReceiverWorker>(periodMs);
    connect(this, &cLostCommsReceiverController::ReceivedMessageSignal, worker.get(),
            &cLostCommsReceiverWorker::ReceivedMessageSlot);
    connect(this, &cLostCommsReceiverController::NewUDPConnectionSignal, worker.get(),
            &cLostCommsReceiverWorker::NewUDPConnectionSlot);
    connect(this, &cLostCommsReceiverController::ConnectionClosedSignal, worker.get(),
            &cLostCommsReceiverWorker::ConnectionClosedSlot);
    connect(worker.get(), &cLostCommsReceiverWorker::UnitLowTTLWarning, this,
            &cLostCommsReceiverController::UnitLowTTLWarning);
    StartWorker(worker.release());
}
