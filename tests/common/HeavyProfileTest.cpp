/*
 * Checks the profiler's duration texts and the statistics of one entry used from the test's own
 * thread. Every time is passed in as explicit milliseconds near kNowMs, so no clock is read.
 * Statistics are compared as one StatisticsText line, so a change in any field fails the whole
 * comparison.
 */
#include "common/HeavyProfileTest.h"

#include "common/HeavyProfileText.h"
#include "common/profiler/HeavyProfile.h"
#include "support/LogCapture.h"

#include <QTest>
#include <QThread>

namespace {

using cEntry = cHeavyProfile::cHeavyProfileEntry;

// A moment of today's clock: milliseconds since the epoch need more than 32 bits.
constexpr qint64 kNowMs = 1700000000000;

} // namespace

void cHeavyProfileTest::cleanup()
{
    // QtTest runs this after every test function, so each test that calls Instance gets a newly
    // made profile.
    cHeavyProfile::DeleteInstance();
}

void cHeavyProfileTest::formatDurationMs_givesEachReachedUnit_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << QStringLiteral("0ms");
    QTest::newRow("just under a second") << 999 << QStringLiteral("999ms");
    // Exactly one second still ends in "0ms": the milliseconds always appear, even when they are
    // zero.
    QTest::newRow("one second") << 1000 << QStringLiteral("1sec 0ms");
    // 90061001 = 86400000 (a day) + 3600000 (an hour) + 60000 + 1000 + 1, so every unit below
    // weeks comes out as 1.
    QTest::newRow("one of each from days") << 90061001 << QStringLiteral("1days 1hours 1min 1sec 1ms");
    // 604800000 for the week, plus 3600000 for the hour, plus 5. Days, minutes and seconds come
    // out zero and are left out of the text.
    QTest::newRow("week, hour, no days") << 608400005 << QStringLiteral("1weeks 1hours 5ms");
    // 2147483647 = 3 × 604800000 + 3 × 86400000 + 20 × 3600000 + 31 × 60000 + 23 × 1000 + 647.
    QTest::newRow("largest int") << 2147483647 << QStringLiteral("3weeks 3days 20hours 31min 23sec 647ms");
}

void cHeavyProfileTest::formatDurationMs_givesEachReachedUnit()
{
    QFETCH(int, ms);
    QFETCH(QString, text);

    QCOMPARE(FormatDurationMs(ms), text);
}

void cHeavyProfileTest::formatDurationNs_givesEachReachedUnit_data()
{
    QTest::addColumn<qint64>("ns");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << QStringLiteral("0ns");
    QTest::newRow("microsecond and a half") << qint64(1500) << QStringLiteral("1us 500ns");
    QTest::newRow("one millisecond") << qint64(1000000) << QStringLiteral("1ms 0ns");
    // 61001001001 ns = 60e9 + 1e9 + 1e6 + 1e3 + 1, which gives one of each unit from minutes down.
    QTest::newRow("one of each") << qint64(61001001001) << QStringLiteral("1min 1sec 1ms 1us 1ns");
    // Minutes are the largest nanosecond unit, so an hour reads 60min. The zero units between are
    // dropped, but the nanoseconds always show.
    QTest::newRow("an hour stays in minutes") << qint64(3600000000000) << QStringLiteral("60min 0ns");
}

void cHeavyProfileTest::formatDurationNs_givesEachReachedUnit()
{
    QFETCH(qint64, ns);
    QFETCH(QString, text);

    QCOMPARE(FormatDurationNs(ns), text);
}

void cHeavyProfileTest::passes_updateLastMinimumMaximumAndTotal()
{
    cEntry entry;

    QVERIFY(entry.Start(kNowMs));
    entry.End(kNowMs + 250);
    QVERIFY(entry.Start(kNowMs + 1000));
    entry.End(kNowMs + 1100);

    // Two passes of 250 ms and then 100 ms. last is the later one, min and max are the two, and
    // total is 250 + 100 = 350.
    QCOMPARE(StatisticsText(entry.Statistics()), QStringLiteral("count 2 nested 0 last 100 min 100 max 250 total 350"));
}

