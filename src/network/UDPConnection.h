#pragma once

#include "network/ConnectionBaseQt.h"

#include <QHostAddress>
#include <QUdpSocket>

#include <atomic>

/// The UDP half of a link: one socket that carries the heartbeat and the
/// messages of listeners that asked for datagrams. Each queued frame goes out
/// as one datagram to the peer's announced port; only datagrams from that
/// address and port are parsed.
/// Threading: lives on the link's thread; SendMessage, SendUtilMessage and
/// GetLocalPort on any thread under the worker's UDP mutex, which also
/// serialises SetRemotePort and Close.
class cUDPConnection : public cConnectionBaseQt {
    Q_OBJECT
public:
    /// Binds localPort (0: any free port), falling back to any free port.
    cUDPConnection(UWORD connectionId, const QHostAddress& peer, quint16 localPort);
    ~cUDPConnection() override;

    /// Queued only once the remote port is known and until closed; a V2
    /// frame when the link's TCP half has switched to V2.
    void SendMessage(const cZVNetMessage* message, bool asV2);
    void SendUtilMessage(const UBYTE* data, int length);
    /// The port actually bound; 0 when even an ephemeral bind failed.
    quint16 GetLocalPort() const { return mLocalPort; }
    quint16 GetRemotePort() const { return mRemotePort.load(std::memory_order_relaxed); }
    /// Starts the exchange with the peer's port; with startLostComms the
    /// heartbeat of this link starts too.
    void SetRemotePort(quint16 port, bool startLostComms);
    /// Closes once: no more reads, sends or queued frames.
    void Close(bool lostComms);

public slots:
    void Transmit() override;
    void ReadPendingDatagrams();

protected:
    void UtilMessageReceived(const UBYTE* data, UWORD length) override;
    void UtilFrameReceived(UBYTE* data, UWORD length) override;

private:
    bool CanSend() const { return !mClosed && GetRemotePort() != 0; }
    bool IsFromPeer(const QHostAddress& sender, quint16 senderPort) const;

    QUdpSocket mSocket;
    const QHostAddress mPeerAddress;
    quint16 mLocalPort = 0;
    sFrameQueue mWriting; // the link's thread only
    // Written on the link's thread, read by senders on other threads; the port
    // carries no other data with it.
    std::atomic<quint16> mRemotePort{0};
};
