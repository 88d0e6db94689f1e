#pragma once

#include "network/ConnectionBaseQt.h"
#include "network/NetworkTypes.h"

#include <QHostAddress>

#include <atomic>
#include <memory>

class QTcpSocket;

/// The TCP half of a link: reads the socket into the frame parser, hands
/// received messages to the registry, runs the handshake that tells each side
/// the other's UDP port (HELLO / HELLO ACK), learns whether the peer wants V2
/// frames, and closes politely with "BYE".
/// Another link's thread may write queued frames for it (see
/// cConnectionBaseQt): through a second descriptor of the socket, so the
/// socket's own may be closed meanwhile, and only while the socket holds no
/// bytes of its own. That descriptor is closed before anything is written
/// behind the queue (BYE) and as soon as the socket leaves the connected
/// state, so the peer sees the close when it did before.
/// Threading: lives on the link's thread; SendMessage, SendUtilMessage,
/// IsV2 and GetPeerAddress on any thread (the worker's TCP mutex serialises
/// them against the half's deletion).
class cTCPConnection : public cConnectionBaseQt {
    Q_OBJECT
public:
    /// socket stays the caller's and must outlive this half.
    cTCPConnection(QTcpSocket* socket, UWORD connectionId);
    ~cTCPConnection() override;

    /// Queues a message frame, V2 once the peer asked for it; nothing once
    /// the half is closing.
    void SendMessage(const cZVNetMessage* message);
    void SendUtilMessage(const UBYTE* data, int length);
    void SendHello(quint16 udpPort);
    void SendHelloAck(quint16 udpPort);
    /// Asks the peer for V2 frames.
    void SendUseV2();
    void SendReserved();

    /// Closes this half once: immediate cuts the socket; otherwise what is
    /// queued is written, then "BYE", waiting for it at most 30 s. Nothing is
    /// queued or written afterwards, so the socket may go before the half.
    void Disconnect(bool immediate);
    /// Stops writing for good (the socket reported an error).
    void SetStopTransmit();

    bool IsV2() const { return mV2.load(std::memory_order_relaxed); }
    bool IsByeSent() const { return mByeSent.load(std::memory_order_relaxed); }
    QHostAddress GetPeerAddress() const { return mPeerAddress; }
    /// Buffers written to the socket so far (read on the link's thread).
    ULONG GetWrittenBuffers() const;

    static constexpr int BYE_WRITE_TIMEOUT_MS = 30000;

signals:
    /// The socket disconnected or this half closed itself.
    void TCPConnectionDisconnected();
    void HelloReceived(ushort RemoteUDPPort);
    void HelloAckReceived(ushort RemoteUDPPort);
    /// A whole HELLO or HELLO ACK arrived, whatever its version: the peer is a node.
    void PeerHandshakeReceived();

public slots:
    void Transmit() override;
    void Receive();

private slots:
    void SocketBytesWritten();

protected:
    bool TransmitFromOtherThread() override;
    void ZVNetMessageReceived(cZVNetMessage& message) override;
    void UtilMessageReceived(const UBYTE* data, UWORD length) override;
    void UtilFrameReceived(UBYTE* data, UWORD length) override;

private:
    void SendHandshake(eUtilMessageType type, quint16 value);
    /// Ends writing from other threads; waits for one that is writing now.
    void CloseSharedDescriptor();
    /// Blocks until the socket's buffer is written, an error or timeoutMs.
    void WaitUntilWritten(int timeoutMs);
    /// Writes the bytes of mWriting; returns how many the socket took (fewer
    /// after a write error).
    ULONG WriteTaken();
    /// Writes what the descriptor takes at once when the socket has nothing
    /// buffered; returns how many bytes it took.
    qint64 WriteToDescriptor(const char* bytes, qint64 size);
    void ReceiveHandshake(const UBYTE* data, UWORD length);

    QTcpSocket* mSocket;
    const QHostAddress mPeerAddress;
    // Held by whichever thread writes: the link's own or one writing for it.
    mutable QMutex mWriteMutex;
    sFrameQueue mWriting;             // guarded by mWriteMutex
    qintptr mSharedDescriptor = -1;   // guarded by mWriteMutex
    // The link's thread only.
    std::unique_ptr<UBYTE[]> mReadChunk;
    // Read by other threads when they queue or ask; written only on the link's
    // thread. Single flags with no data behind them: relaxed is enough.
    std::atomic<bool> mByeSent{false};
    std::atomic<bool> mClosing{false};
    std::atomic<bool> mV2{false};
    bool mByeReceived = false;
    bool mStopTransmit = false;
};
