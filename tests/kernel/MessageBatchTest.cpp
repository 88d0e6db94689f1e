#include "kernel/MessageBatchTest.h"

#include "kernel/MessageBatch.h"
#include "support/KernelFixture.h"

#include <QTest>

void cMessageBatchTest::add_copiesInOrderUntilFull()
{
    cMessageBatch batch;
    cZVNetMessage message = MakeZVNetMessage(3, 2, 1, PARAMETER_BASE, Words({0}));
    for (UWORD i = 0; i < 256; ++i) {
        message.SetUWORD(i, 0);
        QVERIFY(batch.Add(message));
    }
    message.SetUWORD(999, 0);

    QVERIFY(batch.Full());
    QVERIFY(!batch.Add(message));
    QCOMPARE(batch.Size(), std::size_t(256));
    for (UWORD i = 0; i < 256; ++i) {
        QCOMPARE(batch.At(i).GetUWORD(0), i);
        QCOMPARE(batch.At(i).mConnectionId, UWORD(3));
    }
}

// A peer choosing its frame sizes must not leave every slot holding a
// large buffer; small ones are what steady traffic reuses.
void cMessageBatchTest::clear_keepsSmallBuffersAndLetsLargeOnesGo()
{
    cMessageBatch batch;
    batch.Add(MakeZVNetMessage(1, 2, 3, PARAMETER_BASE, QByteArray(1280, 'a')));
    batch.Add(MakeZVNetMessage(1, 2, 3, PARAMETER_BASE, QByteArray(1281, 'b')));

    batch.Clear();
    QVERIFY(batch.Empty());
    batch.Add(MakeZVNetMessage(1, 2, 3, PARAMETER_BASE, Words({7})));
    batch.Add(MakeZVNetMessage(1, 2, 3, PARAMETER_BASE, Words({8})));

    QCOMPARE(batch.At(0).GetCapacity(), ZV_NET_DATA_SCALE(1280));
    QCOMPARE(batch.At(1).GetCapacity(), ZV_NET_DATA_SCALE(2));
    QCOMPARE(batch.At(1).GetUWORD(0), UWORD(8));
}
