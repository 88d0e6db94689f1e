/*
 * Exercises the action tick driver, which ticks its parent and posts M_REG_TICK messages to the
 * registry through the kernel fixture. The tests track the driver's count of outstanding ticks. A
 * tick is posted only while the system is running, never while two are already in flight and never
 * while the buffer is backed up. Delivering ticks the driver did not post leaves the count alone.
 * A recording hook counts only the posts made after it is created, and pumping the fixture
 * delivers whatever is buffered.
 */
#include "kernel/ActionTickDriverTest.h"

#include "kernel/ActionTickDriver.h"
#include "kernel/ActionTickParent.h"
#include "kernel/RegistryRouter.h"
#include "kernel/Syscall.h"
#include "support/CountLatch.h"
#include "support/KernelFixture.h"
#include "support/RecordingMessageHook.h"

#include <QTest>

#include <atomic>

namespace {

// Parent that counts its ticks. The count is atomic because the thread test ticks it from the
// driver's thread, and the optional latch lets that test wait for a given number of ticks.
class cParent : public cActionTickParent {
public:
    void ActionTick() override
    {
        ++mTicks;
        if (mLatch) {
            mLatch->CountDown();
        }
    }
    std::atomic<int> mTicks{0};
    cCountLatch* mLatch = nullptr;
};

// Posts count identical messages straight into the fixture's buffer, so the driver then sees a
// backed-up buffer.
void Fill(ULONG count)
{
    for (ULONG i = 0; i < count; ++i) {
        cKernelFixture::Post(0x2000, 0x105);
    }
}

} // namespace

void cActionTickDriverTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(false);
}

void cActionTickDriverTest::cleanup()
{
    mKernel.reset();
}

void cActionTickDriverTest::construction_queuesFirstTick()
{
    cParent parent;
    // The hook is created before the driver so that the tick posted by the constructor is
    // recorded.
    cRecordingMessageHook hook;
    cActionTickDriver driver(&parent);
    QCOMPARE(hook.Count(M_REG_TICK), 1);
    QCOMPARE(hook.mMessages[0].mDestination, REGISTRY_HANDLE);
    QCOMPARE(hook.mMessages[0].mSource, INVALID_HANDLE);
    QCOMPARE(driver.GetOutstandingTicks(), 1);
    QCOMPARE(QByteArray(driver.GetName()), QByteArray("Action Tick Driver"));
    QCOMPARE(driver.objectName(), QStringLiteral("ActionTickThread"));
}

void cActionTickDriverTest::tick_beforeRunningOnlyRunsParent()
{
    cParent parent;
    cActionTickDriver driver(&parent);
    // The hook is created after the driver, so only posts made by Tick are counted. While the
    // system is not running, the parent still ticks but nothing is posted.
    cRecordingMessageHook hook;
    for (int i = 0; i < 3; ++i) {
        driver.Tick();
    }
    QCOMPARE(parent.mTicks.load(), 3);
    QCOMPARE(hook.Count(M_REG_TICK), 0);
}

void cActionTickDriverTest::tick_atMostTwoInFlight()
{
    cParent parent;
    cActionTickDriver driver(&parent);
    SetSystemRunning(true);
    for (int i = 0; i < 5; ++i) {
        driver.Tick();
    }
    // The two buffered ticks are the construction tick plus one more. The other four calls ran the
    // parent but posted nothing.
    QCOMPARE(mKernel->Buffered(), ULONG(2));
    QCOMPARE(driver.GetOutstandingTicks(), 2);
    QCOMPARE(parent.mTicks.load(), 5);
}

void cActionTickDriverTest::tick_suppressedWhileBufferBackedUp_data()
{
    QTest::addColumn<int>("buffered");
    QTest::addColumn<bool>("posted");
    QTest::newRow("4999 waiting") << 4999 << true;
    QTest::newRow("5000 waiting") << 5000 << false;
}

void cActionTickDriverTest::tick_suppressedWhileBufferBackedUp()
{
    QFETCH(int, buffered);
    QFETCH(bool, posted);
    cParent parent;
    cActionTickDriver driver(&parent);
    mKernel->Pump(); // the first tick delivered: none in flight
    QCOMPARE(driver.GetOutstandingTicks(), 0);
    // Rows 4999 and 5000 place the cut-off at 5000 waiting messages. From there on, Tick runs the
    // parent without posting.
    Fill(ULONG(buffered));
    SetSystemRunning(true);
    cRecordingMessageHook hook;
    driver.Tick();
    QCOMPARE(hook.Count(M_REG_TICK), posted ? 1 : 0);
    QCOMPARE(parent.mTicks.load(), 1);
}

void cActionTickDriverTest::tick_afterDeliveryFlowsAgain()
{
    cParent parent;
    cActionTickDriver driver(&parent);
    SetSystemRunning(true);
    driver.Tick();
    driver.Tick();
    QCOMPARE(driver.GetOutstandingTicks(), 2);
    // Delivering both ticks brings the count back to zero, so the next Tick may post again.
    mKernel->Pump();
    QCOMPARE(driver.GetOutstandingTicks(), 0);
    cRecordingMessageHook hook;
    driver.Tick();
    QCOMPARE(hook.Count(M_REG_TICK), 1);
}

// Ticks the driver did not post must not count as its own coming back: the
// count would go below zero and let more than two ticks into the buffer.
void cActionTickDriverTest::ticksNotPostedByTheDriver_leaveTwoInFlightAtMost()
{
    cParent parent;
    cActionTickDriver driver(&parent);
    // Delivers the construction tick first, so the count starts at zero before the three foreign
    // ticks arrive.
    mKernel->Pump();
    for (int i = 0; i < 3; ++i) {
        cKernelFixture::Post(REGISTRY_HANDLE, M_REG_TICK);
    }
    mKernel->Pump();
    QCOMPARE(driver.GetOutstandingTicks(), 0);

    SetSystemRunning(true);
    for (int i = 0; i < 5; ++i) {
        driver.Tick();
    }
    QCOMPARE(mKernel->Buffered(), ULONG(2));
    QCOMPARE(driver.GetOutstandingTicks(), 2);
}

void cActionTickDriverTest::thread_ticksParentOnPreciseTimer()
{
    cParent parent;
    cCountLatch threeTicks(3);
    parent.mLatch = &threeTicks;
    auto driver = std::make_unique<cActionTickDriver>(&parent);
    driver->StartThread();
    // Three ticks must arrive before the timeout, and the result is checked only after the driver
    // has been destroyed.
    const bool ticked = threeTicks.Wait(10000);
    driver.reset(); // stops and joins the thread
    QVERIFY(ticked);
}

void cActionTickDriverTest::destructor_leavesNetwork()
{
    cParent parent;
    auto driver = std::make_unique<cActionTickDriver>(&parent);
    driver->StartThread();
    driver.reset();
    QCOMPARE(mKernel->Registry().FindObjectHandle("Action Tick Driver"), INVALID_HANDLE);
    mKernel->Pump(); // the tick queued at construction finds no driver
}
