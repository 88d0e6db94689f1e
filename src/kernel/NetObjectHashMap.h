#pragma once

#include "kernel/Types.h"

#include <vector>

class cNetObject;

/// Name-to-object map of the registry: chained buckets with a string hash
/// (h = h * 31 + c), 800 buckets at first, growing to 2n + 1 buckets when the
/// entries pass three quarters of the bucket count. Keys are pointers into the
/// registry's name table; the map owns neither keys nor objects.
/// Threading: not locked; the registry uses it only under its registry mutex.
class cNetObjectHashMap {
public:
    static constexpr ULONG kInitialBuckets = 800;

    cNetObjectHashMap();
    virtual ~cNetObjectHashMap() = default;

    /// Appends {key, object}; false when an entry with an equal name exists.
    bool Insert(const char* key, cNetObject* object);
    /// The object of that name, or null.
    cNetObject* Find(const char* name) const;
    /// Removes the first entry with that name; false when there is none.
    bool Remove(const char* name);

    ULONG GetBucketCount() const { return ULONG(mBuckets.size()); }
    ULONG GetEntryCount() const { return mEntryCount; }
    ULONG GetThreshold() const { return mThreshold; }

    static ULONG Hash(const char* name);

private:
    struct sEntry {
        const char* mKey = nullptr;
        cNetObject* mObject = nullptr;
    };
    using tChain = std::vector<sEntry>;

    tChain& ChainOf(const char* name) { return mBuckets[Hash(name) % mBuckets.size()]; }
    const tChain& ChainOf(const char* name) const { return mBuckets[Hash(name) % mBuckets.size()]; }
    void Grow();
    static ULONG ThresholdFor(ULONG buckets);

    std::vector<tChain> mBuckets;
    ULONG mEntryCount = 0;
    ULONG mThreshold = 0;
};
