/*
 * Turns a frequency, Q and gain into the five scaled coefficients of one section, for each filter
 * shape the device uses. Each public routine first holds its inputs through Held. It then builds
 * an analogue prototype and maps it to z. Peaking and shelving shapes use sBilinear (K = w /
 * tan(pi f T)), pass filters use sPrewarp (c = 2 fs), and band-pass and all-pass work from
 * tangents of their own. It then normalises the section, mostly dividing by the scale too, and
 * hands it to Write. The helpers keep no state, so the routines can be called in any order.
 */
#include "device/dsp/FilterDesign.h"

#include <algorithm>
#include <cmath>

namespace {

// The device's designs have always used these short constants; keeping them
// keeps every section bit-identical to what the device was tuned with.
constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185308;
constexpr double kBellBandwidthFactor = 0.3023944391;
constexpr double kHighShelfCornerFactor = 0.159;
constexpr double kAllPassFactor = 0.556;
constexpr double kAllPassVariantFactor = 0.477;

constexpr double kLowestFrequencyHz = 2.0;
constexpr double kHighestFractionOfSampleRate = 0.44;
constexpr double kLowestQ = 0.1;
constexpr double kHighestQ = 100.0;
constexpr double kWidestGainDb = 128.0; // the widest level a gain code carries

// Copies a built section into the five out-parameters. mScale is not carried, so a caller that
// needs it stamps the scale again, as SectionDesign's Designed does.
void Write(const sBiquadCoeffs& section, double& b0, double& b1, double& b2, double& negA1, double& negA2)
{
    b0 = section.mB0;
    b1 = section.mB1;
    b2 = section.mB2;
    negA1 = section.mNegA1;
    negA2 = section.mNegA2;
}

// NaN fails every comparison, so it falls to `lowest`.
double Held(double value, double lowest, double highest)
{
    // With the 96 kHz device, a 50 kHz request becomes 42240 Hz and 1 Hz becomes 2 Hz. Plus
    // infinity takes the upper bound and minus infinity the lower.
    return value >= lowest ? std::min(value, highest) : lowest;
}

double HighestFrequencyHz(double samplePeriod)
{
    // 0.44 divided by the period is 0.44 x the sample rate: 42240 Hz at 96 kHz.
    return kHighestFractionOfSampleRate / samplePeriod;
}

double HeldFrequency(double frequencyHz, double samplePeriod)
{
    return Held(frequencyHz, kLowestFrequencyHz, HighestFrequencyHz(samplePeriod));
}

double HeldQ(double q)
{
    return Held(q, kLowestQ, kHighestQ);
}

double Amplitude(double gainDb)
{
    // 6 dB gives about 1.995 and -6 dB about 0.501. 200 dB is treated as 128 dB, about 2.5
    // million.
    return std::pow(10.0, Held(gainDb, -kWidestGainDb, kWidestGainDb) / 20.0);
}

// Frequency terms of the peaking and shelving prototypes, mapped with
// s = K (1 - z^-1) / (1 + z^-1), K chosen so that w lands exactly on f.
struct sBilinear {
    double mF = 0.0; // held frequency, Hz
    double mW = 0.0; // analogue angular frequency
    double mT = 0.0; // tan(pi f T)
    double mK = 0.0;

    // K works out to 2 fs x / tan x with x = pi f T, so it falls further below 2 fs as f rises.
    // For 1 kHz at 96 kHz, x is about 0.0327 and K about 191,930 against 2 fs = 192,000.
    sBilinear(double frequencyHz, double samplePeriod)
        : mF(HeldFrequency(frequencyHz, samplePeriod))
        , mW(kTwoPi * mF)
        , mT(std::tan(kPi * mF * samplePeriod))
        , mK(mW / mT)
    {
    }
};

// Peaking section from its numerator and denominator s-terms P and D.
sBiquadCoeffs Peaking(double p, double d, const sBilinear& z, double scale)
{
    // Expands (s^2 + P s + w^2)/(s^2 + D s + w^2) over (1 + z^-1)^2, with P and D already carrying
    // K. The z^-1 terms of numerator and denominator are both 2 (w^2 - K^2), hence -a1 = -b1. When
    // P equals D, b0 = 1/scale and a2 equals b2, so the section is flat.
    const double k2 = z.mK * z.mK;
    const double w2 = z.mW * z.mW;
    const double n = 1.0 / ((d + k2 + w2) * scale);
    sBiquadCoeffs out;
    out.mB0 = (p + k2 + w2) * n;
    out.mB1 = 2.0 * (w2 - k2) * n;
    out.mB2 = (k2 - p + w2) * n;
    out.mNegA1 = -out.mB1;
    out.mNegA2 = -(k2 - d + w2) * n;
    return out;
}

// Pre-warped corner for the high-pass and low-pass prototypes, mapped with
// s = c (1 - z^-1) / (1 + z^-1), c = 2 fs.
struct sPrewarp {
    double mC = 0.0;
    double mOmega = 0.0;

