/*
 * Runs one dotted-address test on a thread of its own: the worker is moved there, Start launches
 * the thread and signals the worker, and the worker later reports through SetResult. The result
 * sits under a mutex with a wait condition, so WaitForResult can block until the first outcome
 * other than pending is stored.
 */
#include "network/discovery/TestDottedIPAddress.h"

#include "kernel/Locks.h"

#include <utility>

cTestDottedIPAddress::cTestDottedIPAddress(QObject* parent, std::string host, sTestDottedIPAddressSettings settings)
    : QObject(parent)
    , mWorker(new cTestDottedIPAddressWorker(this, std::move(host), settings))
{
    mWorker->moveToThread(&mThread);
    connect(&mThread, &QThread::finished, mWorker, &QObject::deleteLater);
}

// A thread that never ran never deletes its worker: that is done here.
cTestDottedIPAddress::~cTestDottedIPAddress()
{
    mThread.quit();
    mThread.wait();
    if (!mThread.isFinished()) {
        delete mWorker;
    }
}

void cTestDottedIPAddress::Start()
{
    mThread.start(QThread::currentThread()->priority());
    // The worker lives on mThread, so this emit from the caller's thread queues Start to run
    // there.
    emit mWorker->StartSignal();
}

int cTestDottedIPAddress::GetResult() const
{
    cMutexLocker lock(mResultMutex);
    return mResult;
}

// Signalled after the lock is released: a receiver may read the result.
void cTestDottedIPAddress::SetResult(int result)
{
    {
        cMutexLocker lock(mResultMutex);
        // Pending is no outcome; once one is stored, any later call returns without signalling
        // again.
        if (mResult != TEST_DOTTED_IP_PENDING || result == TEST_DOTTED_IP_PENDING) {
            return;
        }
        mResult = result;
        mResultCondition.wakeAll();
    }
    emit FinishedSignal();
}

void cTestDottedIPAddress::WaitForResult()
{
    cMutexLocker lock(mResultMutex);
    // Waiting in a loop covers spurious wake-ups.
    while (mResult == TEST_DOTTED_IP_PENDING) {
        WaitOnCondition(mResultCondition, mResultMutex);
    }
}
