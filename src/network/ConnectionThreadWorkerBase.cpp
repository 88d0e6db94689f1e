/*
 * Keeps one link's halves on the link's thread while other threads send through them: the TCP half
 * is reached without a lock through the atomic mSendingTCP, the UDP half under mUDPMutex. A new
 * TCP half gets the backlog bound and detached flag, reports its end and the peer's handshake to
 * the worker, and starts the handshake clock. A missed handshake or an exceeded backlog ends in
 * CloseAtOnce. Every end goes through the queued CallDisconnectedSignal into CallDisconnectedSlot,
 * which reports it once. Replaced or closed TCP halves stay alive until the worker is destroyed.
 */
#include "network/ConnectionThreadWorkerBase.h"

#include "kernel/Locks.h"
#include "kernel/Log.h"
#include "network/TCPConnection.h"
#include "network/UDPConnection.h"

cConnectionThreadWorkerBase::cConnectionThreadWorkerBase(UWORD connectionId, std::string name,
                                                         const sNetworkLimits& limits)
    : mConnectionId(connectionId)
    , mLimits(limits)
    , mName(std::move(name))
{
    // Queued even from the worker's own thread, so an end noticed inside a
    // socket callback is reported after that callback has returned.
    connect(this, &cConnectionThreadWorkerBase::CallDisconnectedSignal, this,
            &cConnectionThreadWorkerBase::CallDisconnectedSlot, Qt::QueuedConnection);
    mHandshakeTimer.setSingleShot(true);
    connect(&mHandshakeTimer, &QTimer::timeout, this, &cConnectionThreadWorkerBase::HandshakeTimedOut);
}

// Release: whoever sees the flag set also sees everything this worker did.
cConnectionThreadWorkerBase::~cConnectionThreadWorkerBase()
{
    // The flag exists only when a controller handed one over through SetGoneFlag.
    if (mGone) {
        mGone->store(true, std::memory_order_release);
    }
}

std::string cConnectionThreadWorkerBase::GetName() const
{
    return GetHostName();
}

std::string cConnectionThreadWorkerBase::GetHostName() const
{
    cMutexLocker lock(mNameMutex);
    return mName;
}

void cConnectionThreadWorkerBase::SetName(const std::string& name)
{
    cMutexLocker lock(mNameMutex);
    mName = name;
}

void cConnectionThreadWorkerBase::SendMessage(const cZVNetMessage* message)
{
    // The acquire pairs with the release store in SetTCPConnection, so a sender that sees the
    // pointer also sees the prepared half. A half closed meanwhile still lives in
    // mClosedTCPConnections, so the call may reach a closed half but not a deleted one.
    if (cTCPConnection* tcp = mSendingTCP.load(std::memory_order_acquire)) {
        tcp->SendMessage(message);
    }
}

void cConnectionThreadWorkerBase::SendDatagram(const cZVNetMessage* message)
{
    // IsV2 takes mTCPMutex, and it is called before mUDPMutex is taken, so this method never holds
    // both mutexes at once.
    const bool asV2 = IsV2();
    cMutexLocker lock(mUDPMutex);
    if (mUDPConnection) {
        mUDPConnection->SendMessage(message, asV2);
    }
}

void cConnectionThreadWorkerBase::SendUtilDatagram(const UBYTE* data, int length)
{
    cMutexLocker lock(mUDPMutex);
    if (mUDPConnection) {
        mUDPConnection->SendUtilMessage(data, length);
    }
}

// The half is made ready before other threads can reach it through the
// mutex; the handshake clock starts with it.
void cConnectionThreadWorkerBase::SetTCPConnection(std::unique_ptr<cTCPConnection> connection)
{
    // A null connection only clears the half and stops new sends through mSendingTCP.
    if (connection) {
        PrepareHalf(*connection);
        connect(connection.get(), &cTCPConnection::TCPConnectionDisconnected, this,
                &cConnectionThreadWorkerBase::CallDisconnectedSlot, Qt::QueuedConnection);
        connect(connection.get(), &cTCPConnection::PeerHandshakeReceived, this,
                &cConnectionThreadWorkerBase::PeerHandshakeReceived, Qt::DirectConnection);
        mHandshakeTimer.start(mLimits.handshakeMs);
    }
    cMutexLocker lock(mTCPMutex);
    // The old half is kept rather than deleted, because a sender may still hold its pointer from
    // mSendingTCP.
    if (mTCPConnection) {
        mClosedTCPConnections.push_back(std::move(mTCPConnection));
    }
    mTCPConnection = std::move(connection);
    // The half is published only after it has been prepared and connected.
    mSendingTCP.store(mTCPConnection.get(), std::memory_order_release);
}

