/*
 * Exercises the non-volatile store against backing files in a fresh temporary folder for each
 * test. The tests cover creating, reopening, growing and clearing the file, writes through
 * handed-out blocks, guard checks, allocation order and bounds, and failed setups. AllocateBBSRAM
 * hands out consecutive pieces of one mapping, so a test that asks for the whole size first gets
 * the whole mapping. Each store is destroyed in an inner scope before the file on disk is read
 * back. cLogCapture counts the error lines each case must produce, or checks that there are none.
 */
#include "common/NonVolatileStorageManagerTest.h"

#include "common/NonVolatileStorageManager.h"
#include "support/LogCapture.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// 0x200000 bytes = 2 MiB.
constexpr qint64 kStoreSize = 0x200000;

// Bytes that are never all zero over any stretch, so a clear or a kept file shows.
QByteArray Pattern(qint64 size)
{
    QByteArray bytes(int(size), '\0');
    for (int i = 0; i < bytes.size(); ++i) {
        // 1 + i % 251 runs from 1 to 251, so no byte is zero. For example, i = 250 gives 251 and i
        // = 251 starts again at 1.
        bytes[i] = char(1 + i % 251);
    }
    return bytes;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, which then fails the size comparisons.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The whole mapping as one block: the first allocation starts at the mapping.
QByteArray WholeStore(cNonVolatileStorageManager& store, qint64 size)
{
    // This moves the allocation cursor by size, so it reads the whole mapping only as the first
    // request on a store. A refusal gives an empty array.
    const void* start = store.AllocateBBSRAM(size_t(size));
    return start ? QByteArray(static_cast<const char*>(start), int(size)) : QByteArray();
}

bool AllZero(const QByteArray& bytes)
{
    // An empty array does not count as all zero, so a refused WholeStore fails the check instead
    // of passing it.
    return !bytes.isEmpty() && bytes.count('\0') == bytes.size();
}

// A unit's block as the units lay it out: head guard, payload, tail guard.
struct sGuardedBlock {
    UWORD* mHead = nullptr;
    UBYTE* mPayload = nullptr;
    UWORD* mTail = nullptr;
};

constexpr int kPayloadBytes = 7;

sGuardedBlock AllocateGuardedBlock(cNonVolatileStorageManager& store)
{
    // 2 bytes of head word, 7 of payload and 2 of tail word make 11 bytes, so the tail word starts
    // at offset 9.
    auto* bytes = static_cast<UBYTE*>(store.AllocateBBSRAM(2 + kPayloadBytes + 2));
    if (!bytes) {
        return {};
    }
    // An odd payload puts the tail guard at an odd address, as packed blocks do.
    return {reinterpret_cast<UWORD*>(bytes), bytes + 2, reinterpret_cast<UWORD*>(bytes + 2 + kPayloadBytes)};
}

void SetWord(UWORD* word, UWORD value)
{
    // memcpy instead of a direct store, because the tail word at offset 9 is not aligned for a
    // UWORD.
    std::memcpy(word, &value, sizeof value);
}

UWORD GetWord(const UWORD* word)
{
    UWORD value = 0;
    std::memcpy(&value, word, sizeof value);
    return value;
}

} // namespace

void cNonVolatileStorageManagerTest::init()
{
    // A new folder for every test function, so no test sees another's files. Resetting mDir in
    // cleanup removes the folder again.
    mDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mDir->isValid());
}

void cNonVolatileStorageManagerTest::cleanup()
{
    mDir.reset();
}

void cNonVolatileStorageManagerTest::newFile_createsFoldersAndIsZeroedAtFullSize()
{
    // Neither folder level exists yet under the temporary folder, so the store must create both.
    const QString path = mDir->filePath(QStringLiteral("AppData/NonVolatile/NonVolatileRamFile"));
    cLogCapture capture;
    cNonVolatileStorageManager store(path, kStoreSize, false, false);
    QCOMPARE(QFileInfo(path).size(), kStoreSize);
    QVERIFY(AllZero(WholeStore(store, kStoreSize)));
    // Creating a new file logs nothing at all.
    QVERIFY(capture.Lines().isEmpty());
}

