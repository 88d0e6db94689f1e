/*
 * Checks the biquad design routines numerically. A table names each routine and wraps it behind
 * one (gain dB, Hz, Q) signature, and `Routine` looks entries up by name for the data-driven
 * tests. Each test designs a section and reads its magnitude in dB through the support helpers.
 * The tests check gains at the design frequency and at both ends, bell symmetry, shelf shapes
 * against analogue prototypes, pass-filter corners, band-pass edges, all-pass flatness, and
 * stability over a grid of non-finite and out-of-range inputs.
 */
#include "FilterDesignTest.h"

#include "support/BiquadCheck.h"
#include "device/dsp/FilterDesign.h"

#include <QTest>

#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <vector>

namespace {

// The design routines take the sample period and the pass routines also take the rate; every
// section here is designed and measured with the same pair.
constexpr double kT = DEVICE_SAMPLE_PERIOD;
constexpr double kFs = DEVICE_SAMPLE_RATE;
constexpr double kS = EQ_BAND_SCALE;
// Used as the top of the measured band: the bells, the high-pass sections, the shelves and the
// sweeps all treat it as the far end where response is read.
constexpr double kNyquist = 48000.0;
constexpr double kPi = 3.14159265358979323846;

// A design routine seen through one signature: (gain dB, Hz, Q) -> section.
using tDesign = std::function<sBiquadCoeffs(double, double, double)>;

// Lets each routine keep its out-parameter style: the callback writes the five coefficients
// straight into the struct's fields in b0, b1, b2, -a1, -a2 order, then the scale that routine was
// designed with is recorded so later conversions undo it.
template <typename tCall>
sBiquadCoeffs Run(double scale, tCall call)
{
    sBiquadCoeffs c;
    call(c.mB0, c.mB1, c.mB2, c.mNegA1, c.mNegA2);
    c.mScale = scale;
    return c;
}

// One table row; a false `mSentToDevice` exempts the routine from the fixed-point record round
// trip in the hostile-input test, while its floating-point section is still checked.
struct sNamedDesign {
    const char* mName;
    tDesign mDesign;
    bool mSentToDevice = true;
};

// Each lambda drops the arguments its routine lacks: shelves and first-order routines ignore Q,
// and the pass, band-pass and all-pass routines ignore gain. The table is rebuilt on every call,
// so the lambdas hold no state.
std::vector<sNamedDesign> AllRoutines()
{
    using d = double&;
    return {
        {"bell", [](double g, double f, double q) { return Run(kS, [&](d b0, d b1, d b2, d a1, d a2) { CalcBellCoeffs(g, f, q, kS, kT, b0, b1, b2, a1, a2); }); }},
        {"constant-Q bell", [](double g, double f, double q) { return Run(kS, [&](d b0, d b1, d b2, d a1, d a2) { CalcConstantQBellCoeffs(g, f, q, kS, kT, b0, b1, b2, a1, a2); }); }},
        {"low shelf", [](double g, double f, double) { return Run(kS, [&](d b0, d b1, d b2, d a1, d a2) { CalcLowShelf1stOrderCoeffs(g, f, kS, kT, b0, b1, b2, a1, a2); }); }},
        {"high shelf", [](double g, double f, double) { return Run(kS, [&](d b0, d b1, d b2, d a1, d a2) { CalcHighShelf1stOrderCoeffs(g, f, kS, kT, b0, b1, b2, a1, a2); }); }},
        {"high-pass 2", [](double, double f, double q) { return Run(2.0, [&](d b0, d b1, d b2, d a1, d a2) { CalcHighPass2ndOrderCoeffs(q, f, 2.0, kT, kFs, b0, b1, b2, a1, a2); }); }},
        {"low-pass 2", [](double, double f, double q) { return Run(2.0, [&](d b0, d b1, d b2, d a1, d a2) { CalcLowPass2ndOrderCoeffs(q, f, 2.0, kT, kFs, b0, b1, b2, a1, a2); }); }},
        {"high-pass 1", [](double, double f, double) { return Run(2.0, [&](d b0, d b1, d b2, d a1, d a2) { CalcHighPass1stOrderCoeffs(f, 2.0, kT, kFs, b0, b1, b2, a1, a2); }); }},
        {"low-pass 1", [](double, double f, double) { return Run(2.0, [&](d b0, d b1, d b2, d a1, d a2) { CalcLowPass1stOrderCoeffs(f, 2.0, kT, kFs, b0, b1, b2, a1, a2); }); }},
        {"band-pass", [](double, double f, double q) { return Run(1.0, [&](d b0, d b1, d b2, d a1, d a2) { CalcBandPassCoeffs(q, f, kT, b0, b1, b2, a1, a2); }); }, false},
        {"all-pass 2", [](double, double f, double q) { return Run(kS, [&](d b0, d b1, d b2, d a1, d a2) { CalcAllPass2ndOrderCoeffs(q, f, kS, kT, b0, b1, b2, a1, a2); }); }, false},
        {"all-pass 1", [](double, double f, double) { return Run(kS, [&](d b0, d b1, d b2, d a1, d a2) { CalcAllPass1stOrderCoeffs(f, kS, kT, b0, b1, b2, a1, a2); }); }, false},
        {"all-pass 1 variant", [](double, double f, double) { return Run(kS, [&](d b0, d b1, d b2, d a1, d a2) { CalcAllPass1stOrderVariantCoeffs(f, kS, kT, b0, b1, b2, a1, a2); }); }, false},
        {"low shelf 2", [](double g, double f, double) { return Run(kS, [&](d b0, d b1, d b2, d a1, d a2) { CalcLowShelf2ndOrderCoeffs(g, f, 1.0, kS, kT, b0, b1, b2, a1, a2); }); }, false},
        {"high shelf 2", [](double g, double f, double) { return Run(kS, [&](d b0, d b1, d b2, d a1, d a2) { CalcHighShelf2ndOrderCoeffs(g, f, 1.0, kS, kT, b0, b1, b2, a1, a2); }); }, false},
    };
}

// Linear search by exact name; an unknown name gives an empty `std::function`, which throws
// `std::bad_function_call` when invoked, so a misspelt data row fails loudly.
tDesign Routine(const char* name)
{
    for (const sNamedDesign& routine : AllRoutines()) {
        if (qstrcmp(routine.mName, name) == 0) {
            return routine.mDesign;
        }
    }
    return {};
}

// Magnitude in dB of the designed section at `hz`, after `FromDesign` removes the stored scale.
double Db(const sBiquadCoeffs& c, double hz)
{
    return SectionDb(FromDesign(c), hz);
}

} // namespace

