/*
 * Fills a reused array of message slots by swapping buffers with the caller instead of copying
 * bytes, and on Clear frees any slot buffer above kKeptCapacity, then more from the back while the
 * total stays above kKeptBytes. mHeldBytes is kept equal to the slots' summed capacities
 * throughout.
 */
#include "kernel/MessageBatch.h"

bool cMessageBatch::Take(cZVNetMessage& message)
{
    if (Full()) {
        return false;
    }
    if (mCount == mMessages.size()) {
        mMessages.emplace_back();
    }
    cZVNetMessage& slot = mMessages[mCount++];
    // The slot's old capacity leaves the total and the swapped-in one joins it, so the sum stays
    // exact.
    mHeldBytes -= slot.GetCapacity();
    slot.Swap(message);
    mHeldBytes += slot.GetCapacity();
    return true;
}

void cMessageBatch::Clear()
{
    for (std::size_t i = 0; i < mCount; ++i) {
        if (mMessages[i].GetCapacity() > kKeptCapacity) {
            LetGo(mMessages[i]);
        }
    }
    // Slots this batch did not reach still hold what earlier ones left.
    for (std::size_t i = mMessages.size(); i > 0 && mHeldBytes > kKeptBytes; --i) {
        LetGo(mMessages[i - 1]);
    }
    mCount = 0;
}

void cMessageBatch::LetGo(cZVNetMessage& slot)
{
    mHeldBytes -= slot.GetCapacity();
    slot.AdoptBuffer(nullptr, 0, true);
}