void cNonVolatileStorageManagerTest::existingFile_opensAsItsSizeAndFlagSay_data()
{
    QTest::addColumn<qint64>("fileSize");
    QTest::addColumn<bool>("clearOnOpen");
    QTest::addColumn<bool>("keepsContents");
    QTest::addColumn<qint64>("sizeAfter");
    QTest::newRow("full size kept") << kStoreSize << false << true << kStoreSize;
    QTest::newRow("full size cleared on open") << kStoreSize << true << false << kStoreSize;
    // The longer file keeps its full length on disk. Only the first kStoreSize bytes are mapped
    // and compared.
    QTest::newRow("larger file kept whole") << kStoreSize + 100 << false << true << kStoreSize + 100;
    // A 1000-byte file is too short, so it is grown to kStoreSize and reads back all zero, without
    // its old bytes.
    QTest::newRow("smaller file grown and zeroed") << qint64(1000) << false << false << kStoreSize;
}

void cNonVolatileStorageManagerTest::existingFile_opensAsItsSizeAndFlagSay()
{
    QFETCH(qint64, fileSize);
    QFETCH(bool, clearOnOpen);
    QFETCH(bool, keepsContents);
    QFETCH(qint64, sizeAfter);
    const QString path = mDir->filePath(QStringLiteral("NonVolatileRamFile"));
    // The pattern has no zero bytes, so a zeroed mapping can never pass as kept contents.
    const QByteArray old = Pattern(fileSize);
    WriteFile(path, old);
    {
        cNonVolatileStorageManager store(path, kStoreSize, clearOnOpen, false);
        const QByteArray mapped = WholeStore(store, kStoreSize);
        QCOMPARE(mapped.size(), int(kStoreSize));
        if (keepsContents) {
            // left() trims the pattern for the longer-file row, where only the mapped part can
            // match.
            QVERIFY(mapped == old.left(int(kStoreSize)));
        } else {
            QVERIFY(AllZero(mapped));
        }
    }
    // Read once the store is gone: a longer file keeps its length, and a short one stays grown.
    QCOMPARE(QFileInfo(path).size(), sizeAfter);
}

void cNonVolatileStorageManagerTest::clear_zeroesEveryByteAndTheFileFollows()
{
    const QString path = mDir->filePath(QStringLiteral("NonVolatileRamFile"));
    WriteFile(path, Pattern(kStoreSize));
    {
        cNonVolatileStorageManager store(path, kStoreSize, false, false);
        store.Clear();
        auto* start = static_cast<char*>(store.AllocateBBSRAM(size_t(kStoreSize)));
        QVERIFY(start);
        QVERIFY(AllZero(QByteArray(start, int(kStoreSize))));
        // The cleared store takes writes as before.
        std::memcpy(start, "\x11\x22\x33\x44", 4);
    }
    // The file is read after the store is destroyed. Both the cleared zeroes and the four bytes
    // written after Clear must be in it.
    const QByteArray file = ReadFile(path);
    QCOMPARE(file.size(), int(kStoreSize));
    QCOMPARE(file.left(4), QByteArray("\x11\x22\x33\x44"));
    QVERIFY(AllZero(file.mid(4)));
}

void cNonVolatileStorageManagerTest::blockWrites_reachTheFile()
{
    const QString path = mDir->filePath(QStringLiteral("NonVolatileRamFile"));
    {
        cNonVolatileStorageManager store(path, kStoreSize, false, false);
        // The first 8 bytes go to an unused block, so the 4-byte block lands at offset 8, where
        // the file check reads.
        QVERIFY(store.AllocateBBSRAM(8));
        auto* block = static_cast<char*>(store.AllocateBBSRAM(4));
        QVERIFY(block);
        std::memcpy(block, "\x11\x22\x33\x44", 4);
    }
    const QByteArray file = ReadFile(path);
    QCOMPARE(file.size(), int(kStoreSize));
    QCOMPARE(file.mid(8, 4), QByteArray("\x11\x22\x33\x44"));
}

