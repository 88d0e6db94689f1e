#include "network/ConnectionThreadControllerBase.h"

#include "network/ConnectionThreadWorkerBase.h"

cConnectionThreadControllerBase::cConnectionThreadControllerBase(QThread::Priority priority,
                                                                 std::unique_ptr<cConnectionThreadWorkerBase> worker)
    : cThreadController(priority)
    , mConnectionId(worker->GetConnectionId())
    , mWorker(worker.get())
    , mUnstartedWorker(std::move(worker))
{
    mWorker->SetGoneFlag(mWorkerGone);
    // By name, as every connection that crosses threads at run time: Qt then
    // keeps the whole connection inside its own library. A member-pointer
    // connection keeps its target in an object built by our code, whose
    // hand-over to the receiving thread (behind Qt's mutexes) the thread
    // checker cannot see.
    connect(mWorker, SIGNAL(ConnectionThreadDisconnected(UWORD)), this, SIGNAL(ConnectionThreadDisconnected(UWORD)));
}

cConnectionThreadControllerBase::~cConnectionThreadControllerBase() = default;

void cConnectionThreadControllerBase::Start()
{
    if (mUnstartedWorker) {
        StartWorker(mUnstartedWorker.release());
    }
}
