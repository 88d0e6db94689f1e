#pragma once

#include "kernel/Message.h"
#include "kernel/NetworkBridge.h"

#include <map>
#include <string>
#include <vector>

/// A network transport for tests: installs itself as the kernel's bridge while
/// it lives, records what the kernel sends to connections and answers host
/// look-ups from a table the test fills.
/// Threading: test thread (or the delivery thread while the test waits).
class cFakeNetworkBridge : public cNetworkBridge {
public:
    cFakeNetworkBridge();
    ~cFakeNetworkBridge() override;

    /// A connected host: its id, and whether it speaks V2 frames.
    void AddHost(const std::string& host, UWORD connectionId, bool v2 = false);
    void RemoveHost(UWORD connectionId);

    void* EnsureNetworkConnection() override;
    void SendZVNetMessageToConnection(cZVNetMessage* message) override;
    void SendZVNetDatagramToConnection(cZVNetMessage* message) override;
    bool IsConnectionV2(UWORD connectionId) override;
    UWORD GetConnectionIdForHost(const char* host) override;
    /// Answers at once from the table, as for a host already linked; with
    /// mDeferRequests it keeps the request for the test to answer instead,
    /// as while a connection attempt runs.
    void RequestConnectionToHost(const char* host, tConnectionRequestDone done) override;
    std::string GetConnectionHostName(UWORD connectionId) override;

    std::vector<cZVNetMessage> mMessages;
    std::vector<cZVNetMessage> mDatagrams;
    std::vector<std::string> mHostLookUps;
    bool mDeferRequests = false;
    std::vector<tConnectionRequestDone> mDeferred;
    int mEnsureCalls = 0;

private:
    struct sHost {
        std::string mName;
        bool mV2 = false;
    };
    std::map<UWORD, sHost> mHosts;
};
