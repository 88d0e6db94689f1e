#pragma once

#include "kernel/Types.h"

#include <memory>

class cZVNetMessage;
class cStaticZVNetMessPool;
class cDynamicZVNetMessPool;

/// Sizes of the three pools; the defaults are the ones the registry uses.
struct sMessagePoolSizes {
    ULONG mSmallInitial = 1000;
    ULONG mSmallMaximum = 0;
    ULONG mSmallGrowth = 1000;
    ULONG mMediumInitial = 100;
    ULONG mMediumMaximum = 0;
    ULONG mMediumGrowth = 100;
    ULONG mDynamicCapBytes = 0;
};

/// The registry's pool set: small messages (up to 4 bytes) and medium ones (up
/// to 1280 bytes) come from preallocated stacks, larger ones are allocated
/// singly. A message goes back to the pool of its length at return time.
/// Threading: not locked; the registry uses it only under its buffer mutex.
class cZVNetMessagePool {
public:
    static constexpr ZV_NET_DATA_SCALE kSmallMessageSize = 4;
    static constexpr ZV_NET_DATA_SCALE kMediumMessageSize = 1280;

    explicit cZVNetMessagePool(const sMessagePoolSizes& sizes = sMessagePoolSizes());
    virtual ~cZVNetMessagePool();
    cZVNetMessagePool(const cZVNetMessagePool&) = delete;
    cZVNetMessagePool& operator=(const cZVNetMessagePool&) = delete;

    /// A message able to hold `length` bytes, or null when its pool is full.
    cZVNetMessage* GetZVNetMessage(ZV_NET_DATA_SCALE length);
    void ReturnZVNetMessage(cZVNetMessage* message);

    const cStaticZVNetMessPool& GetSmallPool() const { return *mSmall; }
    const cStaticZVNetMessPool& GetMediumPool() const { return *mMedium; }
    const cDynamicZVNetMessPool& GetDynamicPool() const { return *mDynamic; }

private:
    std::unique_ptr<cStaticZVNetMessPool> mSmall;
    std::unique_ptr<cStaticZVNetMessPool> mMedium;
    std::unique_ptr<cDynamicZVNetMessPool> mDynamic;
};
