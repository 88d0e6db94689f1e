/*
 * Tests cUnitStoreBlock, a unit's fixed-size block of bytes in the non-volatile store. The block
 * is framed by a head guard at offset 0 and a tail guard in its last two bytes. The tests cover
 * the guard check that decides whether an earlier state is restored, the little-endian layout the
 * fields leave in the file, the block's own memory that is used when the store cannot give it
 * space, and a filter unit that runs with no store at all.
 */
#include "device/UnitStoreBlockTest.h"

#include "common/NonVolatileStorageManager.h"
#include "device/dsp/FilterDesign.h"
#include "device/units/HPFDriver.h"
#include "device/units/PassFilterUnit.h"
#include "device/units/UnitStoreBlock.h"
#include "support/LogCapture.h"
#include "support/UnitFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray FileBytes(const QString& path, int count)
{
    QFile file(path);
    // Returns an empty array when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.read(count) : QByteArray();
}

} // namespace

void cUnitStoreBlockTest::storeBlock_restoresOnlyWithBothGuards()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store"));
    cNonVolatileStorageManager store(path, 256, true, false);
    // The block is 8 bytes long, so the tail guard sits at offset 6, as the check at the end of
    // this test shows.
    cUnitStoreBlock block(&store, 8);
    QVERIFY(block.InStore());

    QVERIFY(!block.CheckGuards(0x1111, 0x2222));
    block.WriteGuards(0x1111, 0x2222);
    block.Set<ULONG>(2, 0xA1B2C3D4);
    QVERIFY(block.CheckGuards(0x1111, 0x2222));
    QCOMPARE(block.Get<ULONG>(2), ULONG(0xA1B2C3D4));

    // Another unit's guards: the bytes up to the tail guard are cleared.
    QVERIFY(!block.CheckGuards(0x1111, 0x3333));
    // A failed check zeroes the block from the head guard up to, but not including, the tail
    // guard, so the value at offset 2 and the head guard both read 0 while the tail guard is still
    // 0x2222.
    QCOMPARE(block.Get<ULONG>(2), ULONG(0));
    QCOMPARE(block.Get<UWORD>(0), UWORD(0));
    QCOMPARE(block.Get<UWORD>(6), UWORD(0x2222));
}

void cUnitStoreBlockTest::fields_atAnOddAddressLandInTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store"));
    {
        cNonVolatileStorageManager store(path, 256, true, false);
        cUnitStoreBlock first(&store, 5);
        // The first block takes bytes 0 to 4, so this 11-byte block starts at file offset 5. Every
        // field offset below therefore falls at an absolute address that is not aligned to the
        // field's size.
        cUnitStoreBlock second(&store, 11);
        second.WriteGuards(0x0102, 0x0304);
        second.Set<SLONG>(2, -2);
        second.Set<UBYTE>(6, 7);
        second.Set<UWORD>(7, 0xBEEF);
        QCOMPARE(second.Get<SLONG>(2), SLONG(-2));
        QCOMPARE(second.Get<UWORD>(7), UWORD(0xBEEF));
    }
    // Bytes 5 to 15 hold the 11-byte block: head guard 0x0102 as "0201", -2 as "feffffff", 7,
    // 0xBEEF as "efbe" and tail guard 0x0304 as "0403".
    QCOMPARE(FileBytes(path, 16).mid(5).toHex(), QByteArray("0201feffffff07efbe0403"));
}

void cUnitStoreBlockTest::ownBlock_whenTheStoreHasNone_data()
{
    QTest::addColumn<int>("storeKind");
    QTest::addColumn<QString>("logged");
    QTest::newRow("no store") << 0 << QString();
    QTest::newRow("store without a file") << 1 << QStringLiteral("Could not create SRAM File");
    QTest::newRow("full store") << 2 << QStringLiteral("Alloccation out of range. Size = 31");
}

void cUnitStoreBlockTest::ownBlock_whenTheStoreHasNone()
{
    QFETCH(int, storeKind);
    QFETCH(QString, logged);
    QTemporaryDir dir;
    cLogCapture log;
    std::unique_ptr<cNonVolatileStorageManager> store;
    // Kind 0 passes a null store and expects nothing to be logged.
    if (storeKind == 1) {
        // A folder cannot be opened as the file.
        store = std::make_unique<cNonVolatileStorageManager>(dir.path(), 256, true, false);
    } else if (storeKind == 2) {
        // A 16-byte store cannot hold the 31-byte block below, so the allocation fails and its
        // size is logged.
        store = std::make_unique<cNonVolatileStorageManager>(dir.filePath(QStringLiteral("store")), 16, true, false);
    }

    cUnitStoreBlock block(store.get(), 31);
    block.WriteGuards(0x1111, 0x2222);
    block.Set<UWORD>(2, 0x4321);

    QVERIFY(!block.InStore());
    QCOMPARE(block.Get<UWORD>(2), UWORD(0x4321));
    // A block of its own never held an earlier state.
    QVERIFY(!block.CheckGuards(0x1111, 0x2222));
    QCOMPARE(block.Get<UWORD>(2), UWORD(0x4321));
    if (logged.isEmpty()) {
        QVERIFY(log.Lines().isEmpty());
    } else {
        QCOMPARE(log.Count(logged), 1);
    }
}

void cUnitStoreBlockTest::unit_withoutAStoreStartsFromItsDefaults()
{
    sUnitFixture units;
    const cHPFDriver filter("LMH 1:  HPF Unit", nullptr, units.link.serial.get(), units.saves.get(), 0, 0, 1,
                            DEVICE_SAMPLE_PERIOD, DEVICE_SAMPLE_RATE);
    // Sets the unit's frequency to 30000 through its parameter, the way a remote sender would.
    units.Send(*filter.GetUnit(), cPassFilterUnit::PARAMETER_FREQUENCY, Words({30000}));

    QCOMPARE(filter.GetUnit()->GetFrequency(), UWORD(30000));
    QCOMPARE(units.TakeCoefficientFrames().size(), 4);
    // Nothing was taken from the store.
    QCOMPARE(units.StoreBytes(2), QByteArray(2, '\0'));
}
