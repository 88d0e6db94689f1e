/*
 * Table-driven checks of cZVCCFormat's texts. InterpretValue turns a 16-bit code into a value text
 * and a unit text, chosen by format type, decimal places and whether units are compressed. Static
 * helpers are tested for rounding, signed-zero printing, short frequency texts and signed gains.
 * The Add*Rows helpers all feed the one table whose seven columns
 * interpretValue_givesValueAndUnitTexts_data declares first. The object tests check that an
 * instance applies its stored settings, and that each setter signals only a real change.
 */
#include "common/ZVCCFormatTest.h"

#include "common/values/ZVCCFormat.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

using tFormat = cZVCCFormat;

// The micro sign, kept in one constant so every microsecond row spells it the same way.
const QString kMicro = QStringLiteral("µs");

/// 0x8000 is 0 dB; one step is 1/256 dB.
int GainCode(int steps)
{
    // For example, GainCode(256) = 0x8100 is +1 dB, and GainCode(-2688) is −2688 / 256 = −10.5 dB.
    return 0x8000 + steps;
}

void AddRow(const char* name, int type, int places, bool compress, int code, const QString& value,
            const QString& units, double exponent = 1.0)
{
    // The stream order must match the addColumn order (type, places, compress, code, exponent,
    // value, units), which differs from this function's parameter order. Rows that do not use the
    // exponent get 1.0.
    QTest::newRow(name) << type << places << compress << code << exponent << value << units;
}

