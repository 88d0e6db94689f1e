#pragma once

#include "kernel/Types.h"

/// Number of band widths an equaliser width code can select (3 octaves down
/// to 1/24 octave).
constexpr int NUMBER_OF_WIDTH_VALUES = 45;

/// Q of each band width, indexed by the high byte of a width code. Shared by
/// the equaliser units (what the device gets) and the EQ graph (what the user
/// sees), so both draw the same band.
/// Threading: constant; any thread.
extern const double gBandWidthQ[NUMBER_OF_WIDTH_VALUES];

/// Each band width as the user reads it, in octaves ("3" down to "1/24"),
/// indexed as gBandWidthQ.
extern const char* const gBandWidthText[NUMBER_OF_WIDTH_VALUES];

/// Q for a width code: its high byte indexes gBandWidthQ, held to the widest
/// index 44 so that a code from the network or a file never reads past it.
double WidthCodeToQ(UWORD widthCode);
