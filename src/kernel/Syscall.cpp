/*
 * Holds the kernel's globals and its entry points: the registry router and system builder
 * pointers, the running flag behind its own recursive mutex, registry locking, and message
 * sending. Sending routes each message by connection id to the local buffer or to the network
 * transport. Functions that need the router do nothing, or return 0, while it is null.
 */
#include "kernel/Syscall.h"

#include "kernel/Locks.h"
#include "kernel/Log.h"
#include "kernel/Message.h"
#include "kernel/MessageHook.h"
#include "kernel/NetworkBridge.h"
#include "kernel/RegistryRouter.h"
#include "kernel/SystemBuilder.h"

#include <atomic>

cRegistryRouter* gRegistryRouter = nullptr;
cSystemBuilder* gSystemBuilder = nullptr;

namespace {

// Installed and removed on the main thread while posting threads read it.
std::atomic<cMessageHook*> gMessageHook{nullptr};

QRecursiveMutex& SystemRunningMutex()
{
    static QRecursiveMutex mutex;
    return mutex;
}

// Created by a static initialiser, before any thread can ask for it.
[[maybe_unused]] const bool gSystemRunningMutexReady = (SystemRunningMutex(), true);
bool gSystemRunning = false; // guarded by SystemRunningMutex()

constexpr UWORD kBuilderNameCacheSize = 10;

void QueueLocally(cZVNetMessage& message)
{
    // Without a router a local message is dropped silently.
    if (gRegistryRouter) {
        gRegistryRouter->QueueMessage(message);
    }
}

} // namespace

void* InitialiseZVNet(int connectionLostAction, bool createSystemBuilder)
{
    // A second call keeps the existing objects but still returns EnsureNetworkConnection's result.
    if (gRegistryRouter) {
        LOG_ERROR("ZVNet is already initialised");
    } else {
        gRegistryRouter = new cRegistryRouter();
        if (createSystemBuilder) {
            gSystemBuilder =
                new cSystemBuilder("ZVNet System Builder", 0, kBuilderNameCacheSize, connectionLostAction, nullptr);
        }
    }
    return EnsureNetworkConnection();
}

void ShutdownZVNet()
{
    // The builder's destructor calls RemoveFromNetwork, so the builder is deleted while the
    // registry still exists.
    delete gSystemBuilder;
    gSystemBuilder = nullptr;
    delete gRegistryRouter;
    gRegistryRouter = nullptr;
}

void SetSystemBuilder(cSystemBuilder* builder)
{
    // The existing builder stays, and the one passed in is not taken over.
    if (gSystemBuilder) {
        LOG_ERROR("SystemBuilder allready set!");
        return;
    }
    gSystemBuilder = builder;
}

bool IsSystemRunning()
{
    cRecursiveLocker lock(SystemRunningMutex());
    return gSystemRunning;
}

void SetSystemRunning(bool running)
{
    cRecursiveLocker lock(SystemRunningMutex());
    gSystemRunning = running;
}

void LockRegistry()
{
    if (gRegistryRouter) {
        LockMutex(gRegistryRouter->RegistryMutex());
    }
}

void UnlockRegistry()
{
    if (gRegistryRouter) {
        UnlockMutex(gRegistryRouter->RegistryMutex());
    }
}

ULONG GetNumberOfBufferedMessages()
{
    return gRegistryRouter ? gRegistryRouter->GetNumberOfBufferedMessages() : 0;
}

void PostZVNetMessage(cZVNetMessage& message)
{
    // The acquire load pairs with the release store in SetMessageHook, so a newly installed hook
    // is seen fully built.
    cMessageHook* hook = gMessageHook.load(std::memory_order_acquire);
    if (hook && hook->InterceptMessage(message)) {
        return;
    }
    if (message.mConnectionId != LOCAL_CONNECTION_ID) {
        SendZVNetMessageToConnection(&message);
    } else {
        QueueLocally(message);
    }
}

void PostZVNetDatagram(cZVNetMessage& message)
{
    // Datagrams go through no hook.
    if (message.mConnectionId != LOCAL_CONNECTION_ID) {
        SendZVNetDatagramToConnection(&message);
    } else {
        QueueLocally(message);
    }
}

void SetMessageHook(cMessageHook* hook)
{
    gMessageHook.store(hook, std::memory_order_release);
}
