#include "kernel/MessageBatchTest.h"

#include "kernel/MessageBatch.h"
#include "support/KernelFixture.h"

#include <QTest>

#include <numeric>
#include <vector>

void cMessageBatchTest::take_movesInOrderUntilFull()
{
    cMessageBatch batch;
    cZVNetMessage message;
    const auto full = UWORD(cMessageBatch::kMaxMessages);
    for (UWORD i = 0; i < full; ++i) {
        message = MakeZVNetMessage(3, 2, 1, PARAMETER_BASE, Words({i}));
        QVERIFY(batch.Take(message));
    }
    message = MakeZVNetMessage(3, 2, 1, PARAMETER_BASE, Words({999}));

    QVERIFY(batch.Full());
    QVERIFY(!batch.Take(message));
    QCOMPARE(message.GetUWORD(0), UWORD(999));
    QCOMPARE(batch.Size(), std::size_t(full));
    for (UWORD i = 0; i < full; ++i) {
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

namespace {

// Takes `count` messages of `payloadBytes` into the batch.
void TakeMessages(cMessageBatch& batch, int count, int payloadBytes)
{
    for (int i = 0; i < count; ++i) {
        cZVNetMessage message = MakeZVNetMessage(1, 2, 3, PARAMETER_BASE, QByteArray(payloadBytes, 'c'));
        batch.Take(message);
    }
}

} // namespace

// Large frames placed by the peer at the end of one read and at the start of
// the next must not add up: what the batch holds between reads stays within
// what 256 full-sized buffers take, and the slots in front keep theirs.
void cMessageBatchTest::clear_boundsWhatAllSlotsHoldTogether()
{
    constexpr int kFullSized = 1280;
    constexpr std::size_t kBound = 256 * std::size_t(kFullSized);
    const int slotCount = int(cMessageBatch::kMaxMessages);
    cMessageBatch batch;
    TakeMessages(batch, slotCount - 256, 4);
    TakeMessages(batch, 256, kFullSized);
    batch.Clear();
    TakeMessages(batch, 256, kFullSized);
    batch.Clear();

    std::vector<std::size_t> held;
    for (int i = 0; i < slotCount; ++i) {
        cZVNetMessage empty;
        batch.Take(empty);
        held.push_back(empty.GetCapacity());
    }
    const std::size_t total = std::accumulate(held.begin(), held.end(), std::size_t(0));
    QVERIFY2(total <= kBound, QByteArray::number(qulonglong(total)).constData());
    QCOMPARE(held.front(), std::size_t(kFullSized));
}