    // c comes from sampleRate and the tangent from samplePeriod, so the corner lands on the held f
    // only when both describe the same rate, as the DEVICE_ constants do. At 1 kHz and 96 kHz,
    // Omega is about 6285.4 rad/s against 2 pi f = 6283.2.
    sPrewarp(double frequencyHz, double samplePeriod, double sampleRate)
        : mC(2.0 * sampleRate)
        , mOmega(mC * std::tan(kPi * HeldFrequency(frequencyHz, samplePeriod) * samplePeriod))
    {
    }
};

// The shared denominator of the second-order high-pass and low-pass.
sBiquadCoeffs PassDenominator(double q, const sPrewarp& z, double scale, double& n)
{
    // Expands s^2 + (Omega/Q) s + Omega^2 with s = c (1 - z^-1)/(1 + z^-1) over (1 + z^-1)^2,
    // giving a0 = c^2 + c Omega/Q + Omega^2. Only the denominator is filled. n = 1/(a0 x scale)
    // returns through the reference so the caller builds its numerator with the same normaliser.
    const double c2 = z.mC * z.mC;
    const double o2 = z.mOmega * z.mOmega;
    const double heldQ = HeldQ(q);
    n = 1.0 / ((z.mOmega * z.mC / heldQ + c2 + o2) * scale);
    sBiquadCoeffs out;
    out.mNegA1 = -2.0 * (o2 - c2) * n;
    out.mNegA2 = -(c2 + o2 - z.mC * z.mOmega / heldQ) * n;
    return out;
}

sBiquadCoeffs FirstOrderPassDenominator(const sPrewarp& z, double scale, double& n)
{
    // The first-order denominator s + Omega gives a0 = Omega + c and a1 = Omega - c. b2 and -a2
    // keep their zero defaults.
    n = 1.0 / ((z.mOmega + z.mC) * scale);
    sBiquadCoeffs out;
    out.mNegA1 = -(z.mOmega - z.mC) * n;
    return out;
}

// r, P and M of the second-order shelves.
struct sShelf2 {
    double mP = 0.0;
    double mM = 0.0;

    explicit sShelf2(double gainDb)
    {
        // Since g = (r - 1)/(r + 1), P/M = (1 + g)/(1 - g) = r, so the shelves' P^2/M^2 is the
        // full linear gain. At 0 dB, g = 0 and P = M = pi.
        const double r = std::sqrt(Amplitude(gainDb));
        const double g = (r - 1.0) / (r + 1.0);
        mP = kPi * (1.0 + g);
        mM = kPi * (1.0 - g);
    }
};

} // namespace

void CalcBellCoeffs(const double& gainDb, const double& frequencyHz, const double& q,
                    const double& scale, const double& samplePeriod,
                    double& b0, double& b1, double& b2, double& negA1, double& negA2)
{
    const sBilinear z(frequencyHz, samplePeriod);
    // This works out to w x tan(pi f T)/(pi f T), divided by Q and kBellBandwidthFactor. The
    // tangent ratio grows with f, widening the band term near the upper hold.
    const double bandwidth = z.mW / ((z.mF * HeldQ(q) * kPi * samplePeriod / z.mT) * kBellBandwidthFactor);
    const double a = Amplitude(gainDb);
    // P/D = (1 + g)/(1 - g) = a, and K maps w exactly onto f, so the section reaches exactly a at
    // f. At 6 dB, a is about 1.995 and g about 0.332.
    const double g = (a - 1.0) / (a + 1.0);
    const double p = (1.0 + g) * bandwidth * z.mK;
    const double d = (1.0 - g) * bandwidth * z.mK;
    Write(Peaking(p, d, z, scale), b0, b1, b2, negA1, negA2);
}

