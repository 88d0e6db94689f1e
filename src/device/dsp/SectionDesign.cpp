/*
 * Chooses and builds one section, with its scale recorded, for a high-pass or low-pass slope or
 * for an equaliser band, and measures a built section's response. The high-pass and low-pass entry
 * points both go through PassSection. PassSection looks up the slope's row in kSlopeSections and
 * calls the routine named in the sPassKind. The band entry points switch on the nPEQ type instead.
 * Each call into FilterDesign is wrapped by Designed, which collects the outputs and stamps the
 * scale. An out-of-range slope, section or type is logged and answered with a pass-through
 * section.
 */
#include "device/dsp/SectionDesign.h"

#include "device/dsp/PEQTypes.h"
#include "kernel/Log.h"

#include <algorithm>
#include <cmath>

namespace {

// Q of the 12 dB slope's section and of its flat companion, and of the equaliser's LPASS and HPASS
// bands.
constexpr double kButterworthQ = 0.707106781187;
// Q of the 0 dB bell that DesignFlatEQBand sends for types with no flat form of their own.
constexpr double kFlatBandQ = 2.41;
// Floor for the equaliser's LPASS corner only: a 25 Hz request becomes 40 Hz. HPASS keeps
// FilterDesign's 2 Hz floor.
constexpr double kLowestLowPassBandHz = 40.0;
// Fixed gain of the LOW_CONTOUR and HIGH_CONTOUR bands. The band's own gainDb is not used for
// them.
constexpr double kContourGainDb = -9.0;
// Every slope fills exactly two sections, so only section numbers 0 and 1 are valid.
constexpr UBYTE kSectionsPerSlope = 2;

enum eSectionShape { FIRST_ORDER, SECOND_ORDER, FLAT_BELL };

// One section of a slope: its shape, Q and where it sits relative to the
// corner. The low-pass multiplies the corner by mCornerRatio and the
// high-pass divides by it; both give -3 dB at the corner for every slope.
struct sSlopeSection {
    eSectionShape mShape;
    double mQ;
    double mCornerRatio;
};

// Rows are indexed by the nPEQ slope value. The 12 dB slope needs one real section, so its second
// slot holds a FLAT_BELL that leaves the signal unchanged but keeps both slots filled.
constexpr sSlopeSection kSlopeSections[][kSectionsPerSlope] = {
    // nPEQ::HPF_BUTTERWORTH_12_DB
    {{SECOND_ORDER, kButterworthQ, 1.0}, {FLAT_BELL, kButterworthQ, 1.0}},
    // nPEQ::HPF_BUTTERWORTH_18_DB
    {{FIRST_ORDER, 0.0, 1.0}, {SECOND_ORDER, 1.0, 1.0}},
    // nPEQ::HPF_BUTTERWORTH_24_DB
    {{SECOND_ORDER, 0.541196100146, 1.0}, {SECOND_ORDER, 1.306562964876, 1.0}},
    // nPEQ::HPF_BESSEL_18_DB
    {{FIRST_ORDER, 0.0, 1.32267579991}, {SECOND_ORDER, 0.691046625825, 1.44761713315}},
};
constexpr int kSlopeCount = int(sizeof(kSlopeSections) / sizeof(kSlopeSections[0]));
static_assert(kSlopeCount == nPEQ::HPF_BESSEL_18_DB + 1, "one row per slope, in value order");

using tFirstOrder = void (*)(const double&, const double&, const double&, const double&,
                             double&, double&, double&, double&, double&);
using tSecondOrder = void (*)(const double&, const double&, const double&, const double&,
                              const double&, double&, double&, double&, double&, double&);

// Pairs a log name with the first-order and second-order routines of one filter kind. Initialising
// kHighPass and kLowPass checks those routines against the pointer types at compile time.
struct sPassKind {
    const char* mName;
    tFirstOrder mFirstOrder;
    tSecondOrder mSecondOrder;
    // True for the low-pass, whose sections move up by mCornerRatio, and false for the high-pass,
    // whose sections move down.
    bool mSectionsAboveCorner;
};

constexpr sPassKind kHighPass = {"HPF", CalcHighPass1stOrderCoeffs, CalcHighPass2ndOrderCoeffs, false};
constexpr sPassKind kLowPass = {"LPF", CalcLowPass1stOrderCoeffs, CalcLowPass2ndOrderCoeffs, true};

// Records the divisor the coefficients carry, which SectionMagnitude multiplies back.
sBiquadCoeffs Scaled(sBiquadCoeffs coeffs, double scale)
{
    coeffs.mScale = scale;
    return coeffs;
}

// Fills a section from one of the design routines' five outputs.
template <typename tDesign>
sBiquadCoeffs Designed(double scale, tDesign design)
{
    sBiquadCoeffs c;
    design(c.mB0, c.mB1, c.mB2, c.mNegA1, c.mNegA2);
    return Scaled(c, scale);
}

sBiquadCoeffs PassSection(const sPassKind& kind, int slope, UBYTE section, double frequencyHz,
                          double samplePeriod, double sampleRate)
{
    constexpr double scale = PASS_FILTER_SCALE;
    // Checked before the slope indexes the table. A bad slope gives a pass-through section at the
    // pass-filter scale.
    if (slope < 0 || slope >= kSlopeCount) {
        LOG_ERROR("Unknown filter type! %d", slope);
        return PassThroughSection(scale);
    }
    // section is unsigned, so only the upper bound needs a check.
    if (section >= kSectionsPerSlope) {
        LOG_ERROR("Unhandled %s Biquad: %d,  Type: %d", kind.mName, section, slope);
        return PassThroughSection(scale);
    }
    const sSlopeSection& shape = kSlopeSections[slope][section];
    // Bessel 18 dB section 1 at a 1 kHz corner sits at about 1447.6 Hz for a low-pass and about
    // 690.8 Hz for a high-pass.
    const double cornerHz = kind.mSectionsAboveCorner ? frequencyHz * shape.mCornerRatio
                                                      : frequencyHz / shape.mCornerRatio;
    switch (shape.mShape) {
    case FIRST_ORDER:
        return Designed(scale, [&](double& b0, double& b1, double& b2, double& a1, double& a2) {
            kind.mFirstOrder(cornerHz, scale, samplePeriod, sampleRate, b0, b1, b2, a1, a2);
        });
    case SECOND_ORDER:
        return Designed(scale, [&](double& b0, double& b1, double& b2, double& a1, double& a2) {
            kind.mSecondOrder(shape.mQ, cornerHz, scale, samplePeriod, sampleRate, b0, b1, b2, a1, a2);
        });
    case FLAT_BELL:
        break;
    }
    // FLAT_BELL leaves the switch and lands here. It is a 0 dB bell at the corner, flat at every
    // frequency, built at the pass-filter scale so both sections share one format.
    return Designed(scale, [&](double& b0, double& b1, double& b2, double& a1, double& a2) {
        CalcBellCoeffs(0.0, cornerHz, shape.mQ, scale, samplePeriod, b0, b1, b2, a1, a2);
    });
}

sBiquadCoeffs Bell(double gainDb, double frequencyHz, double q, double samplePeriod)
{
    constexpr double scale = EQ_BAND_SCALE;
    return Designed(scale, [&](double& b0, double& b1, double& b2, double& a1, double& a2) {
        CalcBellCoeffs(gainDb, frequencyHz, q, scale, samplePeriod, b0, b1, b2, a1, a2);
    });
}

sBiquadCoeffs LowShelf(double gainDb, double frequencyHz, double samplePeriod)
{
    constexpr double scale = EQ_BAND_SCALE;
    return Designed(scale, [&](double& b0, double& b1, double& b2, double& a1, double& a2) {
        CalcLowShelf1stOrderCoeffs(gainDb, frequencyHz, scale, samplePeriod, b0, b1, b2, a1, a2);
    });
}

sBiquadCoeffs HighShelf(double gainDb, double frequencyHz, double samplePeriod)
{
    constexpr double scale = EQ_BAND_SCALE;
    return Designed(scale, [&](double& b0, double& b1, double& b2, double& a1, double& a2) {
        CalcHighShelf1stOrderCoeffs(gainDb, frequencyHz, scale, samplePeriod, b0, b1, b2, a1, a2);
    });
}

// |c0 + c1 z^-1 + c2 z^-2|^2 on the unit circle, phi = sin^2(w/2).
double SquaredMagnitude(double c0, double c1, double c2, double phi)
{
    const double sum = c0 + c1 + c2;
    // Expanding the magnitude with cos w = 1 - 2 phi gives this polynomial. The max with 0 keeps
    // rounding from handing sqrt a tiny negative. For (1, -2, 1), phi = 0 gives 0 and phi = 1
    // gives 16.
    return std::max(sum * sum - 4.0 * (c0 * c1 + 4.0 * c0 * c2 + c1 * c2) * phi + 16.0 * c0 * c2 * phi * phi, 0.0);
}

sBiquadCoeffs UnknownBandType(int type)
{
    LOG_ERROR("Unknown filter type: %d", type);
    return PassThroughSection(EQ_BAND_SCALE);
}

} // namespace

