/*
 * Free functions that forward each kernel call to the bridge installed with SetNetworkBridge. With
 * no bridge installed they return a neutral value instead: null, false, an invalid connection id
 * or an empty string. RequestConnectionToHost runs its callback at once with the invalid id.
 */
#include "kernel/NetworkBridge.h"

#include <atomic>
#include <utility>

namespace {

// Written at start-up and shutdown on the main thread while the delivery
// thread may read it: acquire/release so a reader sees a fully built bridge.
std::atomic<cNetworkBridge*> gNetworkBridge{nullptr};

// Every forwarding function loads the pointer once and uses that copy, so a call never mixes two
// bridges if the bridge is swapped in the meantime.
cNetworkBridge* Bridge()
{
    return gNetworkBridge.load(std::memory_order_acquire);
}

} // namespace

void SetNetworkBridge(cNetworkBridge* bridge)
{
    gNetworkBridge.store(bridge, std::memory_order_release);
}

void* EnsureNetworkConnection()
{
    cNetworkBridge* bridge = Bridge();
    return bridge ? bridge->EnsureNetworkConnection() : nullptr;
}

void SendZVNetMessageToConnection(cZVNetMessage* message)
{
    if (cNetworkBridge* bridge = Bridge()) {
        bridge->SendZVNetMessageToConnection(message);
    }
}

void SendZVNetDatagramToConnection(cZVNetMessage* message)
{
    if (cNetworkBridge* bridge = Bridge()) {
        bridge->SendZVNetDatagramToConnection(message);
    }
}

bool IsConnectionV2(UWORD connectionId)
{
    cNetworkBridge* bridge = Bridge();
    return bridge ? bridge->IsConnectionV2(connectionId) : false;
}

UWORD GetConnectionIdForHost(const char* host)
{
    cNetworkBridge* bridge = Bridge();
    return bridge ? bridge->GetConnectionIdForHost(host) : INVALID_CONNECTION_ID;
}

void RequestConnectionToHost(const char* host, tConnectionRequestDone done)
{
    if (cNetworkBridge* bridge = Bridge()) {
        bridge->RequestConnectionToHost(host, std::move(done));
    } else {
        // Runs synchronously on the caller's thread, before RequestConnectionToHost returns, so
        // callers must not hold anything the callback takes.
        done(INVALID_CONNECTION_ID);
    }
}

std::string GetConnectionHostName(UWORD connectionId)
{
    cNetworkBridge* bridge = Bridge();
    return bridge ? bridge->GetConnectionHostName(connectionId) : std::string();
}
