#pragma once

#include "kernel/Types.h"

/// Codes that parameters carry on the network and the values they stand for.
/// Every part of the program converts through these, so a value and its code
/// agree everywhere. Conversions to a code truncate, never round.
/// Threading: any thread (pure functions).

/// 0 false, 1 true; any other byte is logged and taken as true.
bool UBYTEToBool(UBYTE code);
UBYTE BoolToUBYTE(bool value);

/// Offset binary with a special bottom: codes 0 and 1 both give GAIN_MINUS_INFINITY.
GAIN UWORDToGAIN(UWORD code);
/// GAIN_MINUS_INFINITY (and -32768) give code 0.
UWORD GAINToUWORD(GAIN level);

/// 4608 codes per octave from 4 Hz: code 0 is 4 Hz, 65535 about 76438 Hz.
double UWORDToFrequency(UWORD code);
/// Truncated code of a frequency in Hz; below 4 Hz the code wraps in 16 bits
/// (2 Hz gives 60928). Zero, negative and NaN give 0, +infinity 0xFFFF.
UWORD FrequencyToUWORD(double hz);

/// Code 0 is 0 s, code 1 is 1 microsecond, then 11 decades over the codes up
/// to about 99923 s at 65535.
double UWORDToTime(UWORD code);
/// Truncated code of a time in seconds; exactly 0 gives 0 and below 1
/// microsecond the code wraps in 16 bits. Negative and NaN give 0, +infinity
/// (and times too large for a double once in microseconds) 0xFFFF.
UWORD TimeToUWORD(double seconds);
