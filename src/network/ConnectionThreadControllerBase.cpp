#include "network/ConnectionThreadControllerBase.h"

#include "network/ConnectionThreadWorkerBase.h"

cConnectionThreadControllerBase::cConnectionThreadControllerBase(QThread::Priority priority,
                                                                 std::unique_ptr<cConnectionThreadWorkerBase> worker)
    : cThreadController(priority)
    , mConnectionId(worker->GetConnectionId())
    , mWorker(worker.get())
    , mUnstartedWorker(std::move(worker))
{
    connect(mWorker, &cConnectionThreadWorkerBase::ConnectionThreadDisconnected, this,
            &cConnectionThreadControllerBase::ConnectionThreadDisconnected);
}

cConnectionThreadControllerBase::~cConnectionThreadControllerBase() = default;

void cConnectionThreadControllerBase::Start()
{
    if (mUnstartedWorker) {
        StartWorker(mUnstartedWorker.release());
    }
}
