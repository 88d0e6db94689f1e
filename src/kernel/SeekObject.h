#pragma once

#include "kernel/Message.h"
#include "kernel/NetObject.h"

#include <memory>

class cNameCache;

/// A net object that finds other objects by path (an object name, or a host
/// name, a slash and an object name) through the registry's name look-up, with
/// an optional cache of recent answers. One search at a time; the answer
/// arrives as ObjectFound (handle 0xFFFF when not found).
/// A reply is taken only when it answers the path being sought (a reply to an
/// abandoned search is discarded and the search asked again).
/// Threading: as cNetObject.
class cSeekObject : public cNetObject {
public:
    static constexpr std::size_t kPathSize = 128;

    cSeekObject(const char* name, ZV_NET_DATA_SCALE numberOfParameters, bool actionTick, UWORD cacheSize);
    ~cSeekObject() override;

    void EntrypointMessage(cZVNetMessage& message) override;
    void ConnectionLost(UWORD connectionId, bool lostComms) override;

    /// The answer to the search for `name`; handle 0xFFFF means not found.
    virtual void ObjectFound(const char* name, UWORD connectionId, ZV_NET_DATA_SCALE handle) = 0;
    virtual void ClearCacheForConnection(UWORD connectionId);
    virtual bool FindInCache(const char* name, UWORD* connectionId, ZV_NET_DATA_SCALE* handle);
    virtual void AddToCache(const char* name, UWORD connectionId, ZV_NET_DATA_SCALE handle);

    /// Starts a search (a cache hit is answered through the message buffer).
    /// A path longer than 127 characters is refused (logged).
    void SeekObject(const char* path);
    /// SeekObject unless a search is running.
    void FindObject(const char* path);
    /// Unless a search is running: a local object is answered at the front of
    /// the buffer, anything else is sought as by SeekObject.
    void FindLocalObject(const char* path);

    bool IsSeeking() const { return mSeeking; }
    const char* GetSoughtName() const { return mSought; }

protected:
    /// Abandons the running search; a late reply to it will be discarded.
    void StopSeeking() { mSeeking = false; }

private:
    bool SetSought(const char* path);
    void SendSearch();
    void QueueLocalReply(UWORD connectionId, ZV_NET_DATA_SCALE handle, bool v2, bool atStart);
    void HandleReply(const cZVNetMessage& reply);
    /// Whether a reply fits the path now sought: local paths are checked
    /// against the registry, host paths against the reply's connection.
    bool ReplyAnswersSearch(const cZVNetMessage& reply, ZV_NET_DATA_SCALE handle) const;

    cZVNetMessage mReplyMessage;
    std::unique_ptr<cNameCache> mCache;
    char mSought[kPathSize] = {};
    bool mSeeking = false;
};
