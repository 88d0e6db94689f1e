/*
 * Implements the connection manager singleton around a slot table indexed by connection id minus
 * one, where each slot holds the controller of one link thread. A link enters its slot when
 * accepted (IncomingRemoteConnection) or when an outgoing attempt succeeds
 * (CompleteOutgoingAttempt). It leaves through RequestRemoval and the queued DisconnectAtIndex, or
 * at once through HandleLostComms. A departing controller is retired: its thread is told to quit,
 * and ReapRetiredControllers deletes it once its worker object is destroyed. The heartbeat
 * services hear of each link's start and end through their controllers' signals.
 */
#include "network/NetworkConnection.h"

#include "kernel/Locks.h"
#include "kernel/Log.h"
#include "kernel/Message.h"
#include "network/ClientConnectionThreadController.h"
#include "network/ConnectionThreadWorkerBase.h"
#include "network/LostCommsReceiverController.h"
#include "network/LostCommsSenderController.h"
#include "network/RegistryAccess.h"
#include "network/ServerConnectionThreadController.h"
#include "network/TransportBridge.h"

#include <QCoreApplication>
#include <QThread>
#include <QWaitCondition>

#include <algorithm>
#include <memory>

namespace {

// Static lifetime, constructed before main: every Instance call, from any
// thread, passes through the access mutex.
QMutex gAccessMutex;
// Serialises creating and deleting the instance; Instance takes it only when the fast path under
// gAccessMutex finds no instance.
QMutex gCreationMutex;
// While false, Instance logs and returns null without creating anything.
bool gAllowAccess = true; // guarded by gAccessMutex
// Written under gCreationMutex, read under gAccessMutex: atomic so the two
// never race; acquire/release so a reader sees a fully built manager.
std::atomic<cNetworkConnection*> gInstance{nullptr};

// False before a QCoreApplication exists, so until then Instance cannot create the manager on any
// thread.
bool OnMainThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application != nullptr && QThread::currentThread() == application->thread();
}

} // namespace

cNetworkConnection* cNetworkConnection::Instance()
{
    cMutexLocker access(gAccessMutex);
    if (!gAllowAccess) {
        LOG_ERROR("Network Connection access after destruction");
        return nullptr;
    }
    // Fast path: an existing instance is returned under the access mutex alone.
    if (cNetworkConnection* instance = gInstance.load(std::memory_order_acquire)) {
        return instance;
    }
    cMutexLocker creation(gCreationMutex);
    // Read again under the creation mutex, which DeleteInstance also holds while it clears the
    // instance.
    if (gInstance.load(std::memory_order_acquire) == nullptr) {
        // A first call from another thread gets null and creates nothing, so the manager is always
        // created on the main thread.
        if (OnMainThread()) {
            gInstance.store(new cNetworkConnection, std::memory_order_release);
            // A relaxed load is enough here, because this thread has just stored the value.
            SetNetworkConnection(gInstance.load(std::memory_order_relaxed));
        } else {
            LOG_ERROR("Attempting to create instance on non-main thread");
        }
    }
    return gInstance.load(std::memory_order_acquire);
}

void cNetworkConnection::DeleteInstance()
{
    if (!OnMainThread()) {
        LOG_ERROR("Attempting to delete instance on non-main thread");
        return;
    }
    cNetworkConnection* old = nullptr;
    {
        // The bridge is cleared and every link removed while the pointer is still published; the
        // pointer is then unpublished, and the object is deleted after the mutex is freed.
        cMutexLocker creation(gCreationMutex);
        old = gInstance.load(std::memory_order_acquire);
        if (old == nullptr) {
            return;
        }
        SetNetworkConnection(nullptr);
        old->DisconnectAll();
        gInstance.store(nullptr, std::memory_order_release);
    }
    delete old;
}

void cNetworkConnection::SetAllowAccess(bool allow)
{
    cMutexLocker access(gAccessMutex);
    gAllowAccess = allow;
}

cNetworkConnection::cNetworkConnection()
{
    RegisterNetworkMetaTypes();
    // DisconnectAtIndex has two routes: the queued one runs it later on the manager's thread, and
    // the direct one runs it on the emitting thread, which HandleLostComms uses to remove a link
    // at once.
    connect(this, &cNetworkConnection::CallDisconnectAtIndex, this, &cNetworkConnection::DisconnectAtIndex,
            Qt::QueuedConnection);
    connect(this, &cNetworkConnection::DisconnectAtIndexRightNow, this, &cNetworkConnection::DisconnectAtIndex,
            Qt::DirectConnection);
}

