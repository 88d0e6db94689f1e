/*
 * Keeps one active flag per link id. On each timer tick it sends the one-byte heartbeat over the
 * UDP path of every active link, going through the network manager.
 */
#include "network/LostCommsSenderWorker.h"

#include "kernel/Log.h"
#include "network/NetworkConnection.h"

#include <QTimer>

cLostCommsSenderWorker::cLostCommsSenderWorker(int periodMs)
    : mPeriodMs(periodMs)
{
}

bool cLostCommsSenderWorker::IsActive(UWORD connectionId) const
{
    return IsLinkConnectionId(connectionId) && mActive[connectionId - 1] != 0;
}

void cLostCommsSenderWorker::InitOnThread()
{
    mTimer = new QTimer(this);
    connect(mTimer, &QTimer::timeout, this, &cLostCommsSenderWorker::TimerFired);
    mTimer->start(mPeriodMs);
}

void cLostCommsSenderWorker::NewUDPConnectionSlot(UWORD ConnectionId)
{
    if (!IsLinkConnectionId(ConnectionId)) {
        return;
    }
    // A second announcement for an active id is logged and changes nothing.
    if (mActive[ConnectionId - 1] != 0) {
        LOG_ERROR("Lost Comms Sender already active, ConnectionId %d", int(ConnectionId));
        return;
    }
    mActive[ConnectionId - 1] = 1;
}

void cLostCommsSenderWorker::ConnectionClosedSlot(UWORD ConnectionId)
{
    if (IsLinkConnectionId(ConnectionId)) {
        mActive[ConnectionId - 1] = 0;
    }
}

void cLostCommsSenderWorker::TimerFired()
{
    // Ids run from 1 to MAX_NETWORK_CONNECTIONS, while the flags are indexed from 0.
    for (UWORD id = 1; id <= MAX_NETWORK_CONNECTIONS; ++id) {
        if (mActive[id - 1] == 0) {
            continue;
        }
        if (cNetworkConnection* manager = cNetworkConnection::Instance()) {
            // The heartbeat goes through the manager rather than a socket of its own; an id whose
            // slot holds no link sends nothing, because WithWorker finds no worker.
            manager->SendUtilDatagram(&mHeartbeat, 1, id);
        }
    }
}
