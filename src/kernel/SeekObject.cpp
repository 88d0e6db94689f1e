/*
 * Finds objects by path, one search at a time. SendSearch either answers from the optional cache
 * with a locally queued reply shaped like the registry's, or posts M_REG_FIND_OBJECT to the local
 * registry, and both set mSeeking. While it is set, replies go to HandleReply. HandleReply checks
 * with ReplyAnswersSearch that the reply fits the path now sought before caching it and calling
 * ObjectFound.
 */
#include "kernel/SeekObject.h"

#include "kernel/Log.h"
#include "kernel/NameCache.h"
#include "kernel/NetworkBridge.h"
#include "kernel/RegistryRouter.h"
#include "kernel/Syscall.h"

#include <cstring>
#include <string>

namespace {

// Answers made from the cache are one byte longer than the registry's, so
// they are never cached again.
constexpr ZV_NET_DATA_SCALE kLocalReplyPadding = 1;

} // namespace

// A cacheSize of 0 makes no cache; the cache methods then do nothing or report a miss.
cSeekObject::cSeekObject(const char* name, ZV_NET_DATA_SCALE numberOfParameters, bool actionTick, UWORD cacheSize)
    : cNetObject(name, numberOfParameters, actionTick, false)
    , mCache(cacheSize != 0 ? std::make_unique<cNameCache>(cacheSize) : nullptr)
{
}

cSeekObject::~cSeekObject() = default;

void cSeekObject::ClearCacheForConnection(UWORD connectionId)
{
    if (mCache) {
        mCache->Clear(connectionId);
    }
}

bool cSeekObject::FindInCache(const char* name, UWORD* connectionId, ZV_NET_DATA_SCALE* handle)
{
    return mCache && mCache->Find(name, connectionId, handle);
}

void cSeekObject::AddToCache(const char* name, UWORD connectionId, ZV_NET_DATA_SCALE handle)
{
    if (mCache) {
        mCache->Add(name, connectionId, handle);
    }
}

bool cSeekObject::SetSought(const char* path)
{
    // With kPathSize 128, a 127-character path fits with its terminator; a 128-character path is
    // refused.
    const std::size_t length = path ? std::strlen(path) : 0;
    if (!path || length >= kPathSize) {
        LOG_ERROR("Seek path refused (%d characters) by \"%s\"", int(length), LogName());
        return false;
    }
    // memmove is used because the caller may pass GetSoughtName() itself, so the two buffers can
    // overlap.
    std::memmove(mSought, path, length + 1);
    return true;
}

void cSeekObject::QueueLocalReply(UWORD connectionId, ZV_NET_DATA_SCALE handle, bool v2, bool atStart)
{
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = mHandle;
    mReplyMessage.mSource = REGISTRY_HANDLE;
    mReplyMessage.mMethod = M_REPLY_OK;
    mReplyMessage.SetLength(0);
    // The handle takes 4 bytes on a v2 connection and 2 otherwise, the width HandleReply reads.
    // With the padding a v1 reply is 3 bytes, so it fails the length == width test there.
    if (v2) {
        mReplyMessage.AppendULONG(handle);
    } else {
        mReplyMessage.AppendUWORD(handle);
    }
    for (ZV_NET_DATA_SCALE i = 0; i < kLocalReplyPadding; ++i) {
        mReplyMessage.AppendUBYTE(0);
    }
    // Lets EntrypointMessage pass the queued reply to HandleReply.
    mSeeking = true;
    // Delivered locally whatever its connection id: it never goes to the network.
    if (!gRegistryRouter) {
        return;
    }
    if (atStart) {
        gRegistryRouter->QueueMessageAtStart(mReplyMessage);
    } else {
        gRegistryRouter->QueueMessage(mReplyMessage);
    }
}

void cSeekObject::SendSearch()
{
    UWORD connectionId = INVALID_CONNECTION_ID;
    ZV_NET_DATA_SCALE handle = INVALID_HANDLE;
    if (FindInCache(mSought, &connectionId, &handle)) {
        QueueLocalReply(connectionId, handle, IsConnectionV2(connectionId), false);
        return;
    }
    mSeeking = true;
    mOwnMessage.mConnectionId = LOCAL_CONNECTION_ID;
    mOwnMessage.mDestination = REGISTRY_HANDLE;
    mOwnMessage.mMethod = M_REG_FIND_OBJECT;
    mOwnMessage.SetLength(0);
    mOwnMessage.AppendString(mSought);
    PostZVNetMessage(mOwnMessage);
}

