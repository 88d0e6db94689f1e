/*
 * Tests the process-wide connection manager with no peer attached. Each test fetches the singleton
 * and drives one area: id slots, the singleton's thread rules, lost-comms setup, calls on ids that
 * have no link, unresolvable outgoing hosts or pending attempts. Results are checked through
 * return values, NumberOfConnectionsChanged emissions caught by QSignalSpy, and logged lines
 * caught by cLogCapture. cleanup re-enables access and deletes the singleton after every test, so
 * each test starts with a fresh manager and all ids free.
 */
#include "network/NetworkConnectionTest.h"

#include "kernel/Message.h"
#include "network/ClientConnectionThreadController.h"
#include "network/NetworkConnection.h"
#include "support/FunctionThread.h"
#include "support/LogCapture.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// Returns only after the function has finished on a separate, joined thread, so its effects are
// visible to the caller.
void RunOnOtherThread(const std::function<void()>& function)
{
    cFunctionThread thread(function);
    thread.start();
    thread.Join();
}

// Reads the first argument of each recorded emission as a UBYTE count, in emission order.
QList<int> Counts(const QSignalSpy& spy)
{
    QList<int> counts;
    for (const QVariantList& arguments : spy) {
        counts << int(arguments.at(0).value<UBYTE>());
    }
    return counts;
}

} // namespace

// Access is re-enabled first because instance_withAccessRefused_isNull leaves it refused; deleting
// the singleton makes the next Instance() build a new one.
void cNetworkConnectionTest::cleanup()
{
    cNetworkConnection::SetAllowAccess(true);
    cNetworkConnection::DeleteInstance();
}

void cNetworkConnectionTest::acquire_handsOutLowestFreeIdUpToTwenty()
{
    cNetworkConnection* manager = cNetworkConnection::Instance();
    QVERIFY(manager != nullptr);
    QSignalSpy counts(manager, &cNetworkConnection::NumberOfConnectionsChanged);

    for (UWORD expected = 1; expected <= 20; ++expected) {
        QCOMPARE(manager->AcquireNextAvaiableConnectionID(), expected);
    }
    cLogCapture capture;
    // With all twenty ids taken, the 21st acquire fails, logs, and emits nothing.
    QCOMPARE(manager->AcquireNextAvaiableConnectionID(), INVALID_CONNECTION_ID);
    QVERIFY(capture.Contains(QStringLiteral("ERROR: All availible connections are in use")));
    manager->ReleaseConnectionID(7);
    QCOMPARE(manager->GetNumberOfConnections(), UBYTE(19));
    // Id 7 is now the lowest free id, so it is handed out again.
    QCOMPARE(manager->AcquireNextAvaiableConnectionID(), UWORD(7));

    // There are 20 acquires, one release and one re-acquire, so 22 emissions. The last four are
    // the 19th and 20th acquires (19, 20), the release (19) and the re-acquire of 7 (20).
    QCOMPARE(counts.count(), 22);
    QCOMPARE(Counts(counts).mid(18), (QList<int>{19, 20, 19, 20}));
}

void cNetworkConnectionTest::release_ofFreeOrInvalidId_changesNothing()
{
    cNetworkConnection* manager = cNetworkConnection::Instance();
    QSignalSpy counts(manager, &cNetworkConnection::NumberOfConnectionsChanged);

    // 3 is a free id, 0 and 21 lie outside 1..20, and INVALID_CONNECTION_ID names no slot. None of
    // these may emit a count change or take a slot.
    manager->ReleaseConnectionID(3);
    manager->ReleaseConnectionID(0);
    manager->ReleaseConnectionID(21);
    manager->ReleaseConnectionID(INVALID_CONNECTION_ID);

    QCOMPARE(counts.count(), 0);
    QCOMPARE(manager->GetNumberOfConnections(), UBYTE(0));
    QCOMPARE(manager->AcquireNextAvaiableConnectionID(), UWORD(1));
}