void CalcConstantQBellCoeffs(const double& gainDb, const double& frequencyHz, const double& q,
                             const double& scale, const double& samplePeriod,
                             double& b0, double& b1, double& b2, double& negA1, double& negA2)
{
    const sBilinear z(frequencyHz, samplePeriod);
    const double bandwidth = z.mW / (z.mF * HeldQ(q) * kPi * samplePeriod / z.mT);
    const double a = Amplitude(gainDb);
    const double term = bandwidth * z.mK;
    // A boost multiplies P by a and a cut divides D by a. So +G gives P = a t, D = t, while -G
    // gives P = t, D = a t. Numerator and denominator swap, which makes the pair exact inverses.
    const bool boost = a >= 1.0;
    const double p = boost ? a * term : term;
    const double d = boost ? term : term / a;
    Write(Peaking(p, d, z, scale), b0, b1, b2, negA1, negA2);
}

void CalcLowShelf1stOrderCoeffs(const double& gainDb, const double& frequencyHz,
                                const double& scale, const double& samplePeriod,
                                double& b0, double& b1, double& b2, double& negA1, double& negA2)
{
    // The prototype is (s + F) / (s + E): its corner sits at 2 pi w, not w,
    // and the EQ graph draws it the same way.
    const sBilinear z(frequencyHz, samplePeriod);
    const double a = Amplitude(gainDb);
    // At DC the section is F/E = a. At z = -1 numerator and denominator both reduce to 2K, giving
    // 1. At 0 dB, F = E and the section is flat.
    const double f = a / (a + 1.0) * z.mW * 2.0 * kPi;
    const double e = 1.0 / (a + 1.0) * z.mW * 2.0 * kPi;
    const double n = 1.0 / ((z.mK + e) * scale);
    sBiquadCoeffs out;
    out.mB0 = (z.mK + f) * n;
    out.mB1 = (f - z.mK) * n;
    out.mNegA1 = -(e - z.mK) * n;
    Write(out, b0, b1, b2, negA1, negA2);
}

void CalcHighShelf1stOrderCoeffs(const double& gainDb, const double& frequencyHz,
                                 const double& scale, const double& samplePeriod,
                                 double& b0, double& b1, double& b2, double& negA1, double& negA2)
{
    const sBilinear z(frequencyHz, samplePeriod);
    const double a = Amplitude(gainDb);
    // K sits in the gain terms here. At DC numerator and denominator are both 2h, giving 1. At z =
    // -1 they are 2f and 2e, giving f/e = a.
    const double f = a / (a + 1.0) * z.mK;
    const double e = z.mK / (a + 1.0);
    const double h = kHighShelfCornerFactor * z.mW;
    const double n = 1.0 / ((e + h) * scale);
    sBiquadCoeffs out;
    out.mB0 = (f + h) * n;
    out.mB1 = (h - f) * n;
    out.mNegA1 = -(h - e) * n;
    Write(out, b0, b1, b2, negA1, negA2);
}

void CalcHighPass2ndOrderCoeffs(const double& q, const double& frequencyHz, const double& scale,
                                const double& samplePeriod, const double& sampleRate,
                                double& b0, double& b1, double& b2, double& negA1, double& negA2)
{
    const sPrewarp z(frequencyHz, samplePeriod, sampleRate);
    double n = 0.0;
    sBiquadCoeffs out = PassDenominator(q, z, scale, n);
    // The numerator c^2 (1 - z^-1)^2 makes b0 + b1 + b2 exactly zero, so DC is blocked exactly.
    out.mB0 = z.mC * z.mC * n;
    out.mB1 = -2.0 * out.mB0;
    out.mB2 = out.mB0;
    Write(out, b0, b1, b2, negA1, negA2);
}

void CalcLowPass2ndOrderCoeffs(const double& q, const double& frequencyHz, const double& scale,
                               const double& samplePeriod, const double& sampleRate,
                               double& b0, double& b1, double& b2, double& negA1, double& negA2)
{
    const sPrewarp z(frequencyHz, samplePeriod, sampleRate);
    double n = 0.0;
    sBiquadCoeffs out = PassDenominator(q, z, scale, n);
    // The numerator Omega^2 (1 + z^-1)^2 makes b0 - b1 + b2 exactly zero at half the sample rate.
    out.mB0 = z.mOmega * z.mOmega * n;
    out.mB1 = 2.0 * out.mB0;
    out.mB2 = out.mB0;
    Write(out, b0, b1, b2, negA1, negA2);
}

