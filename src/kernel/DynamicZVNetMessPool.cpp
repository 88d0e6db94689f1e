/*
 * Hands out heap-allocated messages one at a time and deletes them on return. It keeps a signed
 * count of outstanding payload bytes and checks that count against an optional cap.
 */
#include "kernel/DynamicZVNetMessPool.h"

#include "kernel/Log.h"
#include "kernel/Message.h"

#include <memory>

cDynamicZVNetMessPool::cDynamicZVNetMessPool(ULONG capBytes)
    : mCapBytes(capBytes)
{
}

cZVNetMessage* cDynamicZVNetMessPool::GetZVNetMessage(ZV_NET_DATA_SCALE size)
{
    // The cap is checked before adding, so the last grant may pass it. With a cap of 100 and 90
    // bytes out, a 50-byte request succeeds and leaves 140.
    if (mCapBytes != 0 && mBytesHandedOut >= 0 && ULONG(mBytesHandedOut) >= mCapBytes) {
        LOG_ERROR("Heap Memory Cap Reached");
        return nullptr;
    }
    mBytesHandedOut += size;
    return std::make_unique<cZVNetMessage>(size).release();
}

void cDynamicZVNetMessPool::ReturnZVNetMessage(cZVNetMessage* message)
{
    const std::unique_ptr<cZVNetMessage> owned(message);
    if (owned) {
        // Subtracts the message's current length, which changes if the holder resized it.
        mBytesHandedOut -= owned->GetLength();
    }
}