void cHeavyProfileTest::passDuration_usesFullWidthTimes_data()
{
    QTest::addColumn<qint64>("startMs");
    QTest::addColumn<qint64>("endMs");
    QTest::addColumn<int>("duration");
    QTest::newRow("today's clock") << kNowMs << kNowMs + 250 << 250;
    // The two times differ by 0x20 = 32 ms, although the end's low 32 bits (0x10) are smaller than
    // the start's (0xFFFFFFF0).
    QTest::newRow("across a 32-bit boundary") << qint64(0xFFFFFFF0) << qint64(0x100000010) << 0x20;
    // An end before its start counts as a pass of 0 ms, never a negative one.
    QTest::newRow("clock set back") << kNowMs << kNowMs - 40 << 0;
    // A pass longer than INT_MAX ms is held at INT_MAX in last, and in the 64-bit total as well.
    QTest::newRow("longer than an int holds") << kNowMs << kNowMs + qint64(INT_MAX) + 5 << INT_MAX;
}

void cHeavyProfileTest::passDuration_usesFullWidthTimes()
{
    QFETCH(qint64, startMs);
    QFETCH(qint64, endMs);
    QFETCH(int, duration);
    cEntry entry;

    entry.Start(startMs);
    entry.End(endMs);

    QCOMPARE(entry.Statistics().last, duration);
    QCOMPARE(entry.Statistics().total, qint64(duration));
}

void cHeavyProfileTest::end_withoutStart_logsAndLeavesStatistics()
{
    cEntry entry;
    cLogCapture log;

    entry.End(kNowMs);

    QCOMPARE(log.Count(QStringLiteral("ERROR: End called before start")), 1);
    // The statistics are compared with a default-made value, so the unmatched End changes no
    // field.
    QCOMPARE(StatisticsText(entry.Statistics()), StatisticsText(sHeavyProfileStatistics()));
}

// One start time per thread: the inner start replaces the outer one, and the
// one End closes the thread's pass.
void cHeavyProfileTest::start_nestedOnOneThread_countsNestingAndTimesFromTheInnerStart()
{
    cEntry entry;
    cLogCapture log;

    QVERIFY(entry.Start(kNowMs));
    // A second Start on the same thread returns false and counts as one nested pass. Its time
    // kNowMs + 10 replaces the outer one, so the pass lasts 30 − 10 = 20 ms.
    QVERIFY(!entry.Start(kNowMs + 10));
    entry.End(kNowMs + 30);
    // The thread's pass is already closed, so this End is logged once and adds no time.
    entry.End(kNowMs + 40);

    QCOMPARE(StatisticsText(entry.Statistics()), QStringLiteral("count 2 nested 1 last 20 min 20 max 20 total 20"));
    QCOMPARE(entry.Nesting(QThread::currentThread()), 2);
    QCOMPARE(log.Count(QStringLiteral("End called before start")), 1);
    QVERIFY(entry.Start(kNowMs + 50)); // nobody is inside any more
}

void cHeavyProfileTest::instance_isMadeOnceAndKeepsOneEntryPerName()
{
    cHeavyProfile* profile = cHeavyProfile::Instance();

    QVERIFY(profile != nullptr);
    // Instance returns the same object each time, and Entry returns the same entry for the same
    // name. The pass timed through one pointer therefore reads back through a fresh lookup.
    QCOMPARE(cHeavyProfile::Instance(), profile);
    cEntry* entry = profile->Entry(QStringLiteral("Tick"));
    QCOMPARE(profile->Entry(QStringLiteral("Tick")), entry);
    QVERIFY(profile->Entry(QStringLiteral("Parse")) != entry);
    entry->Start(kNowMs);
    entry->End(kNowMs + 7);
    QCOMPARE(cHeavyProfile::Instance()->Entry(QStringLiteral("Tick"))->Statistics().last, 7);
}
