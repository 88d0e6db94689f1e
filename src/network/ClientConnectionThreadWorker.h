#pragma once

#include "network/ConnectionThreadWorkerBase.h"

#include <QMutex>
#include <QTimer>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <optional>

class QTcpSocket;

/// Opens a link toward a host: resolves it, connects to its TCP port, makes
/// both halves and sends HELLO. The attempt ends by connection, socket error,
/// failed resolution, abort or its time limit; the opener waits for that end
/// or is called back when it comes.
/// Threading: lives on the link's thread; WaitForConnectionAttempt and the
/// attempt's results on any thread.
class cClientConnectionThreadWorker : public cConnectionThreadWorkerBase {
    Q_OBJECT
public:
    /// host is also the link's name; tcpPort the peer's listening port.
    cClientConnectionThreadWorker(UWORD connectionId, std::string host, quint16 tcpPort, const sNetworkLimits& limits);
    ~cClientConnectionThreadWorker() override;

    /// A dotted IPv4 address stands for itself; any other host is a unit
    /// name, resolved through the process-wide unit finder when one is set.
    static std::optional<QHostAddress> ResolveHost(const std::string& host);

    /// Blocks until the attempt has ended (connected, failed or aborted).
    void WaitForConnectionAttempt();
    /// Runs once on the link's thread as the attempt ends, before any other
    /// report of this link. Set before the thread starts.
    void SetAttemptEndedCallback(std::function<void()> callback) { mAttemptEnded = std::move(callback); }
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

private slots:
    void ConnectAttemptTimedOut();

private:
    void EndConnectionAttempt();
    bool IsAttemptFinished();

    const quint16 mTCPPort;
    QTcpSocket* mSocket = nullptr;
    QMutex mAttemptMutex;
    QWaitCondition mAttemptCondition;
    bool mFinished = false; // guarded by mAttemptMutex
    std::function<void()> mAttemptEnded;
    QTimer mAttemptTimer{this};
    // Written on the link's thread before the attempt ends, read by the opener
    // after it; the attempt mutex orders them, the atomics keep later reads clean.
    std::atomic<bool> mConnected{false};
    std::atomic<int> mErrorCode{NO_SOCKET_ERROR};
    std::atomic<bool> mResolved{false};
};