cNetworkConnection::~cNetworkConnection() = default;

void cNetworkConnection::InitialiseLostComms(int heartbeatPeriodMs)
{
    if (!OnMainThread()) {
        LOG_ERROR("Must be called on main thread");
        return;
    }
    cMutexLocker lock(mLostCommsMutex);
    // A second call while either service exists is refused.
    if (mLostCommsSender || mLostCommsReceiver) {
        LOG_ERROR("Inconsistent state");
        return;
    }
    mLostCommsSender = std::make_unique<cLostCommsSenderController>(heartbeatPeriodMs);
    mLostCommsReceiver = std::make_unique<cLostCommsReceiverController>(heartbeatPeriodMs);
    // The receiver controller's low-TTL warning is forwarded, signal to signal, as the manager's
    // own UnitLowTTLWarning.
    connect(mLostCommsReceiver.get(), &cLostCommsReceiverController::UnitLowTTLWarning, this,
            &cNetworkConnection::UnitLowTTLWarning);
}

// The controllers are taken out under the mutex and deleted outside it: the
// receiver's thread may be removing a link and needs the mutex to finish.
void cNetworkConnection::UninitialiseLostComms()
{
    if (!OnMainThread()) {
        LOG_ERROR("Must be called on main thread");
        return;
    }
    std::unique_ptr<cLostCommsReceiverController> receiver;
    std::unique_ptr<cLostCommsSenderController> sender;
    {
        cMutexLocker lock(mLostCommsMutex);
        // A mismatch is only logged; both pointers are still taken out and deleted.
        if (bool(mLostCommsReceiver) != bool(mLostCommsSender)) {
            LOG_ERROR("Inconsistent state: %s,  %s", mLostCommsReceiver ? "Reciever Present" : "Reciever Null",
                      mLostCommsSender ? "Sender Present" : "Sender Null");
        }
        receiver = std::move(mLostCommsReceiver);
        sender = std::move(mLostCommsSender);
    }
    // Deleting here, with the mutex free, ends the services' threads; the receiver goes before the
    // sender.
    receiver.reset();
    sender.reset();
}

void cNetworkConnection::SetPorts(const sNetworkPorts& ports)
{
    // Ports and limits are copied whole under mConnectionLock, so a reader never sees half of an
    // update.
    cRecursiveLocker lock(mConnectionLock);
    mPorts = ports;
}

sNetworkPorts cNetworkConnection::GetPorts() const
{
    cRecursiveLocker lock(mConnectionLock);
    return mPorts;
}

void cNetworkConnection::SetLimits(const sNetworkLimits& limits)
{
    cRecursiveLocker lock(mConnectionLock);
    mLimits = limits;
}

sNetworkLimits cNetworkConnection::GetLimits() const
{
    cRecursiveLocker lock(mConnectionLock);
    return mLimits;
}

void cNetworkConnection::IncomingRemoteConnection(socket_descriptor descriptor)
{
    LOG_TRACE("Incoming Remote Connection");
    // With no free id the accepted socket is closed here, since nothing else will own it.
    const UWORD id = AcquireNextAvaiableConnectionID();
    if (id == INVALID_CONNECTION_ID) {
        CloseSocketDescriptor(descriptor);
        return;
    }
    auto controller =
        std::make_unique<cServerConnectionThreadController>(id, descriptor, GetPorts().udpBasePort, GetLimits());
    cServerConnectionThreadController* server = controller.get();
    // The end report is connected before the thread starts, so an early report is not lost.
    ConnectLinkEnd(server);
    // Stored before its thread starts: the peer's first request may be
    // answered before this thread would otherwise have stored it, and the
    // answer must find the link.
    SetConnectionThreadAtIndex(std::move(controller), UWORD(id - 1));
    server->Start();
}

namespace {

/// Hands an attempt's outcome from the link's thread to a caller that blocks.
class cAttemptOutcome {
public:
    void Set(UWORD id)
    {
        cMutexLocker lock(mMutex);
        mId = id;
        // The wait ends on mDone, not mId, because INVALID_CONNECTION_ID is also a valid outcome.
        mDone = true;
        mCondition.wakeAll();
    }
    UWORD Wait()
    {
        cMutexLocker lock(mMutex);
        // The loop covers spurious wakeups; when Set came first, mDone is already true and no wait
        // happens.
        while (!mDone) {
            WaitOnCondition(mCondition, mMutex);
        }
        return mId;
    }

private:
    QMutex mMutex;
    QWaitCondition mCondition;
    UWORD mId = INVALID_CONNECTION_ID; // guarded by mMutex
    bool mDone = false;                // guarded by mMutex
};

} // namespace

