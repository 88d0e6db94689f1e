/*
 * Checks the editor's band curves, and the magnitude function behind them, against independent
 * references. For each data row, a parametric or high-pass band is configured through its setters,
 * attached to a back end and recalculated. Each of its 650 dB values is then compared with
 * ReferenceBandDb or ReferenceHighPassDb, and a row may also pin one column to a known figure. The
 * other two tests call MagnitudeResponseDb directly: once over many point counts against a
 * complex-number evaluation, and once at a zero of the response.
 */
#include "ui/BandResponseTest.h"

#include "ui/ReferenceResponse.h"
#include "ui/eq/BandResponse.h"
#include "ui/eq/HPFQmlBand2.h"
#include "ui/eq/PEQQmlBackEnd2.h"
#include "ui/eq/PEQQmlBand2.h"

#include <QTest>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

namespace {

// GetDbValues must hold one value per column; the test checks the size before indexing.
constexpr int kColumns = 650;
// A row with this figure checks only the whole curve, since isnan skips the probe comparison.
constexpr double kNoFigure = std::numeric_limits<double>::quiet_NaN();
/// The curve against the complex evaluation: far below a pixel (8 px/dB).
constexpr double kCurveTolerance = 1e-6;

} // namespace

void cBandResponseTest::bandCurve_followsTheAnalogueResponse_data()
{
    QTest::addColumn<bool>("highPass");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("frequency"); // -1: the probe column's own code, so w0 falls on it
    QTest::addColumn<int>("gain");
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("q");
    QTest::addColumn<int>("probe");
    QTest::addColumn<double>("figure"); // dB at the probe column
    QTest::addColumn<double>("figureTolerance");

    // A bell peaks at w0 with its gain, whatever its width.
    QTest::newRow("bell +12 dB, 3 octaves") << false << 0 << -1 << 3072 << 0x0000 << 0.404 << 300 << 12.0 << 1e-9;
    // The gain codes in these rows run at 256 per dB: 1536 for +6, -3840 for -15, 2304 for +9.
    QTest::newRow("bell +6 dB, 1 octave") << false << 0 << -1 << 1536 << 0x1400 << 1.415 << 120 << 6.0 << 1e-9;
    QTest::newRow("bell -15 dB, 1/24 octave") << false << 0 << -1 << -3840 << 0x2C00 << 34.623 << 500 << -15.0
                                              << 1e-9;
    // 0x0DFF here and 0x0D00 in the next row both pair with q 0.801, so the reference q follows
    // only the high byte.
    QTest::newRow("bell -3 dB, low byte of the width ignored")
        << false << 0 << -1 << -768 << 0x0DFF << 0.801 << 640 << -3.0 << 1e-9;
    // A fixed code and zero gain: the probe at column 0 reads 0 dB, and the curve check covers
    // every other column.
    QTest::newRow("bell 0 dB is flat") << false << 0 << 33660 << 0 << 0x0D00 << 0.801 << 0 << 0.0 << 1e-9;
    QTest::newRow("notch -10 dB") << false << 5 << -1 << -2560 << 0x1000 << 0.991 << 200 << -10.0 << 1e-9;
    QTest::newRow("type 9 drawn as a bell") << false << 9 << -1 << 1536 << 0x1400 << 1.415 << 420 << 6.0 << 1e-9;
    // The pass types are 3.01 dB down at w0.
    QTest::newRow("low-pass") << false << 3 << -1 << 0 << 0 << 0.404 << 333 << -3.0103 << 1e-4;
    QTest::newRow("high-pass") << false << 4 << -1 << 0 << 0 << 0.404 << 77 << -3.0103 << 1e-4;
    // Shelves reach their gain far from w0.
    QTest::newRow("low shelf +9 dB at 20 Hz") << false << 1 << 46000 << 2304 << 0 << 0.404 << 0 << 9.0 << 0.01;
    QTest::newRow("high shelf -6 dB at 20 kHz") << false << 2 << 21398 << -1536 << 0 << 0.404 << 649 << -6.0 << 0.01;
    // Contours cut 9 dB whatever their stored gain.
    QTest::newRow("low contour at 20 Hz") << false << 6 << 46000 << 3072 << 0 << 0.404 << 0 << -9.0 << 0.01;
    QTest::newRow("high contour at 20 kHz") << false << 7 << 21398 << -3840 << 0 << 0.404 << 649 << -9.0 << 0.01;
    // Every high-pass slope (Butterworth ones 3.01 dB down at w0).
    QTest::newRow("high-pass 12 dB Butterworth") << true << 0 << -1 << 0 << 0 << 0.0 << 100 << -3.0103 << 1e-4;
    // High-pass rows leave q at 0: ReferenceHighPassDb is called without it, and the type picks
    // the slope.
    QTest::newRow("high-pass 18 dB Butterworth") << true << 1 << -1 << 0 << 0 << 0.0 << 100 << -3.0103 << 1e-4;
    QTest::newRow("high-pass 24 dB Butterworth") << true << 2 << -1 << 0 << 0 << 0.0 << 100 << -3.0103 << 1e-4;
    // The NaN figure skips the probe check, so only the curve is compared for the Bessel slope.
    QTest::newRow("high-pass 18 dB Bessel") << true << 3 << 30000 << 0 << 0 << 0.0 << 0 << kNoFigure << 0.0;
    // Type 7 is held to the same -3.0103 dB at w0 as the 12 dB Butterworth of type 0.
    QTest::newRow("high-pass of an unknown slope is 12 dB") << true << 7 << -1 << 0 << 0 << 0.0 << 250 << -3.0103
                                                            << 1e-4;
}

