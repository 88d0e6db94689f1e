#pragma once

#include "device/units/PanelType.h"

#include <QTemporaryDir>

#include <memory>

class cInOutFader;
class cLowMidHigh;
class cMeteringSources;
class cNonVolatileStorageManager;
class cSavesManager;
class cSerialConnectDriver;
class cSerialInterface;

/// The device model as the application object builds it, for tests without
/// one: a cleared store in a folder of its own, a serial interface that lists
/// no port (the units' frames go nowhere), the serial connect driver, the
/// metering sources, the saves manager, the fader group and the LOW, MID and
/// HIGH panels, in this order, under their program names.
/// Build it after the kernel is up and before a delivery thread starts;
/// delete it after that thread has stopped and before the kernel goes.
/// Threading: test thread.
class cDeviceModelFixture {
public:
    cDeviceModelFixture();
    ~cDeviceModelFixture();
    cDeviceModelFixture(const cDeviceModelFixture&) = delete;
    cDeviceModelFixture& operator=(const cDeviceModelFixture&) = delete;

    cInOutFader& Faders() const { return *mFaders; }
    /// The panel of LOW, MID or HIGH; any other type gives the HIGH panel.
    cLowMidHigh& Panel(ePanelType panelType) const;

private:
    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStore;
    std::unique_ptr<cSerialInterface> mSerial;
    std::unique_ptr<cSerialConnectDriver> mConnectDriver;
    std::unique_ptr<cMeteringSources> mMeters;
    std::unique_ptr<cSavesManager> mSaves;
    std::unique_ptr<cInOutFader> mFaders;
    std::unique_ptr<cLowMidHigh> mLow;
    std::unique_ptr<cLowMidHigh> mMid;
    std::unique_ptr<cLowMidHigh> mHigh;
};
