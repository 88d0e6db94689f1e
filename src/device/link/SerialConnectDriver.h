#pragma once

#include "kernel/NetObject.h"

#include <QByteArray>
#include <QStringList>

class cSerialInterface;

/// The net object "Serial Connection Driver NetObject", the object network's
/// face of the serial interface. Its five parameters take connect and
/// disconnect requests (4096), requests for the device port list (4097), the
/// version text (4098), the link state with the last error event (4099) and
/// the news that a sync is done (4100); it answers each from the interface's
/// values of the moment by informing that parameter's listeners, and answers a
/// new listener directly.
///
/// Port names and the version travel NUL-terminated: each port name in an
/// 8-byte slot of the port list (a name longer than 7 bytes in UTF-8 is left
/// out and logged, since cutting it could name another port), the version in 8
/// bytes, or in as many as it needs past 7 characters.
/// Threading: delivery thread under the registry mutex, as any net object.
class cSerialConnectDriver : public cNetObject {
public:
    static constexpr const char* kName = "Serial Connection Driver NetObject";
    static constexpr ZV_NET_DATA_SCALE kParameters = 5;
    static constexpr ZV_NET_DATA_SCALE kConnectMethod = PARAMETER_BASE + 0;
    static constexpr ZV_NET_DATA_SCALE kPortListMethod = PARAMETER_BASE + 1;
    static constexpr ZV_NET_DATA_SCALE kVersionMethod = PARAMETER_BASE + 2;
    static constexpr ZV_NET_DATA_SCALE kStateAndErrorMethod = PARAMETER_BASE + 3;
    static constexpr ZV_NET_DATA_SCALE kSyncDoneMethod = PARAMETER_BASE + 4;
    /// Bytes of one port name or of the version text, NUL included.
    static constexpr int kTextSlotBytes = 8;
    static constexpr int kMaxPorts = 255;

    /// Registers the net object; `serial` is not owned and must outlive it.
    explicit cSerialConnectDriver(cSerialInterface* serial);
    ~cSerialConnectDriver() override;

    void EntrypointMessage(cZVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, ZV_NET_DATA_SCALE handle, ZV_NET_DATA_SCALE destinationMethod,
                         ZV_NET_DATA_SCALE sourceMethod) override;

private:
    void RequestConnection(const cZVNetMessage& message);
    void SendPortList();
    void SendVersion();
    void SendStateAndError();
    /// Informs the listeners of `method`.
    void Inform(ZV_NET_DATA_SCALE method, const QByteArray& payload);

    QByteArray StatePayload() const;
    QByteArray PortListPayload();
    QByteArray VersionPayload() const;
    /// Takes the error event: a read clears it.
    QByteArray StateAndErrorPayload();

    cSerialInterface* mSerial = nullptr;
    /// Ports already logged as left out of the port list, so each is logged once.
    QStringList mLeftOutLogged;
};
