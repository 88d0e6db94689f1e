#pragma once

#include <QObject>

/// One profiler entry used from two real threads at once.
class cHeavyProfileThreadsTest : public QObject {
    Q_OBJECT
private slots:
    void twoThreads_keepTheirOwnPassesAndCountTheOverlap();
};