void cNetworkConnectionTest::instance_onAnotherThread_isRefused()
{
    cLogCapture capture;
    // A non-null marker that the helper thread must overwrite, so a null result shows that
    // Instance() ran and refused.
    cNetworkConnection* created = reinterpret_cast<cNetworkConnection*>(1);
    RunOnOtherThread([&created] { created = cNetworkConnection::Instance(); });
    QCOMPARE(created, nullptr);
    QVERIFY(capture.Contains(QStringLiteral("Attempting to create instance on non-main thread")));

    cNetworkConnection* manager = cNetworkConnection::Instance();
    // Deletion from the helper thread is refused, so a later Instance() from another thread still
    // returns the same object.
    RunOnOtherThread([] { cNetworkConnection::DeleteInstance(); });
    QVERIFY(capture.Contains(QStringLiteral("Attempting to delete instance on non-main thread")));
    cNetworkConnection* seen = nullptr;
    RunOnOtherThread([&seen] { seen = cNetworkConnection::Instance(); });
    QCOMPARE(seen, manager);
}

void cNetworkConnectionTest::instance_withAccessRefused_isNull()
{
    // Access stays refused until cleanup restores it.
    cNetworkConnection::SetAllowAccess(false);
    cLogCapture capture;

    QCOMPARE(cNetworkConnection::Instance(), nullptr);

    QVERIFY(capture.Contains(QStringLiteral("Network Connection access after destruction")));
}

void cNetworkConnectionTest::lostComms_initialisedTwice_isInconsistent()
{
    cNetworkConnection* manager = cNetworkConnection::Instance();
    manager->InitialiseLostComms();
    cLogCapture capture;

    manager->InitialiseLostComms();
    manager->UninitialiseLostComms();
    manager->UninitialiseLostComms();

    // The four calls made after capture starts produce exactly one logged line, and it is the
    // inconsistent-state error.
    QCOMPARE(capture.Lines(), QStringList{capture.Lines().value(0)});
    QVERIFY(capture.Lines().value(0).startsWith(QStringLiteral("ERROR: Inconsistent state\t")));
}

void cNetworkConnectionTest::lostComms_offMainThread_isRefused()
{
    cNetworkConnection* manager = cNetworkConnection::Instance();
    cLogCapture capture;

    // Both calls run on the helper thread, and each must log its own main-thread refusal.
    RunOnOtherThread([manager] {
        manager->InitialiseLostComms();
        manager->UninitialiseLostComms();
    });

    QCOMPARE(capture.Count(QStringLiteral("ERROR: Must be called on main thread")), 2);
}

// Ids with no link behind them: the local id 0, the free slot 5, 21 past the twenty slots, and the
// invalid id.
void cNetworkConnectionTest::invalidIds_addressNothing_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("local connection") << 0;
    QTest::newRow("free slot") << 5;
    QTest::newRow("past the last slot") << 21;
    QTest::newRow("no connection") << int(INVALID_CONNECTION_ID);
}

void cNetworkConnectionTest::invalidIds_addressNothing()
{
    QFETCH(int, id);
    cNetworkConnection* manager = cNetworkConnection::Instance();
    cZVNetMessage message(4);
    message.SetLength(4);
    message.mConnectionId = UWORD(id);
    const UBYTE heartbeat = 3;
    cLogCapture capture;

    // Every send, heartbeat and disconnect call on these ids must do nothing and log nothing.
    // DisconnectAtIndex is given id - 1, which wraps to 65535 for id 0.
    manager->SendMessage(&message);
    manager->SendDatagram(&message);
    manager->SendUtilDatagram(&heartbeat, 1, UWORD(id));
    manager->StartLostComms(UWORD(id));
    manager->HandleLostComms(UWORD(id));
    manager->DisconnectAtIndex(UWORD(id - 1), true);

    QVERIFY(!manager->IsConnectionV2(UWORD(id)));
    QCOMPARE(manager->GetConnectionName(UWORD(id)), std::string());
    QCOMPARE(manager->GetHostName(UWORD(id)), std::string());
    QVERIFY(capture.Lines().isEmpty());
}

