/*
 * Tests cStaticZVNetMessPool, whose constructor takes a message size, an initial count, a maximum
 * and a growth increment, in that order. The tests check preallocation, last-in-first-out reuse,
 * growth when the pool runs empty, refusal at the maximum, and the errors the constructor logs for
 * growth settings. sBorrowed hands every message it takes back to the pool when the test ends.
 */
#include "kernel/StaticZVNetMessPoolTest.h"

#include "kernel/Message.h"
#include "kernel/StaticZVNetMessPool.h"
#include "support/LogCapture.h"

#include <QTest>

#include <memory>
#include <vector>

namespace {

// Takes n messages and gives them back when the test ends.
struct sBorrowed {
    explicit sBorrowed(cStaticZVNetMessPool& pool) : mPool(pool) {}
    ~sBorrowed()
    {
        for (cZVNetMessage* message : mMessages) {
            mPool.ReturnZVNetMessage(message);
        }
    }
    // Only messages that are not null are kept, so the destructor returns only messages the pool
    // actually gave out.
    cZVNetMessage* Take()
    {
        cZVNetMessage* message = mPool.GetZVNetMessage();
        if (message) {
            mMessages.push_back(message);
        }
        return message;
    }
    cStaticZVNetMessPool& mPool;
    std::vector<cZVNetMessage*> mMessages;
};

} // namespace

// A pool of 100 messages of size 1280 creates all 100 up front. Each message starts with both
// length and capacity at 1280.
void cStaticZVNetMessPoolTest::construction_preallocatesMessagesOfItsSize()
{
    cStaticZVNetMessPool pool(1280, 100, 0, 100);
    QCOMPARE(pool.GetCreatedCount(), ULONG(100));
    QCOMPARE(pool.GetFreeCount(), ULONG(100));
    sBorrowed borrowed(pool);
    const cZVNetMessage* message = borrowed.Take();
    QCOMPARE(message->GetLength(), ZV_NET_DATA_SCALE(1280));
    QCOMPARE(message->GetCapacity(), ZV_NET_DATA_SCALE(1280));
}

// Returning first and then second makes second come back first. Both are returned at the end so
// the pool is full again when it is destroyed.
void cStaticZVNetMessPoolTest::get_isLastInFirstOut()
{
    cStaticZVNetMessPool pool(4, 3, 0, 3);
    cZVNetMessage* first = pool.GetZVNetMessage();
    cZVNetMessage* second = pool.GetZVNetMessage();
    pool.ReturnZVNetMessage(first);
    pool.ReturnZVNetMessage(second);
    QCOMPARE(pool.GetZVNetMessage(), second);
    QCOMPARE(pool.GetZVNetMessage(), first);
    pool.ReturnZVNetMessage(first);
    pool.ReturnZVNetMessage(second);
}

// With no maximum and a growth of 1000, taking the 1001st message creates 1000 more. That gives
// 2000 created, and 2000 − 1001 = 999 left free.
void cStaticZVNetMessPoolTest::get_emptyPoolGrowsByIncrement()
{
    cStaticZVNetMessPool pool(4, 1000, 0, 1000);
    sBorrowed borrowed(pool);
    for (int i = 0; i < 1000; ++i) {
        QVERIFY(borrowed.Take());
    }
    QCOMPARE(pool.GetCreatedCount(), ULONG(1000));
    QVERIFY(borrowed.Take()); // the 1001st outstanding
    QCOMPARE(pool.GetCreatedCount(), ULONG(2000));
    QCOMPARE(pool.GetFreeCount(), ULONG(999));
}

// Starting at 2 with growth 2, the 4 takes reach the maximum of 4 after one growth. The fifth
// request returns null, logs once and creates nothing.
void cStaticZVNetMessPoolTest::get_atMaximumLogsAndGivesNull()
{
    cStaticZVNetMessPool pool(4, 2, 4, 2);
    sBorrowed borrowed(pool);
    for (int i = 0; i < 4; ++i) {
        QVERIFY(borrowed.Take());
    }
    cLogCapture log;
    QCOMPARE(pool.GetZVNetMessage(), nullptr);
    QCOMPARE(log.Count(QStringLiteral("ERROR: Mess Pools Full")), 1);
    QCOMPARE(pool.GetCreatedCount(), ULONG(4));
}

// Each row checks whether the constructor logs an error for the given initial count, maximum and
// growth. Rows with an empty expected string must log nothing, for example 30 with 10 and growth
// 10, or a maximum of 0.
void cStaticZVNetMessPoolTest::construction_checksGrowthAgainstMaximum_data()
{
    QTest::addColumn<ULONG>("initial");
    QTest::addColumn<ULONG>("maximum");
    QTest::addColumn<ULONG>("growth");
    QTest::addColumn<QString>("expected");
    QTest::newRow("growth not a divisor of the room") << ULONG(10) << ULONG(25) << ULONG(10)
        << QStringLiteral("GrowthIncrement set, but not a modulo of the Max! 5");
    QTest::newRow("growth expected but none set") << ULONG(10) << ULONG(20) << ULONG(0)
        << QStringLiteral("No GrowthIncrement set, but Initial != Max, so growth expected!");
    QTest::newRow("growth divides the room") << ULONG(10) << ULONG(30) << ULONG(10) << QString();
    QTest::newRow("no maximum") << ULONG(10) << ULONG(0) << ULONG(0) << QString();
}

// Whether or not an error is logged, the pool still creates exactly the initial count.
void cStaticZVNetMessPoolTest::construction_checksGrowthAgainstMaximum()
{
    QFETCH(ULONG, initial);
    QFETCH(ULONG, maximum);
    QFETCH(ULONG, growth);
    QFETCH(QString, expected);
    cLogCapture log;
    cStaticZVNetMessPool pool(4, initial, maximum, growth);
    QCOMPARE(log.Lines().size(), expected.isEmpty() ? 0 : 1);
    if (!expected.isEmpty()) {
        QVERIFY(log.Contains(QStringLiteral("ERROR: ") + expected));
    }
    QCOMPARE(pool.GetCreatedCount(), initial);
}

void cStaticZVNetMessPoolTest::get_zeroIncrementStillGrowsWithinMaximum_data()
{
    QTest::addColumn<ULONG>("maximum");
    QTest::addColumn<ULONG>("growth");
    QTest::addColumn<int>("available");
    QTest::newRow("no increment, no maximum") << ULONG(0) << ULONG(0) << 5;
    QTest::newRow("no increment, maximum 3") << ULONG(3) << ULONG(0) << 3;
    QTest::newRow("increment overshooting maximum") << ULONG(3) << ULONG(10) << 3;
}

// Starting from a single message, rows with a growth of 0 still yield 5 messages with no maximum,
// or 3 with a maximum of 3. A growth of 10 is capped at a maximum of 3. Only a bounded pool is
// then checked for null.
void cStaticZVNetMessPoolTest::get_zeroIncrementStillGrowsWithinMaximum()
{
    QFETCH(ULONG, maximum);
    QFETCH(ULONG, growth);
    QFETCH(int, available);
    cLogCapture log;
    cStaticZVNetMessPool pool(4, 1, maximum, growth);
    sBorrowed borrowed(pool);
    for (int i = 0; i < available; ++i) {
        QVERIFY(borrowed.Take());
    }
    QCOMPARE(pool.GetCreatedCount(), ULONG(available));
    if (maximum != 0) {
        QCOMPARE(borrowed.Take(), nullptr);
    }
}
