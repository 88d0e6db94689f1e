/*
 * Turns object-network messages into calls on the serial interface, and packs the interface's
 * current values into reply payloads. EntrypointMessage routes each of the five parameters: a
 * connect request is passed on, the three queries build a payload and inform that parameter's
 * listeners, and sync-done goes straight to the interface. Anything else falls to cNetObject.
 * UpdateNewObject builds the same payloads for a newly added listener and sends them to it alone.
 * Text travels in zero-filled slots, so every port name and version arrives NUL-terminated.
 */
#include "device/link/SerialConnectDriver.h"

#include "device/link/SerialInterface.h"
#include "kernel/Convert.h"
#include "kernel/Log.h"
#include "kernel/Message.h"
#include "kernel/Syscall.h"

#include <algorithm>

namespace {

// Connect flag and at least the NUL of the port name.
constexpr ZV_NET_DATA_SCALE kConnectRequestMinBytes = 2;
constexpr ZV_NET_DATA_SCALE kPortNameOffset = 1;

/// `text` in a zeroed slot of `slotBytes`; the caller has made sure it fits
/// with its NUL.
QByteArray TextSlot(const QByteArray& text, int slotBytes)
{
    // Zero-filled first, so every byte after the copied text, and at least the last one, stays
    // NUL: "COM3" in 8 bytes gives 4 bytes of text and 4 NULs.
    QByteArray slot(slotBytes, '\0');
    std::copy_n(text.constData(), std::min(text.size(), slotBytes - 1), slot.data());
    return slot;
}

} // namespace

cSerialConnectDriver::cSerialConnectDriver(cSerialInterface* serial)
    : cNetObject(kName, kParameters, false, false)
    , mSerial(serial)
{
}

cSerialConnectDriver::~cSerialConnectDriver()
{
    RemoveFromNetwork();
}

void cSerialConnectDriver::EntrypointMessage(cZVNetMessage& message)
{
    switch (message.mMethod) {
    case kConnectMethod:
        RequestConnection(message);
        break;
    case kPortListMethod:
        SendPortList();
        break;
    case kVersionMethod:
        SendVersion();
        break;
    case kStateAndErrorMethod:
        SendStateAndError();
        break;
    case kSyncDoneMethod:
        // Gets no reply: the interface moves the link to CONNECTED unless it is NOT_CONNECTED.
        mSerial->SetSyncDone();
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cSerialConnectDriver::UpdateNewObject(UWORD connectionId, ZV_NET_DATA_SCALE handle,
                                           ZV_NET_DATA_SCALE destinationMethod, ZV_NET_DATA_SCALE sourceMethod)
{
    QByteArray payload;
    switch (sourceMethod) {
    // A new listener of the connect parameter gets the link state alone, one byte; the query
    // parameters get the same payload that they inform with.
    case kConnectMethod:
        payload = StatePayload();
        break;
    case kPortListMethod:
        payload = PortListPayload();
        break;
    case kVersionMethod:
        payload = VersionPayload();
        break;
    case kStateAndErrorMethod:
        // This read also takes the error event, so answering a new listener consumes it, and the
        // next inform carries ERROR_EVENT_NONE unless another event has come since.
        payload = StateAndErrorPayload();
        break;
    default:
        // Sync-done and the base object's parameters have no payload built here.
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    // Sent back to the listener's connection and handle, from this object's handle.
    cZVNetMessage answer = MakeZVNetMessage(connectionId, handle, mHandle, destinationMethod, payload);
    PostZVNetMessage(answer);
}

void cSerialConnectDriver::RequestConnection(const cZVNetMessage& message)
{
    // The name is read in place: it must end inside the payload.
    if (!HasPayload(message, kConnectRequestMinBytes)) {
        return;
    }
    // The check keeps the read of the name from running past the end of the message when the NUL
    // is missing.
    if (!message.HasString(kPortNameOffset)) {
        LOG_ERROR("Connect request of %d bytes without a NUL-terminated port name dropped; Source: 0x%X, ConnId: %d",
                  message.GetLength(), message.mSource, message.mConnectionId);
        return;
    }
    // Byte 0 is the connect flag; the interface copies the name before it returns, so the message
    // buffer need not outlive the call.
    mSerial->RequestConnection(UBYTEToBool(message.GetUBYTE(0)), message.GetString(kPortNameOffset));
}

void cSerialConnectDriver::SendPortList()
{
    Inform(kPortListMethod, PortListPayload());
}

void cSerialConnectDriver::SendVersion()
{
    Inform(kVersionMethod, VersionPayload());
}

void cSerialConnectDriver::SendStateAndError()
{
    Inform(kStateAndErrorMethod, StateAndErrorPayload());
}

void cSerialConnectDriver::Inform(ZV_NET_DATA_SCALE method, const QByteArray& payload)
{
    // From no connection and no handle, so no listener counts as its originator.
    cZVNetMessage message = MakeZVNetMessage(INVALID_CONNECTION_ID, INVALID_HANDLE, INVALID_HANDLE, method, payload);
    SendToInformList(message);
}

QByteArray cSerialConnectDriver::StatePayload() const
{
    // One byte: the eConnectionState value.
    return QByteArray(1, char(UBYTE(mSerial->GetState())));
}

QByteArray cSerialConnectDriver::PortListPayload()
{
    QByteArray entries;
    int count = 0;
    for (const QString& name : mSerial->GetPortNames()) {
        const QByteArray utf8 = name.toUtf8();
        // A name of 8 or more UTF-8 bytes would leave no room for its NUL, and past 255 accepted
        // names the count byte could hold no more. Skipped names are not counted.
        if (utf8.size() >= kTextSlotBytes || count == kMaxPorts) {
            // Logged once per name for the object's lifetime, so repeated list requests do not
            // flood the log.
            if (!mLeftOutLogged.contains(name)) {
                LOG_ERROR("Port %s left out of the port list: %s", utf8.constData(),
                          count == kMaxPorts ? "more than 255 ports" : "its name is longer than 7 bytes");
                mLeftOutLogged.append(name);
            }
            continue;
        }
        entries += TextSlot(utf8, kTextSlotBytes);
        ++count;
    }
    // The count byte comes first, then that many 8-byte slots: two ports give 1 + 16 = 17 bytes.
    return QByteArray(1, char(count)) + entries;
}

QByteArray cSerialConnectDriver::VersionPayload() const
{
    const QByteArray version = mSerial->GetVersionString();
    // At least 8 bytes, and a longer text gets one byte more than its length: "V1.0" fills an
    // 8-byte slot, and the 8-byte "V123.255" fills a 9-byte one.
    return TextSlot(version, std::max(kTextSlotBytes, version.size() + 1));
}

QByteArray cSerialConnectDriver::StateAndErrorPayload()
{
    QByteArray payload = StatePayload();
    // The second byte is the error event. The read resets it, so each event is reported once.
    payload.append(char(UBYTE(mSerial->TakeErrorEvent())));
    return payload;
}