void AddGainRows()
{
    AddRow("gain: code 0 is -Inf", tFormat::GAIN_OFFSET_DB, 1, false, 0, QStringLiteral("-Inf"), QStringLiteral(" dB"));
    // Compressed units lose their leading blank: "dB" rather than " dB".
    AddRow("gain: compressed units drop the blank", tFormat::GAIN_OFFSET_DB, 0, true, 0, QStringLiteral("-Inf"),
           QStringLiteral("dB"));
    // (1 − 32768) / 256 = −127.996, cut to two places as −127.99. The digits are truncated, not
    // rounded.
    AddRow("gain: code 1 is the bottom", tFormat::GAIN_OFFSET_DB, 2, false, 1, QStringLiteral("-127.99"),
           QStringLiteral(" dB"));
    AddRow("gain: 0 dB", tFormat::GAIN_OFFSET_DB, 1, false, GainCode(0), QStringLiteral("0.0"), QStringLiteral(" dB"));
    AddRow("gain: +1 dB", tFormat::GAIN_OFFSET_DB, 2, false, GainCode(256), QStringLiteral("1.00"),
           QStringLiteral(" dB"));
    // (65535 − 32768) / 256 = 127.996, likewise truncated to 127.99.
    AddRow("gain: top", tFormat::GAIN_OFFSET_DB, 2, false, 0xFFFF, QStringLiteral("127.99"), QStringLiteral(" dB"));
    AddRow("gain: -1/256 dB truncates to 0.0, unsigned", tFormat::GAIN_OFFSET_DB, 1, false, 0x7FFF,
           QStringLiteral("0.0"), QStringLiteral(" dB"));
    AddRow("gain: -0.99 dB truncates to 0, unsigned", tFormat::GAIN_OFFSET_DB, 0, false, GainCode(-253),
           QStringLiteral("0"), QStringLiteral(" dB"));
    // −511 / 256 = −1.996. Truncation gives −1.9, where rounding would have given −2.0.
    AddRow("gain: -1.996 dB truncates to -1.9", tFormat::GAIN_OFFSET_DB, 1, false, GainCode(-511),
           QStringLiteral("-1.9"), QStringLiteral(" dB"));
    AddRow("gain: -10.5 dB", tFormat::GAIN_OFFSET_DB, 1, false, GainCode(-2688), QStringLiteral("-10.5"),
           QStringLiteral(" dB"));
    // Code 0 is read as the bottom code 1, and 256 steps are added: (1 + 256 − 32768) / 256 =
    // −126.996, truncated to −126.99.
    AddRow("padded: code 0 is the bottom plus the exponent", tFormat::PADDED_GAIN_OFFSET_DB, 2, false, 0,
           QStringLiteral("-126.99"), QStringLiteral(" dB"), 256.0);
    // The exponent is in code steps: −5120 / 256 = −20 dB, added to 0 dB.
    AddRow("padded: 0 dB lowered by 20 dB", tFormat::PADDED_GAIN_OFFSET_DB, 1, false, GainCode(0),
           QStringLiteral("-20.0"), QStringLiteral(" dB"), -5120.0);
    // 51 / 256 = 0.199 dB shows as zero in either sign, while 52 / 256 = 0.203 dB shows, so the
    // cut lies between those two steps.
    AddRow("force zero: +51/256 dB shows 0", tFormat::GAIN_OFFSET_DB_FORCE_ZERO, 1, false, GainCode(51),
           QStringLiteral("0.0"), QStringLiteral(" dB"));
    AddRow("force zero: -51/256 dB shows 0", tFormat::GAIN_OFFSET_DB_FORCE_ZERO, 2, false, GainCode(-51),
           QStringLiteral("0.00"), QStringLiteral(" dB"));
    AddRow("force zero: +52/256 dB shows", tFormat::GAIN_OFFSET_DB_FORCE_ZERO, 2, false, GainCode(52),
           QStringLiteral("0.20"), QStringLiteral(" dB"));
    AddRow("force zero: -52/256 dB shows", tFormat::GAIN_OFFSET_DB_FORCE_ZERO, 2, false, GainCode(-52),
           QStringLiteral("-0.20"), QStringLiteral(" dB"));
    AddRow("force zero: code 0 is -Inf", tFormat::GAIN_OFFSET_DB_FORCE_ZERO, 1, false, 0, QStringLiteral("-Inf"),
           QStringLiteral(" dB"));
    AddRow("no units: +1 dB", tFormat::GAIN_OFFSET_DB_NO_UNITS, 1, false, GainCode(256), QStringLiteral("1.0"),
           QString());
    AddRow("no units: code 0 is -Inf", tFormat::GAIN_OFFSET_DB_NO_UNITS, 1, false, 0, QStringLiteral("-Inf"),
           QString());
    // Code 0 of this type reads "<-40" and not "-Inf". −40 dB itself prints as a number.
    AddRow("sub 40: code 0", tFormat::GAIN_OFFSET_DB_SUB_40, 1, false, 0, QStringLiteral("<-40"),
           QStringLiteral(" dB"));
    AddRow("sub 40: -40 dB", tFormat::GAIN_OFFSET_DB_SUB_40, 1, false, GainCode(-40 * 256),
           QStringLiteral("-40.0"), QStringLiteral(" dB"));
}

