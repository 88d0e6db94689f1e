/*
 * Runs cTestDottedIPAddress against real loopback endpoints: a QTcpServer that accepts, a port
 * bound to refuse, a listener that never answers, and a node of this program. Each test starts the
 * probe and waits for its result to leave TEST_DOTTED_IP_PENDING. FinishedSignal is counted
 * through a queued connection, and that count is read only after the probe is destroyed and events
 * are processed, so every emission from its thread has been delivered. The worker tests call
 * cTestDottedIPAddressWorker's slots by hand on the test thread to force orderings that are hard
 * to reach over a socket.
 */
#include "network/TestDottedIPAddressSocketTest.h"

#include "network/ManagerEvents.h"
#include "network/NetworkConnection.h"
#include "network/NodeFixture.h"
#include "network/discovery/TestDottedIPAddress.h"
#include "support/NetworkTestSupport.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

namespace {

bool WaitForOutcome(const cTestDottedIPAddress& test)
{
    // Polls through WaitUntil; false if the result is still pending when the wait gives up.
    return WaitUntil([&test] { return test.GetResult() != TEST_DOTTED_IP_PENDING; });
}

/// Counts FinishedSignal on the test thread (the signal comes from the test's own).
class cFinishedCounter : public QObject {
public:
    explicit cFinishedCounter(cTestDottedIPAddress& test)
    {
        // Queued, so the count changes on the test thread when its events are processed, whichever
        // thread emits.
        connect(&test, &cTestDottedIPAddress::FinishedSignal, this, [this] { ++mCount; }, Qt::QueuedConnection);
    }
    int Count() const { return mCount; }

private:
    int mCount = 0;
};

/// How often FinishedSignal fired in all: ends the test first, so its thread
/// is over and every emission has been queued to the counter.
int EmissionsInAll(std::unique_ptr<cTestDottedIPAddress> test, const cFinishedCounter& counter)
{
    // Destroying the probe first ends its thread; processEvents then delivers every queued
    // emission before the count is read.
    test.reset();
    QCoreApplication::processEvents();
    return counter.Count();
}

// Sixty seconds, far beyond each test's other waits, so a result that arrives under it comes from
// a connect, a refusal or a close rather than from the time-out.
constexpr int kLongTimeOutMs = 60000;

} // namespace

void cTestDottedIPAddressSocketTest::localServer_receivesExactlyTheByeAndIsReached()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress(QHostAddress::LocalHost), 0));
    auto test = std::make_unique<cTestDottedIPAddress>(nullptr, "127.0.0.1",
                                                       sTestDottedIPAddressSettings{server.serverPort(), kLongTimeOutMs});
    cFinishedCounter finished(*test);

    test->Start();
    QVERIFY(server.waitForNewConnection(kNetworkWaitMs));
    std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
    QByteArray received;
    // Collects bytes until the probe's close is seen; the readAll after the loop picks up anything
    // that arrived with the state change.
    QVERIFY(WaitUntil([&] {
        received += peer->readAll();
        return peer->state() == QAbstractSocket::UnconnectedState;
    }));
    received += peer->readAll();

    // The peer receives exactly the seven bye bytes and nothing else.
    QCOMPARE(received, QByteArray("\xE0\x00\x03" "BYE" "\xE7", 7));
    QVERIFY(WaitForOutcome(*test));
    QCOMPARE(test->GetResult(), int(TEST_DOTTED_IP_REACHED));
    QCOMPARE(EmissionsInAll(std::move(test), finished), 1);
}

// The time-out is far beyond the failure bound, so only the refusal can end it.
void cTestDottedIPAddressSocketTest::refusedPort_failsWithoutWaitingForTheTimeOut()
{
    QTcpSocket refusing;
    QVERIFY(BindRefusingPort(refusing));
    auto test = std::make_unique<cTestDottedIPAddress>(nullptr, "127.0.0.1",
                                                       sTestDottedIPAddressSettings{refusing.localPort(), kLongTimeOutMs});
    cFinishedCounter finished(*test);

    test->Start();

    QVERIFY(WaitForOutcome(*test));
    QCOMPARE(test->GetResult(), int(TEST_DOTTED_IP_FAILED));
    QCOMPARE(EmissionsInAll(std::move(test), finished), 1);
}

void cTestDottedIPAddressSocketTest::silentListener_failsAtTheTimeOut()
{
    cUnansweredPort listener;
    QVERIFY(listener.Open(QHostAddress(QHostAddress::LocalHost)));
    // A 100 ms time-out keeps this short; WaitForResult blocks until an outcome is set.
    auto test = std::make_unique<cTestDottedIPAddress>(nullptr, "127.0.0.1", sTestDottedIPAddressSettings{listener.Port(), 100});
    cFinishedCounter finished(*test);

    test->Start();
    test->WaitForResult();

    QCOMPARE(test->GetResult(), int(TEST_DOTTED_IP_FAILED));
    QCOMPARE(EmissionsInAll(std::move(test), finished), 1);
}

