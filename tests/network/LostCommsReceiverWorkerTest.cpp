/*
 * Drives the heartbeat receiver's time-to-live table by calling TimerFired directly, one call per
 * tick. The expected values show that a started link begins at 30 and loses one per tick. A low
 * warning is raised when it reaches 25, a heartbeat restores 30, and a loss is logged once when it
 * reaches 0. Signal spies record the warnings, and a log capture counts the logged lines. The
 * tests that log a loss first make sure the connection manager instance exists, and cleanup
 * deletes it after each test.
 */
#include "network/LostCommsReceiverWorkerTest.h"

#include "network/LostCommsReceiverWorker.h"
#include "network/NetworkConnection.h"
#include "network/NetworkTypes.h"
#include "support/LogCapture.h"

#include <QSignalSpy>
#include <QTest>

namespace {

void Tick(cLostCommsReceiverWorker& worker, int ticks)
{
    // Each call stands for one timer period, so ticks are counted exactly without waiting on a
    // real timer.
    for (int i = 0; i < ticks; ++i) {
        worker.TimerFired();
    }
}

/// Each warning as "id:low".
QStringList Warnings(const QSignalSpy& spy)
{
    QStringList warnings;
    for (const QVariantList& arguments : spy) {
        // Argument 0 is the link id and argument 1 is the low flag, which prints as 1 or 0; for
        // example "3:1" means link 3 went low.
        warnings << QStringLiteral("%1:%2").arg(arguments.at(0).value<UWORD>()).arg(arguments.at(1).toBool());
    }
    return warnings;
}

} // namespace

void cLostCommsReceiverWorkerTest::initTestCase()
{
    // This registers the network argument types before any spy has to store them from a signal.
    RegisterNetworkMetaTypes();
}

void cLostCommsReceiverWorkerTest::cleanup()
{
    cNetworkConnection::DeleteInstance();
}

void cLostCommsReceiverWorkerTest::silence_warnsAtFiveTicksAndRecoversOnHeartbeat()
{
    cLostCommsReceiverWorker worker(1000);
    QSignalSpy warnings(&worker, &cLostCommsReceiverWorker::UnitLowTTLWarning);
    worker.NewUDPConnectionSlot(3);

    // Four ticks bring the value from 30 to 26 with no warning. The fifth reaches 25 and raises
    // "3:1". The heartbeat restores 30, and the next tick at 29 clears the warning with "3:0".
    Tick(worker, 4);
    QCOMPARE(warnings.count(), 0);
    Tick(worker, 1);
    QCOMPARE(worker.GetTimeToLive(3), UBYTE(25));
    worker.ReceivedMessageSlot(3);
    QCOMPARE(worker.GetTimeToLive(3), UBYTE(30));
    Tick(worker, 1);

    QCOMPARE(Warnings(warnings), (QStringList{QStringLiteral("3:1"), QStringLiteral("3:0")}));
}

void cLostCommsReceiverWorkerTest::silence_ofThirtyTicks_reportsTheLossOnce()
{
    QVERIFY(cNetworkConnection::Instance() != nullptr);
    cLostCommsReceiverWorker worker(1000);
    worker.NewUDPConnectionSlot(2);
    cLogCapture capture;

    Tick(worker, 29);
    // After 29 ticks the value is 1, so no loss has been logged yet. This count matches any form
    // of the message.
    QCOMPARE(capture.Count(QStringLiteral("Communication lost to unit - ")), 0);
    Tick(worker, 1);
    // The 30th tick reaches 0 and logs the loss. Five more ticks must neither log it again nor
    // move the value off 0.
    Tick(worker, 5);

    QCOMPARE(capture.Count(QStringLiteral("Notification: Communication lost to unit - ")), 1);
    QCOMPARE(worker.GetTimeToLive(2), UBYTE(0));
}

void cLostCommsReceiverWorkerTest::loss_isNotLoggedWhenLoggingIsOff()
{
    QVERIFY(cNetworkConnection::Instance() != nullptr);
    cLostCommsReceiverWorker worker(1000);
    worker.NewUDPConnectionSlot(2);
    // Logging is turned off for this link only, so the value still runs down to 0 but no message
    // is written.
    worker.SetLogLostComms(2, false);
    cLogCapture capture;

    Tick(worker, 30);

    QCOMPARE(capture.Count(QStringLiteral("Communication lost to unit")), 0);
    QCOMPARE(worker.GetTimeToLive(2), UBYTE(0));
}

void cLostCommsReceiverWorkerTest::heartbeat_forUntrackedLink_changesNothing()
{
    cLostCommsReceiverWorker worker(1000);
    QSignalSpy warnings(&worker, &cLostCommsReceiverWorker::UnitLowTTLWarning);

    // A heartbeat for a link that was never started, or that has been closed, leaves its value at
    // 0. Ids 0 and 21 are also ignored, so 40 ticks raise no warning.
    worker.ReceivedMessageSlot(5);
    QCOMPARE(worker.GetTimeToLive(5), UBYTE(0));
    worker.NewUDPConnectionSlot(5);
    worker.ConnectionClosedSlot(5);
    worker.ReceivedMessageSlot(5);
    worker.ReceivedMessageSlot(0);
    worker.ReceivedMessageSlot(21);
    Tick(worker, 40);

    QCOMPARE(worker.GetTimeToLive(5), UBYTE(0));
    QCOMPARE(warnings.count(), 0);
}

void cLostCommsReceiverWorkerTest::secondStart_isLoggedAndKeepsState()
{
    cLostCommsReceiverWorker worker(1000);
    worker.NewUDPConnectionSlot(7);
    Tick(worker, 3);
    cLogCapture capture;

    // A second start of the same link only logs a line. The value after three ticks, 27, is kept
    // rather than reset to 30.
    worker.NewUDPConnectionSlot(7);

    QCOMPARE(capture.Count(QStringLiteral("Lost Comms Receiver Unit Already in Use, ConnectionId 7")), 1);
    QCOMPARE(worker.GetTimeToLive(7), UBYTE(27));
}

void cLostCommsReceiverWorkerTest::newLinkUnderSameId_clearsTheOldWarning()
{
    cLostCommsReceiverWorker worker(1000);
    QSignalSpy warnings(&worker, &cLostCommsReceiverWorker::UnitLowTTLWarning);
    worker.NewUDPConnectionSlot(1);
    // The link is closed while its warning is raised and then reopened under the same id. By the
    // tick after the reopen the warning has been cleared once, and no second low warning was
    // raised.
    Tick(worker, 5);
    worker.ConnectionClosedSlot(1);

    worker.NewUDPConnectionSlot(1);
    Tick(worker, 1);

    QCOMPARE(Warnings(warnings), (QStringList{QStringLiteral("1:1"), QStringLiteral("1:0")}));
}