// Ends within the connect time limit: the attempt's own timer ends it.
UWORD cNetworkConnection::OutgoingRemoteConnection(const std::string& host)
{
    // The callback captures the shared_ptr, so the outcome lives as long as whichever of this
    // frame and the callback ends last.
    const auto outcome = std::make_shared<cAttemptOutcome>();
    tConnectionRequestDone done = [outcome](UWORD id) { outcome->Set(id); };
    {
        cRecursiveLocker lock(mConnectionLock);
        // The lock is released before waiting, because the completion takes mConnectionLock on the
        // link's thread and could not run while it was held.
        if (!StartOutgoingAttempt(host, done, true)) {
            return INVALID_CONNECTION_ID;
        }
    }
    return outcome->Wait();
}

void cNetworkConnection::RequestConnectionToHost(const std::string& host, tConnectionRequestDone done)
{
    UWORD id = INVALID_CONNECTION_ID;
    {
        cRecursiveLocker lock(mConnectionLock);
        // An existing link to the host is answered at once with its id.
        id = FindConnectionIdForHost(host);
        if (id == INVALID_CONNECTION_ID) {
            const auto running = std::find_if(mAttempts.begin(), mAttempts.end(),
                                              [&host](const sOutgoingAttempt& attempt) { return attempt.mHost == host; });
            // A second request for a host already being dialled joins that attempt's waiters
            // instead of opening another link.
            if (running != mAttempts.end()) {
                running->mWaiting.push_back(std::move(done));
                return;
            }
            // On success, done has been moved into the attempt; on failure it is untouched and
            // falls through to be called with INVALID_CONNECTION_ID.
            if (StartOutgoingAttempt(host, done, false)) {
                return;
            }
        }
    }
    // Called after the lock is released, so done never runs under the manager's lock.
    done(id);
}

// The controller moves to the main thread, where links live once connected;
// the attempt's end is handled on the link's own thread, so no thread waits
// for it unless it chose to.
bool cNetworkConnection::StartOutgoingAttempt(const std::string& host, tConnectionRequestDone& done, bool waited)
{
    const UWORD id = AcquireNextAvaiableConnectionID();
    if (id == INVALID_CONNECTION_ID) {
        LOG_TRACE("Outgoing Remote Connection rejected: \"%s\"", host.c_str());
        return false;
    }
    LOG_TRACE("Outgoing Remote Connection: %d - \"%s\"", int(id), host.c_str());
    // mPorts and mLimits are read directly, because the caller holds mConnectionLock.
    auto controller = std::make_unique<cClientConnectionThreadController>(id, host, mPorts.tcpPort, mLimits);
    cClientConnectionThreadController* client = controller.get();
    client->moveToThread(thread());
    ConnectLinkEnd(client);
    // The callback runs on the link's thread when the attempt ends, whether or not it connected.
    client->SetAttemptEndedCallback([this, id] { CompleteOutgoingAttempt(id); });
    sOutgoingAttempt attempt;
    attempt.mId = id;
    attempt.mHost = host;
    attempt.mClient = client;
    attempt.mController = std::move(controller);
    // done is moved out of the caller's reference only here, after every failing return, which is
    // why RequestConnectionToHost can still call it after a false result.
    attempt.mWaiting.push_back(std::move(done));
    mAttempts.push_back(std::move(attempt));
    if (waited) {
        // Only a blocking caller registers the attempt, so only that attempt can be reached by
        // AbortPendingConnection.
        SetPendingClientConnectionThread(client);
    }
    // The thread is started last, once the attempt is recorded, so CompleteOutgoingAttempt finds
    // it in mAttempts.
    client->Start();
    return true;
}