sBiquadCoeffs DesignHighPassSection(int slope, UBYTE section, double frequencyHz,
                                    double samplePeriod, double sampleRate)
{
    return PassSection(kHighPass, slope, section, frequencyHz, samplePeriod, sampleRate);
}

sBiquadCoeffs DesignLowPassSection(int slope, UBYTE section, double frequencyHz,
                                   double samplePeriod, double sampleRate)
{
    return PassSection(kLowPass, slope, section, frequencyHz, samplePeriod, sampleRate);
}

sBiquadCoeffs DesignEQBand(int type, UBYTE option, double gainDb, double frequencyHz, double q,
                           double samplePeriod, double sampleRate)
{
    constexpr double scale = EQ_BAND_SCALE;
    switch (type) {
    case nPEQ::BELL:
        // Option 0 selects the gain-dependent bell, and any other value selects the constant-Q
        // bell.
        if (option == 0) {
            return Bell(gainDb, frequencyHz, q, samplePeriod);
        }
        return Designed(scale, [&](double& b0, double& b1, double& b2, double& a1, double& a2) {
            CalcConstantQBellCoeffs(gainDb, frequencyHz, q, scale, samplePeriod, b0, b1, b2, a1, a2);
        });
    case nPEQ::LFSHELF:
        return LowShelf(gainDb, frequencyHz, samplePeriod);
    case nPEQ::HFSHELF:
        return HighShelf(gainDb, frequencyHz, samplePeriod);
    case nPEQ::LPASS:
        return Designed(scale, [&](double& b0, double& b1, double& b2, double& a1, double& a2) {
            const double cornerHz = std::max(kLowestLowPassBandHz, frequencyHz);
            CalcLowPass2ndOrderCoeffs(kButterworthQ, cornerHz, scale, samplePeriod, sampleRate, b0, b1, b2, a1, a2);
        });
    case nPEQ::HPASS:
        return Designed(scale, [&](double& b0, double& b1, double& b2, double& a1, double& a2) {
            CalcHighPass2ndOrderCoeffs(kButterworthQ, frequencyHz, scale, samplePeriod, sampleRate, b0, b1, b2, a1, a2);
        });
    case nPEQ::NOTCH:
        LOG_ERROR("NYI - Notch... Freq = %f, Q = %f", frequencyHz, q);
        return PassThroughSection(scale);
    case nPEQ::LOW_CONTOUR:
        return LowShelf(kContourGainDb, frequencyHz, samplePeriod);
    case nPEQ::HIGH_CONTOUR:
        return HighShelf(kContourGainDb, frequencyHz, samplePeriod);
    default:
        return UnknownBandType(type);
    }
}

