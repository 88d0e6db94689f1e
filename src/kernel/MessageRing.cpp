#include "kernel/MessageRing.h"

cMessageRing::cMessageRing(std::size_t initialCapacity)
    : mSlots(initialCapacity > 0 ? initialCapacity : 1, nullptr)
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
    mHead = 0;
}

void cMessageRing::PushBack(cZVNetMessage* message)
{
    GrowWhenFull();
    mSlots[(mHead + mCount) % mSlots.size()] = message;
    ++mCount;
}

void cMessageRing::PushFront(cZVNetMessage* message)
{
    GrowWhenFull();
    mHead = (mHead + mSlots.size() - 1) % mSlots.size();
    mSlots[mHead] = message;
    ++mCount;
}

cZVNetMessage* cMessageRing::PopFront()
{
    if (mCount == 0) {
        return nullptr;
    }
    cZVNetMessage* message = mSlots[mHead];
    mSlots[mHead] = nullptr;
    mHead = (mHead + 1) % mSlots.size();
    --mCount;
    return message;
}