// A connected link is stored before this thread's event loop can report its
// end, so that report always finds it in its slot. The controller is never
// out of the manager's hands while the lock is free: DisconnectAll always
// finds this thread, and joins it, before the manager goes.
void cNetworkConnection::CompleteOutgoingAttempt(UWORD id)
{
    std::vector<tConnectionRequestDone> waiting;
    bool connected = false;
    {
        cRecursiveLocker lock(mConnectionLock);
        const auto found = std::find_if(mAttempts.begin(), mAttempts.end(),
                                        [id](const sOutgoingAttempt& running) { return running.mId == id; });
        // The attempt is missing when DisconnectAll has already taken it; its waiters are told
        // there instead.
        if (found == mAttempts.end()) {
            return;
        }
        sOutgoingAttempt attempt = std::move(*found);
        mAttempts.erase(found);
        // The waiters are taken out so they can be called after the lock is released.
        waiting.swap(attempt.mWaiting);
        {
            cMutexLocker pending(mPendingMutex);
            // The pointer is cleared only when it names this attempt's client, so another
            // registration stays in place.
            if (mPendingClient == attempt.mClient) {
                mPendingClient = nullptr;
            }
        }
        connected = attempt.mClient->IsConnected();
        if (connected) {
            SetConnectionThreadAtIndex(std::move(attempt.mController), UWORD(id - 1));
        } else {
            FailOutgoingAttempt(std::move(attempt.mController), id, attempt.mHost);
        }
    }
    for (const tConnectionRequestDone& done : waiting) {
        // Every waiter gets the same answer: the new id, or INVALID_CONNECTION_ID for a failed
        // attempt.
        done(connected ? id : INVALID_CONNECTION_ID);
    }
}

void cNetworkConnection::FailOutgoingAttempt(tController controller, UWORD id, const std::string& host)
{
    // The cast holds because only outgoing attempts reach here, and their controllers are client
    // controllers.
    auto* client = static_cast<cClientConnectionThreadController*>(controller.get());
    LOG_TRACE("Unsuccessful Connection: %d, Code: %d, Resolved: %s - \"%s\"", int(id), client->GetErrorCode(),
              client->IsResolved() ? "True" : "False", host.c_str());
    // Dropping this connection stops the failing thread's end report from reaching
    // ConnectionThreadHasDisconnected.
    DisconnectLinkEnd(client);
    client->Worker().DisableLostComms();
    // The heartbeat services forget the id before it is released; otherwise the receiver's
    // already-in-use check could refuse a later link that gets the same id.
    TellHeartbeatConnectionClosed(id);
    ReleaseConnectionID(id);
    RetireController(std::move(controller));
}

UWORD cNetworkConnection::AcquireNextAvaiableConnectionID()
{
    cRecursiveLocker lock(mConnectionLock);
    // The lowest free index wins: with ids 1 and 2 in use and id 3 free, index 2 is taken and 3 is
    // returned.
    for (UWORD index = 0; index < MAX_NETWORK_CONNECTIONS; ++index) {
        if (mInUse[index] == 0) {
            mInUse[index] = 1;
            // A removal request left from the slot's previous link is cleared so it cannot remove
            // the new one.
            mRemovalRequested[index] = false;
            ++mCount;
            emit NumberOfConnectionsChanged(mCount);
            return UWORD(index + 1);
        }
    }
    LOG_ERROR("All availible connections are in use");
    return INVALID_CONNECTION_ID;
}

void cNetworkConnection::ReleaseConnectionID(UWORD id)
{
    if (!IsLinkConnectionId(id)) {
        return;
    }
    tController controller;
    {
        cRecursiveLocker lock(mConnectionLock);
        // The slot is freed under the lock, and the thread is retired after the lock is released.
        controller = FreeSlot(UWORD(id - 1));
    }
    RetireController(std::move(controller));
}

// Releasing an id that is not in use changes nothing: the count must stay
// the number of ids handed out. The link is detached before its id can be
// handed out again: frames its thread still parses would carry that id.
cNetworkConnection::tController cNetworkConnection::FreeSlot(UWORD index)
{
    tController controller;
    {
        // The slot is changed under its own mutex as well, so WithWorker, which takes only that
        // mutex, never sees a half-moved controller.
        cSpinningLocker slot(mSlotMutexes[index]);
        controller = std::move(mControllers[index]);
    }
    if (controller) {
        controller->Worker().Detach();
    }
    mRemovalRequested[index] = false;
    if (mInUse[index] != 0) {
        mInUse[index] = 0;
        --mCount;
        emit NumberOfConnectionsChanged(mCount);
    }
    return controller;
}

