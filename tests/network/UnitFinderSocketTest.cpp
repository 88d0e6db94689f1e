/*
 * Drives the unit finder against a loopback socket that plays the unit, checking which local
 * addresses send the find request and which replies become UnitSeen signals. The discovery
 * settings come from LoopbackDiscovery with the unit's port, and localAddressEntries is replaced
 * where a test needs a chosen list of addresses. Replies are written back to the request's sender
 * address and port, so they reach the finder's own socket.
 */
#include "network/UnitFinderSocketTest.h"

#include "network/DiscoveryTestSupport.h"
#include "network/ManagerEvents.h"
#include "network/discovery/UnitFinder.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <algorithm>

namespace {

// Turns each UnitSeen emission into one string, the Describe text of the unit followed by the
// second argument as v2=0 or v2=1, so the whole sequence compares as one list.
QStringList SeenUnits(const QSignalSpy& spy)
{
    QStringList units;
    for (const QList<QVariant>& arguments : spy) {
        units << Describe(arguments.at(0).value<sUnit>()) + QStringLiteral(" v2=") + QString::number(arguments.at(1).toBool());
    }
    return units;
}

} // namespace

// An address that is not this machine's cannot be bound and sends nothing.
void cUnitFinderSocketTest::sendFindRequest_sendsFromEveryLocalAddress()
{
    QUdpSocket unit;
    QVERIFY(BindLoopback(unit));
    sDiscoverySettings settings = LoopbackDiscovery(0, unit.localPort());
    settings.localAddressEntries = [] {
        return QList<QNetworkAddressEntry>{AddressEntry(QStringLiteral("127.0.0.1"), QStringLiteral("127.255.255.255")),
                                           AddressEntry(QStringLiteral("192.0.2.7"), QStringLiteral("192.0.2.255")),
                                           AddressEntry(QStringLiteral("127.0.0.2"), QStringLiteral("127.255.255.255"))};
    };
    cUnitFinder finder(QStringLiteral("NarloFind"), nullptr, settings);

    finder.SendFindRequest();

    QStringList senders;
    // Only two datagrams are read; the check at the end that nothing is pending confirms the third
    // address sent nothing.
    for (int socket = 0; socket < 2; ++socket) {
        const QNetworkDatagram request = NextDatagram(unit);
        QCOMPARE(request.data(), QByteArray("NarloFind\0V2\0", 13));
        senders << request.senderAddress().toString();
    }
    // The order in which the two sockets' requests arrive is not fixed, so the senders are sorted
    // before the comparison.
    std::sort(senders.begin(), senders.end());
    QCOMPARE(senders, (QStringList{QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2")}));
    // Lets a late datagram from any third socket arrive before asserting that none is pending.
    QCoreApplication::processEvents();
    QVERIFY(!unit.hasPendingDatagrams());
}

void cUnitFinderSocketTest::replies_reportEachUnitAndDropMalformedOnes()
{
    QUdpSocket unit;
    QVERIFY(BindLoopback(unit));
    cUnitFinder finder(QStringLiteral("DZ200Find"), nullptr, LoopbackDiscovery(0, unit.localPort()));
    QSignalSpy seen(&finder, &cUnitFinder::UnitSeen);
    QVERIFY(seen.isValid());
    finder.SendFindRequest();
    const QNetworkDatagram request = NextDatagram(unit);
    QCOMPARE(request.data(), QByteArray("DZ200Find"));

    // The five replies are: empty, a lone zero byte, text with no terminator, a zero-terminated
    // name, and a zero-terminated name with bytes after it. Only the last two are expected as
    // units, so empty and unterminated names are dropped and bytes after the terminator are
    // ignored.
    for (const QByteArray& reply : {QByteArray(), QByteArray("\0", 1), QByteArray("No terminator"), QByteArray("Unit A\0", 7),
                                    QByteArray("Unit B\0trailing", 15)}) {
        unit.writeDatagram(reply, request.senderAddress(), quint16(request.senderPort()));
    }
    QVERIFY(WaitUntil([&seen] { return seen.count() >= 2; }));
    // Once the two good replies are seen, UDPRead is called again so any reply still unread is
    // handled before the exact comparison.
    finder.UDPRead();

    // DZ200Find requests carry no V2 marker, and each reply is reported with v2=0.
    QCOMPARE(SeenUnits(seen), (QStringList{QStringLiteral("127.0.0.1 Unit A DZ200Find  v2=0"),
                                          QStringLiteral("127.0.0.1 Unit B DZ200Find  v2=0")}));
}
