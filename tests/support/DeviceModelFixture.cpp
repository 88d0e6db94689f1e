/*
 * Builds the device model over a temporary folder: a store file of 0x10000 bytes, a serial
 * interface whose ports are cSimSerialPort instances listed by a manual enumerator, then the units
 * that queue frames on that interface. The units receive the interface, and where needed the store
 * and saves manager, as raw pointers or references. The fixture owns every object, and the
 * destructor releases the units before the interface.
 */
#include "support/DeviceModelFixture.h"

#include "common/NonVolatileStorageManager.h"
#include "device/config/SavesManager.h"
#include "device/link/SerialConnectDriver.h"
#include "device/link/SerialInterface.h"
#include "device/units/InOutFader.h"
#include "device/units/LowMidHigh.h"
#include "device/units/MeteringSources.h"
#include "support/ManualSerialPortEnumerator.h"
#include "support/PanelChoice.h"
#include "support/SimSerialPort.h"

namespace {

constexpr qint64 kStoreBytes = 0x10000;

} // namespace

cDeviceModelFixture::cDeviceModelFixture()
{
    mStore = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath(QStringLiteral("NonVolatileRamFile")),
                                                          kStoreBytes, true, false);
    // The factory makes a new simulated port on each call; the manual enumerator is given no
    // ports, so none is listed.
    mSerial = std::make_unique<cSerialInterface>(
        nullptr, [] { return std::make_unique<cSimSerialPort>(); }, std::make_shared<cManualSerialPortEnumerator>());
    mConnectDriver = std::make_unique<cSerialConnectDriver>(mSerial.get());
    mMeters = std::make_unique<cMeteringSources>(mSerial.get());
    mSaves = std::make_unique<cSavesManager>(mSerial.get(), mFolder.filePath(QStringLiteral("SaveData")));
    // The saves manager exists before the fader group and panels because both take its pointer.
    mFaders = std::make_unique<cInOutFader>(mStore.get(), mSerial.get(), mSaves.get());
    // The three panels share the store, link and saves manager and differ only in LOW, MID or
    // HIGH.
    mLow = std::make_unique<cLowMidHigh>(LOW, *mStore, mSerial.get(), mSaves.get());
    mMid = std::make_unique<cLowMidHigh>(MID, *mStore, mSerial.get(), mSaves.get());
    mHigh = std::make_unique<cLowMidHigh>(HIGH, *mStore, mSerial.get(), mSaves.get());
}

cDeviceModelFixture::~cDeviceModelFixture()
{
    // The program's order: the units first, the link they queue on last.
    mFaders.reset();
    mLow.reset();
    mMid.reset();
    mHigh.reset();
    mSaves.reset();
    mMeters.reset();
    mConnectDriver.reset();
    // The interface goes last among the explicit resets; the store and then the folder are
    // destroyed after the body, in reverse declaration order.
    mSerial.reset();
}

cLowMidHigh& cDeviceModelFixture::Panel(ePanelType panelType) const
{
    return ChoosePanel(panelType, *mLow, *mMid, *mHigh);
}
