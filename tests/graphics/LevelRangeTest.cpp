/*
 * Checks how sLevelRange maps a level onto a bar of 200 rows, and how it reads level units as dB.
 */
#include "graphics/LevelRangeTest.h"

#include "graphics/painters/LevelRange.h"

#include <QTest>

void cLevelRangeTest::row_countsFromTheTop_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("row");

    // -60 dB to +20 dB on 200 rows: 2.5 rows per dB.
    QTest::newRow("+14 dB") << int(kLevelPlus14Db) << 185 << 15;
    QTest::newRow("+10 dB") << int(kLevelPlus10Db) << 175 << 25;
    // 157.5 rounds away from zero.
    QTest::newRow("+3 dB") << int(kLevelPlus3Db) << 158 << 42;
    QTest::newRow("0 dB") << int(kLevelZeroDb) << 150 << 50;
    QTest::newRow("-10 dB") << int(kLevelMinus10Db) << 125 << 75;
    QTest::newRow("-20 dB") << int(kLevelMinus20Db) << 100 << 100;
    QTest::newRow("-40 dB") << int(kLevelMinus40Db) << 50 << 150;
    QTest::newRow("-60 dB, the minimum") << int(kLevelMinus60Db) << 0 << 200;
}

void cLevelRangeTest::row_countsFromTheTop()
{
    QFETCH(int, level);
    QFETCH(int, offset);
    QFETCH(int, row);
    // 5120 is +20 dB at 256 units per dB, so the range spans 20480 units. Offset counts rows up
    // from the bottom and Row counts from the top: 0 dB gives offset 150 and row 200 - 150 = 50.
    const sLevelRange range {kLevelMinus60Db, 5120};
    QCOMPARE(range.Offset(level, 200), offset);
    QCOMPARE(range.Row(level, 200), row);
}

void cLevelRangeTest::decibels_divideBy256()
{
    const sLevelRange range {kLevelMinus60Db, kLevelPlus10Db};
    QCOMPARE(range.MinimumDb(), -60.0f);
    QCOMPARE(range.MaximumDb(), 10.0f);
    QVERIFY(!range.IsEmpty());
    // Equal ends make an empty range.
    QVERIFY((sLevelRange {100, 100}.IsEmpty()));
}
