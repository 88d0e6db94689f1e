/*
 * Times the device's biquad designers and section magnitude routine against plain versions written
 * here in doubles. Each design benchmark runs the same 64 generated band settings per iteration
 * and passes the packed fixed-point record to DoNotOptimize, so packing is timed along with the
 * maths. The baselines pack with the same scale constants, so the gap shows the extra work in the
 * device code. The magnitude pair evaluates one +6 dB, 1 kHz bell section at 512 log-spaced
 * frequencies, first through SectionMagnitude and then by direct complex division. Items processed
 * counts one band or one frequency point.
 */
#include "device/dsp/CoefficientRecord.h"
#include "device/dsp/PEQTypes.h"
#include "device/dsp/SectionDesign.h"

#include <QCoreApplication>

#include <array>
#include <cmath>
#include <complex>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr double kT = DEVICE_SAMPLE_PERIOD;
constexpr double kFs = DEVICE_SAMPLE_RATE;
constexpr double kPi = 3.14159265358979323846;

struct sBandInput {
    double mGainDb;
    double mFrequencyHz;
    double mQ;
};

// A spread of bands as the equaliser units see them.
std::vector<sBandInput> Bands()
{
    std::vector<sBandInput> bands;
    for (int i = 0; i < 64; ++i) {
        // Gain cycles from -15 to +15 dB in 1 dB steps, frequency runs logarithmically from 20 Hz
        // at i = 0 to 20 kHz at i = 63, and Q cycles through 0.404 to 4.404 in steps of 0.5. For i
        // = 31: gain -15 dB, about 598 Hz, Q 2.404.
        bands.push_back({-15.0 + (i % 31), 20.0 * std::pow(1000.0, i / 63.0), 0.404 + 0.5 * (i % 9)});
    }
    return bands;
}

SLONG PlainFixed(double c)
{
    // Multiplies by 2^31 - 1, so 1.0 maps to 2147483647, and the cast truncates toward zero.
    // Inputs must stay within ±1 for the result to fit.
    return static_cast<SLONG>(c * 2147483647.0);
}

// Baseline: the textbook peaking section in doubles, packed the same way,
// with no holds, no logging and no dispatch on type.
std::array<SLONG, 5> PlainPeaking(const sBandInput& band)
{
    // Amplitude is 10^(dB/40), the square root of the linear gain: +6 dB gives about 1.41.
    const double a = std::pow(10.0, band.mGainDb / 40.0);
    const double w0 = 2.0 * kPi * band.mFrequencyHz * kT;
    const double alpha = std::sin(w0) / (2.0 * band.mQ);
    // Dividing every term by a0 normalises the section, and the EQ_BAND_SCALE factor shrinks all
    // five coefficients together so they fit the Q31 range.
    const double a0 = (1.0 + alpha / a) * EQ_BAND_SCALE;
    // Feed-forward terms come first. The two feedback terms are stored negated, as -a1 and -a2,
    // which is why the signs differ from the textbook form.
    return {PlainFixed((1.0 + alpha * a) / a0), PlainFixed(-2.0 * std::cos(w0) / a0),
            PlainFixed((1.0 - alpha * a) / a0), PlainFixed(2.0 * std::cos(w0) / a0),
            PlainFixed(-(1.0 - alpha / a) / a0)};
}

std::array<SLONG, 5> PlainHighPass(double frequencyHz)
{
    const double w0 = 2.0 * kPi * frequencyHz * kT;
    // Q is fixed at 1/sqrt(2), the second-order Butterworth value, so only frequency varies.
    const double alpha = std::sin(w0) / (2.0 * 0.707106781187);
    const double cosW0 = std::cos(w0);
    const double a0 = (1.0 + alpha) * PASS_FILTER_SCALE;
    return {PlainFixed((1.0 + cosW0) / 2.0 / a0), PlainFixed(-(1.0 + cosW0) / a0), PlainFixed((1.0 + cosW0) / 2.0 / a0),
            PlainFixed(2.0 * cosW0 / a0), PlainFixed(-(1.0 - alpha) / a0)};
}