void cBandResponseTest::bandCurve_followsTheAnalogueResponse()
{
    QFETCH(bool, highPass);
    QFETCH(int, type);
    QFETCH(int, frequency);
    QFETCH(int, gain);
    QFETCH(int, width);
    QFETCH(double, q);
    QFETCH(int, probe);
    QFETCH(double, figure);
    QFETCH(double, figureTolerance);
    // With frequency -1, ReferenceColumnCode(probe) gives the code whose w0 falls on the probe
    // column, which the figure checks rely on.
    const UWORD code = frequency < 0 ? ReferenceColumnCode(probe) : UWORD(frequency);
    cPEQQmlBackEnd2 backEnd;
    cPEQQmlBand2 parametric;
    cHPFQmlBand2 highPassBand;
    // Both bands are constructed, but only the one `band` refers to is appended and configured.
    cPEQQmlBandBase2& band = highPass ? static_cast<cPEQQmlBandBase2&>(highPassBand) : parametric;
    backEnd.AppendBand(&band);
    band.SetType(UBYTE(type));
    band.SetFrequency(code);
    band.SetGain(GAIN(gain));
    band.SetWidth(UWORD(width));

    // Called after every setter, so the values reflect the type, frequency, gain and width
    // together.
    band.UpdateSPlaneCalculation(true);

    const std::vector<double>& db = band.GetDbValues();
    QCOMPARE(int(db.size()), kColumns);
    for (int column = 0; column < kColumns; ++column) {
        const double omega = ReferenceColumnOmega(column);
        const double expected = highPass ? ReferenceHighPassDb(type, code, omega)
                                         : ReferenceBandDb(type, code, GAIN(gain), q, omega);
        // On failure the message gives both values to 12 significant digits.
        QVERIFY2(std::abs(db[std::size_t(column)] - expected) < kCurveTolerance,
                 qPrintable(QStringLiteral("column %1: %2 dB, expected %3 dB")
                                .arg(column)
                                .arg(db[std::size_t(column)], 0, 'g', 12)
                                .arg(expected, 0, 'g', 12)));
    }
    if (!std::isnan(figure)) {
        QVERIFY2(std::abs(db[std::size_t(probe)] - figure) < figureTolerance,
                 qPrintable(QString::number(db[std::size_t(probe)], 'g', 12)));
    }
}

void cBandResponseTest::magnitudeResponse_everyCountMatchesTheLogarithm_data()
{
    QTest::addColumn<int>("count");

    // Whole blocks of four and two, and every tail.
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("three") << 3;
    QTest::newRow("four") << 4;
    QTest::newRow("five") << 5;
    QTest::newRow("seven") << 7;
    QTest::newRow("a fine graph") << 650;
}

void cBandResponseTest::magnitudeResponse_everyCountMatchesTheLogarithm()
{
    QFETCH(int, count);
    // Two sections whose squared magnitudes span many octaves either way.
    const sAnalogueSection sections[] = {{2.0e9, 3.0e3, 0.5, 7.0e7, 1.0e4, 3.0}, {0.0, 1.0, 0.0, 5.0e3, 2.0, 0.0}};
    // One slot beyond `count` is left unwritten as a sentinel; count 0 still gives one slot, so
    // data() points at storage.
    std::vector<double> omegaSquared(std::size_t(count) + 1);
    for (int i = 0; i < count; ++i) {
        // Points spread evenly in exponent from 1e-2 to 1e12: count 5 gives 1e-2, 10^1.5, 1e5,
        // 10^8.5, 1e12. max(count - 1, 1) avoids dividing by zero when count is 1, which yields
        // the single point 1e-2.
        omegaSquared[std::size_t(i)] = std::pow(10.0, -2.0 + 14.0 * i / std::max(count - 1, 1));
    }
    std::vector<double> db(std::size_t(count) + 1, 12345.0);

    MagnitudeResponseDb(sections, 2, omegaSquared.data(), count, db.data());

    for (int i = 0; i < count; ++i) {
        const double w = std::sqrt(omegaSquared[std::size_t(i)]);
        std::complex<double> h(1.0, 0.0);
        for (const sAnalogueSection& s : sections) {
            // Each section contributes (a0 - a2·w² + j·a1·w) / (b0 - b2·w² + j·b1·w), multiplied
            // into h.
            h *= std::complex<double>(s.a0 - s.a2 * w * w, s.a1 * w) / std::complex<double>(s.b0 - s.b2 * w * w, s.b1 * w);
        }
        QVERIFY2(std::abs(db[std::size_t(i)] - 20.0 * std::log10(std::abs(h))) < 1e-9, qPrintable(QString::number(i)));
    }
    QCOMPARE(db[std::size_t(count)], 12345.0); // nothing written past the count
}

void cBandResponseTest::magnitudeResponse_zeroMagnitudeIsMinus80Db()
{
    // At ω² = 0 the numerator is a0 = 0, so |H| is zero and the logarithm would be minus infinity.
    // At ω² = 1e8 the numerator is -1e8, and the denominator's real part 1e8 - 1e8 cancels,
    // leaving j·1.4e8.
    const sAnalogueSection highPass = {0.0, 0.0, 1.0, 1.0e8, 1.4e4, 1.0};
    const double omegaSquared[] = {0.0, 1.0e8};
    double db[2] = {};

    MagnitudeResponseDb(&highPass, 1, omegaSquared, 2, db);

    // The zero of the response is reported as -80 dB, not minus infinity.
    QCOMPARE(db[0], -80.0);
    QVERIFY(std::abs(db[1] - 20.0 * std::log10(1.0e8 / std::abs(std::complex<double>(0.0, 1.4e8)))) < 1e-9);
}