void cNetworkConnection::SetConnectionThreadAtIndex(tController controller, UWORD index)
{
    cRecursiveLocker lock(mConnectionLock);
    // A disagreement between the in-use flag and whether a controller is stored is logged, and the
    // store still happens.
    if ((mInUse[index] != 0) != bool(controller)) {
        LOG_ERROR("Inconsistent state");
    }
    {
        cSpinningLocker slot(mSlotMutexes[index]);
        mControllers[index] = std::move(controller);
    }
    mRemovalRequested[index] = false;
}

void cNetworkConnection::SetPendingClientConnectionThread(cClientConnectionThreadController* controller)
{
    cMutexLocker lock(mPendingMutex);
    // A second registration is logged and replaces the first.
    if (controller != nullptr && mPendingClient != nullptr) {
        LOG_ERROR("Pending thread already set");
    }
    mPendingClient = controller;
}

void cNetworkConnection::AbortPendingConnection()
{
    cMutexLocker lock(mPendingMutex);
    if (mPendingClient != nullptr) {
        // Called with mPendingMutex held, so CompleteOutgoingAttempt cannot clear the pointer
        // during the call.
        mPendingClient->AbortPendingConnectionAttempt();
    }
}

template <typename tFunction>
bool cNetworkConnection::WithWorker(UWORD id, tFunction function) const
{
    if (!IsLinkConnectionId(id)) {
        return false;
    }
    // function runs with the slot mutex held, so the controller cannot leave the slot while it is
    // in use.
    cSpinningLocker lock(mSlotMutexes[id - 1]);
    const tController& controller = mControllers[id - 1];
    if (!controller) {
        return false;
    }
    function(controller->Worker());
    return true;
}

void cNetworkConnection::SendMessage(const cZVNetMessage* message)
{
    if (message != nullptr) {
        // A null message sends nothing, and the result of WithWorker is dropped, so a message for
        // an id without a link is lost silently.
        WithWorker(message->mConnectionId, [message](cConnectionThreadWorkerBase& worker) { worker.SendMessage(message); });
    }
}

void cNetworkConnection::SendDatagram(const cZVNetMessage* message)
{
    if (message != nullptr) {
        WithWorker(message->mConnectionId, [message](cConnectionThreadWorkerBase& worker) { worker.SendDatagram(message); });
    }
}

void cNetworkConnection::SendUtilDatagram(const UBYTE* data, int length, UWORD id)
{
    WithWorker(id, [data, length](cConnectionThreadWorkerBase& worker) { worker.SendUtilDatagram(data, length); });
}

void cNetworkConnection::UtilityMessageReceived(const UBYTE* data, int length, UWORD id)
{
    if (data == nullptr || length <= 0) {
        return;
    }
    // Only the heartbeat byte is known; any other first byte is logged and dropped.
    if (data[0] != UTIL_HEARTBEAT) {
        LOG_ERROR("Unknown Util Message Received Byte[0] %d", int(data[0]));
        return;
    }
    // The mutex stops UninitialiseLostComms from deleting the receiver between the check and the
    // emission.
    cMutexLocker lock(mLostCommsMutex);
    if (mLostCommsReceiver) {
        emit mLostCommsReceiver->ReceivedMessageSignal(id);
    }
}

void cNetworkConnection::StartLostComms(UWORD id)
{
    cMutexLocker lock(mLostCommsMutex);
    if (mLostCommsSender) {
        emit mLostCommsSender->NewUDPConnectionSignal(id);
    }
    if (mLostCommsReceiver) {
        emit mLostCommsReceiver->NewUDPConnectionSignal(id);
    }
}

// Emitted under the mutex so that UninitialiseLostComms cannot delete a
// controller between the check and the emission.
void cNetworkConnection::TellHeartbeatConnectionClosed(UWORD id)
{
    cMutexLocker lock(mLostCommsMutex);
    if (mLostCommsReceiver) {
        emit mLostCommsReceiver->ConnectionClosedSignal(id);
    }
    if (mLostCommsSender) {
        emit mLostCommsSender->ConnectionClosedSignal(id);
    }
}

