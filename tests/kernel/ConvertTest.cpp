/*
 * Checks the kernel's value conversions as plain functions, with no kernel fixture: UBYTE to bool
 * and back, 16-bit gain codes, and frequency and time to and from UWORD codes. Rows pin exact
 * codes, including where out-of-range, infinite and NaN inputs land. Reverse conversions are
 * compared within a relative tolerance, and a final loop round-trips every code. Log output is
 * captured only for the conversion expected to log.
 */
#include "kernel/ConvertTest.h"

#include "kernel/Convert.h"
#include "support/LogCapture.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Passes when |actual - expected| ≤ tolerance·|expected|, so with tolerance 0, or with expected 0,
// only an exact match passes.
bool CloseRelative(double actual, double expected, double tolerance)
{
    return std::fabs(actual - expected) <= tolerance * std::fabs(expected);
}

} // namespace

// A UBYTE other than 0 or 1 still converts to true, but must log one error line naming its value
// in hex.
void cConvertTest::ubyteToBool_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QString>("log");
    QTest::newRow("zero") << 0 << false << QString();
    QTest::newRow("one") << 1 << true << QString();
    QTest::newRow("two") << 2 << true << QStringLiteral("ERROR: Bad conversion to boolean for UBYTE with value 0x2\t");
    QTest::newRow("0xFF") << 0xFF << true << QStringLiteral("ERROR: Bad conversion to boolean for UBYTE with value 0xFF\t");
}

void cConvertTest::ubyteToBool()
{
    QFETCH(int, code);
    QFETCH(bool, expected);
    QFETCH(QString, log);
    cLogCapture capture;
    QCOMPARE(UBYTEToBool(UBYTE(code)), expected);
    const QStringList lines = capture.Lines();
    // An empty log column means no line at all; otherwise exactly one line is expected, matched by
    // prefix so any trailing text is allowed.
    if (log.isEmpty()) {
        QVERIFY(lines.isEmpty());
    } else {
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(log), qPrintable(lines.first()));
    }
}

void cConvertTest::boolToUbyte_isZeroOrOne()
{
    QCOMPARE(BoolToUBYTE(false), UBYTE(0));
    QCOMPARE(BoolToUBYTE(true), UBYTE(1));
}

void cConvertTest::gainCodes_data()
{
    // Each row checks the code of the level and the level of the code; the
    // columns differ where two codes or two levels share one bottom.
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("levelOfCode");
    QTest::addColumn<int>("codeOfLevel");
    QTest::newRow("minus infinity") << int(GAIN_MINUS_INFINITY) << 0 << int(GAIN_MINUS_INFINITY) << 0;
    // Code 1 reads as the bottom level, yet the bottom level codes back to 0, so this pair does
    // not round-trip.
    QTest::newRow("code 1 is also the bottom") << int(GAIN_MINUS_INFINITY) << 1 << int(GAIN_MINUS_INFINITY) << 0;
    QTest::newRow("-32768 codes as the bottom") << -32768 << 0 << int(GAIN_MINUS_INFINITY) << 0;
    QTest::newRow("-32766") << -32766 << 2 << -32766 << 2;
    // Levels are in 1/256 dB and the code is level plus 0x8000: 0 dB is 0x8000, +1 dB is 256 above
    // it, and -32766 becomes 2.
    QTest::newRow("0 dB") << 0 << 0x8000 << 0 << 0x8000;
    QTest::newRow("+1 dB") << 256 << 0x8100 << 256 << 0x8100;
    QTest::newRow("-1/256 dB") << -1 << 0x7FFF << -1 << 0x7FFF;
    QTest::newRow("top") << 32767 << 0xFFFF << 32767 << 0xFFFF;
}

void cConvertTest::gainCodes()
{
    QFETCH(int, level);
    QFETCH(int, code);
    QFETCH(int, levelOfCode);
    QFETCH(int, codeOfLevel);
    QCOMPARE(int(UWORDToGAIN(UWORD(code))), levelOfCode);
    QCOMPARE(int(GAINToUWORD(GAIN(level))), codeOfLevel);
}

void cConvertTest::frequencyToCode_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("code");
    // 4 Hz sits at code 0 and 8 Hz, one octave higher, at 4608, so each octave adds 4608 codes.
    QTest::newRow("4 Hz, the bottom") << 4.0 << 0;
    QTest::newRow("8 Hz, one octave") << 8.0 << 4608;
    QTest::newRow("20 Hz") << 20.0 << 10699;
    QTest::newRow("100 Hz") << 100.0 << 21398;
    QTest::newRow("1000 Hz truncates") << 1000.0 << 36706;
    QTest::newRow("20000 Hz") << 20000.0 << 56621;
    QTest::newRow("76439 Hz, the top") << 76439.0 << 65535;
    // 2 Hz is one octave below the bottom, which gives -4608 and wraps to 65536 - 4608 = 60928.
    QTest::newRow("2 Hz wraps below the range") << 2.0 << 60928;
    QTest::newRow("above the range wraps") << 80000.0 << 301;
    // Zero, negative values, minus infinity and NaN all give 0. Plus infinity saturates at 0xFFFF,
    // unlike finite values past the top, which wrap.
    QTest::newRow("zero") << 0.0 << 0;
    QTest::newRow("negative zero") << -0.0 << 0;
    QTest::newRow("negative") << -1000.0 << 0;
    QTest::newRow("minus infinity") << -kInfinity << 0;
    QTest::newRow("NaN") << kNaN << 0;
    QTest::newRow("plus infinity") << kInfinity << 0xFFFF;
    QTest::newRow("largest double wraps") << std::numeric_limits<double>::max() << int(UWORD(4709376));
    QTest::newRow("tiny wraps") << 1e-300 << int(UWORD(-4601449));
}