void cNonVolatileStorageManagerTest::checkGuards_zeroesBetweenGuardsOnMismatch_data()
{
    QTest::addColumn<UWORD>("head");
    QTest::addColumn<UWORD>("tail");
    QTest::addColumn<bool>("intact");
    // The channel strip's guard words.
    QTest::newRow("both guards hold") << UWORD(21862) << UWORD(64261) << true;
    // The head guard is off by one step, and that alone is enough to count as a mismatch.
    QTest::newRow("head guard differs") << UWORD(21863) << UWORD(64261) << false;
    QTest::newRow("tail guard differs") << UWORD(21862) << UWORD(0) << false;
    // The right values in the wrong guard positions still count as a mismatch.
    QTest::newRow("guards swapped") << UWORD(64261) << UWORD(21862) << false;
}

void cNonVolatileStorageManagerTest::checkGuards_zeroesBetweenGuardsOnMismatch()
{
    QFETCH(UWORD, head);
    QFETCH(UWORD, tail);
    QFETCH(bool, intact);
    cNonVolatileStorageManager store(mDir->filePath(QStringLiteral("NonVolatileRamFile")), kStoreSize, false, false);
    const sGuardedBlock block = AllocateGuardedBlock(store);
    // A neighbouring block right after the tail guard shows where any zeroing stops.
    auto* next = static_cast<UBYTE*>(store.AllocateBBSRAM(4));
    QVERIFY(block.mHead && next);
    SetWord(block.mHead, head);
    std::memset(block.mPayload, 0xA5, kPayloadBytes);
    SetWord(block.mTail, tail);
    std::memset(next, 0x5A, 4);

    cLogCapture capture;
    // From the checks below: on a mismatch CheckGuards zeroes the head guard and the payload. The
    // tail guard and the next block keep their bytes, and on a match nothing changes. Neither case
    // logs anything.
    QCOMPARE(store.CheckGuards(block.mHead, 21862, block.mTail, 64261), intact);
    QCOMPARE(GetWord(block.mHead), intact ? head : UWORD(0));
    const QByteArray payload(reinterpret_cast<const char*>(block.mPayload), kPayloadBytes);
    QCOMPARE(payload, QByteArray(kPayloadBytes, intact ? '\xA5' : '\0'));
    QCOMPARE(GetWord(block.mTail), tail);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(next), 4), QByteArray(4, '\x5A'));
    QVERIFY(capture.Lines().isEmpty());
}

void cNonVolatileStorageManagerTest::checkGuards_refusesGuardsOutsideTheStore_data()
{
    QTest::addColumn<int>("headAt");
    QTest::addColumn<int>("tailAt");
    QTest::addColumn<bool>("outsideStore");
    // Head at 6 and tail at 0: a tail before its head is refused like a guard outside the store.
    QTest::newRow("tail before head") << 6 << 0 << false;
    // A tail word at offset 63 of the 64-byte store has its second byte at offset 64, one past the
    // end.
    QTest::newRow("tail guard past the end") << 0 << 63 << false;
    // Offsets into the separate vector, which lies outside the mapping altogether.
    QTest::newRow("guards in other memory") << 0 << 6 << true;
}

