/*
 * Checks the pass-filter and EQ-band biquad designers by measuring their responses in dB at chosen
 * frequencies. PassFilter cascades the two sections of a high- or low-pass slope. Results are
 * compared with textbook analogue prototypes, with -3 dB corners and with the level each band type
 * should reach. Designs that have no case must log exactly one error line, caught by cLogCapture,
 * and fall back to a pass-through section. A final sweep over frequency, gain and width codes
 * requires every design to give a stable, unsaturated record.
 */
#include "SectionDesignTest.h"

#include "support/BiquadCheck.h"
#include "device/dsp/BandWidth.h"
#include "device/dsp/CoefficientRecord.h"
#include "device/dsp/PEQTypes.h"
#include "device/dsp/SectionDesign.h"
#include "support/LogCapture.h"

#include <QTest>

#include <cmath>
#include <vector>

namespace {

// Every designer gets kT and kFs, so all designs use the device's own sample period and rate.
constexpr double kT = DEVICE_SAMPLE_PERIOD;
constexpr double kFs = DEVICE_SAMPLE_RATE;
constexpr double kPi = 3.14159265358979323846;
// The top probe frequency in Hz for the sweeps and for the Nyquist rows. It is a fixed constant,
// not derived from kFs.
constexpr double kNyquist = 48000.0;
// Half power in dB, about -3.0103. Every pass-filter corner is checked against this level.
const double kMinus3dB = -10.0 * std::log10(2.0);

sBiquadCoeffs PassSection(bool highPass, int slope, UBYTE section, double hz)
{
    return highPass ? DesignHighPassSection(slope, section, hz, kT, kFs)
                    : DesignLowPassSection(slope, section, hz, kT, kFs);
}

// Sections 0 and 1 are designed at the same corner, so every slope is measured as a two-section
// cascade.
std::vector<sTrueSection> PassFilter(bool highPass, int slope, double hz)
{
    return {FromDesign(PassSection(highPass, slope, 0, hz)), FromDesign(PassSection(highPass, slope, 1, hz))};
}

void AddPassRows()
{
    QTest::addColumn<bool>("highPass");
    QTest::addColumn<int>("slope");
    // names is indexed by the slope code itself, so the loop takes the four slopes to be codes 0
    // to 3 in this order. Each slope gives one high-pass row and one low-pass row.
    const char* names[] = {"Butterworth 12 dB", "Butterworth 18 dB", "Butterworth 24 dB", "Bessel 18 dB"};
    for (int slope = nPEQ::HPF_BUTTERWORTH_12_DB; slope <= nPEQ::HPF_BESSEL_18_DB; ++slope) {
        QTest::newRow(qPrintable(QStringLiteral("high-pass, %1").arg(QLatin1String(names[slope])))) << true << slope;
        QTest::newRow(qPrintable(QStringLiteral("low-pass, %1").arg(QLatin1String(names[slope])))) << false << slope;
    }
}

double TextbookDb(bool highPass, int slope, double x)
{
    // A high-pass is checked against the low-pass prototype at the inverted ratio. For example, x
    // = 0.5 reads the prototype at 2.
    const double normalised = highPass ? 1.0 / x : x;
    switch (slope) {
    case nPEQ::HPF_BUTTERWORTH_12_DB: return ButterworthLowPassDb(2, normalised);
    case nPEQ::HPF_BUTTERWORTH_18_DB: return ButterworthLowPassDb(3, normalised);
    case nPEQ::HPF_BUTTERWORTH_24_DB: return ButterworthLowPassDb(4, normalised);
    // Any slope not named above is checked as the third-order Bessel.
    default: return BesselThirdOrderLowPassDb(normalised);
    }
}

bool IsPassThrough(const sBiquadCoeffs& c, double scale)
{
    // These are exact comparisons. A fallback must give b0 as exactly 1/scale and exactly zero in
    // the other four terms, not merely values close to them.
    return c.mScale == scale && c.mB0 == 1.0 / scale && c.mB1 == 0.0 && c.mB2 == 0.0 && c.mNegA1 == 0.0
           && c.mNegA2 == 0.0;
}

// The record the device would get must be stable, and its denominator must
// never have saturated.
void VerifyRecord(const sBiquadCoeffs& c, const char* what, int code)
{
    const tCoefficientRecord record = ToDesignOrderRecord(c);
    // The failure message names the design and its frequency code, because one call of the sweep
    // covers thousands of designs.
    const QByteArray where = QByteArray(what) + " at code " + QByteArray::number(code);
    QVERIFY2(IsFinite(c), where.constData());
    // Stability is judged on the coefficients read back from the record, so any rounding in the
    // record is included.
    QVERIFY2(IsStable(FromDesignOrderRecord(record, c.mScale)), where.constData());
    QVERIFY2(std::abs(c.mNegA1) < 1.0 && std::abs(c.mNegA2) < 1.0, where.constData());
}

} // namespace

