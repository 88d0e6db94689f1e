#pragma once

#include "common/platform/SerialPort.h"
#include "kernel/ApplicationBase.h"

#include <QtGlobal>

#include <memory>

class cInOutFader;
class cLowMidHigh;
class cMeteringSources;
class cNonVolatileStorageManager;
class cQmlValueInterpreterSingleton;
class cSavesManager;
class cSerialConnectDriver;
class cSerialInterface;
class cSerialPortEnumerator;

/// The one application object. Created after the kernel is up and before the
/// framework threads start, it builds the delivery thread, the value
/// interpreter QML shows parameters through, the tick driver,
/// the TCP server of the object network, the non-volatile store (cleared at once, so every unit starts from its
/// defaults), the serial device link with its connect driver, the metering
/// sources, the saves manager and the device model (the fader group with the
/// eight channel strips, then the LOW, MID and HIGH panels); its 20 ms tick
/// runs the link. The destructor stops the tick thread
/// before anything the tick touches is deleted, deletes the process-wide unit
/// finder when one was installed, and shuts the kernel down last.
/// Threading: GUI thread; ActionTick on "ActionTickThread".
class cApplication : public cApplicationBase {
    Q_OBJECT
public:
    /// Size of the store file and its mapping.
    static constexpr qint64 kNonVolatileStoreBytes = 0x200000;

    /// The serial link opens ports made by `portFactory` among those listed by
    /// `portEnumerator` (QtSerialPortFactory and cQtSerialPortEnumerator in
    /// the program). Other nodes of the object network reach this one on
    /// `tcpPort` (ZVNET_TCP_PORT in the program; 0 picks a free port).
    /// Call after InitialiseZVNet.
    cApplication(const tSerialPortFactory& portFactory, std::shared_ptr<const cSerialPortEnumerator> portEnumerator,
                 quint16 tcpPort);
    /// Call after the delivery thread has been stopped (StopSyscallThread);
    /// ends with ShutdownZVNet.
    ~cApplication() override;

    /// One step of the serial link; every 20 ms on the action-tick thread.
    void ActionTick() override;

private:
    // Published as gQmlValueInterpreterSingleton while this object lives.
    std::unique_ptr<cQmlValueInterpreterSingleton> mValueInterpreter;
    std::unique_ptr<cNonVolatileStorageManager> mNonVolatileStore;
    std::unique_ptr<cSerialInterface> mSerialInterface;
    std::unique_ptr<cSerialConnectDriver> mSerialConnectDriver;
    std::unique_ptr<cMeteringSources> mMeteringSources;
    std::unique_ptr<cSavesManager> mSavesManager;
    std::unique_ptr<cInOutFader> mInOutFader;
    std::unique_ptr<cLowMidHigh> mLowPanel;
    std::unique_ptr<cLowMidHigh> mMidPanel;
    std::unique_ptr<cLowMidHigh> mHighPanel;
};
