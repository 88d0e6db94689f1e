/*
 * Implements the pointer ring as a head index plus a count, with positions wrapped by a mask. Each
 * push first doubles the slot vector when every slot is taken, copying the messages out front to
 * back so the larger ring starts at index 0.
 */
#include "kernel/MessageRing.h"

namespace {

// A power of two, so a position wraps with a mask rather than a division.
std::size_t RoundUpToPowerOfTwo(std::size_t n)
{
    // 0 and 1 both give 1; 1000 gives 1024.
    std::size_t capacity = 1;
    while (capacity < n) {
        capacity *= 2;
    }
    return capacity;
}

} // namespace

cMessageRing::cMessageRing(std::size_t initialCapacity)
    : mSlots(RoundUpToPowerOfTwo(initialCapacity), nullptr)
    , mMask(mSlots.size() - 1)
{
}

void cMessageRing::GrowWhenFull()
{
    if (mCount < mSlots.size()) {
        return;
    }
    std::vector<cZVNetMessage*> larger(mSlots.size() * 2, nullptr);
    for (std::size_t i = 0; i < mCount; ++i) {
        larger[i] = At(i);
    }
    mSlots.swap(larger);
    mMask = mSlots.size() - 1;
    mHead = 0;
}

void cMessageRing::PushBack(cZVNetMessage* message)
{
    GrowWhenFull();
    mSlots[(mHead + mCount) & mMask] = message;
    ++mCount;
}

void cMessageRing::PushFront(cZVNetMessage* message)
{
    GrowWhenFull();
    // Unsigned wrap: a head of 0 minus 1 is the largest size_t, and masking with, say, 1023 lands
    // on the last slot.
    mHead = (mHead - 1) & mMask;
    mSlots[mHead] = message;
    ++mCount;
}

cZVNetMessage* cMessageRing::PopFront()
{
    if (mCount == 0) {
        return nullptr;
    }
    cZVNetMessage* message = mSlots[mHead];
    // The vacated slot is nulled so the ring keeps no stale pointer.
    mSlots[mHead] = nullptr;
    mHead = (mHead + 1) & mMask;
    --mCount;
    return message;
}