// Rows span boosts and cuts from 20 Hz to 20 kHz, with Q values from wide to very narrow, for both
// bell routines.
void cFilterDesignTest::bells_reachGainAtFrequencyAndUnityAtEnds_data()
{
    QTest::addColumn<QString>("routine");
    QTest::addColumn<double>("gainDb");
    QTest::addColumn<double>("frequencyHz");
    QTest::addColumn<double>("q");
    QTest::newRow("bell +12 dB at 1 kHz") << "bell" << 12.0 << 1000.0 << 1.415;
    QTest::newRow("bell -12 dB at 100 Hz") << "bell" << -12.0 << 100.0 << 0.707;
    QTest::newRow("bell +3 dB at 15 kHz narrow") << "bell" << 3.0 << 15000.0 << 12.981;
    QTest::newRow("bell -20 dB at 20 Hz wide") << "bell" << -20.0 << 20.0 << 0.404;
    QTest::newRow("constant-Q boost") << "constant-Q bell" << 12.0 << 1000.0 << 1.415;
    QTest::newRow("constant-Q cut") << "constant-Q bell" << -12.0 << 5000.0 << 4.319;
    QTest::newRow("constant-Q deep cut at 20 kHz") << "constant-Q bell" << -30.0 << 20000.0 << 34.623;
}

