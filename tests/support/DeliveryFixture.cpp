/*
 * Flushes delivery through two helper net objects. Flush posts to the relay, and the relay's
 * handler posts again to the end, whose handler counts down the latch the test thread waits on.
 * The second post is queued only when the first is handled, so it sits behind whatever the earlier
 * handlers queued. The end's latch pointer is set and cleared under the registry lock that guards
 * it.
 */
#include "support/DeliveryFixture.h"

#include "kernel/NetObject.h"
#include "kernel/Syscall.h"
#include "kernel/SyscallThread.h"
#include "support/CountLatch.h"

namespace {

// Both helpers ignore the message contents, so this id only needs to be one their entry points
// receive.
constexpr ZV_NET_DATA_SCALE kFlushMethod = NON_PARAMETER_BASE + 1;

} // namespace

/// Releases the latch of the flush in progress.
class cFlushEnd : public cNetObject {
public:
    cFlushEnd()
        : cNetObject("Flush End", 0, false, false)
    {
    }
    ~cFlushEnd() override { RemoveFromNetwork(); }
    void EntrypointMessage(cZVNetMessage&) override
    {
        if (mLatch) {
            mLatch->CountDown();
        }
    }
    cCountLatch* mLatch = nullptr; // guarded by the registry mutex
};

/// Passes a flush on to the end: a second hop, queued behind whatever the
/// messages before the first hop queued.
class cFlushRelay : public cNetObject {
public:
    explicit cFlushRelay(ZV_NET_DATA_SCALE end)
        : cNetObject("Flush Relay", 0, false, false)
        , mEnd(end)
    {
    }
    ~cFlushRelay() override { RemoveFromNetwork(); }
    void EntrypointMessage(cZVNetMessage&) override { PostOwnMessage(LOCAL_CONNECTION_ID, mEnd, kFlushMethod); }

private:
    ZV_NET_DATA_SCALE mEnd = INVALID_HANDLE;
};

// Members are built in declaration order: the kernel, the end, then the relay, which takes the
// end's handle, then the delivery thread, which is not started yet.
cDeliveryFixture::cDeliveryFixture()
    : mKernel(std::make_unique<cKernelFixture>(true))
    , mEnd(std::make_unique<cFlushEnd>())
    , mRelay(std::make_unique<cFlushRelay>(mEnd->GetHandle()))
    , mThread(std::make_unique<cSyscallThread>())
{
}

cDeliveryFixture::~cDeliveryFixture()
{
    // Stops the delivery thread before any member is destroyed.
    Stop();
}

void cDeliveryFixture::Start()
{
    mThread->Start();
}

void cDeliveryFixture::Stop()
{
    mThread->Stop();
}

void cDeliveryFixture::PostTick()
{
    cKernelFixture::Post(REGISTRY_HANDLE, M_REG_TICK);
}

bool cDeliveryFixture::Flush(int timeoutMs)
{
    cCountLatch latch(1);
    // The latch lives on this stack frame; the pointer is cleared before returning, even after a
    // timeout, so a late delivery never counts down a destroyed latch.
    Locked([&] { mEnd->mLatch = &latch; });
    cKernelFixture::Post(mRelay->GetHandle(), kFlushMethod);
    const bool flushed = latch.Wait(timeoutMs);
    Locked([&] { mEnd->mLatch = nullptr; });
    return flushed;
}

void cDeliveryFixture::Locked(const std::function<void()>& read)
{
    LockRegistry();
    read();
    UnlockRegistry();
}
