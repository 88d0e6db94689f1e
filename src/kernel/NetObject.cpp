/*
 * Implements the common base of net objects: registration with the global registry router and a
 * per-parameter inform list of listeners. It also keeps a delete list of objects to notify with
 * M_OBJECT_DELETED when this one leaves the network. EntrypointMessage handles the list-management
 * methods. SendToListeners rewrites a member copy of a message for each listener and posts it as a
 * message or a datagram. RemoveFromNetwork is meant to run before the object's members go; the
 * base destructor only logs and calls it. A full list is logged once until an entry is removed or
 * dropped.
 */
#include "kernel/NetObject.h"

#include "kernel/Log.h"
#include "kernel/RegistryRouter.h"
#include "kernel/Syscall.h"

#include <algorithm>

namespace {

// Payload sizes of the list-management methods as a net object reads them.
constexpr ZV_NET_DATA_SCALE kAddToInformListSize = 10;
// Connection, handle, method and source method as four UWORDs; the add form has its DataGram and
// Sync bytes after them.
constexpr ZV_NET_DATA_SCALE kRemoveFromInformListSize = 8;

} // namespace

cNetObject::cNetObject(const char* name, ZV_NET_DATA_SCALE numberOfParameters, bool actionTick, bool actionTock)
    : mNumberOfParameters(numberOfParameters)
    , mInformLists(numberOfParameters)
{
    // Only logged: the object is still built with that many inform lists.
    if (mNumberOfParameters > MAX_PARAMETERS) {
        LOG_ERROR("%s - mNumberOfParameters  = 0x%X, exceeds maximum", name ? name : "", mNumberOfParameters);
    }
    // mRegistered is set even without a router; RemoveFromNetwork then only clears the flag and
    // the delete list.
    if (gRegistryRouter) {
        gRegistryRouter->RegisterNetworkObject(this, name);
        if (actionTick) {
            gRegistryRouter->AddObjectToTickList(this);
        }
        if (actionTock) {
            gRegistryRouter->AddObjectToTockList(this);
        }
    } else {
        LOG_ERROR("No registry for net object \"%s\"", name ? name : "");
    }
    mRegistered = true;
}

cNetObject::~cNetObject()
{
    if (mRegistered) {
        LOG_ERROR("This object (%s) should have been unregistered by now", LogName());
        // Leaving it registered would leave the registry a dangling pointer.
        RemoveFromNetwork();
    }
}

void cNetObject::SetRegistration(const char* name, ZV_NET_DATA_SCALE handle)
{
    // Setting the source here gives every later own message this object's handle as its sender.
    mName = name;
    mHandle = handle;
    mOwnMessage.mSource = handle;
}

void cNetObject::RemoveFromNetwork()
{
    if (!gRegistryRouter) {
        mRegistered = false;
        mDeleteList.clear();
        return;
    }
    // The registry mutex covers unregistering, posting the delete notices and clearing the lists
    // as one step.
    cRecursiveLocker lock(gRegistryRouter->RegistryMutex());
    if (mRegistered) {
        gRegistryRouter->UnregisterNetworkObject(this);
        mRegistered = false;
    }
    for (const sDeleteListItem& item : mDeleteList) {
        // Each object on the delete list gets one M_OBJECT_DELETED, whatever its count.
        PostOwnMessage(item.mConnectionId, item.mHandle, M_OBJECT_DELETED);
    }
    mDeleteList.clear();
    for (std::vector<sInformListItem>& list : mInformLists) {
        list.clear();
        // shrink_to_fit hands the lists' memory back, not just their entries.
        list.shrink_to_fit();
    }
}

void cNetObject::PostOwnMessage(UWORD connectionId, ZV_NET_DATA_SCALE destination, ZV_NET_DATA_SCALE method)
{
    PostZVNetMessage(PrepareOwnMessage(connectionId, destination, method));
}

cZVNetMessage& cNetObject::PrepareOwnMessage(UWORD connectionId, ZV_NET_DATA_SCALE destination,
                                             ZV_NET_DATA_SCALE method)
{
    mOwnMessage.mConnectionId = connectionId;
    mOwnMessage.mDestination = destination;
    mOwnMessage.mMethod = method;
    // Length 0 empties the payload but keeps the buffer, so the caller's appends reuse it.
    mOwnMessage.SetLength(0);
    return mOwnMessage;
}

cZVNetMessage& cNetObject::PrepareNoticeMessage(ZV_NET_DATA_SCALE method)
{
    // The method picks the inform list in SendToListeners, which then sets connection, destination
    // and method for each listener.
    return PrepareOwnMessage(INVALID_CONNECTION_ID, INVALID_HANDLE, method);
}

