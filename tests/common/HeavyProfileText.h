#pragma once

#include "common/profiler/HeavyProfile.h"

#include <QString>

/// An entry's statistics as one line, so a test compares them whole:
/// "count 2 nested 0 last 100 min 100 max 250 total 350".
inline QString StatisticsText(const sHeavyProfileStatistics& statistics)
{
    return QStringLiteral("count %1 nested %2 last %3 min %4 max %5 total %6")
        .arg(statistics.count)
        .arg(statistics.nestedCount)
        .arg(statistics.last)
        .arg(statistics.minimum)
        .arg(statistics.maximum)
        .arg(statistics.total);
}
