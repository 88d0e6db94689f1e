/*
 * Keeps a fixed-size ring of path-to-address entries. Add overwrites the slot at the insert
 * position and advances it, Find scans every slot starting at the last hit, and Clear marks
 * entries invalid without moving them. A cache made with count 0 ignores every call.
 */
#include "kernel/NameCache.h"

#include <cstring>

cNameCache::cNameCache(UWORD count)
    : mEntries(count)
{
}

void cNameCache::Add(const char* name, UWORD connectionId, ZV_NET_DATA_SCALE handle)
{
    if (mEntries.empty() || !name) {
        return;
    }
    const std::size_t length = std::strlen(name);
    // One byte is kept for the NUL, so 127 characters is the longest path that fits the 128-byte
    // field.
    if (length >= sizeof(sNameCacheEntry::mName)) {
        return;
    }
    // No duplicate check: the same path added twice fills two slots, and Find returns whichever it
    // meets first from the last hit.
    sNameCacheEntry& entry = mEntries[mInsert];
    std::memcpy(entry.mName, name, length + 1);
    entry.mConnectionId = connectionId;
    entry.mHandle = handle;
    entry.mValid = sNameCacheEntry::kValid;
    // With 8 entries, the Add after slot 7 writes slot 0 and overwrites the oldest entry.
    mInsert = UWORD((mInsert + 1) % mEntries.size());
}

bool cNameCache::Find(const char* name, UWORD* connectionId, ZV_NET_DATA_SCALE* handle)
{
    if (mEntries.empty() || !name) {
        return false;
    }
    for (std::size_t visited = 0; visited < mEntries.size(); ++visited) {
        // Starting at the last hit means a repeated lookup of the same path matches on its first
        // probe.
        const std::size_t index = (mLastHit + visited) % mEntries.size();
        const sNameCacheEntry& entry = mEntries[index];
        if (entry.mValid && std::strcmp(entry.mName, name) == 0) {
            *connectionId = entry.mConnectionId;
            *handle = entry.mHandle;
            mLastHit = UWORD(index);
            return true;
        }
    }
    return false;
}

void cNameCache::Clear(UWORD connectionId)
{
    for (sNameCacheEntry& entry : mEntries) {
        // Cleared entries keep their name and address, but Find skips them because mValid is 0.
        if (connectionId == INVALID_CONNECTION_ID || entry.mConnectionId == connectionId) {
            entry.mValid = 0;
        }
    }
}
