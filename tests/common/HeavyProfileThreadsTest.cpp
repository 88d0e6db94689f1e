#include "common/HeavyProfileThreadsTest.h"

#include "common/HeavyProfileText.h"
#include "common/profiler/HeavyProfile.h"
#include "kernel/Locks.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QTest>
#include <QThread>
#include <QWaitCondition>

#include <functional>
#include <thread>

namespace {

using cEntry = cHeavyProfile::cHeavyProfileEntry;

constexpr qint64 kNowMs = 1700000000000;
// Failure bound for one step, never a pace.
constexpr int kStepWaitMs = 10000;

/// A thread that runs the test's steps one at a time while the test waits
/// for each, so the steps of two threads interleave as written. Steps are
/// handed over under an annotated lock: ThreadSanitizer sees the hand-over
/// (it cannot see Qt's own event queue).
class cStepThread {
public:
    cStepThread()
        : mThread(&cStepThread::Loop, this)
    {
    }
    ~cStepThread()
    {
        {
            cMutexLocker lock(mMutex);
            mQuit = true;
            mCondition.wakeAll();
        }
        mThread.join();
    }
    cStepThread(const cStepThread&) = delete;
    cStepThread& operator=(const cStepThread&) = delete;

    /// False when the step did not end within the failure bound.
    [[nodiscard]] bool Run(std::function<void()> step)
    {
        const QDeadlineTimer deadline(kStepWaitMs);
        cMutexLocker lock(mMutex);
        mStep = std::move(step);
        mCondition.wakeAll();
        while (mStep && !deadline.hasExpired()) {
            WaitOnCondition(mCondition, mMutex, static_cast<unsigned long>(deadline.remainingTime()));
        }
        return !mStep;
    }
    QThread* Thread()
    {
        cMutexLocker lock(mMutex);
        return mQThread;
    }

private:
    void Loop()
    {
        cMutexLocker lock(mMutex);
        mQThread = QThread::currentThread();
        while (!mQuit) {
            if (mStep) {
                mStep();
                mStep = nullptr;
                mCondition.wakeAll();
            } else {
                WaitOnCondition(mCondition, mMutex);
            }
        }
    }

    QMutex mMutex;
    QWaitCondition mCondition;
    std::function<void()> mStep; // guarded by mMutex
    QThread* mQThread = nullptr; // guarded by mMutex
    bool mQuit = false;          // guarded by mMutex
    std::thread mThread;         // last: starts once the rest is made
};

} // namespace

void cHeavyProfileThreadsTest::twoThreads_keepTheirOwnPassesAndCountTheOverlap()
{
    cEntry entry;
    bool firstInside = false;
    bool secondInside = true;
    bool aloneAgain = false;
    cStepThread first;
    cStepThread second;

    QVERIFY(first.Run([&] { firstInside = entry.Start(kNowMs + 100); }));
    QVERIFY(second.Run([&] { secondInside = entry.Start(kNowMs + 110); }));
    QVERIFY(second.Run([&] { entry.End(kNowMs + 150); }));
    QCOMPARE(entry.Statistics().last, 40);
    QVERIFY(first.Run([&] { entry.End(kNowMs + 200); }));

    QVERIFY(firstInside);
    QVERIFY(!secondInside);
    QCOMPARE(StatisticsText(entry.Statistics()), QStringLiteral("count 2 nested 1 last 100 min 40 max 100 total 140"));
    QCOMPARE(entry.Nesting(first.Thread()), 1);
    QCOMPARE(entry.Nesting(second.Thread()), 1);
    QCOMPARE(entry.Nesting(QThread::currentThread()), 0);
    QVERIFY(first.Run([&] { aloneAgain = entry.Start(kNowMs + 300); }));
    QVERIFY(aloneAgain);
}
