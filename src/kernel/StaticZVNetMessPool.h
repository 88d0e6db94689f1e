#pragma once

#include "kernel/Types.h"
#include "kernel/ZVNetMessPoolBase.h"

#include <memory>
#include <vector>

class cZVNetMessage;

/// A LIFO stack of preallocated messages of one size, grown in whole
/// increments, so queuing reuses the buffers touched last and allocates
/// nothing in the steady state.
/// Threading: not locked; one thread at a time (the registry's buffer mutex).
class cStaticZVNetMessPool : public cZVNetMessPoolBase {
public:
    /// maximum 0 means no maximum; messages are created with length and
    /// capacity messageSize.
    cStaticZVNetMessPool(ZV_NET_DATA_SCALE messageSize, ULONG initial, ULONG maximum, ULONG growthIncrement);
    ~cStaticZVNetMessPool() override;
    cStaticZVNetMessPool(const cStaticZVNetMessPool&) = delete;
    cStaticZVNetMessPool& operator=(const cStaticZVNetMessPool&) = delete;

    /// The message returned last, or null (logged) when the maximum is reached.
    /// The caller owns it until it is returned.
    cZVNetMessage* GetZVNetMessage();
    void ReturnZVNetMessage(cZVNetMessage* message) override;

    ULONG GetCreatedCount() const { return mCreated; }
    ULONG GetFreeCount() const { return ULONG(mFree.size()); }

private:
    void Allocate(ULONG count);

    ZV_NET_DATA_SCALE mMessageSize = 0;
    ULONG mInitial = 0;
    ULONG mMaximum = 0;
    ULONG mGrowthIncrement = 0;
    ULONG mCreated = 0;
    std::vector<std::unique_ptr<cZVNetMessage>> mFree;
};