/// Every unit and place boundary of the time texts; the expected texts were
/// worked out from seconds = 1e-6 * 10^((code - 1) * 11 / 65536).
void AddTimeRows()
{
    const int t = tFormat::TIME_SEC;
    const QString us = QLatin1Char(' ') + kMicro;
    const QString ms = QStringLiteral(" ms");
    const QString s = QStringLiteral(" s");
    // Code 0 is 0.00 µs whatever places are asked for; every time row ignores the places column.
    AddRow("time: code 0", t, 3, false, 0, QStringLiteral("0.00"), us);
    AddRow("time: code 1 is 1 us", t, 0, false, 1, QStringLiteral("1.00"), us);
    AddRow("time: 5957 last with 2 places in us", t, 0, false, 5957, QStringLiteral("9.99"), us);
    AddRow("time: 5958 first with 1 place in us", t, 0, false, 5958, QStringLiteral("10.0"), us);
    AddRow("time: 11915 last with 1 place in us", t, 0, false, 11915, QStringLiteral("99.9"), us);
    AddRow("time: 11916 first with no place in us", t, 0, false, 11916, QStringLiteral("100"), us);
    AddRow("time: 17873 last in us", t, 0, false, 17873, QStringLiteral("999"), us);
    // Code 17873 gives 10^(17872 × 11 / 65536) = 10^2.99976 ≈ 999.4 µs, shown as 999. Code 17874
    // gives 10^2.99992 ≈ 999.8 µs, shown as 1.00 ms.
    AddRow("time: 17874 first in ms", t, 0, false, 17874, QStringLiteral("1.00"), ms);
    AddRow("time: 23831 last with 2 places in ms", t, 0, false, 23831, QStringLiteral("10.00"), ms);
    AddRow("time: 23832 first with 1 place in ms", t, 0, false, 23832, QStringLiteral("10.0"), ms);
    AddRow("time: 29789 last with 1 place in ms", t, 0, false, 29789, QStringLiteral("100.0"), ms);
    AddRow("time: 29790 first with no place in ms", t, 0, false, 29790, QStringLiteral("100"), ms);
    AddRow("time: 35746 last in ms", t, 0, false, 35746, QStringLiteral("999"), ms);
    AddRow("time: 35747 first in s", t, 0, false, 35747, QStringLiteral("1.00"), s);
    AddRow("time: 41704 last with 2 places in s", t, 0, false, 41704, QStringLiteral("9.99"), s);
    AddRow("time: 41705 first with 1 place in s", t, 0, false, 41705, QStringLiteral("10.0"), s);
    AddRow("time: 47662 last with 1 place in s", t, 0, false, 47662, QStringLiteral("99.9"), s);
    AddRow("time: 47663 first with no place in s", t, 0, false, 47663, QStringLiteral("100"), s);
    // Seconds are the largest unit: 10^(65534 × 11 / 65536) µs ≈ 99922.7 s, shown with no places
    // as 99923.
    AddRow("time: top", t, 0, false, 0xFFFF, QStringLiteral("99923"), s);
    AddRow("time: compressed", t, 0, true, 35747, QStringLiteral("1.00"), QStringLiteral("s"));
    // This type reads code c as 0xFFFF − c, so 65535 gives the code-0 text and 0xFFFF − 17874
    // gives the 1 ms text.
    AddRow("inverted: 65535 reads as code 0", tFormat::TIME_SEC_INVERTED, 0, false, 0xFFFF, QStringLiteral("0.00"), us);
    AddRow("inverted: reads 17874 as 1 ms", tFormat::TIME_SEC_INVERTED, 0, false, 0xFFFF - 17874,
           QStringLiteral("1.00"), ms);
}

void AddDoubledTimeRows()
{
    const int t = tFormat::TIME_SEC_DOUBLED;
    const QString us = QLatin1Char(' ') + kMicro;
    const QString ms = QStringLiteral(" ms");
    const QString s = QStringLiteral(" s");
    // Each edge sits about 1794 codes below its TIME_SEC counterpart, and 1794 × 11 / 65536 ≈
    // 0.301 = log10 2. For example, 4164 gives 2 × 10^(4163 × 11 / 65536) ≈ 2 × 4.997 = 9.99 µs.
    AddRow("doubled: 4164 last with 2 places in us", t, 0, false, 4164, QStringLiteral("9.99"), us);
    AddRow("doubled: 4165 first with 1 place in us", t, 0, false, 4165, QStringLiteral("10.0"), us);
    AddRow("doubled: 10122 last with 1 place in us", t, 0, false, 10122, QStringLiteral("100.0"), us);
    AddRow("doubled: 10123 first with no place in us", t, 0, false, 10123, QStringLiteral("100"), us);
    AddRow("doubled: 16079 last in us", t, 0, false, 16079, QStringLiteral("999"), us);
    AddRow("doubled: 16080 first in ms", t, 0, false, 16080, QStringLiteral("1.00"), ms);
    AddRow("doubled: 22037 last with 2 places in ms", t, 0, false, 22037, QStringLiteral("9.99"), ms);
    AddRow("doubled: 22038 first with 1 place in ms", t, 0, false, 22038, QStringLiteral("10.0"), ms);
    AddRow("doubled: 27995 last with 1 place in ms", t, 0, false, 27995, QStringLiteral("99.9"), ms);
    AddRow("doubled: 27996 first with no place in ms", t, 0, false, 27996, QStringLiteral("100"), ms);
    AddRow("doubled: 33953 last in ms", t, 0, false, 33953, QStringLiteral("999"), ms);
    AddRow("doubled: 33954 first in s", t, 0, false, 33954, QStringLiteral("1.00"), s);
    AddRow("doubled: 39911 last with 2 places in s", t, 0, false, 39911, QStringLiteral("10.00"), s);
    AddRow("doubled: 39912 first with 1 place in s", t, 0, false, 39912, QStringLiteral("10.0"), s);
    AddRow("doubled: 45869 last with 1 place in s", t, 0, false, 45869, QStringLiteral("100.0"), s);
    AddRow("doubled: 45870 first with no place in s", t, 0, false, 45870, QStringLiteral("100"), s);
}

