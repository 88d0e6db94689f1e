#include "network/UDPConnection.h"

#include "kernel/Log.h"
#include "kernel/Message.h"
#include "network/NetworkConnection.h"

#include <QNetworkDatagram>

namespace {

// An exclusive bind: a port another socket holds counts as taken, so two
// links never share one and silently split each other's heartbeats.
bool Bind(QUdpSocket& socket, quint16 port)
{
    return socket.bind(QHostAddress::Any, port, QAbstractSocket::DontShareAddress);
}

bool IsTransientWriteError(QAbstractSocket::SocketError error)
{
    return error == QAbstractSocket::NetworkError || error == QAbstractSocket::TemporaryError;
}

} // namespace

cUDPConnection::cUDPConnection(UWORD connectionId, const QHostAddress& peer, quint16 localPort)
    : cConnectionBaseQt(connectionId)
    , mPeerAddress(peer)
{
    if (!Bind(mSocket, localPort)) {
        LOG_TRACE("UDP Bind on %d Failed. Trying to use ephemeral port", int(localPort));
        if (!Bind(mSocket, 0)) {
            LOG_ERROR("UDP Bind Failed.");
        }
    }
    connect(&mSocket, &QUdpSocket::readyRead, this, &cUDPConnection::ReadPendingDatagrams);
    mLocalPort = mSocket.localPort();
}

cUDPConnection::~cUDPConnection()
{
    mClosed = true;
}

void cUDPConnection::SendMessage(const cZVNetMessage* message, bool asV2)
{
    if (message != nullptr && CanSend()) {
        cConnectionBaseQt::SendMessage(message, asV2);
    }
}

void cUDPConnection::SendUtilMessage(const UBYTE* data, int length)
{
    if (CanSend()) {
        cConnectionBaseQt::SendUtilMessage(data, length);
    }
}

void cUDPConnection::SetRemotePort(quint16 port, bool startLostComms)
{
    mRemotePort = port;
    if (!startLostComms) {
        return;
    }
    if (cNetworkConnection* manager = cNetworkConnection::Instance()) {
        manager->StartLostComms(mConnectionId);
    }
}

// Frames still queued would only fail on the closed socket.
void cUDPConnection::Close(bool lostComms)
{
    if (mClosed) {
        return;
    }
    mClosed = true;
    mLostComms = lostComms;
    disconnect(&mSocket, &QUdpSocket::readyRead, this, &cUDPConnection::ReadPendingDatagrams);
    if (mSocket.isOpen()) {
        mSocket.close();
    }
    DiscardQueue();
}

void cUDPConnection::Transmit()
{
    const quint16 port = GetRemotePort();
    TakeTransmitQueue(mWriting);
    const char* frame = reinterpret_cast<const char*>(mWriting.bytes.data());
    for (ULONG size : mWriting.frameSizes) {
        const qint64 written = mSocket.writeDatagram(frame, qint64(size), mPeerAddress, port);
        if (written != qint64(size) && !IsTransientWriteError(mSocket.error())) {
            LOG_ERROR("Error writing datagram %ld %lu %d", long(written), static_cast<unsigned long>(size), int(mSocket.error()));
        }
        frame += size;
        ++mWrittenBuffers;
    }
    TransmitDone(qint64(mWriting.bytes.size()), 0);
}

void cUDPConnection::ReadPendingDatagrams()
{
    while (mSocket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = mSocket.receiveDatagram();
        if (mClosed || !IsFromPeer(datagram.senderAddress(), quint16(datagram.senderPort()))) {
            continue;
        }
        // Each datagram stands alone: one that ends inside a frame must not
        // swallow the datagrams after it as that frame's payload.
        ResetParser();
        const QByteArray data = datagram.data();
        MessageReceived(reinterpret_cast<const UBYTE*>(data.constData()), ULONG(data.size()));
    }
    FlushReceived();
}

// Compared as IPv4: a dual-stack socket reports IPv4 senders as mapped addresses.
bool cUDPConnection::IsFromPeer(const QHostAddress& sender, quint16 senderPort) const
{
    const quint16 remotePort = GetRemotePort();
    if (remotePort == 0 || senderPort != remotePort) {
        return false;
    }
    bool senderIsV4 = false;
    bool peerIsV4 = false;
    const quint32 senderV4 = sender.toIPv4Address(&senderIsV4);
    const quint32 peerV4 = mPeerAddress.toIPv4Address(&peerIsV4);
    return senderIsV4 && peerIsV4 && senderV4 == peerV4;
}

// There is no "BYE" over UDP: every utility frame is a utility message.
void cUDPConnection::UtilFrameReceived(UBYTE* data, UWORD length)
{
    if (!IsDetached()) {
        UtilMessageReceived(data, length);
    }
}

void cUDPConnection::UtilMessageReceived(const UBYTE* data, UWORD length)
{
    if (cNetworkConnection* manager = cNetworkConnection::Instance()) {
        manager->UtilityMessageReceived(data, length, mConnectionId);
    }
}
