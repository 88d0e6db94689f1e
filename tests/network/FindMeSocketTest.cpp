/*
 * Exercises a cFindMe unit through real UDP sockets on loopback. A bound test socket plays the
 * finder. It sends requests to the unit's listening port and checks that only the exact bare
 * request is answered. It also checks that ticks announce only to interface entries that have a
 * broadcast address. After each reply or announcement, pending events are drained to show that no
 * extra datagram follows.
 */
#include "network/FindMeSocketTest.h"

#include "network/DiscoveryTestSupport.h"
#include "network/discovery/FindMe.h"

#include <QCoreApplication>
#include <QTest>
#include <QUdpSocket>

namespace {

// The length is given explicitly so that the terminating NUL after the unit name stays in the
// array.
const QByteArray kReply("Loader 1\0", 9);

} // namespace

// The requests that must go unanswered are sent first: had any been answered,
// its reply would arrive ahead of the one to the bare request.
void cFindMeSocketTest::udpRead_answersOnlyTheBareRequest()
{
    cFindMe findMe(QStringLiteral("NarloFind"), QStringLiteral("Loader 1"), QString(), nullptr, true, LoopbackDiscovery());
    // With the listen flag true the unit binds a listening port, and a port of 0 would mean that
    // binding failed.
    QVERIFY(findMe.GetListenPort() != 0);
    QUdpSocket finder;
    QVERIFY(BindLoopback(finder));
    const QHostAddress unit(QHostAddress::LocalHost);

    // All of these must go unanswered: a request with a trailing NUL or extra fields, another
    // case, a prefix, another name, and an empty datagram. Only an exact byte match counts.
    for (const QByteArray& ignored : {QByteArray("NarloFind\0V2\0", 13), QByteArray("NarloFind\0", 10), QByteArray("narlofind"),
                                      QByteArray("NarloFin"), QByteArray("OtherFind"), QByteArray()}) {
        finder.writeDatagram(ignored, unit, findMe.GetListenPort());
    }
    finder.writeDatagram(QByteArray("NarloFind"), unit, findMe.GetListenPort());
    const QNetworkDatagram reply = NextDatagram(finder);

    QCOMPARE(reply.data(), kReply);
    // The reply comes from the same port that received the request.
    QCOMPARE(reply.senderPort(), int(findMe.GetListenPort()));
    QCoreApplication::processEvents();
    // Once events are processed, nothing more is pending, so none of the ignored requests produced
    // a late reply.
    QVERIFY(!finder.hasPendingDatagrams());
    // A second bare request is answered again, so answering does not happen only once.
    finder.writeDatagram(QByteArray("NarloFind"), unit, findMe.GetListenPort());
    QCOMPARE(NextDatagram(finder).data(), kReply);
}

// An interface without a broadcast address (point to point) gets none.
void cFindMeSocketTest::timerFired_announcesToEveryBroadcastAddress()
{
    QUdpSocket finder;
    QVERIFY(BindLoopback(finder));
    // The test socket's port becomes the announce port, so announcements to the loopback broadcast
    // address reach it.
    sDiscoverySettings settings = LoopbackDiscovery(finder.localPort());
    settings.localAddressEntries = [] {
        return QList<QNetworkAddressEntry>{AddressEntry(QStringLiteral("192.0.2.7"), QString()),
                                           AddressEntry(QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"))};
    };
    cFindMe findMe(QStringLiteral("NarloFind"), QStringLiteral("Loader 1"), QStringLiteral("V1.00"), nullptr, false, settings);
    const QByteArray announcement("ZV_UFV2\0NarloFind\0Loader 1\0V1.00\0", 33);

    // Two ticks should give exactly two datagrams, one per tick. The entry without a broadcast
    // address must add none.
    findMe.TimerFired();
    findMe.TimerFired();

    for (int tick = 0; tick < 2; ++tick) {
        const QNetworkDatagram datagram = NextDatagram(finder);
        QCOMPARE(datagram.data(), announcement);
        QCOMPARE(datagram.senderAddress(), QHostAddress(QHostAddress::LocalHost));
    }
    QCoreApplication::processEvents();
    QVERIFY(!finder.hasPendingDatagrams());
}