void cConvertTest::frequencyToCode()
{
    QFETCH(double, hz);
    QFETCH(int, code);
    QCOMPARE(int(FrequencyToUWORD(hz)), code);
}

void cConvertTest::codeToFrequency_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("hz");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("code 0 is exactly 4 Hz") << 0 << 4.0 << 0.0;
    QTest::newRow("code 4608 is exactly 8 Hz") << 4608 << 8.0 << 0.0;
    // Code 36706 came from truncating the 1000 Hz value, so it reads back slightly under 1000 Hz.
    QTest::newRow("1000 Hz code reads back low") << 36706 << 999.95 << 1e-5;
    QTest::newRow("top") << 65535 << 76438.0 << 1e-5;
}

void cConvertTest::codeToFrequency()
{
    QFETCH(int, code);
    QFETCH(double, hz);
    QFETCH(double, tolerance);
    const double actual = UWORDToFrequency(UWORD(code));
    QVERIFY2(CloseRelative(actual, hz, tolerance), qPrintable(QString::number(actual, 'g', 17)));
}

void cConvertTest::timeToCode_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("code");
    QTest::newRow("zero") << 0.0 << 0;
    QTest::newRow("negative zero") << -0.0 << 0;
    // Code 0 is kept for 0 s and 1 µs is code 1. 1 s is 35747, and 1 ms truncates to 17874, about
    // half way, so each decade spans roughly 5958 codes.
    QTest::newRow("1 microsecond") << 1e-6 << 1;
    QTest::newRow("1 ms truncates") << 0.001 << 17874;
    QTest::newRow("1 s") << 1.0 << 35747;
    QTest::newRow("99923 s, the top") << 99923.0 << 65535;
    // A tenth of a microsecond lands about one decade below code 1 and wraps as UWORD(-5956).
    QTest::newRow("below 1 microsecond wraps") << 1e-7 << int(UWORD(-5956));
    QTest::newRow("negative") << -1.0 << 0;
    QTest::newRow("minus infinity") << -kInfinity << 0;
    QTest::newRow("NaN") << kNaN << 0;
    QTest::newRow("plus infinity") << kInfinity << 0xFFFF;
    // Unlike the largest double in the frequency rows, which wraps, this huge input is expected to
    // saturate at 0xFFFF as plus infinity does.
    QTest::newRow("too large once in microseconds") << 1e303 << 0xFFFF;
    QTest::newRow("tiny wraps") << 1e-300 << int(UWORD(-1751597));
}

void cConvertTest::timeToCode()
{
    QFETCH(double, seconds);
    QFETCH(int, code);
    QCOMPARE(int(TimeToUWORD(seconds)), code);
}

void cConvertTest::codeToTime_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("code 0 is exactly 0 s") << 0 << 0.0 << 0.0;
    QTest::newRow("code 1 is 1 microsecond") << 1 << 1e-6 << 1e-12;
    // Code 17874 was truncated down from 1 ms, so it reads back just under 1 ms.
    QTest::newRow("1 ms code reads back low") << 17874 << 0.99982e-3 << 1e-5;
    QTest::newRow("top") << 65535 << 99923.0 << 1e-5;
}

void cConvertTest::codeToTime()
{
    QFETCH(int, code);
    QFETCH(double, seconds);
    QFETCH(double, tolerance);
    const double actual = UWORDToTime(UWORD(code));
    QVERIFY2(CloseRelative(actual, seconds, tolerance), qPrintable(QString::number(actual, 'g', 17)));
}

void cConvertTest::codeToValueToCode_isStableAcrossAllCodes()
{
    // Truncation may lose one code on the way back, never more, and never
    // wraps a value inside the range.
    for (int code = 0; code <= 0xFFFF; ++code) {
        // Both conversions are checked on all 65536 codes, and a failure message names the code
        // that broke.
        const int frequencyBack = FrequencyToUWORD(UWORDToFrequency(UWORD(code)));
        const int timeBack = TimeToUWORD(UWORDToTime(UWORD(code)));
        QVERIFY2(frequencyBack == code || frequencyBack == code - 1, qPrintable(QString::number(code)));
        QVERIFY2(timeBack == code || timeBack == code - 1, qPrintable(QString::number(code)));
    }
}