void cFilterDesignTest::bells_reachGainAtFrequencyAndUnityAtEnds()
{
    QFETCH(QString, routine);
    QFETCH(double, gainDb);
    QFETCH(double, frequencyHz);
    QFETCH(double, q);
    const sBiquadCoeffs c = Routine(qPrintable(routine))(gainDb, frequencyHz, q);
    // The design frequency must land on the requested gain within 1e-6 dB, and both ends must read
    // 0 dB.
    QVERIFY(std::abs(Db(c, frequencyHz) - gainDb) < 1e-6);
    QVERIFY(std::abs(Db(c, 0.0)) < 1e-6);
    QVERIFY(std::abs(Db(c, kNyquist)) < 1e-6);
}

// At 0 dB gain a bell must collapse to a numerator equal to its denominator, a flat section,
// whatever its Q.
void cFilterDesignTest::bell_zeroGainHasNumeratorEqualToDenominator_data()
{
    QTest::addColumn<QString>("routine");
    QTest::addColumn<double>("q");
    QTest::newRow("bell Q 0.404") << "bell" << 0.404;
    QTest::newRow("bell Q 2.41") << "bell" << 2.41;
    QTest::newRow("bell Q 34.623") << "bell" << 34.623;
    QTest::newRow("constant-Q bell Q 0.707") << "constant-Q bell" << 0.707;
}

void cFilterDesignTest::bell_zeroGainHasNumeratorEqualToDenominator()
{
    QFETCH(QString, routine);
    QFETCH(double, q);
    // With b0 = 1 and b1, b2 equal to a1, a2, H(z) = 1 at every frequency.
    const sTrueSection s = FromDesign(Routine(qPrintable(routine))(0.0, 1000.0, q));
    QVERIFY(qFuzzyCompare(s.mB0, 1.0));
    QCOMPARE(s.mB1, s.mA1);
    QCOMPARE(s.mB2, s.mA2);
}

// Sweeps 10 Hz upward by factors of 1.5; at each point the +9 dB and -9 dB designs must sum to 0
// dB within 1e-9, so a cut exactly undoes a boost.
void cFilterDesignTest::constantQBell_boostAndCutAreInverses()
{
    const tDesign bell = Routine("constant-Q bell");
    const sBiquadCoeffs boost = bell(9.0, 2000.0, 1.781);
    const sBiquadCoeffs cut = bell(-9.0, 2000.0, 1.781);
    for (double hz = 10.0; hz < kNyquist; hz *= 1.5) {
        QVERIFY(std::abs(Db(boost, hz) + Db(cut, hz)) < 1e-9);
    }
}

void cFilterDesignTest::firstOrderShelves_followTheirPrototypes_data()
{
    QTest::addColumn<bool>("low");
    QTest::addColumn<double>("gainDb");
    QTest::addColumn<double>("frequencyHz");
    QTest::newRow("low shelf +9 dB at 100 Hz") << true << 9.0 << 100.0;
    QTest::newRow("low shelf -15 dB at 300 Hz") << true << -15.0 << 300.0;
    QTest::newRow("high shelf +6 dB at 8 kHz") << false << 6.0 << 8000.0;
    QTest::newRow("high shelf -12 dB at 2 kHz") << false << -12.0 << 2000.0;
}

