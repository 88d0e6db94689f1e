/*
 * Builds the analogue sections of a high-pass band from its stored slope and frequency and hands
 * them to the base class's curve calculation. SetType stores a new slope and recalculates, and
 * UpdateSPlaneCalculation fills one or two sections through Sections and passes them on.
 */
#include "ui/eq/HPFQmlBand2.h"

#include "kernel/Convert.h"

namespace {

constexpr double kTwoPi = 6.283185308;
constexpr double kButterworthQ = 0.707106781187;
// The two sections of a fourth-order Butterworth.
constexpr double kButterworth24Q1 = 0.541196100146;
constexpr double kButterworth24Q2 = 1.306562964876;
// Third-order Bessel: the first-order section's and the second-order
// section's frequency factors and the latter's Q.
constexpr double kBesselFirstOrderFactor = 1.32267579991;
constexpr double kBesselSecondOrderFactor = 1.44761713315;
constexpr double kBesselQ = 0.691046625825;

// Only w² survives in the numerator, so at w = w0 the magnitude equals q; q = 0.7071 gives about
// -3 dB there.
sAnalogueSection SecondOrderHighPass(double w0, double q)
{
    return {0.0, 0.0, 1.0, w0 * w0, w0 / q, 1.0};
}

// H = jw / (w0 + jw), which is 1/√2 (about -3 dB) at w = w0.
sAnalogueSection FirstOrderHighPass(double w0)
{
    return {0.0, 1.0, 0.0, w0, 1.0, 0.0};
}

} // namespace

cHPFQmlBand2::cHPFQmlBand2(QObject* parent)
    : cPEQQmlBandBase2(parent)
{
}

void cHPFQmlBand2::UpdateSPlaneCalculation(bool fine)
{
    sAnalogueSection sections[MAX_BAND_SECTIONS];
    const int count = Sections(sections);
    CalculateCurve(sections, count, true, fine);
}

void cHPFQmlBand2::SetType(UBYTE type)
{
    mSlope = type;
    CalculateCoarse();
}

int cHPFQmlBand2::Sections(sAnalogueSection (&sections)[MAX_BAND_SECTIONS]) const
{
    // The converted frequency becomes angular: 1000 Hz gives about 6283 rad/s.
    const double w0 = UWORDToFrequency(GetFrequency()) * kTwoPi;
    switch (mSlope) {
    case nPEQ::HPF_BUTTERWORTH_18_DB:
        sections[0] = FirstOrderHighPass(w0);
        // The 18 dB Butterworth puts a first-order section and a Q = 1 second-order section at the
        // same corner.
        sections[1] = SecondOrderHighPass(w0, 1.0);
        return 2;
    case nPEQ::HPF_BUTTERWORTH_24_DB:
        sections[0] = SecondOrderHighPass(w0, kButterworth24Q1);
        sections[1] = SecondOrderHighPass(w0, kButterworth24Q2);
        return 2;
    case nPEQ::HPF_BESSEL_18_DB:
        // The Bessel sections have their corners at w0 divided by their own factors, so both sit
        // below w0.
        sections[0] = FirstOrderHighPass(w0 / kBesselFirstOrderFactor);
        sections[1] = SecondOrderHighPass(w0 / kBesselSecondOrderFactor, kBesselQ);
        return 2;
    // The 12 dB Butterworth and any unlisted slope value fall back to one section with Q = 1/√2.
    default:
        sections[0] = SecondOrderHighPass(w0, kButterworthQ);
        return 1;
    }
}
