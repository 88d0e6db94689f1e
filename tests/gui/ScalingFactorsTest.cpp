/*
 * Tests the global scaling factors and the integer and float helpers that scale values into pixel
 * ranges. The expected results show rounding away from zero, saturation at the int limits instead
 * of overflow, and defined results for division by zero. The factors are global state, so
 * cleanup() sets them back to 1.0 after every test.
 */
#include "gui/ScalingFactorsTest.h"

#include "gui/scaling/ScalingFactors.h"
#include "support/LogCapture.h"

#include <QTest>

#include <limits>

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

} // namespace

void cScalingFactorsTest::cleanup()
{
    // Without this reset, factors changed by one test would carry into the next test and break its
    // default checks.
    SetScalingFactors(1.0);
    SetExtraScalingFactor(1.0);
}

void cScalingFactorsTest::factors_startAtOneAndFollowTheirSetters()
{
    QCOMPARE(GetScreenScalingFactor(), 1.0);
    QCOMPARE(GetFontScalingFactor(), 1.0);
    QCOMPARE(GetExtraScalingFactor(), 1.0);
    SetScalingFactors(1.5);
    SetExtraScalingFactor(3.0);
    QCOMPARE(GetScreenScalingFactor(), 1.5);
    QCOMPARE(GetFontScalingFactor(), 1.5);
    QCOMPARE(GetExtraScalingFactor(), 3.0);
    QCOMPARE(GetDefaultScalingFactor(), 1.0);
}

void cScalingFactorsTest::scaleIntoRange_placesValueInBar_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("pixels");
    // (-6144 + 15360) / 15360 * 200 = 0.6 * 200 = 120.
    QTest::newRow("-24 dB on a -60..0 dB meter") << -6144 << -15360 << 0 << 200 << 120;
    QTest::newRow("bottom") << -15360 << -15360 << 0 << 200 << 0;
    QTest::newRow("top") << 0 << -15360 << 0 << 200 << 200;
    QTest::newRow("half rounds away from zero") << 1 << 0 << 4 << 2 << 1;
    QTest::newRow("negative half rounds away from zero") << -1 << 0 << 4 << 2 << -1;
    // (1 - 4) / (0 - 4) * 8 = 6, so a reversed range counts down from min.
    QTest::newRow("reversed range") << 1 << 4 << 0 << 8 << 6;
    // The span of 2^32 - 1 overflows int, so the helper must work wider: 2^31 / (2^32 - 1) * 100
    // comes out at 50.
    QTest::newRow("full int range") << 0 << kIntMin << kIntMax << 100 << 50;
    // The product kIntMax * kIntMax is far above any int, and the expected result holds it at
    // kIntMax.
    QTest::newRow("beyond an int held to the limit") << kIntMax << 0 << 1 << kIntMax << kIntMax;
}

void cScalingFactorsTest::scaleIntoRange_placesValueInBar()
{
    QFETCH(int, value);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, length);
    QFETCH(int, pixels);
    QCOMPARE(ScaleIntoRange(value, min, max, length), pixels);
}

void cScalingFactorsTest::scaleIntoRange_emptyRangeLogsAndGivesZero()
{
    cLogCapture log;
    QCOMPARE(ScaleIntoRange(5, 10, 10, 200), 0);
    QCOMPARE(log.Count(QStringLiteral("ERROR: Cannot scale 5 into the empty range 10..10")), 1);
}

void cScalingFactorsTest::scaledOffsets_followTheirFormulas()
{
    // These cases fit (value - offset) * factor: (5 - 2) * 0.5 = 1.5, and (1 - 4) * 0.5 = -1.5
    // floors to -2.
    QCOMPARE(ScaledOffset(5, 0.5f, 2), 1.5f);
    QCOMPARE(ScaledOffsetFloor(5, 0.5f, 2), 1);
    QCOMPARE(ScaledOffsetFloor(1, 0.5f, 4), -2);
    // An infinite product is held at kIntMax instead of being converted into an undefined int.
    QCOMPARE(ScaledOffsetFloor(1, std::numeric_limits<float>::infinity(), 0), kIntMax);
    // (4 - 1) * 2 = 6 passes through unchanged, while the out-of-range inputs come out at 7 and 0,
    // inside the 7.9 limit.
    QCOMPARE(ScaledOffsetInRange(12, 2.0f, 0, 10, 7.9f), 7.0f);
    QCOMPARE(ScaledOffsetInRange(-1, 2.0f, 0, 10, 7.9f), 0.0f);
    QCOMPARE(ScaledOffsetInRange(4, 2.0f, 1, 10, 7.9f), 6.0f);
}

void cScalingFactorsTest::ceilingQuotientPlus_staysDefined_data()
{
    QTest::addColumn<float>("a");
    QTest::addColumn<float>("b");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("result");
    // ceil(7 / 2) = 4, plus 10 gives 14. ceil(-3.5) = -3, plus 10 gives 7.
    QTest::newRow("7 / 2 + 10") << 7.0f << 2.0f << 10 << 14;
    QTest::newRow("negative quotient") << -7.0f << 2.0f << 10 << 7;
    QTest::newRow("by zero, positive") << 1.0f << 0.0f << 10 << kIntMax;
    QTest::newRow("by zero, negative") << -1.0f << 0.0f << 10 << kIntMin;
    // 0 / 0 counts as a zero quotient, so only the offset 10 remains.
    QTest::newRow("zero by zero") << 0.0f << 0.0f << 10 << 10;
}

void cScalingFactorsTest::ceilingQuotientPlus_staysDefined()
{
    QFETCH(float, a);
    QFETCH(float, b);
    QFETCH(int, offset);
    QFETCH(int, result);
    QCOMPARE(CeilingQuotientPlus(a, b, offset), result);
}
