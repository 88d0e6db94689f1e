#pragma once

#include <QObject>

/// Levels mapped onto the rows of a bar.
class cLevelRangeTest : public QObject {
    Q_OBJECT
private slots:
    void row_countsFromTheTop_data();
    void row_countsFromTheTop();
    void decibels_divideBy256();
};