bool cNetObject::HasPayload(const cZVNetMessage& message, ZV_NET_DATA_SCALE needed) const
{
    if (message.GetLength() >= needed) {
        return true;
    }
    LOG_ERROR("Short payload dropped: Method: 0x%X, Length: %d, needs %d, Source: 0x%X, ConnId: %d, ObjectName: \"%s\"",
              message.mMethod, message.GetLength(), needed, message.mSource, message.mConnectionId, LogName());
    return false;
}

std::vector<sInformListItem>* cNetObject::InformList(ZV_NET_DATA_SCALE method)
{
    // 16-bit arithmetic: a method below PARAMETER_BASE wraps to a large index.
    const ZV_NET_DATA_SCALE index = ZV_NET_DATA_SCALE(method - PARAMETER_BASE);
    // PARAMETER_BASE + 2 gives index 2; a method one below PARAMETER_BASE gives 0xFFFF and so
    // null.
    return index < mInformLists.size() ? &mInformLists[index] : nullptr;
}

const std::vector<sInformListItem>* cNetObject::InformList(ZV_NET_DATA_SCALE method) const
{
    // The non-const overload changes nothing, so casting away const does not modify the object.
    return const_cast<cNetObject*>(this)->InformList(method);
}

bool cNetObject::AddObjectToInformList(UWORD connectionId, ZV_NET_DATA_SCALE handle,
                                       ZV_NET_DATA_SCALE destinationMethod, ZV_NET_DATA_SCALE sourceMethod,
                                       UBYTE DataGram, UBYTE Sync, bool sendDeleteNotice)
{
    std::vector<sInformListItem>* list = InformList(sourceMethod);
    if (!list) {
        LOG_ERROR("Add Parameter out of range Object Name: \"%s\" Parameter: %d, mNumberOfParameters: %d", LogName(),
                  ZV_NET_DATA_SCALE(sourceMethod - PARAMETER_BASE), mNumberOfParameters);
        LOG_ERROR("ConnectionId: %d, Handle: %d, DestinationMethod: 0x%X, SourceMethod: 0x%X", connectionId, handle,
                  destinationMethod, sourceMethod);
        return false;
    }
    const auto same = [&](const sInformListItem& item) {
        return item.mConnectionId == connectionId && item.mHandle == handle &&
               item.mDestinationMethod == destinationMethod;
    };
    // A listener is keyed by connection, handle and destination method. A second add with the same
    // key is refused even with another DataGram flag, and no notice or sync follows.
    if (std::any_of(list->begin(), list->end(), same)) {
        return false;
    }
    if (list->size() >= kMaxInformListItems) {
        if (TakeFullListReport()) {
            LOG_ERROR("Inform list of parameter %d of \"%s\" is full (%d listeners): ConnectionId: %d, Handle: %d "
                      "refused",
                      ZV_NET_DATA_SCALE(sourceMethod - PARAMETER_BASE), LogName(), int(list->size()), connectionId,
                      handle);
        }
        return false;
    }
    // Inserting at the front makes SendToListeners post to the newest listener first.
    list->insert(list->begin(), sInformListItem{connectionId, handle, destinationMethod, DataGram});
    if (sendDeleteNotice) {
        // The listener puts this object on its delete list. When the listener leaves the network
        // it sends M_OBJECT_DELETED back, and DropEntries removes it from these lists.
        PostOwnMessage(connectionId, handle, M_OBJECT_ADD_TO_DELETE_LIST);
    }
    if (Sync) {
        // Sync asks for the current value to be sent to the new listener at once; the base
        // UpdateNewObject only logs.
        UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
    }
    return true;
}

bool cNetObject::RemoveObjectFromInformList(UWORD connectionId, ZV_NET_DATA_SCALE handle, ZV_NET_DATA_SCALE method,
                                            ZV_NET_DATA_SCALE sourceMethod, bool sendNotice)
{
    std::vector<sInformListItem>* list = InformList(sourceMethod);
    if (!list) {
        const ZV_NET_DATA_SCALE index = ZV_NET_DATA_SCALE(sourceMethod - PARAMETER_BASE);
        LOG_ERROR("Remove Parameter out of range Object Name: \"%s\" Parameter: %d Adjusted: %d, "
                  "mNumberOfParameters: %d",
                  LogName(), index + PARAMETER_BASE, index, mNumberOfParameters);
        LOG_ERROR("ConnectionId: %d, Handle: %d, Method: %d", connectionId, handle, method);
        return false;
    }
    const auto found = std::find_if(list->begin(), list->end(), [&](const sInformListItem& item) {
        return item.mConnectionId == connectionId && item.mHandle == handle && item.mDestinationMethod == method;
    });
    if (found == list->end()) {
        return false;
    }
    list->erase(found);
    // Room was made, so the next time a list fills it is reported again.
    mFullListReported = false;
    if (sendNotice) {
        // Mirrors the add notice, lowering the listener's delete-list count for this object by
        // one.
        PostOwnMessage(connectionId, handle, M_OBJECT_REMOVE_FROM_DELETE_LIST);
    }
    return true;
}

