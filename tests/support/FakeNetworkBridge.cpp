/*
 * Stands in for the kernel's network transport during a test. It installs itself as the bridge for
 * its lifetime, keeps by value each message and datagram the kernel sends, and answers host and V2
 * queries from the mHosts table that the test fills. Connection requests are answered at once from
 * that table, or parked in mDeferred for the test to complete later.
 */
#include "support/FakeNetworkBridge.h"

#include <utility>

cFakeNetworkBridge::cFakeNetworkBridge()
{
    // The bridge is a single global slot, so a second fake built later replaces this one.
    // Destroying either one empties the slot.
    SetNetworkBridge(this);
}

cFakeNetworkBridge::~cFakeNetworkBridge()
{
    SetNetworkBridge(nullptr);
}

void cFakeNetworkBridge::AddHost(const std::string& host, UWORD connectionId, bool v2)
{
    // Adding an id that is already present overwrites its host name and V2 flag.
    mHosts[connectionId] = sHost{host, v2};
}

void cFakeNetworkBridge::RemoveHost(UWORD connectionId)
{
    mHosts.erase(connectionId);
}

void* cFakeNetworkBridge::EnsureNetworkConnection()
{
    ++mEnsureCalls;
    // Returns itself only as a non-null handle; mEnsureCalls lets a test check how often a
    // connection was demanded.
    return this;
}

void cFakeNetworkBridge::SendZVNetMessageToConnection(cZVNetMessage* message)
{
    mMessages.push_back(*message);
}

void cFakeNetworkBridge::SendZVNetDatagramToConnection(cZVNetMessage* message)
{
    mDatagrams.push_back(*message);
}

bool cFakeNetworkBridge::IsConnectionV2(UWORD connectionId)
{
    const auto found = mHosts.find(connectionId);
    // Ids that were never added, or were removed, count as plain (not V2).
    return found != mHosts.end() && found->second.mV2;
}

UWORD cFakeNetworkBridge::GetConnectionIdForHost(const char* host)
{
    // Every look-up is logged, including ones that find nothing. If two ids carry the same name,
    // the lowest id wins because the map is iterated in key order.
    mHostLookUps.emplace_back(host);
    for (const auto& [id, entry] : mHosts) {
        if (entry.mName == host) {
            return id;
        }
    }
    return INVALID_CONNECTION_ID;
}

void cFakeNetworkBridge::RequestConnectionToHost(const char* host, tConnectionRequestDone done)
{
    if (mDeferRequests) {
        // Logged here because the deferred path skips GetConnectionIdForHost. Either path
        // therefore logs each request exactly once.
        mHostLookUps.emplace_back(host);
        mDeferred.push_back(std::move(done));
        return;
    }
    done(GetConnectionIdForHost(host));
}

std::string cFakeNetworkBridge::GetConnectionHostName(UWORD connectionId)
{
    const auto found = mHosts.find(connectionId);
    // Unknown ids give an empty name rather than failing.
    return found != mHosts.end() ? found->second.mName : std::string();
}
