#include "device/units/UnitStoreBlock.h"

#include "common/NonVolatileStorageManager.h"

cUnitStoreBlock::cUnitStoreBlock(cNonVolatileStorageManager* store, std::size_t size)
    : mSize(size < 2 * sizeof(UWORD) ? 2 * sizeof(UWORD) : size)
{
    void* taken = store ? store->AllocateBBSRAM(mSize) : nullptr;
    if (taken) {
        mStore = store;
        mBytes = static_cast<UBYTE*>(taken);
    } else {
        // The store has logged why it has nothing; the unit carries on from its defaults.
        mOwnBytes.assign(mSize, 0);
        mBytes = mOwnBytes.data();
    }
}

bool cUnitStoreBlock::CheckGuards(UWORD headGuard, UWORD tailGuard)
{
    if (!mStore) {
        return false;
    }
    // The store reads the words byte-wise; the pointers only mark where they lie.
    return mStore->CheckGuards(reinterpret_cast<UWORD*>(mBytes), headGuard,
                               reinterpret_cast<UWORD*>(mBytes + mSize - sizeof(UWORD)), tailGuard);
}

void cUnitStoreBlock::WriteGuards(UWORD headGuard, UWORD tailGuard)
{
    Set<UWORD>(0, headGuard);
    Set<UWORD>(mSize - sizeof(UWORD), tailGuard);
}
