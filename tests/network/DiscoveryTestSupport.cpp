/*
 * Helpers shared by the discovery tests. They build loopback settings and interface address
 * entries, bind a socket, wait for the next datagram, and build and describe units.
 */
#include "network/DiscoveryTestSupport.h"

#include "network/ManagerEvents.h"

#include <QUdpSocket>

sDiscoverySettings LoopbackDiscovery(quint16 announcePort, quint16 requestPort)
{
    sDiscoverySettings settings;
    settings.announcePort = announcePort;
    settings.requestPort = requestPort;
    settings.requestTarget = QHostAddress(QHostAddress::LocalHost);
    settings.listenAddress = QHostAddress(QHostAddress::LocalHost);
    // One entry acts as both the local address and its broadcast address, so announcements meant
    // for broadcast land on loopback.
    settings.localAddressEntries = [] {
        return QList<QNetworkAddressEntry>{AddressEntry(QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"))};
    };
    settings.tickMs = 0;
    return settings;
}

QNetworkAddressEntry AddressEntry(const QString& ip, const QString& broadcast)
{
    QNetworkAddressEntry entry;
    entry.setIp(QHostAddress(ip));
    entry.setBroadcast(QHostAddress(broadcast));
    return entry;
}

bool BindLoopback(QUdpSocket& socket)
{
    return socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
}

QNetworkDatagram NextDatagram(QUdpSocket& socket)
{
    // The wait is bounded by WaitUntil's deadline. On timeout the function returns a default,
    // invalid datagram, so the caller's comparison fails instead of blocking.
    if (!WaitUntil([&socket] { return socket.hasPendingDatagrams(); })) {
        return {};
    }
    return socket.receiveDatagram();
}

sUnit MakeUnit(const QString& address, const QString& unitName, const QString& findName, const QString& extra)
{
    return sUnit{QHostAddress(address), unitName, findName, extra};
}

QString Describe(const sUnit& unit)
{
    // An empty extra leaves a trailing space, and expected texts such as "... NarloFind " rely on
    // that.
    return QStringList{unit.address.toString(), unit.unitName, unit.findName, unit.extra}.join(QLatin1Char(' '));
}
