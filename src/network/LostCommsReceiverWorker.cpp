/*
 * Keeps a time-to-live counter per link for the heartbeat receiver. A new UDP link arms its
 * counter, each heartbeat refills it, and each timer tick counts every armed counter down by one.
 * The low byte remembers which side of the low mark was last reported, so UnitLowTTLWarning is
 * emitted once per crossing. A counter that reaches zero has its link logged, if its log flag is
 * set, and handed to the manager's HandleLostComms. InitOnThread must run before any tick, because
 * that is where the timer is made.
 */
#include "network/LostCommsReceiverWorker.h"

#include "kernel/Locks.h"
#include "kernel/Log.h"
#include "network/NetworkConnection.h"

#include <QTimer>

cLostCommsReceiverWorker::cLostCommsReceiverWorker(int periodMs)
    : mPeriodMs(periodMs)
{
}

void cLostCommsReceiverWorker::SetLogLostComms(UWORD connectionId, bool log)
{
    if (IsLinkConnectionId(connectionId)) {
        cMutexLocker lock(mLogMutex);
        // Connection ids start at 1, so id 1 uses mEntries[0]; ids outside the link range are
        // ignored without a message.
        mEntries[connectionId - 1].log = log ? 1 : 0;
    }
}

bool cLostCommsReceiverWorker::GetLogLostComms(UWORD connectionId)
{
    // An id that is not a link id reports false rather than the default-on flag.
    if (!IsLinkConnectionId(connectionId)) {
        return false;
    }
    cMutexLocker lock(mLogMutex);
    return mEntries[connectionId - 1].log != 0;
}

UBYTE cLostCommsReceiverWorker::GetTimeToLive(UWORD connectionId) const
{
    return IsLinkConnectionId(connectionId) ? mEntries[connectionId - 1].timeToLive : 0;
}

void cLostCommsReceiverWorker::InitOnThread()
{
    // The timer is made here rather than in the constructor, so it belongs to the thread the
    // worker runs on.
    mTimer = new QTimer(this);
    connect(mTimer, &QTimer::timeout, this, &cLostCommsReceiverWorker::TimerFired);
    mTimer->start(mPeriodMs);
}

void cLostCommsReceiverWorker::NewUDPConnectionSlot(UWORD ConnectionId)
{
    if (!IsLinkConnectionId(ConnectionId)) {
        return;
    }
    sEntry& entry = mEntries[ConnectionId - 1];
    // A nonzero counter marks a link already tracked, so a second announcement is refused and does
    // not refill the counter.
    if (entry.timeToLive != 0) {
        LOG_ERROR("Lost Comms Receiver Unit Already in Use, ConnectionId %d", int(ConnectionId));
        return;
    }
    entry.timeToLive = LOST_COMMS_TTL;
    // Logging is switched back on for each new link, since an earlier link on the same id may have
    // turned it off.
    SetLogLostComms(ConnectionId, true);
}

void cLostCommsReceiverWorker::ReceivedMessageSlot(UWORD LocalConnectionId)
{
    // Heartbeats for a link whose counter is zero are ignored, so a late heartbeat cannot revive a
    // link that was closed or has already timed out.
    if (IsLinkConnectionId(LocalConnectionId) && mEntries[LocalConnectionId - 1].timeToLive != 0) {
        mEntries[LocalConnectionId - 1].timeToLive = LOST_COMMS_TTL;
    }
}

void cLostCommsReceiverWorker::ConnectionClosedSlot(UWORD ConnectionId)
{
    if (IsLinkConnectionId(ConnectionId)) {
        mEntries[ConnectionId - 1].timeToLive = 0;
    }
}

void cLostCommsReceiverWorker::TimerFired()
{
    UpdateTimeToLive();
}

void cLostCommsReceiverWorker::UpdateTimeToLive()
{
    for (UWORD id = 1; id <= MAX_NETWORK_CONNECTIONS; ++id) {
        sEntry& entry = mEntries[id - 1];
        if (entry.timeToLive == 0) {
            continue;
        }
        // Worked case: a counter at LOST_COMMS_LOW_TTL + 1 drops to LOST_COMMS_LOW_TTL, sets low
        // and emits true. A heartbeat then refills it to LOST_COMMS_TTL, and on the next tick
        // LOST_COMMS_TTL - 1, if above the low mark, clears low and emits false.
        --entry.timeToLive;
        if (entry.low == 0 && entry.timeToLive <= LOST_COMMS_LOW_TTL) {
            entry.low = 1;
            emit UnitLowTTLWarning(id, true);
        } else if (entry.low != 0 && entry.timeToLive > LOST_COMMS_LOW_TTL) {
            entry.low = 0;
            emit UnitLowTTLWarning(id, false);
        }
        // Zero counters are skipped above, so only the tick that takes a counter from 1 to 0 gets
        // here, and each expiry is reported once.
        if (entry.timeToLive == 0) {
            LogLostComms(id);
            // The link is logged first because HandleLostComms frees its slot, after which its
            // name could no longer be read.
            if (cNetworkConnection* manager = cNetworkConnection::Instance()) {
                manager->HandleLostComms(id);
            }
        }
    }
}

void cLostCommsReceiverWorker::LogLostComms(UWORD connectionId)
{
    if (!GetLogLostComms(connectionId)) {
        return;
    }
    std::string name;
    // Without a manager the name stays empty and the notice is still written.
    if (cNetworkConnection* manager = cNetworkConnection::Instance()) {
        name = manager->GetConnectionName(connectionId);
    }
    LOG_NOTIFICATION("Communication lost to unit - %s", name.c_str());
}