void cFilterDesignTest::firstOrderShelves_followTheirPrototypes()
{
    // Full gain at one end, unity at the other, and in between the analogue
    // first-order shelf whose corner sits at 2 pi x the frequency (low shelf)
    // or at the frequency / (2 pi x 0.159) (high shelf), as the EQ graph draws them.
    QFETCH(bool, low);
    QFETCH(double, gainDb);
    QFETCH(double, frequencyHz);
    const sBiquadCoeffs c = Routine(low ? "low shelf" : "high shelf")(gainDb, frequencyHz, 0.0);
    QVERIFY(std::abs(Db(c, 0.0) - (low ? gainDb : 0.0)) < 1e-6);
    QVERIFY(std::abs(Db(c, kNyquist) - (low ? 0.0 : gainDb)) < 1e-6);

    // Linear gain, e.g. +9 dB gives a of about 2.818.
    const double a = std::pow(10.0, gainDb / 20.0);
    const double w = 2.0 * kPi * frequencyHz;
    // Bilinear pre-warp: with s = j·k·tan(pi·hz/Fs), the digital frequency hz = f maps to s = j·w,
    // so the prototype's frequency axis lines up with the digital one.
    const double k = w / std::tan(kPi * frequencyHz / kFs);
    // Doubling from 20 Hz checks 11 points, 20 to 20480 Hz.
    for (double hz = 20.0; hz < 40000.0; hz *= 2.0) {
        const std::complex<double> s(0.0, k * std::tan(kPi * hz / kFs));
        // Low shelf: as s goes to 0, H = (2·pi·w·a/(a+1)) / (2·pi·w/(a+1)) = a, and as s grows H
        // tends to 1. The high shelf is the mirror image: 1 at DC and a at the top.
        const std::complex<double> h = low ? (s + 2.0 * kPi * w * a / (a + 1.0)) / (s + 2.0 * kPi * w / (a + 1.0))
                                           : (s * a / (a + 1.0) + 0.159 * w) / (s / (a + 1.0) + 0.159 * w);
        QVERIFY2(std::abs(Db(c, hz) - 20.0 * std::log10(std::abs(h))) < 1e-6, qPrintable(QString::number(hz)));
    }
}

void cFilterDesignTest::secondOrderShelves_reachGainAtTheirEnd_data()
{
    QTest::addColumn<bool>("low");
    QTest::addColumn<double>("gainDb");
    QTest::newRow("low shelf boost") << true << 10.0;
    QTest::newRow("low shelf cut") << true << -10.0;
    QTest::newRow("high shelf boost") << false << 10.0;
    QTest::newRow("high shelf cut") << false << -10.0;
}

// Only the end values are pinned for the second-order shelves, all at 500 Hz; no curve in between
// is compared.
void cFilterDesignTest::secondOrderShelves_reachGainAtTheirEnd()
{
    QFETCH(bool, low);
    QFETCH(double, gainDb);
    const sBiquadCoeffs c = Routine(low ? "low shelf 2" : "high shelf 2")(gainDb, 500.0, 0.0);
    QVERIFY(std::abs(Db(c, 0.0) - (low ? gainDb : 0.0)) < 1e-6);
    QVERIFY(std::abs(Db(c, kNyquist) - (low ? 0.0 : gainDb)) < 1e-6);
}

void cFilterDesignTest::passSections_haveQAtTheirCorner_data()
{
    QTest::addColumn<QString>("routine");
    QTest::addColumn<double>("frequencyHz");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("expectedDb");
    // -10·log10(2) is about -3.01 dB, the Butterworth and first-order corner level.
    const double butterworth = -10.0 * std::log10(2.0);
    QTest::newRow("high-pass 2, Butterworth, 20 Hz") << "high-pass 2" << 20.0 << 0.707106781187 << butterworth;
    QTest::newRow("low-pass 2, Butterworth, 18 kHz") << "low-pass 2" << 18000.0 << 0.707106781187 << butterworth;
    // Q 1.3066 expects 20·log10(Q), about +2.32 dB; the 0.5412 row expects about -5.33 dB.
    QTest::newRow("high-pass 2, Q 1.3066") << "high-pass 2" << 1000.0 << 1.306562964876 << 20.0 * std::log10(1.306562964876);
    QTest::newRow("low-pass 2, Q 0.5412") << "low-pass 2" << 1000.0 << 0.541196100146 << 20.0 * std::log10(0.541196100146);
    // First-order rows pass Q 0, which their routine ignores, and expect the -3.01 dB corner.
    QTest::newRow("high-pass 1, 100 Hz") << "high-pass 1" << 100.0 << 0.0 << butterworth;
    QTest::newRow("low-pass 1, 5 kHz") << "low-pass 1" << 5000.0 << 0.0 << butterworth;
}