/// Codes of 20 Hz (10699), 100 Hz (21398, 21399), 1 kHz (36706, 36707) and
/// 20 kHz (56622) either side of the unit and place edges.
void AddFrequencyRows()
{
    const QString hz = QStringLiteral(" Hz");
    // Code 0 is the bottom of the range, 4 Hz.
    AddRow("freq: 4 Hz", tFormat::FREQ_HZ, 0, false, 0, QStringLiteral("4.0"), hz);
    AddRow("freq: 20 Hz", tFormat::FREQ_HZ, 3, false, 10699, QStringLiteral("20.0"), hz);
    // The code just below 100 Hz keeps the one-place form, so its rounded value prints as 100.0
    // rather than 100.
    AddRow("freq: just below 100 Hz rounds to 100.0", tFormat::FREQ_HZ, 0, false, 21398, QStringLiteral("100.0"), hz);
    AddRow("freq: 100 Hz", tFormat::FREQ_HZ, 0, false, 21399, QStringLiteral("100"), hz);
    AddRow("freq: just below 1 kHz rounds to 1000 Hz", tFormat::FREQ_HZ, 0, false, 36706, QStringLiteral("1000"), hz);
    AddRow("freq: 1 kHz", tFormat::FREQ_HZ, 0, false, 36707, QStringLiteral("1.00"), QStringLiteral(" kHz"));
    AddRow("freq: 20 kHz", tFormat::FREQ_HZ, 0, false, 56622, QStringLiteral("20.00"), QStringLiteral(" kHz"));
    AddRow("freq: compressed", tFormat::FREQ_HZ, 0, true, 10699, QStringLiteral("20.0"), QStringLiteral("Hz"));
    // The compact form shows one place and writes " k" for kilohertz.
    AddRow("compact: 20 kHz", tFormat::FREQ_HZ_COMPACT, 0, false, 56622, QStringLiteral("20.0"), QStringLiteral(" k"));
    AddRow("compact: top compressed", tFormat::FREQ_HZ_COMPACT, 0, true, 0xFFFF, QStringLiteral("76.4"),
           QStringLiteral("k"));
    // Below 1 kHz the compact form keeps " Hz".
    AddRow("compact: below 1 kHz as hertz", tFormat::FREQ_HZ_COMPACT, 0, false, 10699, QStringLiteral("20.0"), hz);
}