void cSectionDesignTest::passSlopes_matchTextbookPrototype_data()
{
    AddPassRows();
}

void cSectionDesignTest::passSlopes_matchTextbookPrototype()
{
    // The whole filter against the textbook analogue magnitude at the
    // bilinear-warped frequency ratio: pass band, corner and stop band alike.
    QFETCH(bool, highPass);
    QFETCH(int, slope);
    constexpr double cornerHz = 1000.0;
    const std::vector<sTrueSection> filter = PassFilter(highPass, slope, cornerHz);
    // The sweep starts at 20 Hz and multiplies by 1.25, giving 31 probes. The last probe is near
    // 16.2 kHz, and each must be within 0.05 dB of the prototype.
    for (double hz = 20.0; hz <= 20000.0; hz *= 1.25) {
        // x is the bilinear-warped ratio of probe to corner, and it is exactly 1 at the corner
        // itself.
        const double x = std::tan(kPi * hz / kFs) / std::tan(kPi * cornerHz / kFs);
        const double expected = TextbookDb(highPass, slope, x);
        const double actual = CascadeDb(filter, hz);
        QVERIFY2(std::abs(actual - expected) < 0.05,
                 qPrintable(QStringLiteral("%1 Hz: %2 dB, expected %3 dB").arg(hz).arg(actual).arg(expected)));
    }
}

void cSectionDesignTest::passSlopes_areMinus3dBAtTheCorner_data()
{
    AddPassRows();
}

void cSectionDesignTest::passSlopes_areMinus3dBAtTheCorner()
{
    // Butterworth sections all sit on the corner, where pre-warping is
    // exact. Each Bessel section is pre-warped at its own frequency, so its
    // corner drifts as it nears half the sample rate (-2.7 dB at 12 kHz).
    QFETCH(bool, highPass);
    QFETCH(int, slope);
    const bool bessel = slope == nPEQ::HPF_BESSEL_18_DB;
    const double tolerance = bessel ? 0.02 : 1e-6;
    for (double cornerHz : {20.0, 100.0, 1000.0, 2000.0, 12000.0, 20000.0}) {
        // break rather than continue works because the corners are listed in ascending order.
        // Bessel is therefore tested only from 20 Hz to 2 kHz.
        if (bessel && cornerHz > 2000.0) {
            break;
        }
        const double db = CascadeDb(PassFilter(highPass, slope, cornerHz), cornerHz);
        QVERIFY2(std::abs(db - kMinus3dB) < tolerance, qPrintable(QStringLiteral("%1 Hz: %2 dB").arg(cornerHz).arg(db)));
    }
}

void cSectionDesignTest::lowPassBessel_placesSectionsAboveTheCorner()
{
    // Each section at its own corner (-3 dB for the first order, 20 log Q
    // for the second) sits above the low-pass filter's corner and below the
    // high-pass filter's.
    constexpr double cornerHz = 2000.0;
    const sTrueSection first = FromDesign(DesignLowPassSection(nPEQ::HPF_BESSEL_18_DB, 0, cornerHz, kT, kFs));
    const sTrueSection second = FromDesign(DesignLowPassSection(nPEQ::HPF_BESSEL_18_DB, 1, cornerHz, kT, kFs));
    // The first section reaches -3 dB at 1.32267579991 times the filter corner, which is about
    // 2645 Hz here.
    QVERIFY(std::abs(SectionDb(first, cornerHz * 1.32267579991) - kMinus3dB) < 1e-6);
    // The second section is probed at about 2895 Hz, where 20 log Q comes to about -3.21 dB.
    QVERIFY(std::abs(SectionDb(second, cornerHz * 1.44761713315) - 20.0 * std::log10(0.691046625825)) < 1e-6);
    const sTrueSection highFirst = FromDesign(DesignHighPassSection(nPEQ::HPF_BESSEL_18_DB, 0, cornerHz, kT, kFs));
    // The high-pass mirrors the low-pass: the same ratio divides the corner instead of multiplying
    // it, which puts the section's corner below the filter's.
    QVERIFY(std::abs(SectionDb(highFirst, cornerHz / 1.32267579991) - kMinus3dB) < 1e-6);
}

