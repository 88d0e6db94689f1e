/*
 * Tests how the message pools choose among a small fixed pool, a medium fixed pool and a dynamic
 * pool, and where returned messages go. Each case builds its own cZVNetMessagePool and compares
 * free counts and dynamic bytes handed out before and after a get and a return.
 */
#include "kernel/ZVNetMessagePoolTest.h"

#include "kernel/DynamicZVNetMessPool.h"
#include "kernel/Message.h"
#include "kernel/StaticZVNetMessPool.h"
#include "kernel/ZVNetMessagePool.h"

#include <QTest>

void cZVNetMessagePoolTest::get_choosesPoolByLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("smallTaken");
    QTest::addColumn<int>("mediumTaken");
    QTest::addColumn<int>("dynamicBytes");
    // Boundaries checked: up to 4 bytes comes from the small pool, 5 through 1280 from the medium
    // pool, and anything longer from the dynamic pool, which counts the bytes it hands out.
    QTest::newRow("empty") << 0 << 1 << 0 << 0;
    QTest::newRow("4 bytes, small") << 4 << 1 << 0 << 0;
    QTest::newRow("5 bytes, medium") << 5 << 0 << 1 << 0;
    QTest::newRow("1280 bytes, medium") << 1280 << 0 << 1 << 0;
    QTest::newRow("1281 bytes, dynamic") << 1281 << 0 << 0 << 1281;
}

void cZVNetMessagePoolTest::get_choosesPoolByLength()
{
    QFETCH(int, length);
    QFETCH(int, smallTaken);
    QFETCH(int, mediumTaken);
    QFETCH(int, dynamicBytes);
    cZVNetMessagePool pools;
    cZVNetMessage* message = pools.GetZVNetMessage(ZV_NET_DATA_SCALE(length));
    QVERIFY(message);
    QCOMPARE(int(pools.GetSmallPool().GetFreeCount()), 1000 - smallTaken);
    QCOMPARE(int(pools.GetMediumPool().GetFreeCount()), 100 - mediumTaken);
    QCOMPARE(int(pools.GetDynamicPool().GetBytesHandedOut()), dynamicBytes);
    QVERIFY(message->GetCapacity() >= length);
    // The length is set before the return, because the return picks a pool by the message's
    // current length.
    message->SetLength(ZV_NET_DATA_SCALE(length));
    pools.ReturnZVNetMessage(message);
    QCOMPARE(int(pools.GetSmallPool().GetFreeCount()), 1000);
    QCOMPARE(int(pools.GetMediumPool().GetFreeCount()), 100);
    QCOMPARE(int(pools.GetDynamicPool().GetBytesHandedOut()), 0);
}

void cZVNetMessagePoolTest::return_goesToPoolOfCurrentLength()
{
    cZVNetMessagePool pools;
    cZVNetMessage* message = pools.GetZVNetMessage(100);
    // A message taken at length 100 from the medium pool is shortened to 2, so it returns to the
    // small pool. Small goes to 1001 free and medium stays at 99.
    message->SetLength(2);
    pools.ReturnZVNetMessage(message);
    QCOMPARE(pools.GetSmallPool().GetFreeCount(), ULONG(1001));
    QCOMPARE(pools.GetMediumPool().GetFreeCount(), ULONG(99));
    // The small pool hands the big buffer out next and it serves small copies.
    cZVNetMessage* again = pools.GetZVNetMessage(3);
    QCOMPARE(again, message);
    pools.ReturnZVNetMessage(again);
}

void cZVNetMessagePoolTest::return_nullIsIgnored()
{
    cZVNetMessagePool pools;
    pools.ReturnZVNetMessage(nullptr);
    QCOMPARE(pools.GetSmallPool().GetFreeCount(), ULONG(1000));
}
