/*
 * Shared helpers through which back ends reach the object network: InformListeners sends a
 * parameter to its inform list under the registry lock, and the link functions build a parameter
 * linking command and queue it with the system builder.
 */
#include "ui/BackendMessaging.h"

#include "kernel/Log.h"
#include "kernel/Message.h"
#include "kernel/NetObject.h"
#include "kernel/ParameterLinkingCommand.h"
#include "kernel/Syscall.h"
#include "kernel/SystemBuilder.h"

void InformListeners(cNetObject& object, ZV_NET_DATA_SCALE method, const QByteArray& payload)
{
    cZVNetMessage message = MakeZVNetMessage(LOCAL_CONNECTION_ID, INVALID_HANDLE, object.GetHandle(), method, payload);
    LockRegistry();
    object.SendToInformList(message);
    UnlockRegistry();
}

void QueueParameterLink(const char* source, ZV_NET_DATA_SCALE sourceMethod, const char* destination,
                        ZV_NET_DATA_SCALE destinationMethod, bool sync, bool remove, bool bidirect)
{
    // Without a builder nothing is queued; the link is lost, not deferred.
    if (!gSystemBuilder) {
        LOG_ERROR("No system builder to link \"%s\" to \"%s\"", source, destination);
        return;
    }
    sParameterLinkingCommand command;
    // A path the command cannot take drops the link without a log entry.
    if (!command.SetSourcePath(source) || !command.SetDestinationPath(destination)) {
        return;
    }
    command.SourceParam = sourceMethod;
    command.DestParam = destinationMethod;
    command.Sync = sync;
    command.Remove = remove;
    gSystemBuilder->AddLinkCommandToList(command, bidirect);
}

void QueueBidirectLink(const char* source, const char* destination, ZV_NET_DATA_SCALE method, bool sync)
{
    // The same method at both ends, never a removal.
    QueueParameterLink(source, method, destination, method, sync, false, true);
}
