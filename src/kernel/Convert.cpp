#include "kernel/Convert.h"

#include "kernel/Log.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr double kLog10Of2 = 0.3010299956639812;
constexpr double kFrequencyCodesPerOctave = 4608.0;
constexpr double kLowestFrequencyHz = 4.0;
constexpr double kTimeDecadesPerCode = 0.0001678466796875; // 11 / 65536
constexpr double kShortestTimeSeconds = 1e-6;
constexpr UWORD kGainOffset = 0x8000;
constexpr UWORD kGainBottomCode = 0;

// Truncates toward zero and keeps the low 16 bits, so codes computed for
// values just below the range wrap the way peers expect. The truncation runs
// in 64 bits because a double outside int's range (or NaN) converted to int
// is undefined; those inputs get fixed codes instead: NaN and -infinity the
// bottom, +infinity the top.
UWORD TruncatedLow16(double value)
{
    constexpr double kInt64Limit = 9223372036854775808.0; // 2^63
    if (std::isnan(value) || value <= -kInt64Limit) {
        return 0;
    }
    if (value >= kInt64Limit) {
        return 0xFFFF;
    }
    return UWORD(std::uint64_t(std::int64_t(value)) & 0xFFFFu);
}

} // namespace

bool UBYTEToBool(UBYTE code)
{
    if (code > 1) {
        LOG_ERROR("Bad conversion to boolean for UBYTE with value 0x%X", unsigned(code));
    }
    return code != 0;
}

UBYTE BoolToUBYTE(bool value)
{
    return value ? 1 : 0;
}

GAIN UWORDToGAIN(UWORD code)
{
    if (code == kGainBottomCode) {
        return GAIN_MINUS_INFINITY;
    }
    return GAIN(UWORD(code - kGainOffset));
}

UWORD GAINToUWORD(GAIN level)
{
    if (level == GAIN_MINUS_INFINITY) {
        return kGainBottomCode;
    }
    return UWORD(UWORD(level) + kGainOffset);
}

double UWORDToFrequency(UWORD code)
{
    return kLowestFrequencyHz * std::pow(2.0, double(code) / kFrequencyCodesPerOctave);
}

UWORD FrequencyToUWORD(double hz)
{
    // log10 of zero is -infinity and of a negative number NaN: both end at code 0.
    return TruncatedLow16(std::log10(hz * 0.25) / kLog10Of2 * kFrequencyCodesPerOctave);
}

double UWORDToTime(UWORD code)
{
    if (code == 0) {
        return 0.0;
    }
    return kShortestTimeSeconds * std::pow(10.0, double(code - 1) * kTimeDecadesPerCode);
}

UWORD TimeToUWORD(double seconds)
{
    if (seconds == 0.0) {
        return 0;
    }
    return TruncatedLow16(std::log10(seconds / kShortestTimeSeconds) / kTimeDecadesPerCode + 1.0);
}