ZV_NET_DATA_SCALE cNetObject::GetNumberOfInformListItems(ZV_NET_DATA_SCALE method) const
{
    const std::vector<sInformListItem>* list = InformList(method);
    if (!list) {
        LOG_ERROR("Parameter out of range Object Name: \"%s\" Parameter: %d", LogName(),
                  ZV_NET_DATA_SCALE(method - PARAMETER_BASE));
        return 0;
    }
    return ZV_NET_DATA_SCALE(list->size());
}

void cNetObject::SendToListeners(cZVNetMessage& message, bool onlyOriginator)
{
    const std::vector<sInformListItem>* list = InformList(message.mMethod);
    if (!list || list->empty()) {
        return;
    }
    // A member copy, so the caller's message keeps its header. The copy's source is this object,
    // not the original sender.
    mInformMessage = message;
    mInformMessage.mSource = mHandle;
    // By index: posting never touches the lists, but a hook might.
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Taken by value, so no reference into the list is held across the post.
        const sInformListItem item = (*list)[i];
        // The originator is the listener that sent the incoming message. SendToInformList skips it
        // so no value echoes back, and SendToOriginator sends to it alone.
        const bool originator = item.mHandle == message.mSource && item.mConnectionId == message.mConnectionId;
        if (originator != onlyOriginator) {
            continue;
        }
        mInformMessage.mConnectionId = item.mConnectionId;
        mInformMessage.mDestination = item.mHandle;
        mInformMessage.mMethod = item.mDestinationMethod;
        // The listener's DataGram flag, recorded when it was added, picks datagram or message
        // posting.
        if (item.mDataGram) {
            PostZVNetDatagram(mInformMessage);
        } else {
            PostZVNetMessage(mInformMessage);
        }
    }
}

void cNetObject::SendToInformList(cZVNetMessage& message)
{
    SendToListeners(message, false);
}

void cNetObject::SendToOriginator(cZVNetMessage& message)
{
    SendToListeners(message, true);
}

void cNetObject::AddToDeleteList(UWORD connectionId, ZV_NET_DATA_SCALE handle)
{
    // Repeated adds raise a count rather than add entries, so each add notice needs a matching
    // remove before the entry goes.
    for (sDeleteListItem& item : mDeleteList) {
        if (item.mConnectionId == connectionId && item.mHandle == handle) {
            ++item.mCount;
            return;
        }
    }
    if (mDeleteList.size() >= kMaxDeleteListItems) {
        if (TakeFullListReport()) {
            LOG_ERROR("Delete list of \"%s\" is full (%d objects): ConnectionId: %d, Handle: %d refused", LogName(),
                      int(mDeleteList.size()), connectionId, handle);
        }
        return;
    }
    mDeleteList.insert(mDeleteList.begin(), sDeleteListItem{connectionId, handle, 1});
}

void cNetObject::RemoveFromDeleteList(UWORD connectionId, ZV_NET_DATA_SCALE handle)
{
    const auto found = std::find_if(mDeleteList.begin(), mDeleteList.end(), [&](const sDeleteListItem& item) {
        return item.mConnectionId == connectionId && item.mHandle == handle;
    });
    if (found == mDeleteList.end()) {
        return;
    }
    // The entry goes only when its last add has been matched by a remove.
    if (found->mCount > 1) {
        --found->mCount;
    } else {
        mDeleteList.erase(found);
        mFullListReported = false;
    }
}

bool cNetObject::TakeFullListReport()
{
    // True only on the first call since the flag was last cleared, so a flood of refusals logs a
    // single line.
    const bool first = !mFullListReported;
    mFullListReported = true;
    return first;
}

template <typename tMatch>
void cNetObject::DropEntries(tMatch matches)
{
    for (std::vector<sInformListItem>& list : mInformLists) {
        // Erase-remove keeps the order of the remaining listeners.
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const sInformListItem& item) { return matches(item.mConnectionId, item.mHandle); }),
                   list.end());
    }
    mDeleteList.erase(std::remove_if(mDeleteList.begin(), mDeleteList.end(),
                                     [&](const sDeleteListItem& item) {
                                         return matches(item.mConnectionId, item.mHandle);
                                     }),
                      mDeleteList.end());
    // Entries may have been dropped, so a later full list is reported again.
    mFullListReported = false;
}

