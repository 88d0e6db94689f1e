#include "device/Application.h"

#include "common/NonVolatileStorageManager.h"
#include "device/DataPaths.h"
#include "device/SavesManager.h"
#include "device/SerialConnectDriver.h"
#include "device/SerialInterface.h"
#include "kernel/ActionTickDriver.h"
#include "kernel/Syscall.h"

#include <utility>

cApplication::cApplication(const tSerialPortFactory& portFactory,
                           std::shared_ptr<const cSerialPortEnumerator> portEnumerator)
{
    CreateSyscallThread();
    CreateActionTickDriver();
    // The file only mirrors this run: units must not restore a previous one.
    mNonVolatileStore =
        std::make_unique<cNonVolatileStorageManager>(GetNonVolatileRamFilePath(), kNonVolatileStoreBytes, false, false);
    mNonVolatileStore->Clear();
    // The port answers on the tick thread's event loop, where Process runs.
    mSerialInterface = std::make_unique<cSerialInterface>(GetActionTickDriver(), portFactory, std::move(portEnumerator));
    mSerialConnectDriver = std::make_unique<cSerialConnectDriver>(mSerialInterface.get());
    // Before any save object: each registers with it as it is built, and
    // that order is the order of the records in a configuration file.
    mSavesManager = std::make_unique<cSavesManager>(mSerialInterface.get(), GetSaveDataPath());
}

cApplication::~cApplication()
{
    // No tick may reach the serial link once its teardown begins.
    DeleteActionTickDriver();
    mSavesManager.reset();
    mSerialConnectDriver.reset();
    mSerialInterface.reset();
    mNonVolatileStore.reset();
    // Waits out any thread still inside the object network before it goes.
    LockRegistry();
    UnlockRegistry();
    DeleteSyscallThread();
    ShutdownZVNet();
}

void cApplication::ActionTick()
{
    mSerialInterface->Process();
}
