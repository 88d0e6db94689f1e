#pragma once

#include "kernel/Types.h"

#include <functional>
#include <string>

class cZVNetMessage;

/// Receives the outcome of RequestConnectionToHost: the link's id, or 0xFFFF.
using tConnectionRequestDone = std::function<void(UWORD connectionId)>;

/// The seam through which the kernel reaches the network transport without
/// linking it. The transport installs its implementation at start-up; until
/// then, and after it is removed, every bridge call gives a neutral answer.
/// Threading: the installed bridge must be safe on the delivery thread.
class cNetworkBridge {
public:
    virtual ~cNetworkBridge() = default;
    /// Creates (on the main thread) or returns the connection manager.
    virtual void* EnsureNetworkConnection() = 0;
    virtual void SendZVNetMessageToConnection(cZVNetMessage* message) = 0;
    virtual void SendZVNetDatagramToConnection(cZVNetMessage* message) = 0;
    virtual bool IsConnectionV2(UWORD connectionId) = 0;
    /// Finds or opens the link to a host and waits for the attempt (bounded
    /// by the transport's connect time limit); 0xFFFF when that fails.
    virtual UWORD GetConnectionIdForHost(const char* host) = 0;
    /// Finds the link to a host, or starts opening one without waiting for
    /// it. `done` runs once: at once when the answer is known, otherwise on a
    /// transport thread when the attempt ends, with none of the transport's
    /// locks held.
    virtual void RequestConnectionToHost(const char* host, tConnectionRequestDone done) = 0;
    virtual std::string GetConnectionHostName(UWORD connectionId) = 0;
};

/// Installs the transport's bridge (null removes it). The caller keeps ownership.
void SetNetworkBridge(cNetworkBridge* bridge);

void* EnsureNetworkConnection();
void SendZVNetMessageToConnection(cZVNetMessage* message);
void SendZVNetDatagramToConnection(cZVNetMessage* message);
bool IsConnectionV2(UWORD connectionId);
UWORD GetConnectionIdForHost(const char* host);
/// Without a bridge `done` runs at once with 0xFFFF.
void RequestConnectionToHost(const char* host, tConnectionRequestDone done);
std::string GetConnectionHostName(UWORD connectionId);
