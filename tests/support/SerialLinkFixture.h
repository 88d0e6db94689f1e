#pragma once

#include "device-sim/DeviceSim.h"
#include "device/link/SerialInterface.h"
#include "device/link/SerialPortManager.h"
#include "support/ManualSerialPortEnumerator.h"
#include "support/SimSerialPort.h"

#include <QByteArray>
#include <QList>

#include <memory>

/// Two listed Narlo ports ("ttyACM0", "ttyACM1") and the in-memory port the
/// link opens for either; the simulated device answers every write at once
/// unless `answering` is cleared. Frames the device received are kept in order.
/// Threading: the test thread (the concurrency test moves its use to a worker).
struct sSimDevice {
    sSimDevice();

    /// A factory that makes the one in-memory port and remembers it in `port`.
    tSerialPortFactory Factory();
    /// Everything written since the last call.
    QByteArray TakeWritten();
    /// The frames the device received with `command`.
    QList<sSimFrame> Received(quint8 command) const;

    std::shared_ptr<cManualSerialPortEnumerator> ports = std::make_shared<cManualSerialPortEnumerator>();
    cDeviceSim device;
    cSimSerialPort* port = nullptr; // owned by the port manager
    bool answering = true;
    QList<sSimFrame> received;
};

/// A serial interface over sSimDevice, driven tick by tick.
struct sLinkFixture : sSimDevice {
    explicit sLinkFixture(int versionTimeoutTicks = cSerialInterface::kVersionTimeoutTicks);

    void Tick(int count = 1);
    /// Connects to "ttyACM0" and forgets the frames written on the way.
    bool Connect();

    std::unique_ptr<cSerialInterface> serial;
};

/// A port manager over sSimDevice with "ttyACM0" open and nothing answering:
/// tests feed replies by hand.
struct sManagerFixture : sSimDevice {
    sManagerFixture();

    /// Feeds `frame` and takes in one reply.
    void Receive(const QByteArray& bytes);

    std::unique_ptr<cSerialPortManager> manager;
};

/// The device's sync replies in the order the link asks for them: the strip
/// block, the delay block and all 36 filter records in one frame. Each is
/// taken in by one tick of a connected link.
QList<QByteArray> SyncReplies();

/// A reply as the device sends it; `lengthField` replaces the true length.
QByteArray ReplyFrame(quint8 command, const QByteArray& payload, std::optional<quint32> lengthField = std::nullopt);