void cNonVolatileStorageManagerTest::checkGuards_refusesGuardsOutsideTheStore()
{
    QFETCH(int, headAt);
    QFETCH(int, tailAt);
    QFETCH(bool, outsideStore);
    constexpr qint64 kSmallStore = 64;
    cNonVolatileStorageManager store(mDir->filePath(QStringLiteral("NonVolatileRamFile")), kSmallStore, false, false);
    auto* mapped = static_cast<UBYTE*>(store.AllocateBBSRAM(size_t(kSmallStore)));
    QVERIFY(mapped);
    std::vector<UBYTE> other(size_t(kSmallStore) + 2, 0xA5);
    UBYTE* base = outsideStore ? other.data() : mapped;
    // The store and the outside buffer are both filled with 0xA5, so any zeroing by a refused
    // check would show.
    std::memset(mapped, 0xA5, size_t(kSmallStore));

    cLogCapture capture;
    // Every row is refused and logs the outside-store error once, and neither buffer loses a
    // single 0xA5 byte.
    QVERIFY(!store.CheckGuards(reinterpret_cast<UWORD*>(base + headAt), 1, reinterpret_cast<UWORD*>(base + tailAt), 2));
    QCOMPARE(capture.Count(QStringLiteral("ERROR: Guard words lie outside the SRAM File")), 1);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(mapped), int(kSmallStore)), QByteArray(int(kSmallStore), '\xA5'));
    QCOMPARE(std::count(other.begin(), other.end(), UBYTE(0xA5)), std::ptrdiff_t(other.size()));
}

void cNonVolatileStorageManagerTest::allocation_layoutFollowsRequestOrder_data()
{
    QTest::addColumn<bool>("align8");
    QTest::addColumn<QList<int>>("expectedOffsets");
    // Packed offsets are the running sums of the sizes: 0, 8, 8 + 3 = 11, 11 + 214 = 225, 225 + 5
    // = 230, 230 + 342 = 572.
    QTest::newRow("packed") << false << QList<int>{0, 8, 11, 225, 230, 572};
    // Each block starts at the previous end rounded up to a multiple of 8: 11 → 16, 16 + 214 = 230
    // → 232, 232 + 5 = 237 → 240, 240 + 342 = 582 → 584.
    QTest::newRow("aligned to 8 bytes") << true << QList<int>{0, 8, 16, 232, 240, 584};
}

void cNonVolatileStorageManagerTest::allocation_layoutFollowsRequestOrder()
{
    QFETCH(bool, align8);
    QFETCH(QList<int>, expectedOffsets);
    const size_t sizes[] = {8, 3, 214, 5, 342, 470};
    // Two stores fed the same requests must agree byte for byte: units find
    // their blocks again only by asking in the same order.
    QList<int> offsets[2];
    for (int run = 0; run < 2; ++run) {
        // Each run uses its own file, so the second store starts from a new file and not from the
        // first store's.
        cNonVolatileStorageManager store(mDir->filePath(QStringLiteral("store%1").arg(run)), kStoreSize, false, align8);
        const UBYTE* start = nullptr;
        for (size_t size : sizes) {
            const auto* block = static_cast<const UBYTE*>(store.AllocateBBSRAM(size));
            QVERIFY(block);
            // Offsets are taken from the first block, so they do not depend on where the mapping
            // lands in memory.
            start = start ? start : block;
            offsets[run].append(int(block - start));
        }
    }
    QCOMPARE(offsets[0], expectedOffsets);
    QCOMPARE(offsets[1], expectedOffsets);
}

void cNonVolatileStorageManagerTest::allocation_pastTheEndIsRefused_data()
{
    QTest::addColumn<bool>("align8");
    QTest::addColumn<qulonglong>("first");
    QTest::addColumn<qulonglong>("second");
    QTest::addColumn<bool>("secondFits");
    QTest::addColumn<int>("cursorAfter");
    // 60 + 4 = 64 fills the 64-byte store exactly, and the cursor ends at 64.
    QTest::newRow("block ends at the end") << false << 60ULL << 4ULL << true << 64;
    // 60 + 5 = 65 is one byte past the end, so the request is refused and the cursor stays at 60.
    QTest::newRow("block passes the end by one") << false << 60ULL << 5ULL << false << 60;
    QTest::newRow("block larger than the store") << false << 0ULL << 65ULL << false << 0;
    // 1 + SIZE_MAX wraps to 0 in size_t arithmetic. The request must still be refused, and the
    // cursor stays at 1.
    QTest::newRow("largest size does not wrap") << false << 1ULL << qulonglong(std::numeric_limits<size_t>::max()) << false << 1;
    // 50 rounds up to 56, and 56 + 8 = 64 ends exactly at the end.
    QTest::newRow("aligned block ends at the end") << true << 50ULL << 8ULL << true << 64;
    // 57 rounds up to 64, so even one more byte would pass the end of the 64-byte store.
    QTest::newRow("alignment passes the end") << true << 57ULL << 1ULL << false << 64;
}