void cNetworkConnectionTest::disconnectRequests_forUnknownLinks_areLogged()
{
    cNetworkConnection* manager = cNetworkConnection::Instance();
    cLogCapture capture;

    // 0 and 21 each log the invalid-id error. No link exists to the host, so that request logs the
    // host error once and leaves no id for it.
    manager->DisconnectConnectionID(0);
    manager->DisconnectConnectionID(21);
    manager->DisconnectFromHost("10.0.0.1");

    QCOMPARE(capture.Count(QStringLiteral("ERROR: Invalid Connection ID")), 2);
    QCOMPARE(capture.Count(QStringLiteral("ERROR: Cannot find connection for host: 10.0.0.1")), 1);
    QCOMPARE(manager->FindConnectionIdForHost("10.0.0.1"), INVALID_CONNECTION_ID);
}

void cNetworkConnectionTest::utilityMessage_unknownIsLoggedEmptyIgnored()
{
    cNetworkConnection* manager = cNetworkConnection::Instance();
    const UBYTE unknown[] = {9, 3};
    const UBYTE heartbeat = 3;
    cLogCapture capture;

    // Only this call logs. The zero-length call and the null-buffer call are ignored, and the
    // single byte 3 is accepted silently.
    manager->UtilityMessageReceived(unknown, 2, 1);
    manager->UtilityMessageReceived(unknown, 0, 1);
    manager->UtilityMessageReceived(nullptr, 1, 1);
    manager->UtilityMessageReceived(&heartbeat, 1, 1);

    QCOMPARE(capture.Lines().count(), 1);
    QVERIFY(capture.Contains(QStringLiteral("ERROR: Unknown Util Message Received Byte[0] 9")));
}

// None of these hosts is four dotted numbers each in 0..255: too few or too many dots, an
// out-of-range number, a name, an IPv6 form, or an empty string.
void cNetworkConnectionTest::outgoing_toUnresolvableHost_failsAndFreesItsId_data()
{
    QTest::addColumn<QString>("host");
    QTest::newRow("two dots") << QStringLiteral("10.0.1");
    QTest::newRow("four dots") << QStringLiteral("10.0.0.1.2");
    QTest::newRow("first number 300") << QStringLiteral("300.0.0.1");
    QTest::newRow("a name") << QStringLiteral("narlo-unit");
    QTest::newRow("ipv6 with three dots") << QStringLiteral("::ffff:1.2.3.4");
    QTest::newRow("empty") << QString();
}

void cNetworkConnectionTest::outgoing_toUnresolvableHost_failsAndFreesItsId()
{
    QFETCH(QString, host);
    cNetworkConnection* manager = cNetworkConnection::Instance();
    QSignalSpy counts(manager, &cNetworkConnection::NumberOfConnectionsChanged);
    QSignalSpy disconnected(manager, &cNetworkConnection::ConnectionDisconnected);

    QCOMPARE(manager->OutgoingRemoteConnection(host.toStdString()), INVALID_CONNECTION_ID);

    // The attempt takes id 1 (count 1) and gives it back on failure (count 0) without a disconnect
    // signal, which leaves id 1 free for the next acquire.
    QCOMPARE(Counts(counts), (QList<int>{1, 0}));
    QCOMPARE(disconnected.count(), 0);
    QCOMPARE(manager->FindConnectionIdForHost(host.toStdString()), INVALID_CONNECTION_ID);
    QCOMPARE(manager->AcquireNextAvaiableConnectionID(), UWORD(1));
}

void cNetworkConnectionTest::pendingAttempt_setTwice_isLogged()
{
    cNetworkConnection* manager = cNetworkConnection::Instance();
    // Two controllers for ids 1 and 2, used here only as pointers and never started.
    cClientConnectionThreadController first(1, "1.2.3.4", 1);
    cClientConnectionThreadController second(2, "1.2.3.5", 1);
    cLogCapture capture;

    // Setting, clearing, then setting again is accepted. Only setting second while first is still
    // pending logs; the final clear logs nothing.
    manager->SetPendingClientConnectionThread(&first);
    manager->SetPendingClientConnectionThread(nullptr);
    manager->SetPendingClientConnectionThread(&first);
    manager->SetPendingClientConnectionThread(&second);
    manager->SetPendingClientConnectionThread(nullptr);

    QCOMPARE(capture.Lines().count(), 1);
    QVERIFY(capture.Contains(QStringLiteral("ERROR: Pending thread already set")));
}
