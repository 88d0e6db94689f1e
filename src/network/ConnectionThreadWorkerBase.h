#pragma once

#include "kernel/Locks.h"
#include "kernel/Types.h"
#include "network/NetworkTypes.h"
#include "network/ThreadWorker.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QMutex>
#include <QTimer>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class cConnectionBaseQt;
class cTCPConnection;
class cUDPConnection;
class cZVNetMessage;

/// The state of one link on its own thread: its connection id, its names, its
/// TCP and UDP halves, its error and lost-communications flags. The client and
/// server workers specialise how the link comes up. A link whose peer has not
/// sent its handshake within the limit, or whose send backlog outgrows its
/// bound, is closed at once.
/// Threading: lives on the link's thread; the public operations are safe on
/// any thread (halves under mTCPMutex / mUDPMutex, the name under mNameMutex,
/// flags atomic; SendMessage takes no lock, see mSendingTCP). Lock order: a
/// caller may hold the registry lock and the connection manager's lock before
/// these mutexes; each half's queue mutex comes after them.
class cConnectionThreadWorkerBase : public cThreadWorker {
    Q_OBJECT
public:
    cConnectionThreadWorkerBase(UWORD connectionId, std::string name, const sNetworkLimits& limits);
    ~cConnectionThreadWorkerBase() override;

    /// Display name: the host name here; accepted links add " - Server Side".
    virtual std::string GetName() const;
    std::string GetHostName() const;
    UWORD GetConnectionId() const { return mConnectionId; }

    /// A frame on the TCP half; nothing without an open one.
    void SendMessage(const cZVNetMessage* message);
    /// A frame on the UDP half; nothing without one.
    void SendDatagram(const cZVNetMessage* message);
    /// A utility frame on the UDP half (the heartbeat); nothing without one.
    void SendUtilDatagram(const UBYTE* data, int length);

    /// Takes ownership of the half (link's thread) and lets its end report the link's end.
    void SetTCPConnection(std::unique_ptr<cTCPConnection> connection);
    /// Takes ownership of the half (link's thread); a previous half is closed and deleted.
    void SetUDPConnection(std::unique_ptr<cUDPConnection> connection);
    /// Closes the TCP half (link's thread); may wait up to 30 s for "BYE". The
    /// closed half is deleted with the worker.
    void CloseTCPConnection(bool immediate);
    /// Closes and deletes the UDP half (link's thread).
    void CloseUDPConnection(bool lostComms);

    /// The TCP peer's address; null without a TCP half.
    QHostAddress GetPeerAddress() const;
    /// Whether the peer asked for V2 frames; false without a TCP half.
    bool IsV2() const;

    /// The heartbeat is not started for this link once the peer's port is known.
    void DisableLostComms() { mLostCommsEnabled = false; }
    /// Set when the heartbeat declared the link lost: the halves then close at once.
    void SetLostCommsOccurred(bool occurred) { mLostCommsOccurred = occurred; }
    bool GetLostCommsOccurred() const { return mLostCommsOccurred; }
    bool GetErrorOccurred() const { return mErrorOccurred; }
    /// The socket error that ended the link, -1 when none.
    int GetSocketError() const { return mSocketError; }
    /// A flag this worker sets as the last step of its destruction.
    void SetGoneFlag(std::shared_ptr<std::atomic<bool>> gone) { mGone = std::move(gone); }
    /// The link has left its slot (any thread): whatever its halves still
    /// parse is dropped, as its id may already name another link.
    void Detach() { mDetached->store(true, std::memory_order_relaxed); }

signals:
    void ConnectionThreadDisconnected(UWORD ConnectionID);
    /// Reports the link's end from the worker's event loop.
    void CallDisconnectedSignal();

public slots:
    /// Reports the link's end once, however many ends are seen.
    void CallDisconnectedSlot();

private slots:
    void HandshakeTimedOut();
    void SendBacklogExceeded();
    void PeerHandshakeReceived();

protected:
    void SetName(const std::string& name);
    void SetErrorOccurred() { mErrorOccurred = true; }
    void SetSocketError(int socketError) { mSocketError = socketError; }
    /// The peer's UDP port is known: the UDP half starts the exchange, and the
    /// heartbeat starts with the first half of the link when it is enabled.
    void StartUDPExchange(quint16 remotePort);
    /// The TCP half's own operation under the TCP mutex (link's thread only
    /// writes the pointer, so this thread may call into the half).
    template <typename tFunction>
    void WithTCPConnection(tFunction function);
    /// Closes both halves as the link ends: at once when the heartbeat lost it.
    void CloseHalves();
    /// Cuts both halves without "BYE" and reports the link's end.
    void CloseAtOnce();
    /// Gives a new half the link's backlog bound and detached flag.
    void PrepareHalf(cConnectionBaseQt& half);

    const UWORD mConnectionId;
    const sNetworkLimits mLimits;

private:
    mutable QMutex mNameMutex;
    std::string mName; // guarded by mNameMutex
    mutable QMutex mTCPMutex;
    std::unique_ptr<cTCPConnection> mTCPConnection; // guarded by mTCPMutex
    // The open half for SendMessage, which every message sent over the link
    // passes: set once the half is ready, cleared before it closes. A half
    // it has pointed to lives as long as this worker (mClosedTCPConnections),
    // so a sender that read it may still call into it, and a sender, which
    // keeps the worker alive, needs no lock to reach it.
    std::atomic<cTCPConnection*> mSendingTCP{nullptr};
    std::vector<std::unique_ptr<cTCPConnection>> mClosedTCPConnections; // the link's thread only
    mutable QMutex mUDPMutex;
    std::unique_ptr<cUDPConnection> mUDPConnection; // guarded by mUDPMutex
    // Single flags handed between threads with no data behind them; the
    // socket error is written before the error flag and both are read after
    // the link's end has crossed threads by a queued signal, so relaxed loads
    // are enough.
    std::atomic<bool> mLostCommsOccurred{false};
    std::atomic<bool> mLostCommsEnabled{true};
    std::atomic<bool> mErrorOccurred{false};
    std::atomic<int> mSocketError{-1};
    bool mDisconnectSignalled = false;
    bool mHeartbeatStarted = false;
    std::shared_ptr<std::atomic<bool>> mGone;
    // Set by the connection manager when the link leaves its slot, read by
    // the halves on this thread; a single flag with no data behind it.
    const std::shared_ptr<std::atomic<bool>> mDetached = std::make_shared<std::atomic<bool>>(false);
    // Runs from the moment the TCP half exists until the peer's handshake.
    QTimer mHandshakeTimer{this};
};

template <typename tFunction>
void cConnectionThreadWorkerBase::WithTCPConnection(tFunction function)
{
    cMutexLocker lock(mTCPMutex);
    if (mTCPConnection) {
        function(*mTCPConnection);
    }
}
