/*
 * Tests the heartbeat sender's table of active links. A duplicate start logs once and leaves the
 * link active, and a close deactivates it. Ids 0, 21 and 0xFFFF are ignored. A tick with no open
 * connections logs nothing and keeps the table as it was.
 */
#include "network/LostCommsSenderWorkerTest.h"

#include "network/LostCommsSenderWorker.h"
#include "network/NetworkConnection.h"
#include "support/LogCapture.h"

#include <QTest>

void cLostCommsSenderWorkerTest::cleanup()
{
    cNetworkConnection::DeleteInstance();
}

void cLostCommsSenderWorkerTest::start_activatesOnceAndLogsTheSecond()
{
    cLostCommsSenderWorker worker(1000);
    cLogCapture capture;

    worker.NewUDPConnectionSlot(4);
    worker.NewUDPConnectionSlot(4);

    QVERIFY(worker.IsActive(4));
    // The second start writes exactly one line; the first start writes nothing.
    QCOMPARE(capture.Lines().count(), 1);
    QVERIFY(capture.Contains(QStringLiteral("Lost Comms Sender already active, ConnectionId 4")));
}

void cLostCommsSenderWorkerTest::close_deactivatesAndIgnoresInvalidIds()
{
    cLostCommsSenderWorker worker(1000);
    worker.NewUDPConnectionSlot(20);

    worker.ConnectionClosedSlot(20);
    worker.NewUDPConnectionSlot(0);
    worker.NewUDPConnectionSlot(21);
    worker.ConnectionClosedSlot(0xFFFF);

    QVERIFY(!worker.IsActive(20));
    QVERIFY(!worker.IsActive(0));
    QVERIFY(!worker.IsActive(21));
}

void cLostCommsSenderWorkerTest::tick_withoutLinks_sendsNothingAndKeepsState()
{
    // The manager instance exists but has no open connections, so the tick has nothing to send.
    // The link must stay active even so.
    QVERIFY(cNetworkConnection::Instance() != nullptr);
    cLostCommsSenderWorker worker(1000);
    worker.NewUDPConnectionSlot(1);
    cLogCapture capture;

    worker.TimerFired();

    QVERIFY(worker.IsActive(1));
    QVERIFY(capture.Lines().isEmpty());
}
