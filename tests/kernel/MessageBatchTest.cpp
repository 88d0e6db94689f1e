#include "kernel/MessageBatchTest.h"

#include "kernel/MessageBatch.h"
#include "support/KernelFixture.h"

#include <QTest>

void cMessageBatchTest::take_movesInOrderUntilFull()
{
    cMessageBatch batch;
    cZVNetMessage message;
    for (UWORD i = 0; i < 256; ++i) {
        message = MakeZVNetMessage(3, 2, 1, PARAMETER_BASE, Words({i}));
        QVERIFY(batch.Take(message));
    }
    message = MakeZVNetMessage(3, 2, 1, PARAMETER_BASE, Words({999}));

    QVERIFY(batch.Full());
    QVERIFY(!batch.Take(message));
    QCOMPARE(message.GetUWORD(0), UWORD(999));
    QCOMPARE(batch.Size(), std::size_t(256));
    for (UWORD i = 0; i < 256; ++i) {
        QCOMPARE(batch.At(i).GetUWORD(0), i);
        QCOMPARE(batch.At(i).mConnectionId, UWORD(3));
    }
}

// A peer choosing its frame sizes must not leave every slot holding a
// large buffer; the small ones come back to the taker for the next frame.
void cMessageBatchTest::clear_keepsSmallBuffersAndLetsLargeOnesGo()
{
    cMessageBatch batch;
    cZVNetMessage kept = MakeZVNetMessage(1, 2, 3, PARAMETER_BASE, QByteArray(1280, 'a'));
    cZVNetMessage large = MakeZVNetMessage(1, 2, 3, PARAMETER_BASE, QByteArray(1281, 'b'));
    batch.Take(kept);
    batch.Take(large);

    batch.Clear();
    QVERIFY(batch.Empty());
    cZVNetMessage first = MakeZVNetMessage(1, 2, 3, PARAMETER_BASE, Words({7}));
    cZVNetMessage second = MakeZVNetMessage(1, 2, 3, PARAMETER_BASE, Words({8}));
    batch.Take(first);
    batch.Take(second);

    QCOMPARE(first.GetCapacity(), ZV_NET_DATA_SCALE(1280));
    QCOMPARE(second.GetCapacity(), ZV_NET_DATA_SCALE(0));
    QCOMPARE(batch.At(0).GetUWORD(0), UWORD(7));
    QCOMPARE(batch.At(1).GetUWORD(0), UWORD(8));
}
