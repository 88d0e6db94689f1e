/*
 * Declares the QtTest slots for the profiler tests. Each table-driven test has a _data slot that
 * QtTest pairs with it by name, and cleanup runs after every test function.
 */
#pragma once

#include <QObject>

/// The profiler's duration texts and one entry's statistics on one thread.
class cHeavyProfileTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void formatDurationMs_givesEachReachedUnit_data();
    void formatDurationMs_givesEachReachedUnit();
    void formatDurationNs_givesEachReachedUnit_data();
    void formatDurationNs_givesEachReachedUnit();
    void passes_updateLastMinimumMaximumAndTotal();
    void passDuration_usesFullWidthTimes_data();
    void passDuration_usesFullWidthTimes();
    void end_withoutStart_logsAndLeavesStatistics();
    void start_nestedOnOneThread_countsNestingAndTimesFromTheInnerStart();
    void instance_isMadeOnceAndKeepsOneEntryPerName();
};
