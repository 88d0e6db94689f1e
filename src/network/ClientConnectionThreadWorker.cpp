#include "network/ClientConnectionThreadWorker.h"

#include "kernel/Locks.h"
#include "kernel/Log.h"
#include "network/TCPConnection.h"
#include "network/UDPConnection.h"
#include "network/discovery/MultiUnitFinder.h"

#include <QTcpSocket>

#include <algorithm>

cClientConnectionThreadWorker::cClientConnectionThreadWorker(UWORD connectionId, std::string host, quint16 tcpPort,
                                                             const sNetworkLimits& limits)
    : cConnectionThreadWorkerBase(connectionId, std::move(host), limits)
    , mTCPPort(tcpPort)
{
    connect(this, &cClientConnectionThreadWorker::AbortPendingConnectionAttemptRequested, this,
            &cClientConnectionThreadWorker::AbortPendingConnectionAttempt);
    mAttemptTimer.setSingleShot(true);
    connect(&mAttemptTimer, &QTimer::timeout, this, &cClientConnectionThreadWorker::ConnectAttemptTimedOut);
}

cClientConnectionThreadWorker::~cClientConnectionThreadWorker()
{
    EndConnectionAttempt();
    CloseHalves();
    if (IsConnected()) {
        LOG_TRACE("%s Disconnected (ZVNet)", GetHostName().c_str());
    }
}

// Names are never looked up in DNS: a host that is not a dotted address is
// a unit name, known only when a unit finder has seen that unit.
std::optional<QHostAddress> cClientConnectionThreadWorker::ResolveHost(const std::string& host)
{
    const QString text = QString::fromUtf8(host.c_str());
    QHostAddress address;
    if (std::count(host.begin(), host.end(), '.') == 3 && address.setAddress(text)
        && address.protocol() == QAbstractSocket::IPv4Protocol) {
        return address;
    }
    return cMultiUnitFinder::ResolveUnitName(text);
}

void cClientConnectionThreadWorker::InitOnThread()
{
    mSocket = new QTcpSocket(this);
    connect(mSocket, &QTcpSocket::connected, this, &cClientConnectionThreadWorker::TCPSocketConnected);
    connect(mSocket, &QTcpSocket::errorOccurred, this, &cClientConnectionThreadWorker::TCPSocketError);
    const std::optional<QHostAddress> address = ResolveHost(GetHostName());
    mResolved = address.has_value();
    if (!address) {
        EndConnectionAttempt();
        return;
    }
    // The socket's own connect time-out is far longer than anyone waits.
    mAttemptTimer.start(mLimits.connectAttemptMs);
    mSocket->connectToHost(*address, mTCPPort, QIODevice::ReadWrite);
}

void cClientConnectionThreadWorker::ConnectAttemptTimedOut()
{
    if (IsAttemptFinished()) {
        return;
    }
    LOG_ERROR("Connection attempt to \"%s\" gave up after %d ms", GetHostName().c_str(), mLimits.connectAttemptMs);
    mErrorCode = int(QAbstractSocket::SocketTimeoutError);
    AbortPendingConnectionAttempt();
}

void cClientConnectionThreadWorker::TCPSocketConnected()
{
    if (GetErrorOccurred()) {
        return;
    }
    mConnected = true;
    LOG_TRACE("Connection made to %s (ZVNet)", GetName().c_str());
    mSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    auto tcp = std::make_unique<cTCPConnection>(mSocket, mConnectionId);
    // Direct: the UDP half learns the peer's port inside the parser's call.
    connect(tcp.get(), &cTCPConnection::HelloAckReceived, this, &cClientConnectionThreadWorker::RemoteUDPPortReceived,
            Qt::DirectConnection);
    SetTCPConnection(std::move(tcp));
    // The UDP half exists before HELLO goes out, so a HELLO ACK always finds it.
    auto udp = std::make_unique<cUDPConnection>(mConnectionId, mSocket->peerAddress(), quint16(0));
    const quint16 udpPort = udp->GetLocalPort();
    SetUDPConnection(std::move(udp));
    WithTCPConnection([udpPort](cTCPConnection& half) { half.SendHello(udpPort); });
    EndConnectionAttempt();
}

void cClientConnectionThreadWorker::RemoteUDPPortReceived(ushort UDPPort)
{
    StartUDPExchange(UDPPort);
}

void cClientConnectionThreadWorker::TCPSocketError(QAbstractSocket::SocketError SocketError)
{
    LOG_TRACE("TCP Connection Failed: \"%s\" -- \"%s\"", mSocket->errorString().toUtf8().constData(), GetHostName().c_str());
    mErrorCode = int(SocketError);
    SetErrorOccurred();
    EndConnectionAttempt();
    if (IsConnected()) {
        SetSocketError(int(SocketError));
        emit CallDisconnectedSignal();
    }
}

// The socket is aborted outside the attempt mutex: aborting may report an
// error at once, and that report ends the attempt under the same mutex.
void cClientConnectionThreadWorker::AbortPendingConnectionAttempt()
{
    if (!IsAttemptFinished() && mSocket != nullptr) {
        mSocket->abort();
    }
    EndConnectionAttempt();
}

bool cClientConnectionThreadWorker::IsAttemptFinished()
{
    cMutexLocker lock(mAttemptMutex);
    return mFinished;
}

// The callback runs outside the attempt mutex: it takes the connection
// manager's lock, and a waiter may hold that while it asks for results.
void cClientConnectionThreadWorker::EndConnectionAttempt()
{
    mAttemptTimer.stop();
    {
        cMutexLocker lock(mAttemptMutex);
        if (mFinished) {
            return;
        }
        mFinished = true;
        mAttemptCondition.wakeAll();
    }
    if (mAttemptEnded) {
        mAttemptEnded();
    }
}

void cClientConnectionThreadWorker::WaitForConnectionAttempt()
{
    cMutexLocker lock(mAttemptMutex);
    while (!mFinished) {
        WaitOnCondition(mAttemptCondition, mAttemptMutex);
    }
}
