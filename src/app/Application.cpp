#include "app/Application.h"

#include "common/NonVolatileStorageManager.h"
#include "device/DataPaths.h"
#include "device/config/SavesManager.h"
#include "device/link/SerialConnectDriver.h"
#include "device/link/SerialInterface.h"
#include "device/units/InOutFader.h"
#include "device/units/LowMidHigh.h"
#include "device/units/MeteringSources.h"
#include "gui/drawing/DrawingUtility.h"
#include "gui/theme/ThemeColours.h"
#include "kernel/ActionTickDriver.h"
#include "kernel/Syscall.h"
#include "network/ZVNetTCPServer.h"
#include "network/discovery/MultiUnitFinder.h"
#include "ui/values/QmlValueInterpreterSingleton.h"

#include <utility>

namespace {

// Program-wide and never deleted: QML engines hold the theme to their own
// end. A second application object in one process keeps the first ones.
void CreateUserInterfaceGlobals()
{
    if (gThemeColours == nullptr) {
        gThemeColours = new cThemeColours;
    }
    if (gDrawingUtility == nullptr) {
        gDrawingUtility = new cDrawingUtility;
    }
}

} // namespace

cApplication::cApplication(const tSerialPortFactory& portFactory,
                           std::shared_ptr<const cSerialPortEnumerator> portEnumerator, quint16 tcpPort)
{
    CreateSyscallThread();
    CreateUserInterfaceGlobals();
    mValueInterpreter = std::make_unique<cQmlValueInterpreterSingleton>();
    gQmlValueInterpreterSingleton = mValueInterpreter.get();
    // A child of this object: it listens at once and goes with it.
    new cZVNetTCPServer(this, tcpPort);
    CreateActionTickDriver();
    // The file only mirrors this run: units must not restore a previous one.
    mNonVolatileStore =
        std::make_unique<cNonVolatileStorageManager>(GetNonVolatileRamFilePath(), kNonVolatileStoreBytes, false, false);
    mNonVolatileStore->Clear();
    // The port answers on the tick thread's event loop, where Process runs.
    mSerialInterface = std::make_unique<cSerialInterface>(GetActionTickDriver(), portFactory, std::move(portEnumerator));
    mSerialConnectDriver = std::make_unique<cSerialConnectDriver>(mSerialInterface.get());
    mMeteringSources = std::make_unique<cMeteringSources>(mSerialInterface.get());
    // Before any save object: each registers with it as it is built, and
    // that order is the order of the records in a configuration file.
    mSavesManager = std::make_unique<cSavesManager>(mSerialInterface.get(), GetSaveDataPath());
    mInOutFader = std::make_unique<cInOutFader>(mNonVolatileStore.get(), mSerialInterface.get(), mSavesManager.get());
    mLowPanel = std::make_unique<cLowMidHigh>(LOW, *mNonVolatileStore, mSerialInterface.get(), mSavesManager.get());
    mMidPanel = std::make_unique<cLowMidHigh>(MID, *mNonVolatileStore, mSerialInterface.get(), mSavesManager.get());
    mHighPanel = std::make_unique<cLowMidHigh>(HIGH, *mNonVolatileStore, mSerialInterface.get(), mSavesManager.get());
}

cApplication::~cApplication()
{
    // No tick may reach the serial link once its teardown begins.
    DeleteActionTickDriver();
    // Units leave the saves manager's list, drop their frames still queued on
    // the serial link and live in the store's mapping: they go first.
    mInOutFader.reset();
    mLowPanel.reset();
    mMidPanel.reset();
    mHighPanel.reset();
    mSavesManager.reset();
    mMeteringSources.reset();
    mSerialConnectDriver.reset();
    mSerialInterface.reset();
    mNonVolatileStore.reset();
    // Waits out any thread still inside the object network before it goes.
    LockRegistry();
    UnlockRegistry();
    cMultiUnitFinder::DeleteInstance();
    DeleteSyscallThread();
    ShutdownZVNet();
    // QML engines never own it (C++ ownership), so it goes with this object;
    // an engine that outlives it sees its singleton gone, not dangling.
    gQmlValueInterpreterSingleton = nullptr;
    mValueInterpreter.reset();
}

void cApplication::ActionTick()
{
    mSerialInterface->Process();
}
