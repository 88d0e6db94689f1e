/*
 * Declares the ring tests; the _data slot supplies the starting capacities.
 */
#pragma once

#include <QObject>

class cMessageRingTest : public QObject {
    Q_OBJECT
private slots:
    void pushBothEnds_keepsOrderAcrossGrowthAndWrap_data();
    void pushBothEnds_keepsOrderAcrossGrowthAndWrap();
    void popFront_emptyGivesNull();
};
