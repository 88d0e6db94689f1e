#include "network/ManagerEvents.h"

#include "network/NetworkConnection.h"
#include "network/NetworkTestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

cManagerEvents::cManagerEvents(cNetworkConnection* manager)
{
    connect(manager, &cNetworkConnection::ConnectionDisconnected, this, &cManagerEvents::OnDisconnected,
            Qt::QueuedConnection);
    connect(manager, &cNetworkConnection::LostComms, this, &cManagerEvents::OnLost, Qt::QueuedConnection);
    connect(manager, &cNetworkConnection::UnitLowTTLWarning, this, &cManagerEvents::OnLow, Qt::QueuedConnection);
}

bool cManagerEvents::WaitForLines(int count)
{
    return WaitUntil([this, count] { return mLines.size() >= count; });
}

void cManagerEvents::OnDisconnected(UWORD id, std::string host, bool error, QAbstractSocket::SocketError socketError)
{
    mLines << QStringLiteral("disconnected %1 %2 %3 %4")
                  .arg(id)
                  .arg(QString::fromStdString(host))
                  .arg(error)
                  .arg(int(socketError));
}

void cManagerEvents::OnLost(UWORD id, std::string host)
{
    mLines << QStringLiteral("lost %1 %2").arg(id).arg(QString::fromStdString(host));
}

void cManagerEvents::OnLow(UWORD id, bool low)
{
    mWarnings << QStringLiteral("%1 %2").arg(id).arg(low);
}

bool WaitUntil(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(kNetworkWaitMs);
    while (true) {
        if (condition()) {
            return true;
        }
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
}
