#include "common/HeavyProfileThreadsTest.h"

#include "common/HeavyProfileText.h"
#include "common/profiler/HeavyProfile.h"

#include <QTest>
#include <QThread>

#include <functional>

namespace {

using cEntry = cHeavyProfile::cHeavyProfileEntry;

constexpr qint64 kNowMs = 1700000000000;

/// A thread with an event loop that runs one step at a time for the test,
/// which waits for each: the steps of two threads interleave as written.
class cStepThread {
public:
    cStepThread()
    {
        mContext.moveToThread(&mThread);
        mThread.start();
    }
    ~cStepThread()
    {
        mThread.quit();
        mThread.wait();
    }
    void Run(const std::function<void()>& step)
    {
        QMetaObject::invokeMethod(&mContext, step, Qt::BlockingQueuedConnection);
    }
    QThread* Thread() { return &mThread; }

private:
    QThread mThread;
    QObject mContext;
};

} // namespace

void cHeavyProfileThreadsTest::twoThreads_keepTheirOwnPassesAndCountTheOverlap()
{
    cEntry entry;
    cStepThread first;
    cStepThread second;
    bool firstInside = false;
    bool secondInside = true;

    first.Run([&] { firstInside = entry.Start(kNowMs + 100); });
    second.Run([&] { secondInside = entry.Start(kNowMs + 110); });
    second.Run([&] { entry.End(kNowMs + 150); });
    QCOMPARE(entry.Statistics().last, 40);
    first.Run([&] { entry.End(kNowMs + 200); });

    QVERIFY(firstInside);
    QVERIFY(!secondInside);
    QCOMPARE(StatisticsText(entry.Statistics()), QStringLiteral("count 2 nested 1 last 100 min 40 max 100 total 140"));
    QCOMPARE(entry.Nesting(first.Thread()), 1);
    QCOMPARE(entry.Nesting(second.Thread()), 1);
    QCOMPARE(entry.Nesting(QThread::currentThread()), 0);
    bool aloneAgain = false;
    first.Run([&] { aloneAgain = entry.Start(kNowMs + 300); });
    QVERIFY(aloneAgain);
}
