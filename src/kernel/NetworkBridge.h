#pragma once

#include "kernel/Types.h"

#include <string>

class cZVNetMessage;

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
    /// Finds or opens the link to a host; 0xFFFF when that fails.
    virtual UWORD GetConnectionIdForHost(const char* host) = 0;
    virtual std::string GetConnectionHostName(UWORD connectionId) = 0;
};

/// Installs the transport's bridge (null removes it). The caller keeps ownership.
void SetNetworkBridge(cNetworkBridge* bridge);

void* EnsureNetworkConnection();
void SendZVNetMessageToConnection(cZVNetMessage* message);
void SendZVNetDatagramToConnection(cZVNetMessage* message);
bool IsConnectionV2(UWORD connectionId);
UWORD GetConnectionIdForHost(const char* host);
std::string GetConnectionHostName(UWORD connectionId);
