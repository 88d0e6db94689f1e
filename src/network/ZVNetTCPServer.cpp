/*
 * Accepts TCP connections from other nodes on every IPv4 address and passes each socket descriptor
 * to the connection manager, closing it when there is no manager.
 */
#include "network/ZVNetTCPServer.h"

#include "kernel/Log.h"
#include "network/NetworkConnection.h"

cZVNetTCPServer::cZVNetTCPServer(QObject* parent, quint16 port)
    : QTcpServer(parent)
{
    if (!listen(QHostAddress::AnyIPv4, port)) {
        LOG_ERROR("TCP server cannot listen on port %d: %s", int(port), errorString().toUtf8().constData());
    }
}

void cZVNetTCPServer::incomingConnection(qintptr handle)
{
    if (cNetworkConnection* manager = cNetworkConnection::Instance()) {
        manager->IncomingRemoteConnection(handle);
        return;
    }
    // Without a manager nobody would ever read or close the socket.
    CloseSocketDescriptor(handle);
}
