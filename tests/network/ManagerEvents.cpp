/*
 * Turns the connection manager's disconnection, lost-comms and low-warning signals into text lines
 * stored in lists guarded by a mutex. WaitForLines and WaitUntil poll a condition while running
 * the event loop, until the condition holds or a fixed deadline passes. This lets tests wait for
 * notices that arrive from other threads without blocking the event delivery they depend on.
 */
#include "network/ManagerEvents.h"

#include "kernel/Locks.h"
#include "network/NetworkConnection.h"
#include "support/NetworkTestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

cManagerEvents::cManagerEvents(cNetworkConnection* manager)
{
    // With direct connections each lambda runs on the thread that emitted the signal, so notices
    // from worker threads are recorded at once; that is why Record takes the mutex.
    connect(manager, &cNetworkConnection::ConnectionDisconnected, this,
            [this](UWORD id, const std::string& host, bool error, QAbstractSocket::SocketError socketError) {
                Record(mLines, QStringLiteral("disconnected %1 %2 %3 %4")
                                   .arg(id)
                                   .arg(QString::fromStdString(host))
                                   .arg(error)
                                   .arg(int(socketError)));
            }, Qt::DirectConnection);
    connect(manager, &cNetworkConnection::LostComms, this, [this](UWORD id, const std::string& host) {
        Record(mLines, QStringLiteral("lost %1 %2").arg(id).arg(QString::fromStdString(host)));
    }, Qt::DirectConnection);
    connect(manager, &cNetworkConnection::UnitLowTTLWarning, this, [this](UWORD id, bool low) {
        Record(mWarnings, QStringLiteral("%1 %2").arg(id).arg(low));
    }, Qt::DirectConnection);
}

QStringList cManagerEvents::Lines() const
{
    // A copy is returned under the lock, so callers can use it after the lock is released.
    cMutexLocker lock(mMutex);
    return mLines;
}

QStringList cManagerEvents::Warnings() const
{
    cMutexLocker lock(mMutex);
    return mWarnings;
}

void cManagerEvents::Record(QStringList& list, const QString& line)
{
    cMutexLocker lock(mMutex);
    list << line;
}

bool cManagerEvents::WaitForLines(int count)
{
    return WaitUntil([this, count] { return Lines().size() >= count; });
}

bool WaitUntil(const std::function<bool()>& condition)
{
    // The deadline is kNetworkWaitMs. Because the condition is checked before the expiry test, a
    // condition that becomes true at the last moment still counts.
    const QDeadlineTimer deadline(kNetworkWaitMs);
    while (true) {
        if (condition()) {
            return true;
        }
        if (deadline.hasExpired()) {
            return false;
        }
        // This waits up to 10 ms for events and then delivers them, so sockets and queued signals
        // make progress between checks without busy spinning.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
}
