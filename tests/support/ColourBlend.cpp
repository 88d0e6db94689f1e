/*
 * Blends colours in premultiplied form. Both inputs are multiplied by their alpha and combined
 * channel by channel, by linear interpolation or by source-over. The result is divided back by
 * alpha and rounded into 8-bit channels.
 */
#include "support/ColourBlend.h"

#include <algorithm>

namespace nColourBlend {

namespace {

struct sPremultiplied {
    double mRed;
    double mGreen;
    double mBlue;
    double mAlpha;
};

sPremultiplied Premultiply(const QColor& colour)
{
    const double alpha = colour.alphaF();
    return {colour.redF() * alpha, colour.greenF() * alpha, colour.blueF() * alpha, alpha};
}

int Channel(double value)
{
    // Rounds to the nearest channel value and clamps to 0..255; 0.5 becomes int(128.0) = 128.
    return std::clamp(int(value * 255.0 + 0.5), 0, 255);
}

QColor Unpremultiply(const sPremultiplied& colour)
{
    // A fully transparent result becomes transparent black, which avoids dividing by zero alpha.
    if (colour.mAlpha <= 0.0) {
        return QColor(0, 0, 0, 0);
    }
    return QColor(Channel(colour.mRed / colour.mAlpha), Channel(colour.mGreen / colour.mAlpha),
                  Channel(colour.mBlue / colour.mAlpha), Channel(colour.mAlpha));
}

} // namespace

QColor Mix(const QColor& from, const QColor& to, double t)
{
    const sPremultiplied a = Premultiply(from);
    const sPremultiplied b = Premultiply(to);
    const auto lerp = [t](double x, double y) { return x + (y - x) * t; };
    return Unpremultiply({lerp(a.mRed, b.mRed), lerp(a.mGreen, b.mGreen), lerp(a.mBlue, b.mBlue),
                          lerp(a.mAlpha, b.mAlpha)});
}

QColor Over(const QColor& below, const QColor& above)
{
    const sPremultiplied a = Premultiply(above);
    const sPremultiplied b = Premultiply(below);
    // The lower colour shows through by the share the upper one leaves uncovered; an upper alpha
    // of 0.25 keeps 0.75 of the lower.
    const double keep = 1.0 - a.mAlpha;
    return Unpremultiply({a.mRed + b.mRed * keep, a.mGreen + b.mGreen * keep, a.mBlue + b.mBlue * keep,
                          a.mAlpha + b.mAlpha * keep});
}

} // namespace nColourBlend
