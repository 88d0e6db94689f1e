/*
 * Runs the node's TCP server on loopback against a plain client socket. The cases are a port that
 * is already taken, an accepted connection adopted as link 1 and answered with a Hello, and a
 * connection refused when all ids are in use. Tests reach the manager through the Instance()
 * singleton, and cleanup deletes it so that ids taken in one test do not carry into the next.
 */
#include "network/ZVNetTCPServerTest.h"

#include "network/NetworkConnection.h"
#include "network/ZVNetTCPServer.h"
#include "support/LogCapture.h"
#include "support/NetworkTestSupport.h"

#include <QSignalSpy>
#include <QTest>

void cZVNetTCPServerTest::cleanup()
{
    cNetworkConnection::DeleteInstance();
}

void cZVNetTCPServerTest::listenFailure_isLoggedAndTheNodeRunsOn()
{
    // holder listens on AnyIPv4 first, so the server's listen on the same port fails.
    QTcpServer holder;
    QVERIFY(holder.listen(QHostAddress::AnyIPv4, 0));
    cLogCapture capture;

    cZVNetTCPServer server(nullptr, holder.serverPort());

    QVERIFY(!server.isListening());
    QCOMPARE(capture.Count(QStringLiteral("ERROR: TCP server cannot listen on port %1").arg(holder.serverPort())), 1);
    // The failure is logged exactly once and the manager still exists, so the node carries on
    // without a listener.
    QVERIFY(cNetworkConnection::Instance() != nullptr);
}

void cZVNetTCPServerTest::accepted_isAdoptedAsLinkOne()
{
    cNetworkConnection* manager = cNetworkConnection::Instance();
    const cUdpPortRun ports(1);
    const quint16 udpBase = ports.Base();
    QVERIFY(udpBase != 0);
    manager->SetPorts({ZVNET_TCP_PORT, udpBase});
    cZVNetTCPServer server(nullptr, 0);
    QVERIFY(server.isListening());
    QTcpSocket client;

    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    QVERIFY(client.waitForConnected(kNetworkWaitMs));
    client.write(nTestFrames::Hello(1, 3, 40000));
    QByteArray rest;
    const QList<QByteArray> frames = ReadFrames(client, 1, rest);

    // The server answers with a Hello that carries udpBase + 1 as its UDP port for link 1.
    QCOMPARE(frames, QList<QByteArray>{nTestFrames::Hello(2, 3, quint16(udpBase + 1))});
    QCOMPARE(manager->GetNumberOfConnections(), UBYTE(1));
    QCOMPARE(manager->FindConnectionIdForHost("127.0.0.1"), UWORD(1));
    // The link is named with its host plus " - Server Side", but a host lookup matches only the
    // exact address text, so neither the full name nor a differently written address finds it.
    QCOMPARE(manager->GetConnectionName(1), std::string("127.0.0.1 - Server Side"));
    QCOMPARE(manager->FindConnectionIdForHost("127.0.0.1 - Server Side"), INVALID_CONNECTION_ID);
    QCOMPARE(manager->FindConnectionIdForHost("127.000.0.1"), INVALID_CONNECTION_ID);
}

void cZVNetTCPServerTest::accepted_whenAllIdsAreInUse_isClosed()
{
    cNetworkConnection* manager = cNetworkConnection::Instance();
    // Takes 20 ids, which the test expects to exhaust the supply; the accepted socket is then
    // closed and the count stays at 20.
    for (int i = 0; i < 20; ++i) {
        manager->AcquireNextAvaiableConnectionID();
    }
    cZVNetTCPServer server(nullptr, 0);
    QTcpSocket client;
    QSignalSpy closed(&client, &QTcpSocket::disconnected);
    cLogCapture capture;

    client.connectToHost(QHostAddress::LocalHost, server.serverPort());

    QVERIFY(closed.wait(kNetworkWaitMs));
    QVERIFY(capture.Contains(QStringLiteral("All availible connections are in use")));
    QCOMPARE(manager->GetNumberOfConnections(), UBYTE(20));
}
