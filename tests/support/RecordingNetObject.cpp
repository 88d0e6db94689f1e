/*
 * Records what the kernel delivers to a net object, then routes it by method range: parameter
 * methods go to the inform list, framework methods to cNetObject, and methods between the two are
 * only recorded.
 */
#include "support/RecordingNetObject.h"

#include "kernel/Message.h"
#include "kernel/Syscall.h"

cRecordingNetObject::cRecordingNetObject(const char* name, ZV_NET_DATA_SCALE numberOfParameters, bool actionTick,
                                         bool actionTock)
    : cNetObject(name, numberOfParameters, actionTick, actionTock)
{
}

cRecordingNetObject::~cRecordingNetObject()
{
    // Leaves the network before members are destroyed, so no delivery reaches a half-destroyed
    // object.
    RemoveFromNetwork();
}

void cRecordingNetObject::EntrypointMessage(cZVNetMessage& message)
{
    // Recorded before dispatch, so every method is kept, including those neither branch handles.
    mMessages.push_back(message);
    if (message.mMethod >= PARAMETER_BASE) {
        SendToInformList(message);
    } else if (message.mMethod < NON_PARAMETER_BASE) {
        cNetObject::EntrypointMessage(message);
    }
}

void cRecordingNetObject::UpdateNewObject(UWORD connectionId, ZV_NET_DATA_SCALE handle,
                                          ZV_NET_DATA_SCALE destinationMethod, ZV_NET_DATA_SCALE sourceMethod)
{
    // Only recorded; the base class is not called, so no sync answer is sent.
    mSyncRequests.push_back(sSyncRequest{connectionId, handle, destinationMethod, sourceMethod});
}

void cRecordingNetObject::Send(UWORD connectionId, ZV_NET_DATA_SCALE destination, ZV_NET_DATA_SCALE method,
                               const QByteArray& payload)
{
    // The source is this object's own handle.
    cZVNetMessage message = MakeZVNetMessage(connectionId, destination, GetHandle(), method, payload);
    PostZVNetMessage(message);
}

std::vector<cZVNetMessage> cRecordingNetObject::MessagesWith(ZV_NET_DATA_SCALE method) const
{
    std::vector<cZVNetMessage> found;
    for (const cZVNetMessage& message : mMessages) {
        if (message.mMethod == method) {
            found.push_back(message);
        }
    }
    return found;
}

void cRecordingNetObject::Clear()
{
    mMessages.clear();
    mSyncRequests.clear();
    // Counters are reset with the records, so counts after Clear cover only later events.
    mTicks = 0;
    mTocks = 0;
}
