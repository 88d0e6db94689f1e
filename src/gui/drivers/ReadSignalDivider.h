#pragma once

#include "kernel/Types.h"

/// Divides the polls of a driver's value down to an occasional read signal:
/// every `divider`th poll counts (every 256th for 0), which at the 20 ms tick
/// and a divider of 50 is once a second.
/// Threading: the delivery thread, where the polls run.
class cReadSignalDivider {
public:
    explicit cReadSignalDivider(UBYTE divider) : mDivider(divider) {}

    /// Counts one poll; true when this poll should emit the read signal.
    bool Count();

private:
    UBYTE mDivider = 0;
    UBYTE mCounter = 0;
};
