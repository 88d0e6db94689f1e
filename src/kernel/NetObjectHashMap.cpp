/*
 * Maps object names to net objects with a chained hash table. Insert, Find and Remove each hash
 * the name into one bucket with ChainOf and scan only that chain, comparing names by content.
 * Insert counts entries and calls Grow once the count passes the threshold; Grow rehashes every
 * entry into about twice as many buckets and sets a new threshold. Remove never shrinks the table.
 */
#include "kernel/NetObjectHashMap.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr float kLoadFactor = 0.75f;

} // namespace

cNetObjectHashMap::cNetObjectHashMap()
    : mBuckets(kInitialBuckets)
    , mThreshold(ThresholdFor(kInitialBuckets))
{
}

ULONG cNetObjectHashMap::ThresholdFor(ULONG buckets)
{
    // Truncates toward zero: 800 buckets give 600, and 1601 buckets give 1200 (1200.75 cut down).
    return ULONG(float(buckets) * kLoadFactor);
}

ULONG cNetObjectHashMap::Hash(const char* name)
{
    // Arithmetic is unsigned, so long names wrap around the ULONG range instead of overflowing;
    // for "AB", 65 * 31 + 66 = 2081.
    ULONG hash = 0;
    for (const char* c = name; *c != '\0'; ++c) {
        // Characters count as signed, as the names always have.
        hash = hash * 31u + ULONG(SLONG(static_cast<signed char>(*c)));
    }
    return hash;
}

bool cNetObjectHashMap::Insert(const char* key, cNetObject* object)
{
    tChain& chain = ChainOf(key);
    // Compares by content, so a different pointer to an equal name still counts as a duplicate.
    const bool exists = std::any_of(chain.begin(), chain.end(),
                                    [key](const sEntry& entry) { return std::strcmp(entry.mKey, key) == 0; });
    if (exists) {
        return false;
    }
    chain.push_back(sEntry{key, object});
    ++mEntryCount;
    // Grows only after the count exceeds the threshold: with 800 buckets, the 601st entry triggers
    // growth to 1601 buckets.
    if (mEntryCount > mThreshold) {
        Grow();
    }
    return true;
}

cNetObject* cNetObjectHashMap::Find(const char* name) const
{
    for (const sEntry& entry : ChainOf(name)) {
        if (std::strcmp(entry.mKey, name) == 0) {
            return entry.mObject;
        }
    }
    return nullptr;
}

bool cNetObjectHashMap::Remove(const char* name)
{
    tChain& chain = ChainOf(name);
    const auto found =
        std::find_if(chain.begin(), chain.end(), [name](const sEntry& entry) { return std::strcmp(entry.mKey, name) == 0; });
    if (found == chain.end()) {
        return false;
    }
    chain.erase(found);
    --mEntryCount;
    return true;
}

void cNetObjectHashMap::Grow()
{
    // The larger empty table is built first and swapped in, so ChainOf below already hashes modulo
    // the new size while `old` holds the entries.
    std::vector<tChain> old(ULONG(mBuckets.size()) * 2 + 1);
    old.swap(mBuckets);
    // Old bucket order, then chain order: chains keep their relative order.
    for (const tChain& chain : old) {
        for (const sEntry& entry : chain) {
            ChainOf(entry.mKey).push_back(entry);
        }
    }
    mThreshold = ThresholdFor(ULONG(mBuckets.size()));
}