void cNetObject::ConnectionLost(UWORD connectionId, bool)
{
    // Every listener and delete-list entry on the lost connection goes, whatever its handle, and
    // no notices are posted.
    DropEntries([connectionId](UWORD itemConnection, UWORD) { return itemConnection == connectionId; });
}

void cNetObject::HandleAddToInformList(cZVNetMessage& message)
{
    if (!HasPayload(message, kAddToInformListSize)) {
        return;
    }
    // Bytes 0 to 7 are connection, handle, destination method and source method, byte 8 DataGram
    // and byte 9 Sync. A network add always sends the delete notice.
    AddObjectToInformList(message.GetUWORD(0), message.GetUWORD(2), message.GetUWORD(4), message.GetUWORD(6),
                          message.GetUBYTE(8), message.GetUBYTE(9), true);
}

void cNetObject::HandleRemoveFromInformList(cZVNetMessage& message)
{
    if (!HasPayload(message, kRemoveFromInformListSize)) {
        return;
    }
    // A network remove always sends the matching notice back to the listener.
    RemoveObjectFromInformList(message.GetUWORD(0), message.GetUWORD(2), message.GetUWORD(4), message.GetUWORD(6),
                               true);
}

void cNetObject::AnswerNotImplemented(const cZVNetMessage& message, const char* methodName)
{
    LOG_ERROR("NYI - %s for %s on %d", methodName, LogName(), message.mMethod);
    // The sender gets M_REPLY_FAIL on the connection the request came from.
    PostOwnMessage(message.mConnectionId, message.mSource, M_REPLY_FAIL);
}

void cNetObject::EntrypointMessage(cZVNetMessage& message)
{
    switch (message.mMethod) {
    case M_OBJECT_ADD_TO_INFORM_LIST:
        HandleAddToInformList(message);
        break;
    case M_OBJECT_REMOVE_FROM_INFORM_LIST:
        HandleRemoveFromInformList(message);
        break;
    case M_OBJECT_ADD_TO_DELETE_LIST:
        // The object recorded is the sender of this message, on its connection.
        AddToDeleteList(message.mConnectionId, message.mSource);
        break;
    case M_OBJECT_REMOVE_FROM_DELETE_LIST:
        RemoveFromDeleteList(message.mConnectionId, message.mSource);
        break;
    case M_OBJECT_DELETED: {
        // The deleted object is the sender; only its entries on that connection are dropped.
        const UWORD connectionId = message.mConnectionId;
        const UWORD handle = message.mSource;
        DropEntries([connectionId, handle](UWORD itemConnection, UWORD itemHandle) {
            return itemConnection == connectionId && itemHandle == handle;
        });
        break;
    }
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        AnswerNotImplemented(message, "M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE");
        break;
    case M_ALL_RELATIVE_UPDATE_CURRENT_STORE:
        AnswerNotImplemented(message, "M_ALL_RELATIVE_UPDATE_CURRENT_STORE");
        break;
    default:
        // Unknown methods are logged and get no reply.
        LOG_ERROR("Unknown Method: 0x%X  Source: 0x%X, ConnId: %d ObjectName: \"%s\", mHandle = 0x%X", message.mMethod,
                  message.mSource, message.mConnectionId, LogName(), mHandle);
        break;
    }
}

void cNetObject::ActionTick()
{
    // The base only logs; an object that takes ticks needs its own ActionTick.
    LOG_ERROR("Object %s, scanned with no ActionTick?", LogName());
}

void cNetObject::ActionTock()
{
    LOG_ERROR("Object %s, tock scanned with no ActionTock?", LogName());
}

void cNetObject::UpdateNewObject(UWORD connectionId, ZV_NET_DATA_SCALE handle, ZV_NET_DATA_SCALE,
                                 ZV_NET_DATA_SCALE sourceMethod)
{
    LOG_ERROR("UpdateNewObject needs overloading to enable sync-up");
    LOG_ERROR("Object Name: \"%s\" SourceMethod: 0x%X, Destination Handle: 0x%X  ConnectionId: %d", LogName(),
              sourceMethod, handle, connectionId);
    // The logged offset is relative to whichever base the method lies at or above; below
    // NON_PARAMETER_BASE nothing more is logged.
    if (sourceMethod >= NON_PARAMETER_BASE && sourceMethod < PARAMETER_BASE) {
        LOG_ERROR("NON_PARAMETER_BASE Adjusted SourceMethod: %d,", sourceMethod - NON_PARAMETER_BASE);
    } else if (sourceMethod >= PARAMETER_BASE) {
        LOG_ERROR("PARAMETER_BASE Adjusted SourceMethod: %d,", sourceMethod - PARAMETER_BASE);
    }
}
