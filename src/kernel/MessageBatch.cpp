#include "kernel/MessageBatch.h"

bool cMessageBatch::Take(cZVNetMessage& message)
{
    if (Full()) {
        return false;
    }
    if (mCount == mMessages.size()) {
        mMessages.emplace_back();
    }
    mMessages[mCount++].Swap(message);
    return true;
}

void cMessageBatch::Clear()
{
    for (std::size_t i = 0; i < mCount; ++i) {
        if (mMessages[i].GetCapacity() > kKeptCapacity) {
            mMessages[i].AdoptBuffer(nullptr, 0, true);
        }
    }
    mCount = 0;
}