void cSectionDesignTest::butterworth12_secondSectionIsFlatBell()
{
    for (bool highPass : {true, false}) {
        const sBiquadCoeffs flat = PassSection(highPass, nPEQ::HPF_BUTTERWORTH_12_DB, 1, 300.0);
        QCOMPARE(flat.mScale, PASS_FILTER_SCALE);
        // A nonzero b2 shows that the flat section keeps a second-order form rather than being a
        // plain pass-through. It must still stay within 1e-9 dB of 0 dB everywhere.
        QVERIFY(flat.mB2 != 0.0);
        // The sweep runs from 10 Hz upward in steps of 1.5 times, stopping below kNyquist.
        for (double hz = 10.0; hz < kNyquist; hz *= 1.5) {
            QVERIFY(std::abs(SectionDb(FromDesign(flat), hz)) < 1e-9);
        }
    }
}

void cSectionDesignTest::passSection_withoutDesignLogsAndPassesThrough_data()
{
    QTest::addColumn<bool>("highPass");
    QTest::addColumn<int>("slope");
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("log");
    // The rows cover slope codes above and below the known four, and section indices past 0 and 1.
    // Each expected message is a prefix ending in a tab, so any text after the tab goes unchecked.
    QTest::newRow("slope 4") << true << 4 << 0 << "ERROR: Unknown filter type! 4\t";
    QTest::newRow("negative slope") << false << -1 << 0 << "ERROR: Unknown filter type! -1\t";
    QTest::newRow("high-pass section 2") << true << 0 << 2 << "ERROR: Unhandled HPF Biquad: 2,  Type: 0\t";
    QTest::newRow("low-pass section 255") << false << 3 << 255 << "ERROR: Unhandled LPF Biquad: 255,  Type: 3\t";
}

void cSectionDesignTest::passSection_withoutDesignLogsAndPassesThrough()
{
    QFETCH(bool, highPass);
    QFETCH(int, slope);
    QFETCH(int, section);
    QFETCH(QString, log);
    cLogCapture capture;
    const sBiquadCoeffs c = PassSection(highPass, slope, UBYTE(section), 1000.0);
    // Whatever the fault, the section comes back as a pass-through at the pass-filter scale.
    QVERIFY(IsPassThrough(c, PASS_FILTER_SCALE));
    // Exactly one line must be logged, so a repeated or extra message also fails.
    QCOMPARE(capture.Lines().size(), 1);
    QVERIFY2(capture.Lines().first().startsWith(log), qPrintable(capture.Lines().first()));
}

void cSectionDesignTest::eqBand_hasDocumentedResponse_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("option");
    QTest::addColumn<double>("gainDb");
    QTest::addColumn<double>("frequencyHz");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("probeHz");
    QTest::addColumn<double>("expectedDb");
    QTest::newRow("bell: gain at its frequency") << int(nPEQ::BELL) << 0 << 6.0 << 1000.0 << 1.415 << 1000.0 << 6.0;
    QTest::newRow("bell: unity at DC") << int(nPEQ::BELL) << 0 << 6.0 << 1000.0 << 1.415 << 0.0 << 0.0;
    // Option 1 selects the constant-Q bell, and it must still reach its full gain at its own
    // frequency.
    QTest::newRow("constant-Q bell: gain at its frequency") << int(nPEQ::BELL) << 1 << -8.0 << 250.0 << 4.319 << 250.0 << -8.0;
    QTest::newRow("low shelf: gain at DC") << int(nPEQ::LFSHELF) << 0 << 10.0 << 100.0 << 1.0 << 0.0 << 10.0;
    QTest::newRow("low shelf: unity at Nyquist") << int(nPEQ::LFSHELF) << 0 << 10.0 << 100.0 << 1.0 << kNyquist << 0.0;
    QTest::newRow("high shelf: gain at Nyquist") << int(nPEQ::HFSHELF) << 0 << -7.0 << 8000.0 << 1.0 << kNyquist << -7.0;
    QTest::newRow("high shelf: unity at DC") << int(nPEQ::HFSHELF) << 0 << -7.0 << 8000.0 << 1.0 << 0.0 << 0.0;
    // These pass rows set a gain and a Q, yet -3 dB is still expected at the corner, so neither
    // value may move it.
    QTest::newRow("low-pass: -3 dB at its corner") << int(nPEQ::LPASS) << 0 << 12.0 << 5000.0 << 9.0 << 5000.0 << kMinus3dB;
    // A low-pass asked for at 20 Hz is designed at 40 Hz, so -3 dB is read at 40 Hz. The high-pass
    // row below shows there is no such floor for the high-pass.
    QTest::newRow("low-pass below 40 Hz: corner held at 40 Hz") << int(nPEQ::LPASS) << 0 << 0.0 << 20.0 << 1.0 << 40.0 << kMinus3dB;
    QTest::newRow("high-pass: -3 dB at its corner") << int(nPEQ::HPASS) << 0 << -12.0 << 200.0 << 9.0 << 200.0 << kMinus3dB;
    QTest::newRow("high-pass at 20 Hz: not held") << int(nPEQ::HPASS) << 0 << 0.0 << 20.0 << 1.0 << 20.0 << kMinus3dB;
    // The contour bands give -9 dB at their stated end even though 12 dB was asked for.
    QTest::newRow("low contour: -9 dB at DC whatever the gain") << int(nPEQ::LOW_CONTOUR) << 0 << 12.0 << 100.0 << 1.0 << 0.0 << -9.0;
    QTest::newRow("high contour: -9 dB at Nyquist") << int(nPEQ::HIGH_CONTOUR) << 0 << 12.0 << 8000.0 << 1.0 << kNyquist << -9.0;
}

