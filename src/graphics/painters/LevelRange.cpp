/*
 * Maps levels onto a bar through ScaleIntoRange; Row flips the offset, so offset 30 on length 100
 * gives row 70.
 */
#include "graphics/painters/LevelRange.h"

#include "gui/scaling/ScalingFactors.h"

int sLevelRange::Offset(int level, int length) const
{
    return ScaleIntoRange(level, mMinimum, mMaximum, length);
}

int sLevelRange::Row(int level, int length) const
{
    return length - Offset(level, length);
}
