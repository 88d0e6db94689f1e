#pragma once

#include "kernel/Locks.h"
#include "kernel/NetworkBridge.h"
#include "kernel/Types.h"
#include "network/NetworkTypes.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QMutex>
#include <QObject>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

class cClientConnectionThreadController;
class cConnectionThreadControllerBase;
class cConnectionThreadWorkerBase;
class cLostCommsReceiverController;
class cLostCommsSenderController;
class cZVNetMessage;

/// The process-wide owner of every link to another node: hands out the
/// connection ids 1 to 20, makes a link thread for each link (accepted by the
/// TCP server or opened toward a host), routes the kernel's messages to the
/// link of a connection id, runs the heartbeat of each link and removes links.
///
/// A removal tells the application (ConnectionDisconnected), takes the
/// connection out of every net object and releases the id under the locks,
/// then lets the link's thread close and end on its own; the controller is
/// deleted on the main thread once its worker is gone, so no caller waits for
/// a link's polite close.
///
/// Lock order: the registry lock, then mConnectionLock, then a slot's mutex,
/// then a link's TCP/UDP mutex, then its transmit queue; mLostCommsMutex and
/// mPendingMutex are taken last and nothing is locked under them.
/// Threading: lives on the main thread, where it is created and deleted;
/// the operations are safe on any thread unless marked "main thread".
class cNetworkConnection : public QObject {
    Q_OBJECT
public:
    /// The singleton, created on first use on the main thread; null when
    /// access is refused or when first asked for on another thread.
    static cNetworkConnection* Instance();
    /// Main thread: removes every link without notices and deletes the singleton.
    static void DeleteInstance();
    static void SetAllowAccess(bool allow);

    /// Main thread: starts the heartbeat sender and receiver, ticking every
    /// heartbeatPeriodMs (tests shorten it).
    void InitialiseLostComms(int heartbeatPeriodMs = LOST_COMMS_TICK_MS);
    /// Main thread: stops and deletes both heartbeat services.
    void UninitialiseLostComms();

    /// The TCP port links are opened to and the UDP base port accepted links
    /// bind above; tests move them off the product's ports.
    void SetPorts(const sNetworkPorts& ports);
    sNetworkPorts GetPorts() const;
    /// The time and size limits links made from now on get; tests shorten them.
    void SetLimits(const sNetworkLimits& limits);
    sNetworkLimits GetLimits() const;

    /// Main thread: adopts a socket accepted by the TCP server; closes it when
    /// every id is in use.
    void IncomingRemoteConnection(socket_descriptor descriptor);
    /// Opens a link to a host (a dotted IPv4 address or a discovered unit's
    /// name) and blocks until the attempt ends (at most the connect time
    /// limit); the new id, or 0xFFFF.
    UWORD OutgoingRemoteConnection(const std::string& host);
    /// The id of the link to host, or, when there is none, opens one without
    /// waiting: done runs once with the id or 0xFFFF, at once when that is
    /// known, otherwise on the link's thread when the attempt ends (never
    /// under this manager's locks). Requests for a host whose attempt is
    /// running wait for that attempt.
    void RequestConnectionToHost(const std::string& host, tConnectionRequestDone done);
    /// Lowest free id, or 0xFFFF (logged).
    UWORD AcquireNextAvaiableConnectionID();
    /// Frees an id and its slot; a link still in the slot is closed without notices.
    void ReleaseConnectionID(UWORD id);
    /// Remembers (or, with null, forgets) the attempt a caller blocks on.
    void SetPendingClientConnectionThread(cClientConnectionThreadController* controller);
    /// Asks the attempt a caller blocks on, if any, to abort.
    void AbortPendingConnection();

    /// A frame on the TCP link of the message's connection id; ids without a
    /// link send nothing.
    void SendMessage(const cZVNetMessage* message);
    /// A frame on the UDP link of the message's connection id.
    void SendDatagram(const cZVNetMessage* message);
    /// A utility frame on the UDP link of id (the heartbeat).
    void SendUtilDatagram(const UBYTE* data, int length, UWORD id);
    /// A utility message that arrived over the UDP link of id (link's thread).
    void UtilityMessageReceived(const UBYTE* data, int length, UWORD id);
    /// The UDP link of id knows its peer's port: the heartbeat tracks it.
    void StartLostComms(UWORD id);
    /// The heartbeat of id stopped: removes the link at once on this thread,
    /// then emits LostComms.
    void HandleLostComms(UWORD id);

    bool IsConnectionV2(UWORD id) const;
    /// Display name of the link; "" without one.
    std::string GetConnectionName(UWORD id) const;
    /// Host name of the link; "" without one.
    std::string GetHostName(UWORD id) const;
    /// Id of the link whose host name is exactly host, or 0xFFFF.
    UWORD FindConnectionIdForHost(const std::string& host) const;
    QHostAddress GetPeerAddressForHost(const std::string& host) const;
    UBYTE GetNumberOfConnections() const { return mCount.load(std::memory_order_relaxed); }