void AddTemperatureRows()
{
    const QString c = QStringLiteral(" °C");
    const QString f = QStringLiteral(" °F");
    // Temperatures use the gain's scale: 25 × 256 steps above 0x8000 are 25.0 °C.
    AddRow("celsius: 25", tFormat::TEMP_C, 1, false, GainCode(25 * 256), QStringLiteral("25.0"), c);
    AddRow("celsius: -2.5", tFormat::TEMP_C, 2, false, GainCode(-640), QStringLiteral("-2.50"), c);
    // −128 / 256 = −0.5 truncates to 0 and prints with no minus sign.
    AddRow("celsius: -0.5 truncates to 0, unsigned", tFormat::TEMP_C, 0, false, GainCode(-128), QStringLiteral("0"), c);
    AddRow("fahrenheit: 0 C", tFormat::TEMP_F, 0, false, GainCode(0), QStringLiteral("32"), f);
    // 9600 / 256 = 37.5 °C, and 37.5 × 9 / 5 + 32 = 99.5 °F.
    AddRow("fahrenheit: 37.5 C", tFormat::TEMP_F, 1, false, GainCode(9600), QStringLiteral("99.5"), f);
    // In double precision -78 C is -108.4 F; the float sum falls just below.
    AddRow("fahrenheit: single precision", tFormat::TEMP_F, 1, false, GainCode(-78 * 256), QStringLiteral("-108.3"), f);
    AddRow("fahrenheit: compressed", tFormat::TEMP_F, 0, true, GainCode(0), QStringLiteral("32"), QStringLiteral("°F"));
}

void AddRawRows()
{
    // Samples print as the bare code, so the two places asked for are ignored.
    AddRow("samples", tFormat::DELAY_TIME_SAMPLES, 2, false, 480, QStringLiteral("480"), QStringLiteral(" S"));
    // The doubled value goes past 16 bits: 40000 × 2 = 80000.
    AddRow("doubled value", tFormat::DOUBLED_VALUE, 0, false, 40000, QStringLiteral("80000"), QString());
    // 640 / 256 = 2.5 s. The top code 65535 / 256 = 255.996 is truncated to 255.99.
    AddRow("8.8 seconds", tFormat::TIME_8_DOT_8_SECONDS, 1, false, 640, QStringLiteral("2.5"), QStringLiteral(" s"));
    AddRow("8.8 seconds truncated", tFormat::TIME_8_DOT_8_SECONDS, 2, false, 0xFFFF, QStringLiteral("255.99"),
           QStringLiteral(" s"));
    AddRow("raw / 10", tFormat::RAW_DIVIDED_10, 1, false, 1234, QStringLiteral("123.4"), QString());
    // 1236 / 10 = 123.6 rounds to 124, while the 8.8 rows truncate.
    AddRow("raw / 10 rounded", tFormat::RAW_DIVIDED_10, 0, false, 1236, QStringLiteral("124"), QString());
    AddRow("raw / 100", tFormat::RAW_DIVIDED_100, 2, false, 1234, QStringLiteral("12.34"), QString());
    AddRow("raw / 1000", tFormat::RAW_DIVIDED_1000, 3, false, 1234, QStringLiteral("1.234"), QString());
    AddRow("raw / 10000", tFormat::RAW_DIVIDED_10000, 4, false, 1234, QStringLiteral("0.1234"), QString());
    // The result can pass 16 bits: 0xFFFF + 1 = 65536.
    AddRow("raw + 1", tFormat::RAW_PLUS_1, 0, false, 0xFFFF, QStringLiteral("65536"), QString());
    AddRow("raw offset bottom", tFormat::RAW_OFFSET, 0, false, 0, QStringLiteral("-32768"), QString());
    // Offset types subtract 32768: code 0 is −32768 and 32770 is 2.
    AddRow("raw offset", tFormat::RAW_OFFSET, 0, false, 32770, QStringLiteral("2"), QString());
    AddRow("raw offset / 10", tFormat::RAW_OFFSET_DIVIDED_10, 1, false, 32768 - 15, QStringLiteral("-1.5"), QString());
    // (32767 − 32768) / 10 = −0.1 rounds to 0 with no places and prints unsigned.
    AddRow("raw offset / 10 rounds to 0, unsigned", tFormat::RAW_OFFSET_DIVIDED_10, 0, false, 32767,
           QStringLiteral("0"), QString());
    AddRow("raw offset / 100", tFormat::RAW_OFFSET_DIVIDED_100, 2, false, 32768 + 12345, QStringLiteral("123.45"),
           QString());
    // Hex prints four lower-case digits after 0x, padded with zeros.
    AddRow("hex", tFormat::RAW_HEX, 0, false, 10, QStringLiteral("0x000a"), QString());
    AddRow("hex lower case", tFormat::RAW_HEX, 0, false, 0xBEEF, QStringLiteral("0xbeef"), QString());
    // One more hex digit of 0 follows the four, so 10 reads as 0xa0, sixteen times the code.
    AddRow("hex shifted", tFormat::RAW_HEX_SHIFTED_1, 0, false, 10, QStringLiteral("0x000a0"), QString());
    AddRow("percentage never has a blank", tFormat::PERCENTAGE, 0, false, 55, QStringLiteral("55"),
           QStringLiteral("%"));
    AddRow("no units", tFormat::NO_UNITS, 2, false, 1234, QStringLiteral("1234"), QString());
    AddRow("don't interpret", tFormat::DONT_INTERPRET, 2, false, 1234, QStringLiteral("1234"), QString());
    AddRow("derived type", tFormat::DERIVED_TYPE, 2, false, 77, QStringLiteral("77"), QString());
    // Type numbers outside the enumeration fall back to the bare code with no units, as do the
    // no-units types above.
    AddRow("unknown type above 28", 29, 2, false, 5, QStringLiteral("5"), QString());
    AddRow("unknown negative type", -1, 2, false, 5, QStringLiteral("5"), QString());
}

} // namespace

