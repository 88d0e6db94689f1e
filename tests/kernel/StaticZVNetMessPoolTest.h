/*
 * Declares the Qt Test slots for the static message pool: preallocation, reuse order, growth, the
 * maximum and the constructor's checks of growth settings.
 */
#pragma once

#include <QObject>

class cStaticZVNetMessPoolTest : public QObject {
    Q_OBJECT
private slots:
    void construction_preallocatesMessagesOfItsSize();
    void get_isLastInFirstOut();
    void get_emptyPoolGrowsByIncrement();
    void get_atMaximumLogsAndGivesNull();
    void construction_checksGrowthAgainstMaximum_data();
    void construction_checksGrowthAgainstMaximum();
    void get_zeroIncrementStillGrowsWithinMaximum_data();
    void get_zeroIncrementStillGrowsWithinMaximum();
};
