/*
 * Runs the periodic tick with flow control. The constructor queues the first M_REG_TICK and counts
 * it as outstanding; Tick then runs the parent's ActionTick and, while the system runs, SendTick
 * posts further ticks; each delivered tick reaches ActionTick, which lowers the count again.
 * mStopping stops Tick from working once the destructor begins.
 */
#include "kernel/ActionTickDriver.h"

#include "kernel/ActionTickObject.h"
#include "kernel/ActionTickParent.h"
#include "kernel/Locks.h"
#include "kernel/Syscall.h"

#include <memory>

cActionTickDriver::cActionTickDriver(cActionTickParent* parent)
    : cNetObject("Action Tick Driver", 0, true, false)
    , mParent(parent)
{
    setObjectName(QStringLiteral("ActionTickThread"));
    // The thread object lives on its own thread, so its queued events run there.
    moveToThread(this);
    mTickMessage.mConnectionId = LOCAL_CONNECTION_ID;
    mTickMessage.mDestination = REGISTRY_HANDLE;
    mTickMessage.mSource = INVALID_HANDLE;
    mTickMessage.mMethod = M_REG_TICK;
    // The count is raised before posting, so the delivery cannot lower it below its true value.
    mOutstandingTicks.fetch_add(1);
    PostZVNetMessage(mTickMessage);
}

cActionTickDriver::~cActionTickDriver()
{
    mStopping.store(true);
    quit();
    wait();
    // QThread::wait syncs through Qt's futex mutex, unseen by TSan.
    nLocks::AnnounceAcquire(this);
    RemoveFromNetwork();
}

void cActionTickDriver::StartThread()
{
    start(QThread::InheritPriority);
}

void cActionTickDriver::run()
{
    const auto tickObject = std::make_unique<cActionTickObject>(this);
    setPriority(QThread::HighPriority);
    // Creating the tick object inside run places its timer on this thread; it is destroyed when
    // exec returns.
    exec();
    nLocks::AnnounceRelease(this);
}

void cActionTickDriver::timerEvent(QTimerEvent*)
{
    Tick();
}

void cActionTickDriver::Tick()
{
    if (mStopping.load()) {
        return;
    }
    if (mParent) {
        mParent->ActionTick();
    }
    if (IsSystemRunning()) {
        SendTick();
    }
}

void cActionTickDriver::SendTick()
{
    // With the limit at 1, a count of 0 or 1 still posts, so at most two ticks are ever in flight.
    if (mOutstandingTicks.load(std::memory_order_relaxed) <= kMaxOutstandingForTick &&
        GetNumberOfBufferedMessages() < kMaxBufferedForTick) {
        mOutstandingTicks.fetch_add(1);
        PostZVNetMessage(mTickMessage);
    }
}

// Never below zero: a count that went negative would let ticks pile up past
// the two in flight that the flow control allows.
void cActionTickDriver::ActionTick()
{
    int outstanding = mOutstandingTicks.load();
    // On failure compare_exchange_weak reloads outstanding, so the loop retries until it
    // decrements or finds zero.
    while (outstanding > 0 && !mOutstandingTicks.compare_exchange_weak(outstanding, outstanding - 1)) {
    }
}
