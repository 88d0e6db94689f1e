#include "gui/scaling/ScalingFactors.h"

#include "kernel/Log.h"

#include <cmath>
#include <limits>

namespace {

// Written, if at all, before the user interface starts; only read after.
double gScreenScalingFactor = 1.0;
double gFontScalingFactor = 1.0;
double gExtraScalingFactor = 1.0;

/// A float as an int without undefined behaviour: NaN gives 0, values beyond
/// an int its nearest limit, anything else is cut toward zero.
int SaturatedInt(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= double(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    if (value >= double(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return int(value);
}

} // namespace

double GetScreenScalingFactor()
{
    return gScreenScalingFactor;
}

double GetFontScalingFactor()
{
    return gFontScalingFactor;
}

void SetScalingFactors(double factor)
{
    gScreenScalingFactor = factor;
    gFontScalingFactor = factor;
}

double GetExtraScalingFactor()
{
    return gExtraScalingFactor;
}

void SetExtraScalingFactor(double factor)
{
    gExtraScalingFactor = factor;
}

double GetDefaultScalingFactor()
{
    return 1.0;
}

int ScaleIntoRange(int value, int min, int max, int length)
{
    if (max == min) {
        LOG_ERROR("Cannot scale %d into the empty range %d..%d", value, min, max);
        return 0;
    }
    // In single precision, the division first: painted bars have always been
    // placed by this exact sum.
    const float pixels = float(length) / float(double(max) - double(min)) * float(double(value) - double(min));
    return SaturatedInt(double(std::roundf(pixels)));
}

float ScaledOffset(int value, float scale, int origin)
{
    return float(double(value) - double(origin)) * scale;
}

int ScaledOffsetFloor(int value, float scale, int origin)
{
    return SaturatedInt(double(std::floor(scale * float(double(value) - double(origin)))));
}

float ScaledOffsetInRange(int value, float scale, int min, int max, float limitResult)
{
    if (value > max) {
        return std::trunc(limitResult);
    }
    if (value < min) {
        return 0.0f;
    }
    return float(double(value) - double(min)) * scale;
}

int CeilingQuotientPlus(float a, float b, int offset)
{
    const float quotient = std::ceil(a / b);
    if (std::isnan(quotient)) {
        return offset;
    }
    return SaturatedInt(double(float(offset) + quotient));
}