// Returns what a band sends when it contributes nothing. Bells and shelves at 0 dB reduce to flat
// sections. The other known types become a 0 dB bell at kFlatBandQ, so every known type comes out
// flat.
sBiquadCoeffs DesignFlatEQBand(int type, double frequencyHz, double q, double samplePeriod)
{
    switch (type) {
    case nPEQ::BELL:
        return Bell(0.0, frequencyHz, q, samplePeriod);
    case nPEQ::LFSHELF:
        return LowShelf(0.0, frequencyHz, samplePeriod);
    case nPEQ::HFSHELF:
        return HighShelf(0.0, frequencyHz, samplePeriod);
    case nPEQ::LPASS:
    case nPEQ::HPASS:
    case nPEQ::NOTCH:
    case nPEQ::LOW_CONTOUR:
    case nPEQ::HIGH_CONTOUR:
        return Bell(0.0, frequencyHz, kFlatBandQ, samplePeriod);
    default:
        return UnknownBandType(type);
    }
}

sBiquadCoeffs PassThroughSection(double scale)
{
    sBiquadCoeffs coeffs;
    // Only b0 is set, to 1/scale, which the device's multiply by the scale turns back into 1.0.
    // For EQ_BAND_SCALE that is 0.125.
    coeffs.mB0 = 1.0 / scale;
    return Scaled(coeffs, scale);
}

double SectionMagnitude(const sBiquadCoeffs& coeffs, double frequencyHz, double samplePeriod)
{
    // |c0 + c1 e^-jw + c2 e^-2jw|^2 written in sin^2(w/2) (below a quarter of
    // the sample rate) or cos^2(w/2) (above, with c1 negated): the sum that
    // vanishes at a high-pass's DC or a low-pass's Nyquist zero is then
    // formed exactly instead of as a difference of large cosine terms.
    constexpr double kExactPi = 3.141592653589793;
    const double halfAngle = kExactPi * frequencyHz * samplePeriod;
    // The switch happens above a quarter of the sample rate, 24 kHz at 96 kHz. Exactly 24 kHz
    // still takes the sine form.
    const bool upper = halfAngle > 0.25 * kExactPi;
    const double trig = upper ? std::cos(halfAngle) : std::sin(halfAngle);
    const double phi = trig * trig;
    const double sign = upper ? -1.0 : 1.0;
    const double s = coeffs.mScale;
    const double numerator = SquaredMagnitude(coeffs.mB0 * s, sign * coeffs.mB1 * s, coeffs.mB2 * s, phi);
    // The denominator's coefficients are 1, a1 and a2, recovered by negating -a1 and -a2 with the
    // scale multiplied back. A pass-through section at any scale gives 1 over 1, a magnitude of
    // exactly 1. The result is linear, not in dB.
    const double denominator = SquaredMagnitude(1.0, -sign * coeffs.mNegA1 * s, -coeffs.mNegA2 * s, phi);
    return std::sqrt(numerator / denominator);
}
