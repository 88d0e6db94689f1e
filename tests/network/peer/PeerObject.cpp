/*
 * Implements the peer node's one net object, which dispatches incoming messages by method id. The
 * three parameter ids are handled here and every other id goes to cNetObject. Values arrive
 * through EntrypointMessage or SetValue and are passed on to the inform list.
 */
#include "PeerObject.h"

#include "kernel/Message.h"
#include "kernel/Syscall.h"
#include "network/RegistryAccess.h"

#include <cstdio>

namespace {

// The method ids start at PARAMETER_BASE, so parameter n is PARAMETER_BASE + n.
enum eParameter : ZV_NET_DATA_SCALE { VALUE = PARAMETER_BASE, COUNTED = PARAMETER_BASE + 1, ASK_COUNT = PARAMETER_BASE + 2 };

} // namespace

cPeerObject::cPeerObject()
    : cNetObject("Peer Value", 3, false, false)
{
}

cPeerObject::~cPeerObject()
{
    // Unregisters in the destructor; the peer's main resets the object before it calls
    // ShutdownZVNet.
    RemoveFromNetwork();
}

void cPeerObject::EntrypointMessage(cZVNetMessage& message)
{
    switch (message.mMethod) {
    case VALUE:
        // The line is flushed at once because the test process reads the peer's output while the
        // peer runs.
        std::printf("VALUE %u %u\n", unsigned(message.GetUWORD(0)), unsigned(message.mConnectionId));
        std::fflush(stdout);
        SendToInformList(message);
        break;
    case COUNTED:
        ++mCounted;
        break;
    case ASK_COUNT: {
        // The reply goes back on the same connection to the sender, with mCounted as its ULONG
        // payload.
        cZVNetMessage reply = MakeZVNetMessage(message.mConnectionId, message.mSource, GetHandle(), M_REPLY_OK);
        reply.AppendULONG(mCounted);
        PostZVNetMessage(reply);
        break;
    }
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cPeerObject::SetValue(UWORD value)
{
    // The message has no connection or handles, since it only goes to the inform list; the lock is
    // taken before SendToInformList and held while it runs.
    cZVNetMessage message = MakeZVNetMessage(INVALID_CONNECTION_ID, INVALID_HANDLE, INVALID_HANDLE, VALUE);
    message.AppendUWORD(value);
    cRegistryLocker lock;
    SendToInformList(message);
}