void cFilterDesignTest::passSections_haveQAtTheirCorner()
{
    // Pre-warping puts the analogue corner exactly on the digital one, where
    // a second-order section's magnitude is its Q.
    QFETCH(QString, routine);
    QFETCH(double, frequencyHz);
    QFETCH(double, q);
    QFETCH(double, expectedDb);
    const sBiquadCoeffs c = Routine(qPrintable(routine))(0.0, frequencyHz, q);
    QVERIFY(std::abs(Db(c, frequencyHz) - expectedDb) < 1e-6);
    // The passband end is chosen by name: high-pass sections must read 0 dB at the top, low-pass
    // sections at DC.
    const bool highPass = routine.startsWith(QLatin1String("high"));
    QVERIFY(std::abs(Db(c, highPass ? kNyquist : 0.0)) < 1e-6);
}

void cFilterDesignTest::bandPass_isMinus3dBAtItsEdges()
{
    constexpr double q = 2.0;
    constexpr double f = 1000.0;
    const sBiquadCoeffs c = Routine("band-pass")(0.0, f, q);
    // With q = 2, r = sqrt(4.25), about 2.062, giving edges of (r ± 0.5)·500, about 1280.8 Hz and
    // 780.8 Hz. Their product is f² and their spacing is f/q = 500 Hz.
    const double r = std::sqrt(4.0 + 1.0 / (q * q));
    const double minus3dB = -10.0 * std::log10(2.0);
    QVERIFY(std::abs(Db(c, (r + 1.0 / q) * 0.5 * f) - minus3dB) < 1e-6);
    QVERIFY(std::abs(Db(c, (r - 1.0 / q) * 0.5 * f) - minus3dB) < 1e-6);
    // The centre is only required within 0.01 dB of unity, looser than the edges.
    QVERIFY(std::abs(Db(c, f)) < 0.01);
}

void cFilterDesignTest::allPasses_haveUnityMagnitude()
{
    for (const char* name : {"all-pass 2", "all-pass 1", "all-pass 1 variant"}) {
        const sBiquadCoeffs c = Routine(name)(0.0, 700.0, 0.9);
        // Sweeps from 5 Hz by factors of 1.7; every all-pass must stay at 0 dB within 1e-9.
        for (double hz = 5.0; hz < kNyquist; hz *= 1.7) {
            QVERIFY2(std::abs(Db(c, hz)) < 1e-9, name);
        }
    }
}

void cFilterDesignTest::everyRoutine_givesStableFiniteSectionForHostileInput()
{
    // The routines the units use must also stay stable as fixed-point
    // records; the others have no way to the device.
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const double frequencies[] = {nan, -inf, -1.0, 0.0, 1e-9, 47999.0, 48000.0, 50000.0, 76438.0, 1e12, inf};
    const double gains[] = {nan, -inf, -1000.0, -127.99, 0.0, 127.99, 1000.0, inf};
    const double qs[] = {nan, -1.0, 0.0, 1e-9, 0.707, 1e9, inf};
    // 11 frequencies × 8 gains × 7 Q values, i.e. 616 cases for each of the 14 routines; the
    // message names the routine and inputs of any failing case.
    for (const sNamedDesign& routine : AllRoutines()) {
        for (double f : frequencies) {
            for (double g : gains) {
                for (double q : qs) {
                    const sBiquadCoeffs c = routine.mDesign(g, f, q);
                    const QByteArray where = QByteArray(routine.mName) + " f=" + QByteArray::number(f)
                                             + " G=" + QByteArray::number(g) + " Q=" + QByteArray::number(q);
                    QVERIFY2(IsFinite(c), where.constData());
                    QVERIFY2(IsStable(FromDesign(c)), where.constData());
                    // Sent routines are also converted to a design-order record and back with
                    // their own scale, and the restored section must still be stable.
                    QVERIFY2(!routine.mSentToDevice
                                 || IsStable(FromDesignOrderRecord(ToDesignOrderRecord(c), c.mScale)),
                             where.constData());
                }
            }
        }
    }
}
