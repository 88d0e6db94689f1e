/*
 * Runs delivery on its own QThread. Start enables router processing and launches run, which
 * alternates between processing the buffer and waiting until mRunning clears. Stop clears the
 * flag, disables processing and wakes the thread so the wait returns, then joins it.
 */
#include "kernel/SyscallThread.h"

#include "kernel/Locks.h"
#include "kernel/RegistryRouter.h"
#include "kernel/Syscall.h"
#include "kernel/SystemBuilder.h"

cSyscallThread::cSyscallThread() = default;

cSyscallThread::~cSyscallThread()
{
    Stop();
}

void cSyscallThread::Start()
{
    if (mRunning.load() || !gRegistryRouter) {
        return;
    }
    // Processing is enabled before the thread starts, so its first pass delivers.
    gRegistryRouter->SetProcessingEnabled(true);
    mRunning.store(true);
    start(QThread::NormalPriority);
}

void cSyscallThread::Stop()
{
    mRunning.store(false);
    if (gRegistryRouter) {
        gRegistryRouter->SetProcessingEnabled(false);
        gRegistryRouter->WakeDeliveryThread();
    }
    // A handler that stops its own thread cannot join it.
    if (QThread::currentThread() != this) {
        wait();
        // QThread::wait syncs through Qt's futex mutex, unseen by TSan.
        nLocks::AnnounceAcquire(this);
    }
    if (gSystemBuilder) {
        gSystemBuilder->ClearLinkCommands();
    }
}

void cSyscallThread::run()
{
    while (mRunning.load()) {
        gRegistryRouter->ProcessMessageBuffer();
        gRegistryRouter->WaitForMessages(mRunning);
    }
    // Pairs with the AnnounceAcquire in Stop, for TSan.
    nLocks::AnnounceRelease(this);
}
