#pragma once

#include "kernel/Types.h"
#include "kernel/ZVNetMessPoolBase.h"

class cZVNetMessage;

/// Large messages, allocated one by one and freed on return, with an optional
/// cap on the payload bytes handed out at one time.
/// Threading: not locked; one thread at a time (the registry's buffer mutex).
class cDynamicZVNetMessPool : public cZVNetMessPoolBase {
public:
    /// cap 0 means no cap.
    explicit cDynamicZVNetMessPool(ULONG capBytes);

    /// A new message of that length, or null (logged) at the cap. The caller
    /// owns it until it is returned.
    cZVNetMessage* GetZVNetMessage(ZV_NET_DATA_SCALE size);
    /// Deletes the message.
    void ReturnZVNetMessage(cZVNetMessage* message) override;

    SLONG GetBytesHandedOut() const { return mBytesHandedOut; }

private:
    ULONG mCapBytes = 0;
    SLONG mBytesHandedOut = 0;
};
