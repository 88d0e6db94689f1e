#pragma once

#include "kernel/Types.h"

#include <QByteArray>
#include <QList>
#include <QTcpSocket>
#include <QUdpSocket>

/// The far end of a link written with plain sockets: it speaks the frames
/// byte by byte, so the node under test meets a peer that shares none of its
/// code.
/// Threading: test thread (runs the event loop while it waits).
class cRawPeer {
public:
    cRawPeer();

    /// Connects to the node's TCP port; false at the failure bound.
    bool Connect(quint16 port);
    /// Sends HELLO with this peer's UDP port and returns the node's UDP port
    /// from its HELLO ACK, or 0.
    quint16 Handshake();
    void Send(const QByteArray& bytes);
    void SendDatagram(const QByteArray& bytes, quint16 port);

    /// The next whole frame from the node, or empty at the failure bound or
    /// when the node closed the link.
    QByteArray NextFrame();
    /// Next frame whose first byte is start and whose method (V1) is method;
    /// frames before it are dropped.
    QByteArray NextMessage(UWORD method);
    /// The handle of the node's object `name`, asked for by the peer's
    /// object `asker`; 0xFFFF when refused. Frames before the answer are dropped.
    UWORD FindHandle(const QByteArray& name, UWORD asker);
    /// Makes the peer's object `asker` a listener of `parameter` (its method)
    /// of the node's object `handle`, told under the same method.
    void Listen(UWORD handle, UWORD asker, UWORD parameter);
    /// Waits until the node closes the link; the frames it sent meanwhile.
    QList<QByteArray> WaitForClose();
    /// Waits for a datagram from the node; empty at the failure bound.
    QByteArray NextDatagram(quint16* senderPort = nullptr);

    quint16 UdpPort() const { return mUdp.localPort(); }
    QTcpSocket& Socket() { return mTcp; }

private:
    QTcpSocket mTcp;
    QUdpSocket mUdp;
    QByteArray mRest;
    QList<QByteArray> mFrames;
};

/// Method field of a V1 frame.
UWORD MethodOf(const QByteArray& frame);
/// Destination field of a V1 frame.
UWORD DestinationOf(const QByteArray& frame);
