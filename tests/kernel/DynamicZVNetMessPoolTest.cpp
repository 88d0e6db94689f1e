/*
 * Checks the dynamic message pool's byte accounting. Each message handed out adds its requested
 * length to a running count, and returning it takes that length away again. A request that would
 * pass the pool's cap is refused with one logged error.
 */
#include "kernel/DynamicZVNetMessPoolTest.h"

#include "kernel/DynamicZVNetMessPool.h"
#include "kernel/Message.h"
#include "support/LogCapture.h"

#include <QTest>

void cDynamicZVNetMessPoolTest::get_givesMessageOfRequestedLengthAndCountsBytes()
{
    cDynamicZVNetMessPool pool(0);
    cZVNetMessage* message = pool.GetZVNetMessage(2000);
    QCOMPARE(message->GetLength(), ZV_NET_DATA_SCALE(2000));
    QCOMPARE(pool.GetBytesHandedOut(), SLONG(2000));
    pool.ReturnZVNetMessage(message);
    QCOMPARE(pool.GetBytesHandedOut(), SLONG(0));
}

void cDynamicZVNetMessPoolTest::get_atCapLogsAndGivesNull()
{
    cDynamicZVNetMessPool pool(3000);
    cZVNetMessage* first = pool.GetZVNetMessage(2000);
    cZVNetMessage* second = pool.GetZVNetMessage(2000); // below the cap when asked
    QVERIFY(first && second);
    cLogCapture log;
    // With 2000 + 2000 bytes already out against a cap of 3000, this request is over the cap, so
    // it must give null and log exactly once.
    QCOMPARE(pool.GetZVNetMessage(1500), nullptr);
    QCOMPARE(log.Count(QStringLiteral("ERROR: Heap Memory Cap Reached")), 1);
    pool.ReturnZVNetMessage(first);
    pool.ReturnZVNetMessage(second);
    QCOMPARE(pool.GetBytesHandedOut(), SLONG(0));
}
