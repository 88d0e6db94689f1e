#include "device/dsp/CoefficientRecord.h"

#include <cmath>
#include <limits>

namespace {

// A double to int32 conversion is undefined outside the range, and a
// hostile gain can push a numerator there: hold it at the nearest end.
SLONG Saturated(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= double(std::numeric_limits<SLONG>::max())) {
        return std::numeric_limits<SLONG>::max();
    }
    if (value <= double(std::numeric_limits<SLONG>::min())) {
        return std::numeric_limits<SLONG>::min();
    }
    return static_cast<SLONG>(value);
}

} // namespace

SLONG CoefficientToFixed(double coefficient)
{
    return Saturated(coefficient * COEFFICIENT_MULTIPLIER);
}

tCoefficientRecord ToDesignOrderRecord(const sBiquadCoeffs& coeffs)
{
    return {CoefficientToFixed(coeffs.mB0), CoefficientToFixed(coeffs.mB1), CoefficientToFixed(coeffs.mB2),
            CoefficientToFixed(coeffs.mNegA1), CoefficientToFixed(coeffs.mNegA2)};
}

tCoefficientRecord ToDeviceOrder(const tCoefficientRecord& designOrder)
{
    return {designOrder[0], designOrder[3], designOrder[1], designOrder[4], designOrder[2]};
}

tCoefficientRecord PassThroughRecord(double scale)
{
    // 1.0 is 2^31 / scale: the multiplier's 2^31 - 1 would make it one LSB short.
    constexpr double kOne = 2147483648.0;
    return {Saturated(kOne / scale), 0, 0, 0, 0};
}
