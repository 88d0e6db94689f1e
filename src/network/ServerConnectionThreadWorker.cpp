#include "network/ServerConnectionThreadWorker.h"

#include "kernel/Locks.h"
#include "kernel/Log.h"
#include "network/TCPConnection.h"
#include "network/UDPConnection.h"

#include <QTcpSocket>

namespace {

const char kServerSideSuffix[] = " - Server Side";

} // namespace

cServerConnectionThreadWorker::cServerConnectionThreadWorker(UWORD connectionId, socket_descriptor descriptor,
                                                             quint16 udpBasePort, const sNetworkLimits& limits)
    : cConnectionThreadWorkerBase(connectionId, "ServerSide", limits)
    , mDescriptor(descriptor)
    , mUDPBasePort(udpBasePort)
{
}

cServerConnectionThreadWorker::~cServerConnectionThreadWorker()
{
    CloseHalves();
    LOG_TRACE("%s Disconnected (ZVNet)", GetName().c_str());
}

std::string cServerConnectionThreadWorker::GetName() const
{
    cMutexLocker lock(mPeerNameMutex);
    return mPeerName + kServerSideSuffix;
}

void cServerConnectionThreadWorker::InitOnThread()
{
    mSocket = new QTcpSocket(this);
    if (!mSocket->setSocketDescriptor(mDescriptor, QAbstractSocket::ConnectedState, QIODevice::ReadWrite)) {
        SetSocketError(int(mSocket->error()));
        SetErrorOccurred();
        emit CallDisconnectedSignal();
        return;
    }
    connect(mSocket, &QTcpSocket::errorOccurred, this, &cServerConnectionThreadWorker::TCPSocketError);
    const std::string peer = mSocket->peerAddress().toString().toStdString();
    SetName(peer);
    mSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    {
        cMutexLocker lock(mPeerNameMutex);
        mPeerName = peer;
    }
    LOG_TRACE("Connection made from %s (ZVNet)", GetName().c_str());
    auto tcp = std::make_unique<cTCPConnection>(mSocket, mConnectionId);
    // Direct: the UDP half is made inside the parser's call that read HELLO.
    connect(tcp.get(), &cTCPConnection::HelloReceived, this, &cServerConnectionThreadWorker::RemoteUDPPortReceived,
            Qt::DirectConnection);
    SetTCPConnection(std::move(tcp));
}

// A repeated HELLO replaces the UDP half; the old one goes first, so the new
// one binds the same port and no socket is left behind.
void cServerConnectionThreadWorker::RemoteUDPPortReceived(ushort UDPPort)
{
    CloseUDPConnection(false);
    auto udp = std::make_unique<cUDPConnection>(mConnectionId, mSocket->peerAddress(), quint16(mUDPBasePort + mConnectionId));
    const quint16 udpPort = udp->GetLocalPort();
    SetUDPConnection(std::move(udp));
    StartUDPExchange(UDPPort);
    WithTCPConnection([udpPort](cTCPConnection& tcp) { tcp.SendHelloAck(udpPort); });
}

// Temporary errors pass; any other stops writing, and the socket's own
// disconnect ends the link.
void cServerConnectionThreadWorker::TCPSocketError(QAbstractSocket::SocketError SocketError)
{
    if (SocketError != QAbstractSocket::TemporaryError) {
        WithTCPConnection([](cTCPConnection& tcp) { tcp.SetStopTransmit(); });
    }
}
