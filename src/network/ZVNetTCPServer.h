#pragma once

#include "network/NetworkTypes.h"

#include <QTcpServer>

/// Listens for other nodes on every IPv4 address and hands each accepted
/// socket to the connection manager. A port that cannot be listened on is
/// logged; the program runs on and can still open links itself.
/// Threading: main thread.
class cZVNetTCPServer : public QTcpServer {
    Q_OBJECT
public:
    /// Listens on port (tests pass 0 for any free port; serverPort() tells which).
    explicit cZVNetTCPServer(QObject* parent, quint16 port = ZVNET_TCP_PORT);

protected:
    void incomingConnection(qintptr handle) override;
};
