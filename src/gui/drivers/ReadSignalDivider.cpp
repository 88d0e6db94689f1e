#include "gui/drivers/ReadSignalDivider.h"

bool cReadSignalDivider::Count()
{
    // Eight bits, wrapping: a divider of 0 is met on every 256th poll.
    ++mCounter;
    if (mCounter != mDivider) {
        return false;
    }
    mCounter = 0;
    return true;
}
