#pragma once

#include "network/ConnectionThreadWorkerBase.h"

#include <QMutex>
#include <QWaitCondition>

#include <atomic>
#include <optional>

class QTcpSocket;

/// Opens a link toward a host: resolves it, connects to its TCP port, makes
/// both halves and sends HELLO; the opener waits for the attempt to end.
/// Threading: lives on the link's thread; WaitForConnectionAttempt and the
/// attempt's results on any thread.
class cClientConnectionThreadWorker : public cConnectionThreadWorkerBase {
    Q_OBJECT
public:
    /// host is also the link's name; tcpPort the peer's listening port.
    cClientConnectionThreadWorker(UWORD connectionId, std::string host, quint16 tcpPort);
    ~cClientConnectionThreadWorker() override;

    /// A dotted IPv4 address stands for itself; any other host is a unit
    /// name, resolved through the process-wide unit finder when one is set.
    static std::optional<QHostAddress> ResolveHost(const std::string& host);

    /// Blocks until the attempt has ended (connected, failed or aborted).
    void WaitForConnectionAttempt();
    bool IsConnected() const { return mConnected; }
    /// The socket error that ended the attempt, -2 when there was none.
    int GetErrorCode() const { return mErrorCode; }
    bool IsResolved() const { return mResolved; }

    static constexpr int NO_SOCKET_ERROR = -2;

signals:
    void AbortPendingConnectionAttemptRequested();

public slots:
    void InitOnThread() override;
    void TCPSocketConnected();
    void TCPSocketError(QAbstractSocket::SocketError SocketError);
    void RemoteUDPPortReceived(ushort UDPPort);
    void AbortPendingConnectionAttempt();

private:
    void EndConnectionAttempt();
    bool IsAttemptFinished();

    const quint16 mTCPPort;
    QTcpSocket* mSocket = nullptr;
    QMutex mAttemptMutex;
    QWaitCondition mAttemptCondition;
    bool mFinished = false; // guarded by mAttemptMutex
    // Written on the link's thread before the attempt ends, read by the opener
    // after it; the attempt mutex orders them, the atomics keep later reads clean.
    std::atomic<bool> mConnected{false};
    std::atomic<int> mErrorCode{NO_SOCKET_ERROR};
    std::atomic<bool> mResolved{false};
};
