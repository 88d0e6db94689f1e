#include "kernel/SyscallThreadTest.h"

#include "kernel/NetObject.h"
#include "kernel/ParameterLinkingCommand.h"
#include "kernel/RegistryRouter.h"
#include "kernel/Syscall.h"
#include "kernel/SyscallThread.h"
#include "kernel/SystemBuilder.h"
#include "support/CountLatch.h"
#include "support/KernelFixture.h"

#include <QTest>


namespace {

constexpr int kWaitBoundMs = 60000;

// Counts one message down per delivery.
class cCountingReceiver : public cNetObject {
public:
    explicit cCountingReceiver(cCountLatch*& latch)
        : cNetObject("Counting Receiver", 0, false, false)
        , mLatch(latch)
    {
    }
    ~cCountingReceiver() override { RemoveFromNetwork(); }
    void EntrypointMessage(cZVNetMessage&) override { mLatch->CountDown(); }

private:
    cCountLatch*& mLatch;
};

} // namespace

void cSyscallThreadTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(true);
}

void cSyscallThreadTest::cleanup()
{
    mKernel.reset();
}

void cSyscallThreadTest::start_twiceStartsOneThread()
{
    cSyscallThread thread;
    thread.Start();
    thread.Start();
    QVERIFY(thread.isRunning());
    thread.Stop();
    QVERIFY(thread.isFinished());
}

void cSyscallThreadTest::stop_withoutStartReturns()
{
    cSyscallThread thread;
    thread.Stop();
    QVERIFY(!thread.isRunning());
}

void cSyscallThreadTest::stop_leavesLaterMessagesBuffered()
{
    cSyscallThread thread;
    thread.Start();
    thread.Stop();
    cKernelFixture::Post(0x2000, 0x105);
    QCOMPARE(mKernel->Buffered(), ULONG(1));
    QVERIFY(!mKernel->Registry().HasDeliverableMessages());
}

void cSyscallThreadTest::stop_clearsBuilderLinkCommands()
{
    sParameterLinkingCommand command;
    QVERIFY(command.SetSourcePath("Nobody"));
    QVERIFY(command.SetDestinationPath("Nothing"));
    gSystemBuilder->AddLinkCommandToList(command, false);
    cSyscallThread thread;
    thread.Start();
    thread.Stop();
    QCOMPARE(gSystemBuilder->GetNumberOfLinkCommands(), std::size_t(0));
    QVERIFY(!gSystemBuilder->IsBusy());
}

void cSyscallThreadTest::queuedMessage_alwaysWakesIdleThread()
{
    cCountLatch* latch = nullptr;
    cCountingReceiver receiver(latch);
    cSyscallThread thread;
    thread.Start();
    // Each message is posted while the thread is finishing a pass or about to
    // wait: a lost wake-up leaves one undelivered and the bound fails.
    for (int i = 0; i < 500; ++i) {
        cCountLatch delivered(1);
        LockRegistry();
        latch = &delivered;
        UnlockRegistry();
        cKernelFixture::Post(receiver.GetHandle(), 0x105);
        if (!delivered.Wait(kWaitBoundMs)) {
            thread.Stop();
            QFAIL(qPrintable(QStringLiteral("message %1 was not delivered").arg(i)));
        }
    }
    thread.Stop();
}
