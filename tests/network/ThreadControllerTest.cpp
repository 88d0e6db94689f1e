/*
 * Checks that cThreadController runs a worker's InitOnThread on a thread other than the test's,
 * and destroys the worker on that same thread when the controller goes out of scope. The worker
 * writes both threads into atomics the test owns. A semaphore released in InitOnThread lets the
 * test wait for start-up with a bound.
 */
#include "network/ThreadControllerTest.h"

#include "network/ThreadController.h"
#include "network/ThreadWorker.h"

#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {

constexpr int kWaitMs = 5000;

/// Records the threads it started and died on.
class cRecordingWorker : public cThreadWorker {
public:
    cRecordingWorker(std::atomic<QThread*>& startedOn, std::atomic<QThread*>& diedOn, QSemaphore& started)
        : mStartedOn(startedOn), mDiedOn(diedOn), mStarted(started)
    {
    }
    ~cRecordingWorker() override { mDiedOn = QThread::currentThread(); }
    void InitOnThread() override
    {
        mStartedOn = QThread::currentThread();
        mStarted.release();
    }

private:
    std::atomic<QThread*>& mStartedOn;
    std::atomic<QThread*>& mDiedOn;
    QSemaphore& mStarted;
};

} // namespace

void cThreadControllerTest::worker_startsAndDiesOnItsOwnThread()
{
    std::atomic<QThread*> startedOn{nullptr};
    std::atomic<QThread*> diedOn{nullptr};
    QSemaphore started;
    QThread* workerThread = nullptr;
    {
        cThreadController controller(QThread::NormalPriority);
        auto* worker = new cRecordingWorker(startedOn, diedOn, started);
        controller.StartWorker(worker);
        // Read after StartWorker has moved the worker to its thread; kept because the worker is
        // gone once the scope closes.
        workerThread = worker->thread();
        // The controller is destroyed at the closing brace, so diedOn must already be set when it
        // is checked below.
        QVERIFY(started.tryAcquire(1, kWaitMs));
    }

    QVERIFY(workerThread != QThread::currentThread());
    QCOMPARE(startedOn.load(), workerThread);
    QCOMPARE(diedOn.load(), workerThread);
}