void cNetworkConnection::HandleLostComms(UWORD id)
{
    if (!IsLinkConnectionId(id)) {
        return;
    }
    // The registry lock and then mConnectionLock are taken in the same order DisconnectAtIndex
    // uses, and it takes them again when run directly below.
    cRegistryLocker registry;
    cRecursiveLocker lock(mConnectionLock);
    const UWORD index = UWORD(id - 1);
    const tController& controller = mControllers[index];
    if (!controller) {
        return;
    }
    // The host is copied before the removal frees the controller, so LostComms can still name it.
    const std::string host = controller->Worker().GetHostName();
    // The link is cut at once, without "BYE": the peer is not listening.
    controller->Worker().SetLostCommsOccurred(true);
    // Marking the slot lets DisconnectAtIndex accept the removal, and the direct emission runs it
    // now on the calling thread.
    mRemovalRequested[index] = true;
    emit DisconnectAtIndexRightNow(index, true);
    emit LostComms(id, host);
}

bool cNetworkConnection::IsConnectionV2(UWORD id) const
{
    bool v2 = false;
    // Stays false when the id has no link.
    WithWorker(id, [&v2](cConnectionThreadWorkerBase& worker) { v2 = worker.IsV2(); });
    return v2;
}

std::string cNetworkConnection::GetConnectionName(UWORD id) const
{
    std::string name;
    WithWorker(id, [&name](cConnectionThreadWorkerBase& worker) { name = worker.GetName(); });
    return name;
}

std::string cNetworkConnection::GetHostName(UWORD id) const
{
    std::string name;
    WithWorker(id, [&name](cConnectionThreadWorkerBase& worker) { name = worker.GetHostName(); });
    return name;
}

UWORD cNetworkConnection::FindConnectionIdForHost(const std::string& host) const
{
    cRecursiveLocker lock(mConnectionLock);
    for (UWORD index = 0; index < MAX_NETWORK_CONNECTIONS; ++index) {
        // The first exact match in id order wins; attempts still running are not in slots and are
        // not found.
        if (mControllers[index] && mControllers[index]->Worker().GetHostName() == host) {
            return UWORD(index + 1);
        }
    }
    return INVALID_CONNECTION_ID;
}

QHostAddress cNetworkConnection::GetPeerAddressForHost(const std::string& host) const
{
    QHostAddress address;
    // For an unknown host, INVALID_CONNECTION_ID makes WithWorker do nothing, leaving a null
    // address.
    WithWorker(FindConnectionIdForHost(host),
               [&address](cConnectionThreadWorkerBase& worker) { address = worker.GetPeerAddress(); });
    return address;
}

void cNetworkConnection::DisconnectConnectionID(UWORD id)
{
    if (!IsLinkConnectionId(id)) {
        LOG_ERROR("Invalid Connection ID");
        return;
    }
    RequestRemoval(UWORD(id - 1));
}

void cNetworkConnection::DisconnectFromHost(const std::string& host)
{
    const UWORD id = FindConnectionIdForHost(host);
    if (id == INVALID_CONNECTION_ID) {
        LOG_ERROR("Cannot find connection for host: %s", host.c_str());
        return;
    }
    RequestRemoval(UWORD(id - 1));
}

// The request is for the link in the slot now; the queued removal acts only
// while that link is still there.
void cNetworkConnection::RequestRemoval(UWORD index)
{
    {
        cRecursiveLocker lock(mConnectionLock);
        // Only a slot holding a link is marked; for an empty slot the queued call does nothing.
        if (mControllers[index]) {
            mRemovalRequested[index] = true;
        }
    }
    // Queued even when called on the main thread, so the removal never runs inside the caller.
    emit CallDisconnectAtIndex(index, false);
}

void cNetworkConnection::ConnectionThreadHasDisconnected(UWORD ConnectionID)
{
    if (!IsLinkConnectionId(ConnectionID)) {
        return;
    }
    cRecursiveLocker lock(mConnectionLock);
    cConnectionThreadControllerBase* controller = mControllers[ConnectionID - 1].get();
    // Comparing with sender() matters when the id has been reused, because the slot may then hold
    // another link.
    if (controller == nullptr || controller != sender()) {
        // From a link that has already left its slot.
        return;
    }
    // Dropping the connection keeps a repeated report from this link out of this slot.
    DisconnectLinkEnd(controller);
    RequestRemoval(UWORD(ConnectionID - 1));
}

