/*
 * Routes each message request and return by byte length to one of three pools: up to 4 bytes to
 * the small stack, 5 to 1280 to the medium stack, and anything larger to the pool that allocates
 * singly. Get and Return use the same thresholds, so a message whose length is unchanged goes back
 * to the pool it came from.
 */
#include "kernel/ZVNetMessagePool.h"

#include "kernel/DynamicZVNetMessPool.h"
#include "kernel/Message.h"
#include "kernel/StaticZVNetMessPool.h"

cZVNetMessagePool::cZVNetMessagePool(const sMessagePoolSizes& sizes)
    : mSmall(std::make_unique<cStaticZVNetMessPool>(kSmallMessageSize, sizes.mSmallInitial, sizes.mSmallMaximum,
                                                    sizes.mSmallGrowth))
    , mMedium(std::make_unique<cStaticZVNetMessPool>(kMediumMessageSize, sizes.mMediumInitial, sizes.mMediumMaximum,
                                                     sizes.mMediumGrowth))
    , mDynamic(std::make_unique<cDynamicZVNetMessPool>(sizes.mDynamicCapBytes))
{
}

cZVNetMessagePool::~cZVNetMessagePool() = default;

cZVNetMessage* cZVNetMessagePool::GetZVNetMessage(ZV_NET_DATA_SCALE length)
{
    if (length <= kSmallMessageSize) {
        return mSmall->GetZVNetMessage();
    }
    // For example, 1281 bytes goes to the dynamic pool, while exactly 1280 falls through to the
    // medium one.
    if (length > kMediumMessageSize) {
        return mDynamic->GetZVNetMessage(length);
    }
    return mMedium->GetZVNetMessage();
}

void cZVNetMessagePool::ReturnZVNetMessage(cZVNetMessage* message)
{
    // A null pointer, such as a failed Get's result, is ignored.
    if (!message) {
        return;
    }
    // By the length now: a handler may have resized the message it was given.
    const ZV_NET_DATA_SCALE length = message->GetLength();
    if (length <= kSmallMessageSize) {
        mSmall->ReturnZVNetMessage(message);
    } else if (length > kMediumMessageSize) {
        mDynamic->ReturnZVNetMessage(message);
    } else {
        mMedium->ReturnZVNetMessage(message);
    }
}