void CalcHighPass1stOrderCoeffs(const double& frequencyHz, const double& scale,
                                const double& samplePeriod, const double& sampleRate,
                                double& b0, double& b1, double& b2, double& negA1, double& negA2)
{
    const sPrewarp z(frequencyHz, samplePeriod, sampleRate);
    double n = 0.0;
    sBiquadCoeffs out = FirstOrderPassDenominator(z, scale, n);
    // The numerator c (1 - z^-1) puts a zero at DC. b2 and -a2 stay zero.
    out.mB0 = z.mC * n;
    out.mB1 = -out.mB0;
    Write(out, b0, b1, b2, negA1, negA2);
}

void CalcLowPass1stOrderCoeffs(const double& frequencyHz, const double& scale,
                               const double& samplePeriod, const double& sampleRate,
                               double& b0, double& b1, double& b2, double& negA1, double& negA2)
{
    const sPrewarp z(frequencyHz, samplePeriod, sampleRate);
    double n = 0.0;
    sBiquadCoeffs out = FirstOrderPassDenominator(z, scale, n);
    // The numerator Omega (1 + z^-1) puts a zero at half the sample rate.
    out.mB0 = z.mOmega * n;
    out.mB1 = out.mB0;
    Write(out, b0, b1, b2, negA1, negA2);
}

void CalcBandPassCoeffs(const double& q, const double& frequencyHz, const double& samplePeriod,
                        double& b0, double& b1, double& b2, double& negA1, double& negA2)
{
    // Band edges (r +- 1/Q) f / 2 from the centre and Q, each pre-warped on
    // its own; the centre is held so that the upper edge stays in range too.
    const double inverseQ = 1.0 / HeldQ(q);
    // The edges multiply to ((r^2 - 1/Q^2)/4) f^2 = f^2, so f is their geometric centre, and they
    // differ by f/Q. With Q = 1, r = sqrt 5 and the upper edge is about 1.618 f, so at 96 kHz the
    // centre is held to about 26.1 kHz.
    const double r = std::sqrt(4.0 + inverseQ * inverseQ);
    const double highestCentreHz = 2.0 * HighestFrequencyHz(samplePeriod) / (r + inverseQ);
    const double halfF = 0.5 * std::min(HeldFrequency(frequencyHz, samplePeriod), highestCentreHz);
    const double t1 = std::tan((inverseQ + r) * halfF * kPi * samplePeriod);
    const double t2 = std::tan((r - inverseQ) * halfF * kPi * samplePeriod);
    // t1 and t2 are the pre-warped tangents of the upper and lower edges. d is their difference
    // and p their product.
    const double d = t1 - t2;
    const double p = t1 * t2;
    const double denominator = d + 1.0 + p;
    sBiquadCoeffs out;
    // b1 stays zero and b2 = -b0, which puts zeros at DC and at half the sample rate.
    out.mB0 = d / denominator;
    out.mB2 = -out.mB0;
    out.mNegA1 = -(2.0 * p - 2.0) / denominator;
    out.mNegA2 = -(p + 1.0 - d) / denominator;
    Write(out, b0, b1, b2, negA1, negA2);
}

void CalcAllPass2ndOrderCoeffs(const double& q, const double& frequencyHz, const double& scale,
                               const double& samplePeriod,
                               double& b0, double& b1, double& b2, double& negA1, double& negA2)
{
    const double heldF = HeldFrequency(frequencyHz, samplePeriod);
    const double x = kPi * heldF * samplePeriod;
    // u = x^2/(Q tan x) is positive over the held range, so a = (1 - u)/(1 + u) lies strictly
    // between -1 and 1.
    const double u = x / (std::tan(x) * HeldQ(q) / x);
    const double a = (1.0 - u) / (u + 1.0);
    const double k = std::cos(kTwoPi * heldF * samplePeriod);
    sBiquadCoeffs out;
    // Times scale, the numerator (a, -(a + 1) k, 1) is the denominator (1, -(a + 1) k, a)
    // reversed. So the magnitude is 1 at every frequency and only the phase turns.
    out.mB0 = a / scale;
    out.mB1 = -(a + 1.0) * k / scale;
    out.mB2 = 1.0 / scale;
    out.mNegA1 = -out.mB1;
    out.mNegA2 = -out.mB0;
    Write(out, b0, b1, b2, negA1, negA2);
}

