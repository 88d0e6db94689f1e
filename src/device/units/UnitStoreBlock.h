#pragma once

#include "kernel/Types.h"

#include <QtGlobal>

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

class cNonVolatileStorageManager;

/// A unit's parameter block: a run of bytes taken from the non-volatile store
/// at construction, framed by a head guard word at its first byte and a tail
/// guard word at its last two. Blocks lie back to back in the store, so every
/// field is read and written byte-wise (a word may sit at an odd address).
/// When the store has nothing to give, the unit keeps a block of its own: it
/// then always starts from its defaults.
/// Threading: the unit's (the delivery thread once the model is built).
class cUnitStoreBlock {
public:
    /// Takes `size` bytes (at least the two guard words) from `store`, or holds
    /// them itself when `store` is null or full.
    cUnitStoreBlock(cNonVolatileStorageManager* store, std::size_t size);
    cUnitStoreBlock(const cUnitStoreBlock&) = delete;
    cUnitStoreBlock& operator=(const cUnitStoreBlock&) = delete;

    /// Whether the block holds a unit's earlier state: true only for a store
    /// block whose guards hold both values. Otherwise the store has zeroed the
    /// bytes between the guards; the unit then loads its defaults and calls
    /// WriteGuards.
    bool CheckGuards(UWORD headGuard, UWORD tailGuard);
    void WriteGuards(UWORD headGuard, UWORD tailGuard);
    /// Whether the bytes lie in the store rather than in the unit.
    bool InStore() const { return mOwnBytes.empty(); }
    std::size_t Size() const { return mSize; }

    template <typename tValue>
    tValue Get(std::size_t offset) const
    {
        static_assert(std::is_trivially_copyable<tValue>::value, "block fields are plain bytes");
        Q_ASSERT(offset + sizeof(tValue) <= mSize);
        tValue value {};
        std::memcpy(&value, mBytes + offset, sizeof value);
        return value;
    }

    template <typename tValue>
    void Set(std::size_t offset, const tValue& value)
    {
        static_assert(std::is_trivially_copyable<tValue>::value, "block fields are plain bytes");
        Q_ASSERT(offset + sizeof(tValue) <= mSize);
        std::memcpy(mBytes + offset, &value, sizeof value);
    }

private:
    cNonVolatileStorageManager* mStore = nullptr;
    std::size_t mSize = 0;
    std::vector<UBYTE> mOwnBytes;
    UBYTE* mBytes = nullptr;
};
