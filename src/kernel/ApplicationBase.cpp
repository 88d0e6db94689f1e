/*
 * Creates, starts and deletes the tick driver and the delivery thread on request. Every start and
 * stop call does nothing when its object has not been created.
 */
#include "kernel/ApplicationBase.h"

#include "kernel/ActionTickDriver.h"
#include "kernel/SyscallThread.h"
#include "kernel/UnixSignalManager.h"

cApplicationBase::cApplicationBase()
    : mUnixSignalManager(std::make_unique<cUnixSignalManager>())
{
}

// Deleting explicitly here puts the tick driver first, then the delivery thread, and the signal
// manager last as a member; by member order alone the signal manager would go first.
cApplicationBase::~cApplicationBase()
{
    DeleteActionTickDriver();
    DeleteSyscallThread();
}

void cApplicationBase::CreateActionTickDriver()
{
    // The driver queues its first tick as soon as it is built; a second call replaces and destroys
    // the old driver.
    mActionTickDriver = std::make_unique<cActionTickDriver>(this);
}

void cApplicationBase::StartActionTickThread()
{
    if (mActionTickDriver) {
        mActionTickDriver->StartThread();
    }
}

void cApplicationBase::DeleteActionTickDriver()
{
    mActionTickDriver.reset();
}

void cApplicationBase::CreateSyscallThread()
{
    mSyscallThread = std::make_unique<cSyscallThread>();
}

void cApplicationBase::StartSyscallThread()
{
    if (mSyscallThread) {
        mSyscallThread->Start();
    }
}

void cApplicationBase::StopSyscallThread()
{
    if (mSyscallThread) {
        mSyscallThread->Stop();
    }
}

void cApplicationBase::DeleteSyscallThread()
{
    mSyscallThread.reset();
}
