#include "gui/fonts/ScaledFont.h"

#include <QFontMetrics>

namespace {

constexpr float kMinimumPoints = 4.0f;
// Far above any font the program draws; it keeps an absurd scale from
// overflowing the conversion to an integer point size.
constexpr float kMaximumPoints = 4096.0f;

int ScaledPoints(int basePoints, float scale)
{
    const float product = float(basePoints) * scale;
    if (!(product > kMinimumPoints)) {
        return int(kMinimumPoints);
    }
    return product < kMaximumPoints ? int(product) : int(kMaximumPoints);
}

} // namespace

sScaledFont::sScaledFont(const QFont& base, float scale)
    : mFont(base.family(), ScaledPoints(base.pointSize(), scale), base.weight(), base.style() != QFont::StyleNormal)
{
}

sScaledFont sScaledFont::WithMetrics() const
{
    if (mMetricsValid) {
        return *this;
    }
    sScaledFont copy = *this;
    const QFontMetrics metrics(mFont);
    copy.mAscent = metrics.ascent();
    copy.mDescent = metrics.descent();
    copy.mHeight = copy.mAscent + copy.mDescent + 1;
    copy.mMetricsValid = true;
    return copy;
}
