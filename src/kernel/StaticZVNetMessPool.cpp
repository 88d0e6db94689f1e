/*
 * Hands out same-sized messages from a stack of owned pointers. The constructor checks the growth
 * settings and preallocates the initial count. GetZVNetMessage pops the message returned last and
 * grows the pool when it is empty; ReturnZVNetMessage pushes one back. mCreated counts every
 * message made, including those held by callers, and it is what the maximum limits.
 */
#include "kernel/StaticZVNetMessPool.h"

#include "kernel/Log.h"
#include "kernel/Message.h"

cStaticZVNetMessPool::cStaticZVNetMessPool(ZV_NET_DATA_SCALE messageSize, ULONG initial, ULONG maximum,
                                           ULONG growthIncrement)
    : mMessageSize(messageSize)
    , mInitial(initial)
    , mMaximum(maximum)
    , mGrowthIncrement(growthIncrement)
{
    if (mMaximum != 0 && mInitial != mMaximum) {
        if (mGrowthIncrement != 0) {
            // Example: initial 10, maximum 50 and increment 15 leave 40 % 15 = 10, which is
            // logged.
            const unsigned long remainder = (mMaximum - mInitial) % mGrowthIncrement;
            if (remainder != 0) {
                LOG_ERROR("GrowthIncrement set, but not a modulo of the Max! %lu", remainder);
            }
        } else {
            LOG_ERROR("No GrowthIncrement set, but Initial != Max, so growth expected!");
        }
    }
    Allocate(mInitial);
}

cStaticZVNetMessPool::~cStaticZVNetMessPool() = default;

void cStaticZVNetMessPool::Allocate(ULONG count)
{
    mFree.reserve(mFree.size() + count);
    for (ULONG i = 0; i < count; ++i) {
        mFree.push_back(std::make_unique<cZVNetMessage>(mMessageSize));
    }
    mCreated += count;
}

cZVNetMessage* cStaticZVNetMessPool::GetZVNetMessage()
{
    if (mFree.empty()) {
        if (mMaximum != 0 && mCreated >= mMaximum) {
            LOG_ERROR("Mess Pools Full");
            return nullptr;
        }
        // Without an increment the pool still grows (one at a time), and it
        // never grows past its maximum.
        ULONG step = mGrowthIncrement != 0 ? mGrowthIncrement : 1;
        // The last step is clamped: with 45 created, maximum 50 and increment 15, the step is 5.
        if (mMaximum != 0 && step > mMaximum - mCreated) {
            step = mMaximum - mCreated;
        }
        Allocate(step);
    }
    // Ownership passes to the caller; the pool keeps no record of the messages it has handed out.
    cZVNetMessage* message = mFree.back().release();
    mFree.pop_back();
    return message;
}

void cStaticZVNetMessPool::ReturnZVNetMessage(cZVNetMessage* message)
{
    if (message) {
        mFree.emplace_back(message);
    }
}
