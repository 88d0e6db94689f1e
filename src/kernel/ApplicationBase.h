#pragma once

#include "kernel/ActionTickParent.h"

#include <QObject>

#include <memory>

class cActionTickDriver;
class cSyscallThread;
class cUnixSignalManager;

/// Base of the application object: owns the action-tick driver and the
/// delivery thread and receives the 20 ms tick (ActionTick, implemented by the
/// application). The destructor deletes the tick driver, then the delivery
/// thread, then the signal manager.
/// Threading: GUI thread, except ActionTick (on "ActionTickThread").
class cApplicationBase : public QObject, public cActionTickParent {
    Q_OBJECT
public:
    cApplicationBase();
    ~cApplicationBase() override;

    void CreateActionTickDriver();
    void StartActionTickThread();
    void DeleteActionTickDriver();
    void CreateSyscallThread();
    void StartSyscallThread();
    void StopSyscallThread();
    void DeleteSyscallThread();

    cActionTickDriver* GetActionTickDriver() const { return mActionTickDriver.get(); }
    cSyscallThread* GetSyscallThread() const { return mSyscallThread.get(); }

private:
    std::unique_ptr<cActionTickDriver> mActionTickDriver;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cUnixSignalManager> mUnixSignalManager;
};
