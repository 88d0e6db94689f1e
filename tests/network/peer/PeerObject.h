#pragma once

#include "kernel/NetObject.h"

/// The one net object of the peer node, "Peer Value":
///   parameter 0  a value: each change is printed ("VALUE <value> <connection>")
///                and passed on to the other listeners;
///   parameter 1  counted silently (throughput runs);
///   parameter 2  answered with M_REPLY_OK carrying the count so far as a ULONG.
/// Threading: as cNetObject.
class cPeerObject : public cNetObject {
public:
    cPeerObject();
    ~cPeerObject() override;

    void EntrypointMessage(cZVNetMessage& message) override;
    /// Tells the listeners of parameter 0 a new value. Holds the registry lock.
    void SetValue(UWORD value);

private:
    ULONG mCounted = 0;
};
