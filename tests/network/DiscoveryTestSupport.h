#pragma once

#include "network/discovery/DiscoveryTypes.h"

#include <QNetworkDatagram>
#include <QString>

class QUdpSocket;

/// Discovery kept on this machine: both listeners on 127.0.0.1 and on the
/// given ports (0: any free port, so parallel runs never meet), requests to
/// 127.0.0.1, the one local address 127.0.0.1 as its own broadcast address,
/// and no timers (the tests tick).
sDiscoverySettings LoopbackDiscovery(quint16 announcePort = 0, quint16 requestPort = 0);

QNetworkAddressEntry AddressEntry(const QString& ip, const QString& broadcast);

/// Binds socket to 127.0.0.1 on a free port.
bool BindLoopback(QUdpSocket& socket);

/// The next datagram on socket, running the event loop meanwhile; invalid at
/// the failure bound.
QNetworkDatagram NextDatagram(QUdpSocket& socket);

sUnit MakeUnit(const QString& address, const QString& unitName, const QString& findName,
               const QString& extra = QString());

/// "<address> <unit name> <find name> <extra>", for comparing units whole.
QString Describe(const sUnit& unit);
