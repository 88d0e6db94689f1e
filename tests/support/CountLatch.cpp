/*
 * Implements the latch as a counter guarded by a mutex, with a condition woken once the counter
 * reaches zero.
 */
#include "support/CountLatch.h"

#include "kernel/Locks.h"

#include <QDeadlineTimer>

cCountLatch::cCountLatch(int count)
    : mCount(count)
{
}

void cCountLatch::CountDown()
{
    cMutexLocker lock(mMutex);
    // Counting down at zero does nothing, so the count never goes below zero and waiters are woken
    // only once.
    if (mCount > 0 && --mCount == 0) {
        mCondition.wakeAll();
    }
}

bool cCountLatch::Wait(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    cMutexLocker lock(mMutex);
    // Loops so that early or spurious wakeups wait again, each time only for what is left before
    // the deadline.
    while (mCount > 0 && !deadline.hasExpired()) {
        WaitOnCondition(mCondition, mMutex, static_cast<unsigned long>(deadline.remainingTime()));
    }
    return mCount == 0;
}

int cCountLatch::Remaining()
{
    cMutexLocker lock(mMutex);
    return mCount;
}