void cSeekObject::SeekObject(const char* path)
{
    if (SetSought(path)) {
        SendSearch();
    }
}

// A path asked for while a search runs is ignored, not queued.
void cSeekObject::FindObject(const char* path)
{
    if (!mSeeking) {
        SeekObject(path);
    }
}

void cSeekObject::FindLocalObject(const char* path)
{
    if (mSeeking || !SetSought(path)) {
        return;
    }
    // Only a name without a slash is looked up locally here; host paths, unknown names and a
    // missing router go to SendSearch.
    const ZV_NET_DATA_SCALE handle =
        std::strchr(mSought, '/') || !gRegistryRouter ? INVALID_HANDLE : gRegistryRouter->FindObjectHandle(mSought);
    if (handle != INVALID_HANDLE) {
        QueueLocalReply(LOCAL_CONNECTION_ID, handle, false, true);
    } else {
        SendSearch();
    }
}

bool cSeekObject::ReplyAnswersSearch(const cZVNetMessage& reply, ZV_NET_DATA_SCALE handle) const
{
    const char* slash = std::strchr(mSought, '/');
    if (!slash) {
        // For a local path the reply must carry the registry's current handle for the name. A late
        // reply for an earlier name, holding that object's handle, is therefore rejected.
        return reply.mConnectionId == LOCAL_CONNECTION_ID && gRegistryRouter &&
               gRegistryRouter->FindObjectHandle(mSought) == handle;
    }
    if (reply.mConnectionId == LOCAL_CONNECTION_ID) {
        // Only the local registry's refusal to reach the host comes from here.
        return handle == INVALID_HANDLE;
    }
    // For "hostA/mixer" the reply must come from a connection whose host name is "hostA".
    return GetConnectionHostName(reply.mConnectionId) == std::string(mSought, std::size_t(slash - mSought));
}

void cSeekObject::HandleReply(const cZVNetMessage& reply)
{
    ZV_NET_DATA_SCALE handle = INVALID_HANDLE;
    bool cacheable = false;
    if (reply.mMethod == M_REPLY_OK) {
        const bool v2 = IsConnectionV2(reply.mConnectionId);
        const ZV_NET_DATA_SCALE width = v2 ? 4 : 2;
        if (!HasPayload(reply, width)) {
            // Unusable answer: taken as not found, so the seeker goes on.
            handle = INVALID_HANDLE;
        } else {
            handle = v2 ? ZV_NET_DATA_SCALE(reply.GetULONG(0)) : reply.GetUWORD(0);
            cacheable = reply.GetLength() == width;
        }
    }
    if (!ReplyAnswersSearch(reply, handle)) {
        LOG_TRACE("Reply for an earlier search dropped by \"%s\", asking again for \"%s\"", LogName(), mSought);
        // mSeeking stays set, so the reply to this new query is still taken.
        SendSearch();
        return;
    }
    // Cleared first, so a FindObject called from ObjectFound starts the next search instead of
    // being ignored.
    mSeeking = false;
    if (cacheable && handle != INVALID_HANDLE) {
        AddToCache(mSought, reply.mConnectionId, handle);
    }
    // A copy: ObjectFound may start the next search, which rewrites mSought.
    char name[kPathSize];
    std::memcpy(name, mSought, kPathSize);
    const UWORD connectionId = handle == INVALID_HANDLE ? INVALID_CONNECTION_ID : reply.mConnectionId;
    ObjectFound(name, connectionId, handle);
}

void cSeekObject::EntrypointMessage(cZVNetMessage& message)
{
    // Replies are consumed here even when no search runs.
    if (message.mMethod == M_REPLY_OK || message.mMethod == M_REPLY_FAIL) {
        if (mSeeking) {
            HandleReply(message);
        }
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cSeekObject::ConnectionLost(UWORD connectionId, bool lostComms)
{
    cNetObject::ConnectionLost(connectionId, lostComms);
    // Then the cached handles for the lost connection are dropped.
    ClearCacheForConnection(connectionId);
}
