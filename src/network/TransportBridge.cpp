/*
 * Routes the kernel's network calls to the connection manager held in an atomic pointer. Each
 * method loads that pointer once and, while it is null, returns a neutral value or reports
 * failure. The manager registers itself through SetNetworkConnection.
 */
#include "network/TransportBridge.h"

#include "kernel/Message.h"
#include "network/NetworkConnection.h"

#include <atomic>
#include <utility>

namespace {

// Written on the main thread while the delivery thread may read it:
// acquire/release so a reader sees a fully built manager.
std::atomic<cNetworkConnection*> gNetworkConnection{nullptr};

cNetworkConnection* Manager()
{
    return gNetworkConnection.load(std::memory_order_acquire);
}

} // namespace

void* cTransportBridge::EnsureNetworkConnection()
{
    return cNetworkConnection::Instance();
}

void cTransportBridge::SendZVNetMessageToConnection(cZVNetMessage* message)
{
    // A message sent while no manager is set is dropped without notice.
    if (cNetworkConnection* manager = Manager()) {
        manager->SendMessage(message);
    }
}

void cTransportBridge::SendZVNetDatagramToConnection(cZVNetMessage* message)
{
    if (cNetworkConnection* manager = Manager()) {
        manager->SendDatagram(message);
    }
}

bool cTransportBridge::IsConnectionV2(UWORD connectionId)
{
    cNetworkConnection* manager = Manager();
    return manager ? manager->IsConnectionV2(connectionId) : false;
}

UWORD cTransportBridge::GetConnectionIdForHost(const char* host)
{
    cNetworkConnection* manager = Manager();
    if (manager == nullptr || host == nullptr) {
        return INVALID_CONNECTION_ID;
    }
    // An existing link wins. Only when none matches is an outgoing connection opened: for a new
    // host the lookup gives 0xFFFF and OutgoingRemoteConnection supplies the id.
    const UWORD id = manager->FindConnectionIdForHost(host);
    return id != INVALID_CONNECTION_ID ? id : manager->OutgoingRemoteConnection(host);
}

void cTransportBridge::RequestConnectionToHost(const char* host, tConnectionRequestDone done)
{
    cNetworkConnection* manager = Manager();
    if (manager == nullptr || host == nullptr) {
        // The callback still fires, synchronously, so a caller waiting on it is not left hanging.
        done(INVALID_CONNECTION_ID);
        return;
    }
    manager->RequestConnectionToHost(host, std::move(done));
}

std::string cTransportBridge::GetConnectionHostName(UWORD connectionId)
{
    cNetworkConnection* manager = Manager();
    return manager ? manager->GetHostName(connectionId) : std::string();
}

void InstallNetworkBridge()
{
    // Function-static: it is built on the first call and reused, so repeated installs hand the
    // kernel the same object.
    static cTransportBridge bridge;
    SetNetworkBridge(&bridge);
}

void SetNetworkConnection(cNetworkConnection* manager)
{
    // The release store publishes the manager's construction to readers on other threads; null is
    // stored the same way.
    gNetworkConnection.store(manager, std::memory_order_release);
}

UBYTE GetNumberOfNetworkConnections()
{
    cNetworkConnection* manager = Manager();
    return manager ? manager->GetNumberOfConnections() : 0;
}

bool IsHostConnected(const char* host)
{
    cNetworkConnection* manager = Manager();
    return manager != nullptr && host != nullptr && manager->FindConnectionIdForHost(host) != INVALID_CONNECTION_ID;
}