void cZVCCFormatTest::interpretValue_givesValueAndUnitTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("places");
    QTest::addColumn<bool>("compress");
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("exponent");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("units");
    AddGainRows();
    AddTimeRows();
    AddDoubledTimeRows();
    AddFrequencyRows();
    AddTemperatureRows();
    AddRawRows();
}

void cZVCCFormatTest::interpretValue_givesValueAndUnitTexts()
{
    QFETCH(int, type);
    QFETCH(int, places);
    QFETCH(bool, compress);
    QFETCH(int, code);
    QFETCH(double, exponent);
    QFETCH(QString, value);
    QFETCH(QString, units);
    // The int columns are cast straight to the enums, so the out-of-range type rows reach
    // InterpretValue unchanged.
    const cValueUnitStrings texts = tFormat::InterpretValue(UWORD(code), exponent, tFormat::eZVCCType(type),
                                                            tFormat::eZVCCTypeDecimalPlaces(places), compress);
    QCOMPARE(texts.GetValue(), value);
    QCOMPARE(texts.GetUnits(), units);
}

void cZVCCFormatTest::decimalPlaces_roundAndTruncateThroughAnInteger_data()
{
    QTest::addColumn<int>("places");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("rounded");
    QTest::addColumn<double>("truncated");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Rounding takes a half away from zero (2.5 → 3), while truncation drops the fraction toward
    // zero (2.5 → 2).
    QTest::newRow("half rounds away from zero") << 0 << 2.5 << 3.0 << 2.0;
    QTest::newRow("negative half rounds away from zero") << 0 << -2.5 << -3.0 << -2.0;
    QTest::newRow("two places") << 2 << 1.23456 << 1.23 << 1.23;
    // −0.00016 to four places rounds to −0.0002 and truncates to −0.0001.
    QTest::newRow("four places") << 4 << -0.00016 << -0.0002 << -0.0001;
    // −0.04 to one place becomes zero both ways, and that zero must be +0.0.
    QTest::newRow("small negative gives unsigned zero") << 1 << -0.04 << 0.0 << 0.0;
    // Places outside 0 to 4 leave the value as it was.
    QTest::newRow("five places unchanged") << 5 << 1.234567 << 1.234567 << 1.234567;
    QTest::newRow("negative places unchanged") << -1 << 7.7 << 7.7 << 7.7;
    // 1e300 scaled by 10^4 cannot be held in an integer, so the value comes back unchanged.
    QTest::newRow("beyond any integer unchanged") << 4 << 1e300 << 1e300 << 1e300;
    QTest::newRow("infinity unchanged") << 2 << -inf << -inf << -inf;
    QTest::newRow("NaN unchanged") << 2 << nan << nan << nan;
}

