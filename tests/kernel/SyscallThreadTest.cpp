/*
 * Tests the delivery thread: starting it, stopping it, what Stop leaves behind, and whether posted
 * messages reach their receivers. Two helper net objects observe deliveries. One checks that each
 * producer's sequence numbers arrive once each and in order. The other counts down whichever latch
 * the test currently points it at. Every wait is bounded by kWaitBoundMs, so a lost message fails
 * the case instead of hanging it. The receivers' counters are read only after Stop has joined the
 * thread.
 */
#include "kernel/SyscallThreadTest.h"

#include "kernel/Message.h"
#include "kernel/NetObject.h"
#include "kernel/ParameterLinkingCommand.h"
#include "kernel/RegistryRouter.h"
#include "kernel/Syscall.h"
#include "kernel/SyscallThread.h"
#include "kernel/SystemBuilder.h"
#include "support/CountLatch.h"
#include "support/KernelFixture.h"

#include <QTest>

#include <thread>
#include <vector>

namespace {

// Upper bound, in milliseconds, for each latch wait; 60000 ms is sixty seconds. A wait that runs
// out is treated as a lost delivery.
constexpr int kWaitBoundMs = 60000;
constexpr ZV_NET_DATA_SCALE kSequenceMethod = 0x1000;

// Checks, per producer, that sequence numbers arrive once each and in order;
// releases the latch when the expected total has arrived.
class cSequenceReceiver : public cNetObject {
public:
    // producers sizes mNext to one expected next sequence per producer, each starting at 0. total
    // is the delivery count that releases the latch.
    cSequenceReceiver(int producers, int total, cCountLatch& done)
        : cNetObject("Sequence Receiver", 1, false, false)
        , mNext(std::size_t(producers), 0)
        , mTotal(total)
        , mDone(done)
    {
    }
    ~cSequenceReceiver() override { RemoveFromNetwork(); }

    void EntrypointMessage(cZVNetMessage& message) override
    {
        // 6 is the length of the UWORD producer plus the ULONG sequence read below. A wrong method
        // or length returns early, so it counts as a fault but not as a received message.
        if (message.mMethod != kSequenceMethod || message.GetLength() != 6) {
            ++mFaults;
            return;
        }
        const UWORD producer = message.ReadUWORD();
        const ULONG sequence = message.ReadULONG();
        // Out-of-range producers and skipped, repeated or reordered sequences are faults. For
        // example, with mNext[3] == 7, sequence 7 moves it to 8, while 6 or 8 count a fault and
        // leave it at 7.
        if (producer >= mNext.size() || sequence != mNext[producer]) {
            ++mFaults;
        } else {
            ++mNext[producer];
        }
        // Counted after the order check, so out-of-order messages of the right shape still count
        // toward mTotal. The latch drops only at the exact total.
        if (++mReceived == mTotal) {
            mDone.CountDown();
        }
    }

    std::vector<ULONG> mNext;
    int mTotal = 0;
    int mReceived = 0;
    int mFaults = 0;
    cCountLatch& mDone;
};

// Counts one message down per delivery.
class cCountingReceiver : public cNetObject {
public:
    // Keeps a reference to the test's latch pointer rather than to a latch, so the test can point
    // it at a fresh latch each round without touching the receiver.
    explicit cCountingReceiver(cCountLatch*& latch)
        : cNetObject("Counting Receiver", 0, false, false)
        , mLatch(latch)
    {
    }
    ~cCountingReceiver() override { RemoveFromNetwork(); }
    // Uses whatever latch the pointer names at delivery time, so the pointer must be set before
    // any message reaches the receiver.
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

// The second Start must not start another thread, and after Stop the thread must report finished.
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
    // A message posted after Stop stays buffered with nothing deliverable, showing that no
    // delivery runs after Stop.
    cKernelFixture::Post(0x2000, 0x105);
    QCOMPARE(mKernel->Buffered(), ULONG(1));
    QVERIFY(!mKernel->Registry().HasDeliverableMessages());
}

void cSyscallThreadTest::stop_clearsBuilderLinkCommands()
{
    sParameterLinkingCommand command;
    QVERIFY(command.SetSourcePath("Nobody"));
    QVERIFY(command.SetDestinationPath("Nothing"));
    // Names objects that never exist, so the command cannot complete by itself. The checks show
    // that Stop empties the list and leaves the builder idle.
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
        // Swapped under the registry lock and before the post, so this round's delivery counts
        // down this round's latch.
        LockRegistry();
        latch = &delivered;
        UnlockRegistry();
        cKernelFixture::Post(receiver.GetHandle(), 0x105);
        // Stop comes before QFAIL because QFAIL returns at once. The thread must be joined before
        // delivered and receiver go out of scope.
        if (!delivered.Wait(kWaitBoundMs)) {
            thread.Stop();
            QFAIL(qPrintable(QStringLiteral("message %1 was not delivered").arg(i)));
        }
    }
    thread.Stop();
}

void cSyscallThreadTest::manyProducers_everyMessageDeliveredOnceInOrder()
{
    constexpr int kProducers = 8;
    constexpr int kPerProducer = 20000;
    cCountLatch done(1);
    cSequenceReceiver receiver(kProducers, kProducers * kPerProducer, done);
    const ZV_NET_DATA_SCALE destination = receiver.GetHandle();
    cSyscallThread thread;
    thread.Start();
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        // Each producer rewrites one message's payload per post and calls PostZVNetMessage
        // concurrently with the other producers.
        producers.emplace_back([p, destination] {
            cZVNetMessage message = MakeZVNetMessage(LOCAL_CONNECTION_ID, destination, INVALID_HANDLE, kSequenceMethod);
            for (ULONG sequence = 0; sequence < ULONG(kPerProducer); ++sequence) {
                message.SetLength(0);
                message.AppendUWORD(UWORD(p));
                message.AppendULONG(sequence);
                PostZVNetMessage(message);
            }
        });
    }
    for (std::thread& producer : producers) {
        producer.join();
    }
    // Waits only after every producer has joined. The bound keeps a lost message from hanging the
    // case.
    const bool finished = done.Wait(kWaitBoundMs);
    thread.Stop(); // joins: the receiver's counters are safe to read after it
    QVERIFY(finished);
    QCOMPARE(receiver.mFaults, 0);
    QCOMPARE(receiver.mReceived, kProducers * kPerProducer);
    // Each producer's next expected sequence must end at 20000, meaning 0 through 19999 all
    // arrived in order.
    for (const ULONG next : receiver.mNext) {
        QCOMPARE(next, ULONG(kPerProducer));
    }
    // Nothing may remain buffered once all 8 × 20000 = 160000 messages are in.
    QCOMPARE(mKernel->Buffered(), ULONG(0));
}
