#pragma once

#include <QObject>

/// The UDP half on real loopback sockets: binding, and which datagrams it
/// sends and accepts.
class cUDPConnectionTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void bind_usesRequestedPortOrFallsBack();
    void send_waitsForRemotePortAndStopsAtClose();
    void receive_acceptsOnlyThePeersAnnouncedPort();
};
