/*
 * Registers the types that network signals carry between threads, and closes accepted socket
 * descriptors that no link takes over.
 */
#include "network/NetworkTypes.h"

#include "network/discovery/DiscoveryTypes.h"

#include <QAbstractSocket>
#include <QMetaType>
#include <QTcpSocket>

#include <string>

void RegisterNetworkMetaTypes()
{
    qRegisterMetaType<UBYTE>("UBYTE");
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
    qRegisterMetaType<sUnit>("sUnit");
}

void CloseSocketDescriptor(socket_descriptor descriptor)
{
    QTcpSocket socket;
    // A throwaway socket adopts the descriptor only so that abort closes it; if adoption fails,
    // nothing is closed.
    if (socket.setSocketDescriptor(descriptor)) {
        socket.abort();
    }
}