void cNonVolatileStorageManagerTest::allocation_pastTheEndIsRefused()
{
    QFETCH(bool, align8);
    QFETCH(qulonglong, first);
    QFETCH(qulonglong, second);
    QFETCH(bool, secondFits);
    QFETCH(int, cursorAfter);
    constexpr qint64 kSmallStore = 64;
    cNonVolatileStorageManager store(mDir->filePath(QStringLiteral("NonVolatileRamFile")), kSmallStore, false, align8);
    const auto* start = static_cast<const UBYTE*>(store.AllocateBBSRAM(size_t(first)));
    QVERIFY(start);

    cLogCapture capture;
    QCOMPARE(store.AllocateBBSRAM(size_t(second)) != nullptr, secondFits);
    const int refusals = secondFits ? 0 : 1;
    // A refusal logs two lines, the requested size and the cursor. An accepted request logs
    // neither.
    QCOMPARE(capture.Count(QStringLiteral("ERROR: Alloccation out of range. Size = %1").arg(second)), refusals);
    QCOMPARE(capture.Count(QStringLiteral("ERROR: mNextFreeAddress = ")), refusals);
    // A refused request leaves the cursor where it was.
    const auto* cursor = static_cast<const UBYTE*>(store.AllocateBBSRAM(0));
    QVERIFY(cursor);
    QCOMPARE(int(cursor - start), cursorAfter);
}

void cNonVolatileStorageManagerTest::failedStore_isLoggedAndHandsOutNothing_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("folderBlocked");
    QTest::addColumn<QString>("expected");
    // A plain file stands where the first folder level should be, so creating the path fails.
    QTest::newRow("folder cannot be created") << kStoreSize << true << QStringLiteral("ERROR: Could not create SRAM File: ");
    // A size of 0 gets past creating the file but cannot be mapped.
    QTest::newRow("size of zero cannot be mapped") << qint64(0) << false << QStringLiteral("ERROR: SRAM Mapping Failed");
    // A negative size cannot be set as the file's length.
    QTest::newRow("negative size cannot be set") << qint64(-1) << false << QStringLiteral("ERROR: Could not resize SRAM File: ");
}

void cNonVolatileStorageManagerTest::failedStore_isLoggedAndHandsOutNothing()
{
    QFETCH(qint64, size);
    QFETCH(bool, folderBlocked);
    QFETCH(QString, expected);
    // A plain file where a folder should be: no one, not even root, can create the folder.
    const QString blocker = mDir->filePath(QStringLiteral("DI Deroz"));
    WriteFile(blocker, "not a folder");
    const QString path = folderBlocked ? blocker + QStringLiteral("/NonVolatile/NonVolatileRamFile")
                                       : mDir->filePath(QStringLiteral("NonVolatileRamFile"));
    cLogCapture capture;
    {
        // clearOnOpen is true, so the failed store also meets a clear on opening.
        cNonVolatileStorageManager store(path, size, true, false);
        // Without a mapping, allocation gives null, CheckGuards refuses without touching the
        // words, and Clear does nothing.
        QCOMPARE(store.AllocateBBSRAM(8), nullptr);
        UWORD guards[2] = {0x1234, 0x5678};
        QVERIFY(!store.CheckGuards(&guards[0], 1, &guards[1], 2));
        QCOMPARE(guards[0], UWORD(0x1234));
        store.Clear();
    }
    QCOMPARE(capture.Count(expected), 1);
    // Exactly one error line in all: the failed setup logs once, and the later calls on the store
    // add none.
    QCOMPARE(capture.Count(QStringLiteral("ERROR: ")), 1);
    if (folderBlocked) {
        // The creation error names the full path the store was asked for.
        QVERIFY(capture.Contains(path));
    }
}
