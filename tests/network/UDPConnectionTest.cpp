/*
 * Exercises the UDP link class on loopback sockets: binding with a fallback port, sending only
 * once a remote port is set and only until Close, and accepting datagrams only from the announced
 * port. Each test builds its own sockets and link. Cleanup deletes the connection-manager
 * singleton, so an instance made in one test does not reach the next. The receive test sees
 * dropped datagrams only through captured log lines: it waits for the later message, then checks
 * that the earlier one is absent.
 */
#include "network/UDPConnectionTest.h"

#include "network/NetworkConnection.h"
#include "network/UDPConnection.h"
#include "support/LogCapture.h"
#include "support/NetworkTestSupport.h"

#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>

namespace {

constexpr UWORD kLinkId = 1;

// DontShareAddress makes a second bind to a port that is already held fail, which lets a blocker
// socket take a port away from the link under test; port 0 asks the system for any free port.
bool Bind(QUdpSocket& socket, quint16 port = 0)
{
    return socket.bind(QHostAddress::LocalHost, port, QAbstractSocket::DontShareAddress);
}

/// Runs the event loop until the capture holds text, at most the failure bound.
bool WaitForLog(const cLogCapture& capture, const QString& text)
{
    // Waits in steps of at most 50 ms so the deadline is noticed even when no events arrive; the
    // final Contains check still succeeds if the text came in on the last pass.
    const QDeadlineTimer deadline(kNetworkWaitMs);
    while (!capture.Contains(text) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return capture.Contains(text);
}

} // namespace

void cUDPConnectionTest::cleanup()
{
    // Deletes the singleton that receive_acceptsOnlyThePeersAnnouncedPort creates through
    // Instance(), so every test starts without a manager.
    cNetworkConnection::DeleteInstance();
}

void cUDPConnectionTest::bind_usesRequestedPortOrFallsBack()
{
    // The test treats base + 1 as a free port and base + 2, once blocker holds it, as a taken one.
    const cUdpPortRun ports(2);
    const quint16 base = ports.Base();
    QVERIFY(base != 0);
    QUdpSocket blocker;
    QVERIFY(Bind(blocker, quint16(base + 2)));

    cUDPConnection free(kLinkId, QHostAddress::LocalHost, quint16(base + 1));
    cUDPConnection taken(2, QHostAddress::LocalHost, quint16(base + 2));

    QCOMPARE(free.GetLocalPort(), quint16(base + 1));
    // The link that asked for the taken port still binds, to some other nonzero port.
    QVERIFY(taken.GetLocalPort() != 0);
    QVERIFY(taken.GetLocalPort() != quint16(base + 2));
}

void cUDPConnectionTest::send_waitsForRemotePortAndStopsAtClose()
{
    QUdpSocket peer;
    QVERIFY(Bind(peer));
    cUDPConnection udp(kLinkId, QHostAddress::LocalHost, 0);
    const UBYTE heartbeat = 3;

    // Sent before any remote port is known, so it must go nowhere; exactly one datagram may arrive
    // below.
    udp.SendUtilMessage(&heartbeat, 1);
    udp.SetRemotePort(peer.localPort(), false);
    udp.SendUtilMessage(&heartbeat, 1);
    QCoreApplication::processEvents();

    QVERIFY(peer.waitForReadyRead(kNetworkWaitMs));
    const QNetworkDatagram datagram = peer.receiveDatagram();
    QCOMPARE(datagram.data(), QByteArray::fromHex("e0000103e7"));
    QCOMPARE(quint16(datagram.senderPort()), udp.GetLocalPort());
    // Proves that the send made before the port was set was dropped, not queued and delivered
    // later.
    QVERIFY(!peer.hasPendingDatagrams());

    udp.Close(false);
    // After Close this send must not reach peer; the marker below checks that without a timed
    // wait.
    udp.SendUtilMessage(&heartbeat, 1);
    QCoreApplication::processEvents();
    // A datagram sent after anything the closed link could have sent: once it
    // is in, whatever the link sent would be in before it.
    QUdpSocket marker;
    marker.writeDatagram(QByteArrayLiteral("marker"), QHostAddress::LocalHost, peer.localPort());
    QVERIFY(peer.waitForReadyRead(kNetworkWaitMs));
    QCOMPARE(peer.receiveDatagram().data(), QByteArrayLiteral("marker"));
}

void cUDPConnectionTest::receive_acceptsOnlyThePeersAnnouncedPort()
{
    // Creates the manager singleton before the link is built; cleanup deletes it.
    QVERIFY(cNetworkConnection::Instance() != nullptr);
    QUdpSocket peer;
    QUdpSocket stranger;
    QVERIFY(Bind(peer));
    QVERIFY(Bind(stranger));
    cUDPConnection udp(kLinkId, QHostAddress::LocalHost, 0);
    const QHostAddress to(QHostAddress::LocalHost);
    cLogCapture capture;

    // Announces peer's port. The stranger's datagram comes from the same host but a different
    // port, so only the port tells the two apart.
    udp.SetRemotePort(peer.localPort(), false);
    // Read in the order sent: once 9 is seen, 8 has been dropped.
    stranger.writeDatagram(nTestFrames::Utility(QByteArray::fromHex("08")), to, udp.GetLocalPort());
    peer.writeDatagram(nTestFrames::Utility(QByteArray::fromHex("09")), to, udp.GetLocalPort());

    QVERIFY(WaitForLog(capture, QStringLiteral("Unknown Util Message Received Byte[0] 9")));
    QVERIFY(!capture.Contains(QStringLiteral("Byte[0] 8")));
}
