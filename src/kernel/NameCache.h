#pragma once

#include "kernel/Types.h"

#include <vector>

/// One remembered search answer.
struct sNameCacheEntry {
    static constexpr UBYTE kValid = 10;
    char mName[128] = {};
    UWORD mConnectionId = INVALID_CONNECTION_ID;
    UWORD mHandle = INVALID_HANDLE;
    UBYTE mValid = 0;
};

/// A small ring of recent search answers (path to connection and handle); the
/// oldest entry is overwritten first.
/// Threading: not locked; used by its seek object under that object's locks.
class cNameCache {
public:
    explicit cNameCache(UWORD count);

    /// Paths longer than 127 characters are not cached.
    void Add(const char* name, UWORD connectionId, ZV_NET_DATA_SCALE handle);
    bool Find(const char* name, UWORD* connectionId, ZV_NET_DATA_SCALE* handle);
    /// 0xFFFF forgets every entry, any other value the entries of that connection.
    void Clear(UWORD connectionId);
    UWORD GetCount() const { return UWORD(mEntries.size()); }

private:
    std::vector<sNameCacheEntry> mEntries;
    UWORD mInsert = 0;
    UWORD mLastHit = 0;
};