    /// Requests the removal of a link; it runs later on the main thread.
    void DisconnectConnectionID(UWORD id);
    void DisconnectFromHost(const std::string& host);

signals:
    /// A link was removed because its heartbeat stopped, after ConnectionDisconnected.
    void LostComms(UWORD ConnectionId, std::string HostName);
    /// A link is being removed, before the net objects forget it.
    void ConnectionDisconnected(UWORD ConnectionId, std::string HostName, bool ErrorOccured,
                                QAbstractSocket::SocketError Error);
    /// Queued to DisconnectAtIndex (main thread).
    void CallDisconnectAtIndex(UWORD Index, bool LostComms);
    void NumberOfConnectionsChanged(UBYTE NumberOfConnections);
    void UnitLowTTLWarning(UWORD ConnectionId, bool Low);
    /// Direct to DisconnectAtIndex (the emitting thread).
    void DisconnectAtIndexRightNow(UWORD Index, bool LostComms);

public slots:
    /// A link thread reported its end (main thread).
    void ConnectionThreadHasDisconnected(UWORD ConnectionID);
    /// Removes the link of slot Index when its removal was requested for the
    /// link the slot holds now; a request left over from an earlier link that
    /// used the same id does nothing.
    void DisconnectAtIndex(UWORD Index, bool LostComms);

private slots:
    /// Deletes the retired controllers whose workers are gone (main thread).
    void ReapRetiredControllers();

private:
    using tController = std::unique_ptr<cConnectionThreadControllerBase>;
    /// An outgoing connection attempt still running, and who waits for it.
    struct sOutgoingAttempt {
        UWORD mId = INVALID_CONNECTION_ID;
        std::string mHost;
        cClientConnectionThreadController* mClient = nullptr;
        tController mController;
        std::vector<tConnectionRequestDone> mWaiting;
    };

    cNetworkConnection();
    ~cNetworkConnection() override;

    void DisconnectAll();
    /// Starts an attempt toward host for done; false (done not taken) when no
    /// id is free. With `waited` the caller will block on it. Under mConnectionLock.
    bool StartOutgoingAttempt(const std::string& host, tConnectionRequestDone& done, bool waited);
    /// The attempt of id ended (link's thread): the link takes its slot, or
    /// the attempt is undone; then its waiters are told.
    void CompleteOutgoingAttempt(UWORD id);
    /// Undoes a failed attempt: its id is released and its thread retired.
    /// Under mConnectionLock.
    void FailOutgoingAttempt(tController controller, UWORD id, const std::string& host);
    /// Stores a started link thread in the slot of its id.
    void SetConnectionThreadAtIndex(tController controller, UWORD index);
    /// Clears the slot's flag and hands out its controller. Under mConnectionLock.
    tController FreeSlot(UWORD index);
    /// Ends a detached link's thread without waiting; the controller is
    /// deleted on the main thread once its worker is gone.
    void RetireController(tController controller);
    /// Reports of a link's end reach ConnectionThreadHasDisconnected.
    void ConnectLinkEnd(cConnectionThreadControllerBase* controller);
    void DisconnectLinkEnd(cConnectionThreadControllerBase* controller);
    void TellHeartbeatConnectionClosed(UWORD id);
    void RequestRemoval(UWORD index);
    /// Calls function with the worker of id's link under the slot's mutex;
    /// false when there is none.
    template <typename tFunction>
    bool WithWorker(UWORD id, tFunction function) const;

    mutable QRecursiveMutex mConnectionLock;
    // Changed under mConnectionLock and the slot's mutex; read under either.
    std::array<tController, MAX_NETWORK_CONNECTIONS> mControllers;
    // One per slot: every message sent looks its link up, and a mutex of its
    // own per slot costs that far less than the manager's recursive lock.
    // Taken after mConnectionLock; what a worker does under it takes neither.
    mutable std::array<QMutex, MAX_NETWORK_CONNECTIONS> mSlotMutexes;
    std::array<UBYTE, MAX_NETWORK_CONNECTIONS> mInUse{};                      // guarded by mConnectionLock
    std::array<bool, MAX_NETWORK_CONNECTIONS> mRemovalRequested{};            // guarded by mConnectionLock
    std::vector<tController> mRetired;                                        // guarded by mConnectionLock
    std::vector<sOutgoingAttempt> mAttempts;                                  // guarded by mConnectionLock
    sNetworkPorts mPorts;                                                     // guarded by mConnectionLock
    sNetworkLimits mLimits;                                                   // guarded by mConnectionLock
    // Changed under mConnectionLock; also read without it (a count for display).
    std::atomic<UBYTE> mCount{0};

    QMutex mLostCommsMutex;
    std::unique_ptr<cLostCommsSenderController> mLostCommsSender;     // guarded by mLostCommsMutex
    std::unique_ptr<cLostCommsReceiverController> mLostCommsReceiver; // guarded by mLostCommsMutex

    // The attempt OutgoingRemoteConnection waits on; cleared as it ends, so
    // it never outlives its controller.
    QMutex mPendingMutex;
    cClientConnectionThreadController* mPendingClient = nullptr; // guarded by mPendingMutex
};
