/*
 * Recomputes filter responses independently of the design code. Coefficients, from the double
 * design or from fixed-point records, become true sections. Each section is evaluated on the unit
 * circle, and the results are multiplied across a cascade and expressed in dB. Stability uses the
 * triangle test, and analogue Butterworth and Bessel prototypes and the frequency-code mapping
 * supply expected values.
 */
#include "support/BiquadCheck.h"

#include <cmath>
#include <complex>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoTo31 = 2147483648.0;

// Evaluates H with z^-1 = e^(-j 2 pi f / fs); at f = fs/4, z1 = -j and z2 = -1.
std::complex<double> Response(const sTrueSection& s, double frequencyHz, double sampleRate)
{
    const std::complex<double> z1 = std::polar(1.0, -2.0 * kPi * frequencyHz / sampleRate);
    const std::complex<double> z2 = z1 * z1;
    return (s.mB0 + s.mB1 * z1 + s.mB2 * z2) / (1.0 + s.mA1 * z1 + s.mA2 * z2);
}

} // namespace

sTrueSection FromDesign(const sBiquadCoeffs& c)
{
    // Multiplying every stored term by mScale and negating the two stored denominator terms gives
    // the true b0, b1, b2, a1, a2.
    return {c.mB0 * c.mScale, c.mB1 * c.mScale, c.mB2 * c.mScale, -c.mNegA1 * c.mScale, -c.mNegA2 * c.mScale};
}

sTrueSection FromDesignOrderRecord(const tCoefficientRecord& r, double scale)
{
    // Each integer is a fraction of 2^31 times scale; a record value of 2^30 with scale 2 gives
    // 1.0.
    const double unit = scale / kTwoTo31;
    return {r[0] * unit, r[1] * unit, r[2] * unit, -r[3] * unit, -r[4] * unit};
}

sTrueSection FromDeviceRecord(const tCoefficientRecord& r, double scale)
{
    // Reorders the frame's b0, -a1, b1, -a2, b2 into design order b0, b1, b2, -a1, -a2, then
    // converts.
    return FromDesignOrderRecord({r[0], r[2], r[4], r[1], r[3]}, scale);
}

double CascadeDb(const std::vector<sTrueSection>& sections, double frequencyHz, double sampleRate)
{
    std::complex<double> h = 1.0;
    for (const sTrueSection& s : sections) {
        h *= Response(s, frequencyHz, sampleRate);
    }
    // Product of the section responses in dB; a response of exactly zero gives log10(0), negative
    // infinity.
    return 20.0 * std::log10(std::abs(h));
}

double SectionDb(const sTrueSection& section, double frequencyHz, double sampleRate)
{
    return CascadeDb({section}, frequencyHz, sampleRate);
}

bool IsStable(const sTrueSection& s)
{
    return std::abs(s.mA2) < 1.0 && std::abs(s.mA1) < 1.0 + s.mA2;
}

bool IsFinite(const sBiquadCoeffs& c)
{
    return std::isfinite(c.mB0) && std::isfinite(c.mB1) && std::isfinite(c.mB2) && std::isfinite(c.mNegA1)
           && std::isfinite(c.mNegA2);
}

double FrequencyOfCode(int code)
{
    // Code 0 is 4 Hz, code 4608 is 8 Hz and code 9216 is 16 Hz.
    return 4.0 * std::pow(2.0, code / 4608.0);
}

double ButterworthLowPassDb(int order, double x)
{
    // At x = 1 every order gives -10 log10(2), about -3.01 dB.
    return -10.0 * std::log10(1.0 + std::pow(x, 2.0 * order));
}

double BesselThirdOrderLowPassDb(double x)
{
    // 15 / (s^3 + 6 s^2 + 15 s + 15), its -3 dB point moved to x = 1.
    constexpr double kMinus3dBFrequency = 1.7556723686812103;
    const std::complex<double> s(0.0, x * kMinus3dBFrequency);
    return 20.0 * std::log10(std::abs(15.0 / (s * s * s + 6.0 * s * s + 15.0 * s + 15.0)));
}