void cSectionDesignTest::eqBand_hasDocumentedResponse()
{
    QFETCH(int, type);
    QFETCH(int, option);
    QFETCH(double, gainDb);
    QFETCH(double, frequencyHz);
    QFETCH(double, q);
    QFETCH(double, probeHz);
    QFETCH(double, expectedDb);
    const sBiquadCoeffs c = DesignEQBand(type, UBYTE(option), gainDb, frequencyHz, q, kT, kFs);
    // Every EQ band carries EQ_BAND_SCALE, which is separate from the PASS_FILTER_SCALE of the
    // slope sections.
    QCOMPARE(c.mScale, EQ_BAND_SCALE);
    const double db = SectionDb(FromDesign(c), probeHz);
    QVERIFY2(std::abs(db - expectedDb) < 1e-6, qPrintable(QString::number(db)));
}

void cSectionDesignTest::eqBand_withoutDesignLogsAndPassesThrough_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("log");
    // The notch has no design in DesignEQBand. Its message prints the asked frequency and Q to six
    // decimals.
    QTest::newRow("notch") << int(nPEQ::NOTCH) << "ERROR: NYI - Notch... Freq = 1000.000000, Q = 2.041000\t";
    QTest::newRow("type 8") << 8 << "ERROR: Unknown filter type: 8\t";
    QTest::newRow("negative type") << -3 << "ERROR: Unknown filter type: -3\t";
}

void cSectionDesignTest::eqBand_withoutDesignLogsAndPassesThrough()
{
    QFETCH(int, type);
    QFETCH(QString, log);
    cLogCapture capture;
    // The frequency of 1000 and Q of 2.041 passed here are the values the notch message prints.
    const sBiquadCoeffs c = DesignEQBand(type, 0, 6.0, 1000.0, 2.041, kT, kFs);
    QVERIFY(IsPassThrough(c, EQ_BAND_SCALE));
    QCOMPARE(capture.Lines().size(), 1);
    QVERIFY2(capture.Lines().first().startsWith(log), qPrintable(capture.Lines().first()));
}

void cSectionDesignTest::flatBand_isFlatWithTheBandsOrder_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("secondOrder");
    // The shelves are the only first-order types, which shows as a b2 of zero.
    QTest::newRow("bell") << int(nPEQ::BELL) << true;
    QTest::newRow("low shelf") << int(nPEQ::LFSHELF) << false;
    QTest::newRow("high shelf") << int(nPEQ::HFSHELF) << false;
    QTest::newRow("low-pass") << int(nPEQ::LPASS) << true;
    QTest::newRow("high-pass") << int(nPEQ::HPASS) << true;
    QTest::newRow("notch") << int(nPEQ::NOTCH) << true;
    QTest::newRow("low contour") << int(nPEQ::LOW_CONTOUR) << true;
    QTest::newRow("high contour") << int(nPEQ::HIGH_CONTOUR) << true;
}

void cSectionDesignTest::flatBand_isFlatWithTheBandsOrder()
{
    QFETCH(int, type);
    QFETCH(bool, secondOrder);
    cLogCapture capture;
    const sBiquadCoeffs c = DesignFlatEQBand(type, 3000.0, WidthCodeToQ(0x1400), kT);
    QCOMPARE(c.mScale, EQ_BAND_SCALE);
    QCOMPARE(c.mB2 != 0.0, secondOrder);
    // Probes run from DC to kNyquist in 1 kHz steps, 49 in all.
    for (double hz = 0.0; hz <= kNyquist; hz += 1000.0) {
        QVERIFY(std::abs(SectionDb(FromDesign(c), hz)) < 1e-9);
    }
    // The flat designer logs nothing for any of these types, including the notch that DesignEQBand
    // cannot design.
    QVERIFY(capture.Lines().isEmpty());
}