void BM_DesignEQBand(benchmark::State& state)
{
    const std::vector<sBandInput> bands = Bands();
    for (auto _ : state) {
        for (const sBandInput& band : bands) {
            // Designs a bell with the band's gain, frequency and Q.
            const sBiquadCoeffs c = DesignEQBand(nPEQ::BELL, 0, band.mGainDb, band.mFrequencyHz, band.mQ, kT, kFs);
            benchmark::DoNotOptimize(ToDesignOrderRecord(c));
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(bands.size()));
}
BENCHMARK(BM_DesignEQBand);

void BM_PlainPeakingDesign(benchmark::State& state)
{
    const std::vector<sBandInput> bands = Bands();
    for (auto _ : state) {
        for (const sBandInput& band : bands) {
            benchmark::DoNotOptimize(PlainPeaking(band));
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(bands.size()));
}
BENCHMARK(BM_PlainPeakingDesign);

void BM_DesignHighPassSection(benchmark::State& state)
{
    const std::vector<sBandInput> bands = Bands();
    for (auto _ : state) {
        for (const sBandInput& band : bands) {
            // The high-pass design takes only the frequency. Gain and Q from the band list go
            // unused.
            const sBiquadCoeffs c = DesignHighPassSection(nPEQ::HPF_BUTTERWORTH_12_DB, 0, band.mFrequencyHz, kT, kFs);
            benchmark::DoNotOptimize(ToDesignOrderRecord(c));
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(bands.size()));
}
BENCHMARK(BM_DesignHighPassSection);

void BM_PlainHighPassDesign(benchmark::State& state)
{
    const std::vector<sBandInput> bands = Bands();
    for (auto _ : state) {
        for (const sBandInput& band : bands) {
            benchmark::DoNotOptimize(PlainHighPass(band.mFrequencyHz));
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(bands.size()));
}
BENCHMARK(BM_PlainHighPassDesign);

// A response sweep as a graph draws it: 512 log-spaced points.
std::vector<double> SweepHz()
{
    std::vector<double> hz;
    for (int i = 0; i < 512; ++i) {
        // Dividing by 511 rather than 512 makes the last point land exactly on 20 kHz.
        hz.push_back(20.0 * std::pow(1000.0, i / 511.0));
    }
    return hz;
}

void BM_SectionMagnitude(benchmark::State& state)
{
    const sBiquadCoeffs c = DesignEQBand(nPEQ::BELL, 0, 6.0, 1000.0, 1.415, kT, kFs);
    const std::vector<double> sweep = SweepHz();
    for (auto _ : state) {
        for (double hz : sweep) {
            benchmark::DoNotOptimize(SectionMagnitude(c, hz, kT));
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(sweep.size()));
}
BENCHMARK(BM_SectionMagnitude);

// Baseline: the plain loop, |H(e^jw)| by complex division.
void BM_PlainComplexMagnitude(benchmark::State& state)
{
    const sBiquadCoeffs c = DesignEQBand(nPEQ::BELL, 0, 6.0, 1000.0, 1.415, kT, kFs);
    // Each stored coefficient times mScale gives its real value.
    const double s = c.mScale;
    const std::vector<double> sweep = SweepHz();
    for (auto _ : state) {
        for (double hz : sweep) {
            // z^-1 on the unit circle, e^(-jw) with w = 2 pi f T.
            const std::complex<double> z1 = std::polar(1.0, -2.0 * kPi * hz * kT);
            const std::complex<double> z2 = z1 * z1;
            // The stored feedback terms are already negated, so they are subtracted in the
            // denominator 1 + a1 z^-1 + a2 z^-2.
            const std::complex<double> h = (c.mB0 * s + c.mB1 * s * z1 + c.mB2 * s * z2)
                                           / (1.0 - c.mNegA1 * s * z1 - c.mNegA2 * s * z2);
            benchmark::DoNotOptimize(std::abs(h));
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(sweep.size()));
}
BENCHMARK(BM_PlainComplexMagnitude);

} // namespace
