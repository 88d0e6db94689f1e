#pragma once

#include "kernel/NetworkBridge.h"
#include "kernel/Types.h"

#include <string>

class cNetworkConnection;

/// The kernel's way into the network transport: each call goes to the
/// connection manager and gives a neutral answer (0, false, 0xFFFF, "")
/// while there is none.
/// Threading: any thread; the manager's locks guard what lies behind it.
class cTransportBridge : public cNetworkBridge {
public:
    void* EnsureNetworkConnection() override;
    void SendZVNetMessageToConnection(cZVNetMessage* message) override;
    void SendZVNetDatagramToConnection(cZVNetMessage* message) override;
    bool IsConnectionV2(UWORD connectionId) override;
    /// The id of the link to host, opening one (and blocking until the
    /// attempt ends) when there is none; 0xFFFF when that fails.
    UWORD GetConnectionIdForHost(const char* host) override;
    /// As GetConnectionIdForHost, but never waits for an attempt.
    void RequestConnectionToHost(const char* host, tConnectionRequestDone done) override;
    std::string GetConnectionHostName(UWORD connectionId) override;
};

/// Installs the transport's bridge in the kernel. The application calls it at
/// start-up before InitialiseZVNet, whose last step creates the manager
/// through it. Main thread.
void InstallNetworkBridge();
/// The manager the bridge reaches; only the manager sets it (on creation and,
/// with null, before its deletion).
void SetNetworkConnection(cNetworkConnection* manager);
/// The number of links; 0 without a manager.
UBYTE GetNumberOfNetworkConnections();
/// Whether a link with exactly this host name exists; false without a manager.
bool IsHostConnected(const char* host);
