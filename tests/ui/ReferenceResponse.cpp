/*
 * Computes the graph's expected curves directly, in complex arithmetic. Column codes are spread
 * linearly from 10699 to 56622 over 649 columns and turned into angular frequency by Omega0. Each
 * band is a ratio of quadratics in jw built by Section. Multiplying Sections multiplies their
 * responses, so the dB values of a cascade add. Db turns the result into decibels and gives -80
 * for zero magnitude.
 */
#include "ui/ReferenceResponse.h"

#include <cmath>
#include <complex>

namespace {

using tComplex = std::complex<double>;

constexpr double kTwoPi = 6.283185308;

/// (a0 - a2·w² + j·a1·w) / (b0 - b2·w² + j·b1·w)
tComplex Section(double a0, double a1, double a2, double b0, double b1, double b2, double w)
{
    return tComplex(a0 - a2 * w * w, a1 * w) / tComplex(b0 - b2 * w * w, b1 * w);
}

double Db(tComplex h)
{
    const double magnitude = std::abs(h);
    // Without this check, log10 of zero would give minus infinity.
    return magnitude == 0.0 ? -80.0 : 20.0 * std::log10(magnitude);
}

double Omega0(UWORD frequency)
{
    // Every 4608 codes doubles the frequency: code 0 gives 4·2π ≈ 25.13 rad/s, and code 4608 gives
    // twice that.
    return 4.0 * std::pow(2.0, frequency / 4608.0) * kTwoPi;
}

} // namespace

UWORD ReferenceColumnCode(int column)
{
    // Column 0 gives 10699 and column 649 gives 56622; column 1 gives 10699 + 45923/649 ≈ 10769.8,
    // which is truncated to 10769.
    return UWORD(int((56622 - 10699) * double(column) / 649.0 + 10699));
}

double ReferenceColumnOmega(int column)
{
    return Omega0(ReferenceColumnCode(column));
}

double ReferenceBandDb(int type, UWORD frequency, GAIN gain, double q, double omega)
{
    const double w0 = Omega0(frequency);
    const bool contour = type == 6 || type == 7;
    // Contour types ignore the gain and use a fixed a. The other types take the gain in 1/256 dB,
    // so a gain of 1536 (6 dB) gives a ≈ 1.995.
    const double a = contour ? std::pow(10.0, -0.45) : std::pow(10.0, gain / 256.0 / 20.0);
    const double k = 3.141592654 / q;
    const double l = k * (a - 1.0) / (a + 1.0);
    switch (type) {
    case 1: // low shelf
    case 6: // low contour
        return Db(Section(kTwoPi * w0 * a / (a + 1.0), 1.0, 0.0, kTwoPi * w0 / (a + 1.0), 1.0, 0.0, omega));
    case 2: // high shelf
    case 7: // high contour
        return Db(Section(w0, kTwoPi * a / (a + 1.0), 0.0, w0, kTwoPi / (a + 1.0), 0.0, omega));
    case 3: // low-pass
        return Db(Section(w0 * w0, 0.0, 0.0, w0 * w0, w0 / 0.707106781187, 1.0, omega));
    case 4: // high-pass
        return Db(Section(0.0, 0.0, 1.0, w0 * w0, w0 / 0.707106781187, 1.0, omega));
    default: // bell, notch and types above 7
        // At omega = w0 the real parts cancel and the ratio is (k + l)/(k − l) = a, so a bell
        // reads exactly its gain at the centre. A gain of 0 gives a = 1 and l = 0, which is a flat
        // 0 dB.
        return Db(Section(w0 * w0, (k + l) * w0, 1.0, w0 * w0, (k - l) * w0, 1.0, omega));
    }
}

double ReferenceHighPassDb(int slope, UWORD frequency, double omega)
{
    const double w0 = Omega0(frequency);
    switch (slope) {
    case 1: // Butterworth 18 dB
        // A first-order section times a second-order one, both at the same w0.
        return Db(Section(0, 1, 0, w0, 1, 0, omega) * Section(0, 0, 1, w0 * w0, w0, 1, omega));
    case 2: // Butterworth 24 dB
        return Db(Section(0, 0, 1, w0 * w0, w0 / 0.541196100146, 1, omega) *
                  Section(0, 0, 1, w0 * w0, w0 / 1.306562964876, 1, omega));
    case 3: { // Bessel 18 dB
        // The second-order section sits at a lower frequency than w0, and the first-order section
        // at another.
        const double w2 = w0 / 1.44761713315;
        return Db(Section(0, 1, 0, w0 / 1.32267579991, 1, 0, omega) *
                  Section(0, 0, 1, w2 * w2, w2 / 0.691046625825, 1, omega));
    }
    default: // Butterworth 12 dB and any other value
        return Db(Section(0, 0, 1, w0 * w0, w0 / 0.707106781187, 1, omega));
    }
}