void cTestDottedIPAddressSocketTest::destroyedMidTest_endsCleanly_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("while connecting") << false;
    QTest::newRow("while the refusal arrives") << true;
}

// The sanitizer builds show what a destruction mid-test leaves behind.
void cTestDottedIPAddressSocketTest::destroyedMidTest_endsCleanly()
{
    QFETCH(bool, refused);
    cUnansweredPort listener;
    QVERIFY(listener.Open(QHostAddress(QHostAddress::LocalHost)));
    QTcpSocket refusing;
    QVERIFY(BindRefusingPort(refusing));
    // Either a port that stays connecting or one that refuses at once; the reset right after Start
    // destroys the probe while that step is under way.
    const quint16 port = refused ? refusing.localPort() : listener.Port();
    auto test = std::make_unique<cTestDottedIPAddress>(nullptr, "127.0.0.1", sTestDottedIPAddressSettings{port, kLongTimeOutMs});

    test->Start();
    test.reset();

    // Delivers whatever the probe posted before it went; any damage shows up in the sanitizer
    // builds.
    QCoreApplication::processEvents();
}

// A connection that was made counts as reached however it ends, here by the
// time-out firing before the close completed.
void cTestDottedIPAddressSocketTest::worker_connectionMadeThenTimedOut_isReached()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress(QHostAddress::LocalHost), 0));
    cTestDottedIPAddress owner(nullptr, "127.0.0.1");
    QSignalSpy finished(&owner, &cTestDottedIPAddress::FinishedSignal);
    cTestDottedIPAddressWorker worker(&owner, "127.0.0.1", {server.serverPort(), kLongTimeOutMs});

    // Connected, then aborted as if timed out, then disconnected: a connection already made keeps
    // REACHED, and processEvents lets any queued emission reach the spy.
    worker.Start();
    worker.TcpPingConnected();
    worker.AbortTcpPing();
    worker.TcpPingDisconnected();
    QCoreApplication::processEvents();

    QCOMPARE(owner.GetResult(), int(TEST_DOTTED_IP_REACHED));
    QCOMPARE(finished.count(), 1);
}

void cTestDottedIPAddressSocketTest::worker_timedOutBeforeConnecting_failsAndAbortsTheSocket()
{
    cUnansweredPort listener;
    QVERIFY(listener.Open(QHostAddress(QHostAddress::LocalHost)));
    cTestDottedIPAddress owner(nullptr, "127.0.0.1");
    QSignalSpy finished(&owner, &cTestDottedIPAddress::FinishedSignal);
    cTestDottedIPAddressWorker worker(&owner, "127.0.0.1", {listener.Port(), kLongTimeOutMs});
    // Start creates exactly one socket, still in ConnectingState because the listener never
    // answers.
    worker.Start();
    const QList<QTcpSocket*> sockets = worker.findChildren<QTcpSocket*>();
    QCOMPARE(sockets.size(), 1);
    QCOMPARE(sockets.front()->state(), QAbstractSocket::ConnectingState);

    // Two aborts and a second Start still leave FAILED with a single signal, and the socket
    // unconnected.
    worker.AbortTcpPing();
    worker.AbortTcpPing();
    worker.Start();

    QCOMPARE(owner.GetResult(), int(TEST_DOTTED_IP_FAILED));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(sockets.front()->state(), QAbstractSocket::UnconnectedState);
    // The socket's deletion is deferred, so posting DeferredDelete is what removes it from the
    // worker's children.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(worker.findChildren<QTcpSocket*>().isEmpty());
}

// The node takes the "BYE" as the end of the link it just accepted.
void cTestDottedIPAddressSocketTest::nodeOfThisProgram_isReachedAndClosesTheLink()
{
    sNodeFixture node;
    cTestDottedIPAddress test(nullptr, "127.0.0.1", {node.TcpPort(), kLongTimeOutMs});

    test.Start();

    QVERIFY(WaitForOutcome(test));
    QCOMPARE(test.GetResult(), int(TEST_DOTTED_IP_REACHED));
    QVERIFY(node.events->WaitForLines(1));
    QCOMPARE(node.events->Lines(), QStringList{QStringLiteral("disconnected 1 127.0.0.1 0 -1")});
    QVERIFY(WaitUntil([&node] { return node.manager->GetNumberOfConnections() == 0; }));
}
