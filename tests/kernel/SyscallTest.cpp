/*
 * Calls the kernel's global entry points directly: initialise and shutdown, the builder setter,
 * the running flag, posting messages and datagrams, and the registry lock. Cases that need a
 * kernel call InitialiseZVNet themselves. cleanup shuts the kernel down and clears the running
 * flag, so each case starts with no registry router and no builder. A fake bridge, a message hook
 * and a log capture record the traffic and the log lines that the checks read.
 */
#include "kernel/SyscallTest.h"

#include "kernel/Message.h"
#include "kernel/RegistryRouter.h"
#include "kernel/Syscall.h"
#include "kernel/SystemBuilder.h"
#include "support/FakeNetworkBridge.h"
#include "support/KernelFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingMessageHook.h"
#include "support/RecordingNetObject.h"

#include <QTest>

#include <thread>

// Qt runs this after every case, failing ones included, so a kernel or a running flag left by one
// case never reaches the next. The no-kernel case depends on this.
void cSyscallTest::cleanup()
{
    ShutdownZVNet();
    SetSystemRunning(false);
}

void cSyscallTest::initialise_createsRegistryBuilderAndNetwork()
{
    cFakeNetworkBridge bridge;
    // InitialiseZVNet must hand back the address of the live fake bridge and call its ensure step
    // exactly once.
    QCOMPARE(InitialiseZVNet(0, true), static_cast<void*>(&bridge));
    QCOMPARE(bridge.mEnsureCalls, 1);
    QVERIFY(gRegistryRouter);
    QVERIFY(gSystemBuilder);
    QCOMPARE(QByteArray(gSystemBuilder->GetName()), QByteArray("ZVNet System Builder"));
    // The builder must be registered under its own name, so a lookup by that name gives its
    // handle.
    QCOMPARE(gRegistryRouter->FindObjectHandle("ZVNet System Builder"), gSystemBuilder->GetHandle());
    ShutdownZVNet();
    QVERIFY(!gRegistryRouter);
    QVERIFY(!gSystemBuilder);
}

void cSyscallTest::initialise_withoutBuilder()
{
    // No fake bridge exists in this case, so the call returns null, yet the registry router is
    // still created.
    QCOMPARE(InitialiseZVNet(0, false), nullptr);
    QVERIFY(gRegistryRouter);
    QVERIFY(!gSystemBuilder);
}

void cSyscallTest::initialise_twiceKeepsTheKernel()
{
    InitialiseZVNet(0, true);
    cRegistryRouter* registry = gRegistryRouter;
    cSystemBuilder* builder = gSystemBuilder;
    cLogCapture log;
    // The second call must leave both globals as they were and only log the error.
    InitialiseZVNet(0, true);
    QCOMPARE(gRegistryRouter, registry);
    QCOMPARE(gSystemBuilder, builder);
    QVERIFY(log.Contains(QStringLiteral("ERROR: ZVNet is already initialised")));
}

void cSyscallTest::setSystemBuilder_secondIsRefused()
{
    InitialiseZVNet(0, false);
    SetSystemBuilder(new cSystemBuilder("First Builder", 0, 0, 0, nullptr));
    cSystemBuilder* first = gSystemBuilder;
    auto second = std::make_unique<cSystemBuilder>("Second Builder", 0, 0, 0, nullptr);
    cLogCapture log;
    SetSystemBuilder(second.get());
    QCOMPARE(gSystemBuilder, first);
    QVERIFY(log.Contains(QStringLiteral("ERROR: SystemBuilder allready set!")));
}

void cSyscallTest::systemRunning_flagFollowsSetter()
{
    // This holds only because the previous case's cleanup cleared the flag.
    QVERIFY(!IsSystemRunning());
    SetSystemRunning(true);
    QVERIFY(IsSystemRunning());
    SetSystemRunning(false);
    QVERIFY(!IsSystemRunning());
}

void cSyscallTest::postMessage_localIsQueuedRemoteGoesToBridge()
{
    cFakeNetworkBridge bridge;
    InitialiseZVNet(0, false);
    // The connection-0 message is expected in the local buffer and the connection-7 one in the
    // bridge's message list. Neither may go to the datagram list.
    cZVNetMessage local = MakeZVNetMessage(0, 5, 6, 0x1000, Words({1}));
    cZVNetMessage remote = MakeZVNetMessage(7, 5, 6, 0x1000, Words({2}));
    PostZVNetMessage(local);
    PostZVNetMessage(remote);
    QCOMPARE(GetNumberOfBufferedMessages(), ULONG(1));
    QCOMPARE(bridge.mMessages.size(), std::size_t(1));
    QCOMPARE(PayloadOf(bridge.mMessages[0]), Words({2}));
    QVERIFY(bridge.mDatagrams.empty());
}

void cSyscallTest::postMessage_hookSeesFirstAndMayConsume()
{
    InitialiseZVNet(0, false);
    cZVNetMessage message = MakeZVNetMessage(0, 5, 6, 0x1000);
    {
        // With true the hook swallows what it records, so nothing is buffered. With false it
        // records the message and lets it through to the buffer.
        cRecordingMessageHook hook(true);
        PostZVNetMessage(message);
        QCOMPARE(hook.mMessages.size(), std::size_t(1));
        QCOMPARE(GetNumberOfBufferedMessages(), ULONG(0));
    }
    {
        cRecordingMessageHook hook(false);
        PostZVNetMessage(message);
        QCOMPARE(hook.mMessages.size(), std::size_t(1));
        QCOMPARE(GetNumberOfBufferedMessages(), ULONG(1));
    }
}

void cSyscallTest::postDatagram_bypassesHook()
{
    cFakeNetworkBridge bridge;
    InitialiseZVNet(0, false);
    cRecordingMessageHook hook(true);
    cZVNetMessage local = MakeZVNetMessage(0, 5, 6, 0x1000);
    cZVNetMessage remote = MakeZVNetMessage(3, 5, 6, 0x1000);
    // Datagrams skip the hook even though it would consume them. The local one still lands in the
    // buffer and the remote one goes to the bridge's datagram list.
    PostZVNetDatagram(local);
    PostZVNetDatagram(remote);
    QVERIFY(hook.mMessages.empty());
    QCOMPARE(GetNumberOfBufferedMessages(), ULONG(1));
    QCOMPARE(bridge.mDatagrams.size(), std::size_t(1));
    QVERIFY(bridge.mMessages.empty());
}

void cSyscallTest::post_withoutKernelIsDropped()
{
    // No InitialiseZVNet here, so posting, locking and unlocking must all return without a kernel
    // and buffer nothing.
    cZVNetMessage message = MakeZVNetMessage(0, 5, 6, 0x1000);
    PostZVNetMessage(message);
    PostZVNetDatagram(message);
    LockRegistry();
    UnlockRegistry();
    QCOMPARE(GetNumberOfBufferedMessages(), ULONG(0));
}

void cSyscallTest::lockRegistry_isRecursiveAndSharedWithRegistry()
{
    InitialiseZVNet(0, false);
    LockRegistry();
    LockRegistry();
    // It starts as true, so a lambda that never ran would also fail the check. Locking twice on
    // this thread shows the lock is recursive. The other thread's try_lock on the router's own
    // mutex failing shows that LockRegistry takes that same mutex.
    bool otherThreadGotLock = true;
    std::thread other([&] { otherThreadGotLock = gRegistryRouter->RegistryMutex().try_lock(); });
    other.join();
    // Both unlocks come after join, so the lock is still held while the other thread tries it.
    UnlockRegistry();
    UnlockRegistry();
    QVERIFY(!otherThreadGotLock);
}