void cZVCCFormatTest::decimalPlaces_roundAndTruncateThroughAnInteger()
{
    QFETCH(int, places);
    QFETCH(double, x);
    QFETCH(double, rounded);
    QFETCH(double, truncated);
    const double r = tFormat::RoundToDecimalPlaces(places, x);
    const double t = tFormat::TruncateToDecimalPlaces(places, x);
    QCOMPARE(r, rounded);
    QCOMPARE(t, truncated);
    // A zero result is +0.0: printed, it never shows a minus sign.
    QCOMPARE(std::signbit(r), std::signbit(rounded));
    QCOMPARE(std::signbit(t), std::signbit(truncated));
}

void cZVCCFormatTest::fixedText_neverShowsASignedZero_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("text");
    QTest::newRow("negative zero") << -0.0 << 1 << QStringLiteral("0.0");
    // −0.004 at two places prints as 0.00, never −0.00.
    QTest::newRow("rounds to zero from below") << -0.004 << 2 << QStringLiteral("0.00");
    QTest::newRow("rounds to zero, no places") << -0.4 << 0 << QStringLiteral("0");
    // −0.006 rounds to −0.01, a non-zero result, so its minus sign stays.
    QTest::newRow("negative keeps its sign") << -0.006 << 2 << QStringLiteral("-0.01");
    QTest::newRow("negative infinity keeps its sign") << -std::numeric_limits<double>::infinity() << 1
                                                      << QStringLiteral("-inf");
}

void cZVCCFormatTest::fixedText_neverShowsASignedZero()
{
    QFETCH(double, value);
    QFETCH(int, places);
    QFETCH(QString, text);
    QCOMPARE(tFormat::FixedText(value, places), text);
}

void cZVCCFormatTest::frequencyShort_givesShortTexts_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QString>("text");
    // 1500 Hz becomes 1.5k: the trailing zero of a second place is not shown.
    QTest::newRow("kilohertz") << 1500.0 << false << QStringLiteral("1.5k");
    QTest::newRow("kilohertz to 2 places") << 1234.567 << false << QStringLiteral("1.23k");
    // With whole set, 20.4k is cut to 20k.
    QTest::newRow("whole kilohertz") << 20400.0 << true << QStringLiteral("20k");
    // Below 100 Hz there is one place, 56.78 → 56.8, or none with whole set, → 57.
    QTest::newRow("hertz to 1 place") << 56.78 << false << QStringLiteral("56.8");
    QTest::newRow("whole hertz") << 56.78 << true << QStringLiteral("57");
    // 99.96 rounds to 100.0 at one place, so it prints in the whole-number form, 100.
    QTest::newRow("whole from 99.95 Hz") << 99.96 << false << QStringLiteral("100");
    // From 100 Hz up to 1 kHz there are no places: 440.4 → 440.
    QTest::newRow("hundreds") << 440.4 << false << QStringLiteral("440");
}

void cZVCCFormatTest::frequencyShort_givesShortTexts()
{
    QFETCH(double, hz);
    QFETCH(bool, whole);
    QFETCH(QString, text);
    QCOMPARE(tFormat::InterpretFrequencyShort(hz, whole), text);
}