void cSectionDesignTest::flatBand_unknownTypeLogsAndPassesThrough()
{
    cLogCapture capture;
    // Type 9 is beyond every band type, so it takes the logged fallback.
    QVERIFY(IsPassThrough(DesignFlatEQBand(9, 1000.0, 1.0, kT), EQ_BAND_SCALE));
    QCOMPARE(capture.Lines().size(), 1);
    QVERIFY(capture.Lines().first().startsWith(QLatin1String("ERROR: Unknown filter type: 9\t")));
}

void cSectionDesignTest::sectionMagnitude_matchesComplexEvaluation()
{
    const sBiquadCoeffs sections[] = {
        DesignEQBand(nPEQ::BELL, 0, 12.0, 1000.0, 4.319, kT, kFs),
        DesignEQBand(nPEQ::HFSHELF, 0, -6.0, 5000.0, 1.0, kT, kFs),
        DesignHighPassSection(nPEQ::HPF_BUTTERWORTH_24_DB, 1, 80.0, kT, kFs),
        DesignLowPassSection(nPEQ::HPF_BESSEL_18_DB, 0, 9000.0, kT, kFs),
    };
    for (const sBiquadCoeffs& c : sections) {
        // Each section is probed from 1 Hz upward in steps of 1.3 times.
        for (double hz = 1.0; hz < kNyquist; hz *= 1.3) {
            // SectionMagnitude works on the design and kT directly. It must agree within 1e-6 dB
            // with SectionDb applied to the FromDesign conversion.
            const double db = 20.0 * std::log10(SectionMagnitude(c, hz, kT));
            QVERIFY2(std::abs(db - SectionDb(FromDesign(c), hz)) < 1e-6, qPrintable(QString::number(hz)));
        }
    }
}

void cSectionDesignTest::everyCode_givesStableFixedPointRecords()
{
    // Frequency codes run to about 76 kHz, far past half the sample rate; a
    // gain code reaches about +-128 dB and a width code's high byte 255.
    std::vector<int> codes;
    // A step of 97 across all 65536 codes gives 676 codes.
    for (int code = 0; code < 65536; code += 97) {
        codes.push_back(code);
    }
    // Steps of 13 from 62000 add 272 codes at the top of the range, where the frequencies are
    // highest.
    for (int code = 62000; code < 65536; code += 13) {
        codes.push_back(code);
    }
    // This makes sure the very last code is always tested.
    codes.push_back(65535);
    // The outer gains are plus and minus 32767/256, about 127.996 dB.
    const double gains[] = {-32767 / 256.0, -60.0, -20.0, 0.0, 20.0, 60.0, 32767 / 256.0};
    // The widths include both extreme codes, 0x0000 and 0xFFFF.
    const UWORD widths[] = {0x0000, 0x0D00, 0x2C00, 0xFFFF};
    for (int code : codes) {
        const double hz = FrequencyOfCode(code);
        // Only the designed slopes 0 to 3 and sections 0 and 1 are swept. Out-of-range values are
        // covered by the logging tests.
        for (int slope = 0; slope < 4; ++slope) {
            for (UBYTE section = 0; section < 2; ++section) {
                VerifyRecord(DesignHighPassSection(slope, section, hz, kT, kFs), "high-pass", code);
                VerifyRecord(DesignLowPassSection(slope, section, hz, kT, kFs), "low-pass", code);
            }
        }
        for (int type = nPEQ::BELL; type <= nPEQ::HIGH_CONTOUR; ++type) {
            // The notch is skipped because DesignEQBand only logs for it and returns a
            // pass-through.
            if (type == nPEQ::NOTCH) {
                continue;
            }
            for (UWORD width : widths) {
                const double q = WidthCodeToQ(width);
                VerifyRecord(DesignFlatEQBand(type, hz, q, kT), "flat band", code);
                for (double gainDb : gains) {
                    VerifyRecord(DesignEQBand(type, 0, gainDb, hz, q, kT, kFs), "band", code);
                    VerifyRecord(DesignEQBand(type, 1, gainDb, hz, q, kT, kFs), "constant-Q band", code);
                }
            }
        }
        // A failing QVERIFY2 inside VerifyRecord returns only from that helper, so the loop would
        // carry on. Checking after each code stops the test at the first code that failed and
        // keeps the output short.
        if (QTest::currentTestFailed()) {
            return;
        }
    }
}