void CalcAllPass1stOrderCoeffs(const double& frequencyHz, const double& scale,
                               const double& samplePeriod,
                               double& b0, double& b1, double& b2, double& negA1, double& negA2)
{
    const double v = std::tan(kTwoPi * HeldFrequency(frequencyHz, samplePeriod) * samplePeriod * kAllPassFactor);
    // The numerator m - z^-1 over 1 - m z^-1 has unit magnitude everywhere. It is -1 at DC and +1
    // at half the sample rate.
    const double m = -(v - 1.0) / (v + 1.0);
    sBiquadCoeffs out;
    out.mB0 = m / scale;
    out.mB1 = -1.0 / scale;
    out.mNegA1 = m / scale;
    Write(out, b0, b1, b2, negA1, negA2);
}

void CalcAllPass1stOrderVariantCoeffs(const double& frequencyHz, const double& scale,
                                      const double& samplePeriod,
                                      double& b0, double& b1, double& b2, double& negA1, double& negA2)
{
    const double v = std::tan(kTwoPi * HeldFrequency(frequencyHz, samplePeriod) * samplePeriod * kAllPassVariantFactor);
    // The numerator m + z^-1 over 1 + m z^-1 has the opposite sign from the routine above: +1 at
    // DC and -1 at half the sample rate.
    const double m = (v - 1.0) / (v + 1.0);
    sBiquadCoeffs out;
    out.mB0 = m / scale;
    out.mB1 = 1.0 / scale;
    out.mNegA1 = -m / scale;
    Write(out, b0, b1, b2, negA1, negA2);
}

void CalcLowShelf2ndOrderCoeffs(const double& gainDb, const double& frequencyHz, const double& weight,
                                const double& scale, const double& samplePeriod,
                                double& b0, double& b1, double& b2, double& negA1, double& negA2)
{
    const sBilinear z(frequencyHz, samplePeriod);
    const sShelf2 shelf(gainDb);
    const double k = z.mK;
    const double w = z.mW;
    // The prototype is weight s^2 + 2 P w s + P^2 w^2 over the same with M. It gives P^2/M^2, the
    // linear gain, at DC and 4 wk2 / 4 wk2 = 1 at z = -1.
    const double wk2 = weight * k * k;
    const double n = 1.0 / ((2.0 * shelf.mM * k * w + wk2 + shelf.mM * shelf.mM * w * w) * scale);
    sBiquadCoeffs out;
    out.mB0 = (2.0 * shelf.mP * k * w + wk2 + shelf.mP * shelf.mP * w * w) * n;
    out.mB1 = 2.0 * (shelf.mP * shelf.mP * w * w - wk2) * n;
    out.mB2 = (wk2 - 2.0 * shelf.mP * k * w + shelf.mP * shelf.mP * w * w) * n;
    out.mNegA1 = -2.0 * (shelf.mM * shelf.mM * w * w - wk2) * n;
    out.mNegA2 = -(wk2 - 2.0 * shelf.mM * k * w + shelf.mM * shelf.mM * w * w) * n;
    Write(out, b0, b1, b2, negA1, negA2);
}

void CalcHighShelf2ndOrderCoeffs(const double& gainDb, const double& frequencyHz, const double& weight,
                                 const double& scale, const double& samplePeriod,
                                 double& b0, double& b1, double& b2, double& negA1, double& negA2)
{
    const sBilinear z(frequencyHz, samplePeriod);
    const sShelf2 shelf(gainDb);
    const double k = z.mK;
    const double w = z.mW;
    // Here weight multiplies the w^2 term and P and M sit with s^2. So the section is 1 at DC and
    // P^2/M^2, the linear gain, at half the sample rate.
    const double ww2 = weight * w * w;
    const double n = 1.0 / ((ww2 + shelf.mM * shelf.mM * k * k + 2.0 * shelf.mM * k * w) * scale);
    sBiquadCoeffs out;
    out.mB0 = (shelf.mP * shelf.mP * k * k + ww2 + 2.0 * shelf.mP * k * w) * n;
    out.mB1 = 2.0 * (ww2 - shelf.mP * shelf.mP * k * k) * n;
    out.mB2 = (shelf.mP * shelf.mP * k * k - 2.0 * shelf.mP * k * w + ww2) * n;
    out.mNegA1 = -2.0 * (ww2 - shelf.mM * shelf.mM * k * k) * n;
    out.mNegA2 = -(shelf.mM * shelf.mM * k * k - 2.0 * shelf.mM * k * w + ww2) * n;
    Write(out, b0, b1, b2, negA1, negA2);
}