// A half still in place is closed, not dropped with its socket open.
void cConnectionThreadWorkerBase::SetUDPConnection(std::unique_ptr<cUDPConnection> connection)
{
    CloseUDPConnection(false);
    if (connection) {
        PrepareHalf(*connection);
    }
    cMutexLocker lock(mUDPMutex);
    mUDPConnection = std::move(connection);
}

// Other threads fill the queue, so the bound's report crosses to this thread.
void cConnectionThreadWorkerBase::PrepareHalf(cConnectionBaseQt& half)
{
    half.SetSendBacklogLimit(mLimits.sendBacklogBytes);
    half.SetDetachedFlag(mDetached);
    connect(&half, &cConnectionBaseQt::SendBacklogExceeded, this, &cConnectionThreadWorkerBase::SendBacklogExceeded,
            Qt::QueuedConnection);
}

void cConnectionThreadWorkerBase::PeerHandshakeReceived()
{
    mHandshakeTimer.stop();
}

void cConnectionThreadWorkerBase::HandshakeTimedOut()
{
    LOG_ERROR("No handshake from %s within %d ms: the link is closed", GetName().c_str(), mLimits.handshakeMs);
    CloseAtOnce();
}

void cConnectionThreadWorkerBase::SendBacklogExceeded()
{
    LOG_ERROR("More than %lld bytes wait to be sent to %s: the link is closed",
              static_cast<long long>(mLimits.sendBacklogBytes), GetName().c_str());
    CloseAtOnce();
}

void cConnectionThreadWorkerBase::CloseAtOnce()
{
    mHandshakeTimer.stop();
    // Neither half waits for "BYE" or marks the link as lost.
    CloseTCPConnection(true);
    CloseUDPConnection(false);
    // Emitted rather than calling the slot, so that the end is reported once the current socket
    // callback has returned.
    emit CallDisconnectedSignal();
}

// Detached under the mutex and closed outside it: the polite close may wait
// for "BYE" to be written, and socket callbacks run meanwhile on this thread.
void cConnectionThreadWorkerBase::CloseTCPConnection(bool immediate)
{
    std::unique_ptr<cTCPConnection> connection;
    {
        cMutexLocker lock(mTCPMutex);
        // The pointer is cleared under the same lock that hands the half out, so no new sender
        // picks it up once the close begins.
        connection = std::move(mTCPConnection);
        mSendingTCP.store(nullptr, std::memory_order_release);
    }
    if (connection) {
        connection->Disconnect(immediate);
        mClosedTCPConnections.push_back(std::move(connection));
    }
}

void cConnectionThreadWorkerBase::CloseUDPConnection(bool lostComms)
{
    std::unique_ptr<cUDPConnection> connection;
    {
        cMutexLocker lock(mUDPMutex);
        connection = std::move(mUDPConnection);
    }
    if (connection) {
        connection->Close(lostComms);
    }
}

QHostAddress cConnectionThreadWorkerBase::GetPeerAddress() const
{
    cMutexLocker lock(mTCPMutex);
    return mTCPConnection ? mTCPConnection->GetPeerAddress() : QHostAddress();
}

bool cConnectionThreadWorkerBase::IsV2() const
{
    cMutexLocker lock(mTCPMutex);
    return mTCPConnection ? mTCPConnection->IsV2() : false;
}

void cConnectionThreadWorkerBase::StartUDPExchange(quint16 remotePort)
{
    cMutexLocker lock(mUDPMutex);
    if (!mUDPConnection) {
        return;
    }
    // The heartbeat starts only on the first call made while lost comms is enabled. For example,
    // the first call passes true and sets mHeartbeatStarted, and a later port change passes false.
    const bool startHeartbeat = mLostCommsEnabled && !mHeartbeatStarted;
    mHeartbeatStarted = mHeartbeatStarted || startHeartbeat;
    mUDPConnection->SetRemotePort(remotePort, startHeartbeat);
}

void cConnectionThreadWorkerBase::CloseHalves()
{
    // After a heartbeat loss, TCP closes at once without "BYE", and UDP is told the link was lost.
    const bool lostComms = GetLostCommsOccurred();
    CloseTCPConnection(lostComms);
    CloseUDPConnection(lostComms);
}

void cConnectionThreadWorkerBase::CallDisconnectedSlot()
{
    // CloseAtOnce and the TCP half's end can both arrive, and only the first of them emits.
    if (mDisconnectSignalled) {
        return;
    }
    mDisconnectSignalled = true;
    emit ConnectionThreadDisconnected(mConnectionId);
}