void cNetworkConnection::DisconnectAtIndex(UWORD Index, bool LostComms)
{
    if (Index >= MAX_NETWORK_CONNECTIONS) {
        return;
    }
    tController detached;
    {
        cRegistryLocker registry;
        cRecursiveLocker lock(mConnectionLock);
        // With no link, or no request for this link, a queued call left over from an earlier link
        // on the same id ends here.
        if (!mControllers[Index] || !mRemovalRequested[Index]) {
            return;
        }
        const UWORD id = UWORD(Index + 1);
        // The heartbeat services forget the id before the id is freed.
        TellHeartbeatConnectionClosed(id);
        const cConnectionThreadWorkerBase& worker = mControllers[Index]->Worker();
        // Emitted under both locks and before RemoveConnectionFromObjects, so slots connected
        // directly run with the locks held.
        emit ConnectionDisconnected(id, worker.GetHostName(), worker.GetErrorOccurred(),
                                    QAbstractSocket::SocketError(worker.GetSocketError()));
        nRegistryAccess::RemoveConnectionFromObjects(id, LostComms);
        detached = FreeSlot(Index);
    }
    // The thread is retired after the locks are released.
    RetireController(std::move(detached));
}

// Connected by name, as the controller's own relay of the worker's report
// (see cConnectionThreadControllerBase): these connections are made and
// undone on the opener's, the main or the heartbeat's thread, and used on
// the main thread.
void cNetworkConnection::ConnectLinkEnd(cConnectionThreadControllerBase* controller)
{
    connect(controller, SIGNAL(ConnectionThreadDisconnected(UWORD)), this, SLOT(ConnectionThreadHasDisconnected(UWORD)));
}

void cNetworkConnection::DisconnectLinkEnd(cConnectionThreadControllerBase* controller)
{
    disconnect(controller, SIGNAL(ConnectionThreadDisconnected(UWORD)), this, SLOT(ConnectionThreadHasDisconnected(UWORD)));
}

void cNetworkConnection::RetireController(tController controller)
{
    if (!controller) {
        return;
    }
    DisconnectLinkEnd(controller.get());
    cConnectionThreadControllerBase* retiring = controller.get();
    {
        cRecursiveLocker lock(mConnectionLock);
        // The worker's destroyed signal, queued to the manager's thread, triggers a reap; it is
        // connected before Quit so it cannot fire unheard.
        connect(&retiring->Worker(), SIGNAL(destroyed()), this, SLOT(ReapRetiredControllers()), Qt::QueuedConnection);
        mRetired.push_back(std::move(controller));
    }
    retiring->Quit();
}

// A gone worker means its thread is ending, so each join returns at once.
void cNetworkConnection::ReapRetiredControllers()
{
    // Controllers are collected here and deleted when the function returns, after mConnectionLock
    // is released.
    std::vector<tController> gone;
    {
        cRecursiveLocker lock(mConnectionLock);
        for (auto it = mRetired.begin(); it != mRetired.end();) {
            // A controller whose worker still exists stays listed until a later destroyed signal.
            if ((*it)->IsWorkerGone()) {
                gone.push_back(std::move(*it));
                it = mRetired.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// Attempts still running are given up: their waiters hear 0xFFFF once the
// attempts' threads have ended.
void cNetworkConnection::DisconnectAll()
{
    std::vector<tController> controllers;
    std::vector<sOutgoingAttempt> attempts;
    {
        cRecursiveLocker lock(mConnectionLock);
        for (UWORD index = 0; index < MAX_NETWORK_CONNECTIONS; ++index) {
            if (mControllers[index]) {
                // FreeSlot detaches each link and releases its id.
                controllers.push_back(FreeSlot(index));
            }
        }
        for (tController& retired : mRetired) {
            controllers.push_back(std::move(retired));
        }
        mRetired.clear();
        attempts.swap(mAttempts);
        for (sOutgoingAttempt& attempt : attempts) {
            // An attempt's slot holds no controller, so this only undoes its in-use flag and the
            // count.
            FreeSlot(UWORD(attempt.mId - 1));
            controllers.push_back(std::move(attempt.mController));
        }
    }
    {
        cMutexLocker pending(mPendingMutex);
        mPendingClient = nullptr;
    }
    for (const tController& controller : controllers) {
        DisconnectLinkEnd(controller.get());
        controller->Quit();
    }
    // Clearing the vector deletes the controllers, which joins their threads, before any waiter of
    // a given-up attempt is called.
    controllers.clear();
    for (const sOutgoingAttempt& attempt : attempts) {
        for (const tConnectionRequestDone& done : attempt.mWaiting) {
            // The attempts were taken out of mAttempts, so a CompleteOutgoingAttempt that still
            // runs finds nothing, and each waiter is called only here.
            done(INVALID_CONNECTION_ID);
        }
    }
}
