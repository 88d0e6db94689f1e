#pragma once

/// Second-order-section design routines for the device's signal path.
///
/// Each routine writes the five coefficients of one section in the design
/// order b0, b1, b2, -a1, -a2 of H(z) = (b0 + b1 z^-1 + b2 z^-2) /
/// (1 + a1 z^-1 + a2 z^-2), the denominator's sign already flipped and all
/// five divided by the scale S, which decides the device's fixed-point format
/// (PASS_FILTER_SCALE: Q2.30, EQ_BAND_SCALE: Q4.28). First-order routines
/// write 0 to b2 and -a2.
///
/// Inputs are held to what the arithmetic survives before use: a frequency
/// to 2 Hz .. 0.44 x the sample rate (the bilinear pre-warp runs away toward
/// half the sample rate and turns over beyond it), a Q to 0.1 .. 100 and a
/// gain to +-128 dB, the widest a gain code carries; NaN takes the low end.
/// So a frequency, Q or gain decoded from a network or file value always
/// gives a finite section whose poles lie inside the unit circle, and for
/// the routines the units send to the device, in its fixed-point record too
/// (the unused second-order shelves can put a double pole within one
/// fixed-point step of z = 1 at extreme gains near 2 Hz).
///
/// Threading: pure functions; any thread.

/// The device's sample period (s) and rate (Hz).
constexpr double DEVICE_SAMPLE_PERIOD = 1.0416666666666666e-05;
constexpr double DEVICE_SAMPLE_RATE = 96000.0;
/// Scale of high-pass and low-pass sections (records in Q2.30).
constexpr double PASS_FILTER_SCALE = 2.0;
/// Scale of equaliser bands (records in Q4.28).
constexpr double EQ_BAND_SCALE = 8.0;

/// One section's coefficients in the design order, each already divided by
/// mScale (the device multiplies them back).
struct sBiquadCoeffs {
    double mB0 = 0.0;
    double mB1 = 0.0;
    double mB2 = 0.0;
    double mNegA1 = 0.0;
    double mNegA2 = 0.0;
    double mScale = 1.0;
};

/// Peaking section: gain G (dB) at f (Hz), bandwidth from Q. Flat at 0 dB.
void CalcBellCoeffs(const double& gainDb, const double& frequencyHz, const double& q,
                    const double& scale, const double& samplePeriod,
                    double& b0, double& b1, double& b2, double& negA1, double& negA2);
/// Peaking section whose bandwidth does not depend on the gain; a boost and a
/// cut of the same size are exact inverses.
void CalcConstantQBellCoeffs(const double& gainDb, const double& frequencyHz, const double& q,
                             const double& scale, const double& samplePeriod,
                             double& b0, double& b1, double& b2, double& negA1, double& negA2);
/// First-order low shelf: G at DC, 0 dB toward half the sample rate.
void CalcLowShelf1stOrderCoeffs(const double& gainDb, const double& frequencyHz,
                                const double& scale, const double& samplePeriod,
                                double& b0, double& b1, double& b2, double& negA1, double& negA2);
/// First-order high shelf: 0 dB at DC, G toward half the sample rate.
void CalcHighShelf1stOrderCoeffs(const double& gainDb, const double& frequencyHz,
                                 const double& scale, const double& samplePeriod,
                                 double& b0, double& b1, double& b2, double& negA1, double& negA2);
void CalcHighPass2ndOrderCoeffs(const double& q, const double& frequencyHz, const double& scale,
                                const double& samplePeriod, const double& sampleRate,
                                double& b0, double& b1, double& b2, double& negA1, double& negA2);
void CalcLowPass2ndOrderCoeffs(const double& q, const double& frequencyHz, const double& scale,
                               const double& samplePeriod, const double& sampleRate,
                               double& b0, double& b1, double& b2, double& negA1, double& negA2);
void CalcHighPass1stOrderCoeffs(const double& frequencyHz, const double& scale,
                                const double& samplePeriod, const double& sampleRate,
                                double& b0, double& b1, double& b2, double& negA1, double& negA2);
void CalcLowPass1stOrderCoeffs(const double& frequencyHz, const double& scale,
                               const double& samplePeriod, const double& sampleRate,
                               double& b0, double& b1, double& b2, double& negA1, double& negA2);
/// Band-pass from Q and centre frequency; unscaled (S = 1).
void CalcBandPassCoeffs(const double& q, const double& frequencyHz, const double& samplePeriod,
                        double& b0, double& b1, double& b2, double& negA1, double& negA2);
void CalcAllPass2ndOrderCoeffs(const double& q, const double& frequencyHz, const double& scale,
                               const double& samplePeriod,
                               double& b0, double& b1, double& b2, double& negA1, double& negA2);
void CalcAllPass1stOrderCoeffs(const double& frequencyHz, const double& scale,
                               const double& samplePeriod,
                               double& b0, double& b1, double& b2, double& negA1, double& negA2);
void CalcAllPass1stOrderVariantCoeffs(const double& frequencyHz, const double& scale,
                                      const double& samplePeriod,
                                      double& b0, double& b1, double& b2, double& negA1, double& negA2);
/// Second-order low shelf; `weight` weights the s^2 term of the prototype.
void CalcLowShelf2ndOrderCoeffs(const double& gainDb, const double& frequencyHz, const double& weight,
                                const double& scale, const double& samplePeriod,
                                double& b0, double& b1, double& b2, double& negA1, double& negA2);
void CalcHighShelf2ndOrderCoeffs(const double& gainDb, const double& frequencyHz, const double& weight,
                                 const double& scale, const double& samplePeriod,
                                 double& b0, double& b1, double& b2, double& negA1, double& negA2);
