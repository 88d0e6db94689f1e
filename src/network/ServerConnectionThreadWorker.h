#pragma once

#include "network/ConnectionThreadWorkerBase.h"
#include "network/NetworkTypes.h"

class QTcpSocket;

/// Takes over a socket accepted by the TCP server: makes the TCP half, and on
/// the peer's HELLO the UDP half, answering with HELLO ACK.
/// Threading: lives on the link's thread; the base's operations on any thread.
class cServerConnectionThreadWorker : public cConnectionThreadWorkerBase {
    Q_OBJECT
public:
    /// The UDP half binds udpBasePort + connectionId.
    cServerConnectionThreadWorker(UWORD connectionId, socket_descriptor descriptor, quint16 udpBasePort,
                                  const sNetworkLimits& limits);
    ~cServerConnectionThreadWorker() override;

    /// The peer's address followed by " - Server Side".
    std::string GetName() const override;

public slots:
    void InitOnThread() override;
    void RemoteUDPPortReceived(ushort UDPPort);
    void TCPSocketError(QAbstractSocket::SocketError SocketError);

private:
    const socket_descriptor mDescriptor;
    const quint16 mUDPBasePort;
    QTcpSocket* mSocket = nullptr;
    mutable QMutex mPeerNameMutex;
    std::string mPeerName; // guarded by mPeerNameMutex
};
