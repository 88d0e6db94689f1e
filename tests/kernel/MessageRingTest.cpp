/*
 * Checks the message ring as a double-ended queue of message pointers. It is compared step by step
 * against a std::deque through growth from several starting capacities, wraparound and pops.
 * Popping an empty ring must give null.
 */
#include "kernel/MessageRingTest.h"

#include "kernel/MessageRing.h"

#include <QTest>

#include <cstdint>
#include <deque>

namespace {

// Makes distinct pointer values that are never dereferenced, so the ring can be checked without
// real messages.
cZVNetMessage* Fake(int n)
{
    return reinterpret_cast<cZVNetMessage*>(std::uintptr_t(0x1000 + 16 * n));
}

} // namespace

void cMessageRingTest::pushBothEnds_keepsOrderAcrossGrowthAndWrap_data()
{
    QTest::addColumn<int>("initialCapacity");
    QTest::newRow("power of two") << 4;
    QTest::newRow("rounded up") << 3;
    QTest::newRow("one slot") << 1;
    // Capacities of one and zero must still take pushes, growing as entries arrive.
    QTest::newRow("none asked") << 0;
}

void cMessageRingTest::pushBothEnds_keepsOrderAcrossGrowthAndWrap()
{
    QFETCH(int, initialCapacity);
    cMessageRing ring{std::size_t(initialCapacity)};
    std::deque<cZVNetMessage*> expected;
    int next = 1;
    // Pops between pushes move the head around the ring before it grows.
    for (int round = 0; round < 40; ++round) {
        ring.PushBack(Fake(next));
        expected.push_back(Fake(next++));
        if (round % 3 == 0) {
            ring.PushFront(Fake(next));
            expected.push_front(Fake(next++));
        }
        if (round % 4 == 1) {
            QCOMPARE(ring.PopFront(), expected.front());
            expected.pop_front();
        }
    }
    // After 40 rounds there are 40 back pushes, 14 front pushes (rounds 0, 3, …, 39) and 10 pops
    // (rounds 1, 5, …, 37), leaving 44 entries.
    QCOMPARE(ring.Size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(ring.At(i), expected[i]);
    }
    while (!expected.empty()) {
        QCOMPARE(ring.PopFront(), expected.front());
        expected.pop_front();
    }
    QVERIFY(ring.Empty());
}

void cMessageRingTest::popFront_emptyGivesNull()
{
    cMessageRing ring(2);
    QVERIFY(ring.PopFront() == nullptr);
    ring.PushFront(Fake(1));
    QCOMPARE(ring.PopFront(), Fake(1));
    QVERIFY(ring.PopFront() == nullptr);
}