void cZVCCFormatTest::signedGain_marksPositiveLevels_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<float>("scale");
    QTest::addColumn<QString>("text");
    // GainCode(512) is +2 dB, and a positive level gets an explicit plus sign.
    QTest::newRow("positive") << GainCode(512) << 1.0f << QStringLiteral("+2");
    // The scale multiplies the dB value: 2 × 3 = +6.
    QTest::newRow("scaled") << GainCode(512) << 3.0f << QStringLiteral("+6");
    QTest::newRow("negative") << GainCode(-512) << 1.0f << QStringLiteral("-2");
    QTest::newRow("zero") << GainCode(0) << 1.0f << QStringLiteral("0");
    // −50 / 256 = −0.195 dB shows as an unsigned 0.
    QTest::newRow("small negative shows unsigned 0") << GainCode(-50) << 1.0f << QStringLiteral("0");
    // 300 / 256 = 1.17 dB shows as +1.
    QTest::newRow("small positive") << GainCode(300) << 1.0f << QStringLiteral("+1");
}

void cZVCCFormatTest::signedGain_marksPositiveLevels()
{
    QFETCH(int, code);
    QFETCH(float, scale);
    QFETCH(QString, text);
    QCOMPARE(tFormat::InterpretSignedGain(UWORD(code), scale), text);
}

void cZVCCFormatTest::object_appliesItsOwnFormat()
{
    tFormat format(tFormat::GAIN_OFFSET_DB, tFormat::TWO_DECIMAL_PLACES, true);
    // The object's own two places and compressed units apply: 1.00 and "dB" with no blank.
    QCOMPARE(format.interpretValue(UWORD(GainCode(256))), QStringLiteral("1.00"));
    QCOMPARE(format.interpretUnits(UWORD(GainCode(256))), QStringLiteral("dB"));
    format.SetZVCCType(tFormat::PADDED_GAIN_OFFSET_DB);
    // After the type changes to padded gain, the exponent of 256 steps adds 1 dB: 1 + 1 = 2.00.
    QCOMPARE(format.interpretValue(UWORD(GainCode(256)), 256.0), QStringLiteral("2.00"));
}

void cZVCCFormatTest::object_threeArgumentFormsTakeTheGivenType()
{
    tFormat f(tFormat::NO_UNITS, tFormat::ONE_DECIMAL_PLACE, false);
    // The given type replaces the object's own for this call only, while the object's one place
    // and uncompressed units still apply.
    QCOMPARE(f.interpretValue(UWORD(GainCode(256)), 1.0, tFormat::GAIN_OFFSET_DB), QStringLiteral("1.0"));
    QCOMPARE(f.interpretUnits(UWORD(GainCode(256)), 1.0, tFormat::GAIN_OFFSET_DB), QStringLiteral(" dB"));
    // Without a type argument the object's NO_UNITS applies, so the bare code 0x8100 = 33024 is
    // printed.
    QCOMPARE(f.interpretValue(UWORD(GainCode(256))), QString::number(GainCode(256)));
}

void cZVCCFormatTest::setters_signalOnlyAChange()
{
    tFormat format;
    // A default-made format has no units, no decimal places and uncompressed units.
    QCOMPARE(format.GetZVCCType(), tFormat::NO_UNITS);
    QCOMPARE(format.GetDecimalPlaces(), tFormat::NO_DECIMAL_PLACES);
    QCOMPARE(format.GetCompressUnits(), false);
    QSignalSpy type(&format, &tFormat::zvCCTypeChanged);
    QSignalSpy places(&format, &tFormat::decimalPlacesChanged);
    QSignalSpy compress(&format, &tFormat::compressUnitsChanged);
    QVERIFY(type.isValid() && places.isValid() && compress.isValid());
    // The second round sets the same values again and must emit nothing, so each spy counts
    // exactly one signal.
    for (int i = 0; i < 2; ++i) {
        format.SetZVCCType(tFormat::FREQ_HZ);
        format.SetDecimalPlaces(tFormat::TWO_DECIMAL_PLACES);
        format.SetCompressUnits(true);
    }
    QCOMPARE(type.count(), 1);
    QCOMPARE(places.count(), 1);
    QCOMPARE(compress.count(), 1);
}
