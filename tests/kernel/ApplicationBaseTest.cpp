/*
 * Tests how the application base creates, starts, stops and deletes its syscall thread and action
 * tick driver on a kernel fixture. It also checks that every one of those calls does nothing when
 * the thread and driver were never created.
 */
#include "kernel/ApplicationBaseTest.h"

#include "kernel/ActionTickDriver.h"
#include "kernel/ApplicationBase.h"
#include "kernel/NetObject.h"
#include "kernel/RegistryRouter.h"
#include "kernel/Syscall.h"
#include "kernel/SyscallThread.h"
#include "support/CountLatch.h"
#include "support/KernelFixture.h"

#include <QTest>

#include <atomic>

namespace {

class cApplication : public cApplicationBase {
public:
    void ActionTick() override { ++mTicks; }
    std::atomic<int> mTicks{0};
};

// A ticked net object that counts delivered M_REG_TICKs down.
class cTickedObject : public cNetObject {
public:
    explicit cTickedObject(cCountLatch& latch)
        : cNetObject("Ticked", 0, true, false)
        , mLatch(latch)
    {
    }
    ~cTickedObject() override { RemoveFromNetwork(); }
    void ActionTick() override { mLatch.CountDown(); }

private:
    cCountLatch& mLatch;
};

} // namespace

void cApplicationBaseTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(true);
}

void cApplicationBaseTest::cleanup()
{
    mKernel.reset();
}

void cApplicationBaseTest::startUpAndShutDown_ticksFlowThenStop()
{
    cCountLatch delivered(3);
    cTickedObject ticked(delivered);
    auto application = std::make_unique<cApplication>();
    application->CreateSyscallThread();
    application->CreateActionTickDriver();
    QCOMPARE(mKernel->Buffered(), ULONG(1)); // the first tick, queued at once
    application->StartSyscallThread();
    application->StartActionTickThread();
    // Ticks are posted only while the system runs, so from here the latch waits for three
    // delivered ticks.
    SetSystemRunning(true);
    const bool ticksFlowed = delivered.Wait(10000);
    // Clearing the running flag first keeps the driver from posting new ticks while the syscall
    // thread is stopped and the application is destroyed.
    SetSystemRunning(false);
    application->StopSyscallThread();
    application.reset();
    QVERIFY(ticksFlowed);
    // Destroying the application destroyed its driver, which removed itself from the registry.
    QCOMPARE(mKernel->Registry().FindObjectHandle("Action Tick Driver"), INVALID_HANDLE);
}

void cApplicationBaseTest::partsNotCreated_callsDoNothing()
{
    cApplication application;
    application.StartSyscallThread();
    application.StartActionTickThread();
    application.StopSyscallThread();
    application.DeleteActionTickDriver();
    application.DeleteSyscallThread();
    QVERIFY(!application.GetActionTickDriver());
    QVERIFY(!application.GetSyscallThread());
    // Nothing was queued, since no driver was constructed to post its first tick.
    QCOMPARE(mKernel->Buffered(), ULONG(0));
}
