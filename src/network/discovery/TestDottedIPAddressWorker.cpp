#include "network/discovery/TestDottedIPAddressWorker.h"

#include "network/ConnectionBaseQt.h"
#include "network/discovery/TestDottedIPAddress.h"

#include <QTcpSocket>
#include <QTimer>

#include <utility>

cTestDottedIPAddressWorker::cTestDottedIPAddressWorker(cTestDottedIPAddress* owner, std::string host,
                                                       sTestDottedIPAddressSettings settings)
    : mOwner(owner)
    , mHost(std::move(host))
    , mSettings(settings)
{
    connect(this, &cTestDottedIPAddressWorker::StartSignal, this, &cTestDottedIPAddressWorker::Start);
}

void cTestDottedIPAddressWorker::Start()
{
    if (mStarted) {
        return;
    }
    mStarted = true;
    mSocket = new QTcpSocket(this);
    connect(mSocket, &QTcpSocket::connected, this, &cTestDottedIPAddressWorker::TcpPingConnected);
    connect(mSocket, &QTcpSocket::disconnected, this, &cTestDottedIPAddressWorker::TcpPingDisconnected);
    connect(mSocket, &QTcpSocket::errorOccurred, this, &cTestDottedIPAddressWorker::AbortTcpPing);
    mTimer = new QTimer(this);
    mTimer->setSingleShot(true);
    mTimer->setTimerType(Qt::CoarseTimer);
    connect(mTimer, &QTimer::timeout, this, &cTestDottedIPAddressWorker::AbortTcpPing);
    mSocket->connectToHost(QString::fromUtf8(mHost.c_str()), mSettings.port, QIODevice::ReadWrite,
                           QAbstractSocket::AnyIPProtocol);
    mTimer->start(mSettings.timeoutMs);
}

// "BYE" makes a node of the object network close the link it just accepted
// without further ado.
void cTestDottedIPAddressWorker::TcpPingConnected()
{
    if (mSocket == nullptr) {
        return;
    }
    mConnected = true;
    mSocket->write(cConnectionBaseQt::MakeByeFrame());
    mSocket->disconnectFromHost();
}

void cTestDottedIPAddressWorker::TcpPingDisconnected()
{
    Finish();
}

void cTestDottedIPAddressWorker::AbortTcpPing()
{
    Finish();
}

// The socket is cut off before it is aborted, so the abort reports nothing
// back here; aborting also stops a connection attempt still under way.
void cTestDottedIPAddressWorker::Finish()
{
    if (mSocket == nullptr) {
        return;
    }
    QTcpSocket* socket = std::exchange(mSocket, nullptr);
    mTimer->stop();
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    mOwner->SetResult(mConnected ? TEST_DOTTED_IP_REACHED : TEST_DOTTED_IP_FAILED);
}
