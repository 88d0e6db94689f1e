#pragma once

#include "common/NonVolatileStorageManager.h"
#include "kernel/Types.h"

#include <cstddef>
#include <memory>

/// A unit's parameter block: the next sizeof(tBlock) bytes of the
/// non-volatile store, or a zeroed block of the unit's own when the store has
/// no room (such a block never holds a valid earlier state, so the unit loads
/// its defaults). tBlock is a packed record that starts with its head guard
/// word and ends with its tail guard word.
/// Threading: the unit's (construction on the model's builder thread).
template <typename tBlock>
class cStoreBlock {
public:
    explicit cStoreBlock(cNonVolatileStorageManager* store)
        : mStore(store)
    {
        void* bytes = store ? store->AllocateBBSRAM(sizeof(tBlock)) : nullptr;
        if (bytes) {
            mBlock = static_cast<tBlock*>(bytes);
        } else {
            mOwn = std::make_unique<tBlock>();
            mBlock = mOwn.get();
        }
    }

    tBlock* operator->() const { return mBlock; }

    /// True when the store's block carries both guard words; otherwise the
    /// store clears it between them.
    bool CheckGuards(UWORD head, UWORD tail)
    {
        return !mOwn && mStore->CheckGuards(GuardAt(0), head, GuardAt(sizeof(tBlock) - sizeof(UWORD)), tail);
    }
    void WriteGuards(UWORD head, UWORD tail)
    {
        mBlock->headGuard = head;
        mBlock->tailGuard = tail;
    }
    /// Whether the block lies in the store (false: the unit's own).
    bool InStore() const { return !mOwn; }
    const void* Address() const { return mBlock; }

private:
    UWORD* GuardAt(std::size_t offset) const
    {
        // The store checks its guards byte-wise: blocks are packed back to
        // back and a guard may sit at an odd address.
        return reinterpret_cast<UWORD*>(reinterpret_cast<UBYTE*>(mBlock) + offset);
    }

    cNonVolatileStorageManager* mStore = nullptr;
    std::unique_ptr<tBlock> mOwn;
    tBlock* mBlock = nullptr;
};
