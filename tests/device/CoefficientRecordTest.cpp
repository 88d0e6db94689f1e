/*
 * Tests how designed biquad coefficients become signed 32-bit device integers: the conversion
 * truncates toward zero and saturates, records hold five values in design order and are reordered
 * for the device, a pass-through record holds exactly one in its scale, and designed sections keep
 * their response after conversion. Each data slot supplies rows that its matching slot fetches by
 * column name.
 */
#include "CoefficientRecordTest.h"

#include "support/BiquadCheck.h"
#include "device/dsp/CoefficientRecord.h"
#include "device/dsp/PEQTypes.h"
#include "device/dsp/SectionDesign.h"

#include <QTest>

#include <cmath>
#include <limits>

// Needed so QTest columns and QFETCH can carry SLONG values.
Q_DECLARE_METATYPE(SLONG)

namespace {

// The size of one integer step when a coefficient is scaled by 2^31 - 1.
constexpr double kLsb = 1.0 / 2147483647.0;
constexpr SLONG kMax = std::numeric_limits<SLONG>::max();
constexpr SLONG kMin = std::numeric_limits<SLONG>::min();

} // namespace

void cCoefficientRecordTest::coefficientToFixed_truncatesAndSaturates_data()
{
    QTest::addColumn<double>("coefficient");
    QTest::addColumn<SLONG>("expected");
    QTest::newRow("zero") << 0.0 << SLONG(0);
    // 0.5 × 2147483647 = 1073741823.5, and truncation drops the half.
    QTest::newRow("one half truncates 0.5 LSB away") << 0.5 << SLONG(1073741823);
    QTest::newRow("one eighth") << 0.125 << SLONG(268435455);
    // -0.25 × 2147483647 = -536870911.75 truncates toward zero, not down to -536870912.
    QTest::newRow("minus one quarter") << -0.25 << SLONG(-536870911);
    QTest::newRow("+0.7 LSB becomes 0") << 0.7 * kLsb << SLONG(0);
    QTest::newRow("-0.7 LSB becomes 0") << -0.7 * kLsb << SLONG(0);
    QTest::newRow("-1.7 LSB becomes -1") << -1.7 * kLsb << SLONG(-1);
    QTest::newRow("one is the largest value") << 1.0 << kMax;
    // Minus one maps to -kMax, so kMin is reached only through saturation.
    QTest::newRow("minus one") << -1.0 << SLONG(-kMax);
    QTest::newRow("just above one saturates") << 1.0000001 << kMax;
    QTest::newRow("just below minus one saturates") << -1.0000001 << kMin;
    QTest::newRow("1e300 saturates") << 1e300 << kMax;
    QTest::newRow("-1e300 saturates") << -1e300 << kMin;
    QTest::newRow("+infinity saturates") << std::numeric_limits<double>::infinity() << kMax;
    QTest::newRow("-infinity saturates") << -std::numeric_limits<double>::infinity() << kMin;
    QTest::newRow("NaN gives 0") << std::numeric_limits<double>::quiet_NaN() << SLONG(0);
}

void cCoefficientRecordTest::coefficientToFixed_truncatesAndSaturates()
{
    QFETCH(double, coefficient);
    QFETCH(SLONG, expected);
    QCOMPARE(CoefficientToFixed(coefficient), expected);
}

void cCoefficientRecordTest::records_keepDesignOrderAndReorderForDevice()
{
    sBiquadCoeffs c;
    c.mB0 = 0.1;
    c.mB1 = -0.2;
    c.mB2 = 0.3;
    c.mNegA1 = 0.4;
    c.mNegA2 = -0.5;
    const tCoefficientRecord design = ToDesignOrderRecord(c);
    const tCoefficientRecord expected = {CoefficientToFixed(0.1), CoefficientToFixed(-0.2), CoefficientToFixed(0.3),
                                         CoefficientToFixed(0.4), CoefficientToFixed(-0.5)};
    QVERIFY(design == expected);
    // Device order interleaves the values as b0, -a1, b1, -a2, b2.
    const tCoefficientRecord device = {expected[0], expected[3], expected[1], expected[4], expected[2]};
    QVERIFY(ToDeviceOrder(design) == device);
}

void cCoefficientRecordTest::passThroughRecord_isExactlyOne_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<SLONG>("one");
    // 0x40000000 is 2^30 and 0x10000000 is 2^28, so each scale gives one a different integer size.
    QTest::newRow("Q2.30 for high-pass and low-pass") << PASS_FILTER_SCALE << SLONG(0x40000000);
    QTest::newRow("Q4.28 for equaliser bands") << EQ_BAND_SCALE << SLONG(0x10000000);
}

void cCoefficientRecordTest::passThroughRecord_isExactlyOne()
{
    QFETCH(double, scale);
    QFETCH(SLONG, one);
    const tCoefficientRecord expected = {one, 0, 0, 0, 0};
    QVERIFY(PassThroughRecord(scale) == expected);
    // With four zeros after the first value, reordering leaves the record unchanged.
    QVERIFY(ToDeviceOrder(PassThroughRecord(scale)) == expected);
}

void cCoefficientRecordTest::designedSection_survivesFixedPoint_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("24 dB high-pass section 1, Q2.30") << 0;
    QTest::newRow("18 dB low-pass section 0, Q2.30") << 1;
    QTest::newRow("narrow bell, Q4.28") << 2;
}

void cCoefficientRecordTest::designedSection_survivesFixedPoint()
{
    // Each integer is within two steps of the coefficient it stands for (one
    // from truncation, one from the multiplier being 2^31 - 1), and the
    // response the device computes from them matches the design.
    QFETCH(int, kind);
    const sBiquadCoeffs designs[] = {
        DesignHighPassSection(nPEQ::HPF_BUTTERWORTH_24_DB, 1, 40.0, DEVICE_SAMPLE_PERIOD, DEVICE_SAMPLE_RATE),
        DesignLowPassSection(nPEQ::HPF_BUTTERWORTH_18_DB, 0, 15000.0, DEVICE_SAMPLE_PERIOD, DEVICE_SAMPLE_RATE),
        DesignEQBand(nPEQ::BELL, 0, -10.0, 1000.0, 23.081, DEVICE_SAMPLE_PERIOD, DEVICE_SAMPLE_RATE),
    };
    // kind indexes designs in the same order as the data rows, 0 to 2.
    const sBiquadCoeffs& c = designs[kind];
    const sTrueSection exact = FromDesign(c);
    const sTrueSection fixed = FromDesignOrderRecord(ToDesignOrderRecord(c), c.mScale);
    // Two integer steps in coefficient units; the step grows with the section's scale.
    const double step = 2.0 * c.mScale / 2147483648.0;
    QVERIFY(std::abs(fixed.mB0 - exact.mB0) <= step);
    QVERIFY(std::abs(fixed.mB1 - exact.mB1) <= step);
    QVERIFY(std::abs(fixed.mB2 - exact.mB2) <= step);
    QVERIFY(std::abs(fixed.mA1 - exact.mA1) <= step);
    QVERIFY(std::abs(fixed.mA2 - exact.mA2) <= step);
    // Probes 73 frequencies spaced by a factor of 1.1 from 20 Hz up to just below 20 kHz.
    for (double hz = 20.0; hz < 20000.0; hz *= 1.1) {
        QVERIFY(std::abs(SectionDb(fixed, hz) - SectionDb(exact, hz)) < 0.01);
    }
}
