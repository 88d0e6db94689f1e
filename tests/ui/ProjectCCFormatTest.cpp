/*
 * Table-driven checks of cProjectCCFormat::InterpretValue, which turns a raw code, an exponent and
 * a project type into value and units texts. The rows cover delays, decay rates, widths, pan,
 * graphic EQ gain and suppressed output, with and without compression. Separate tests cover codes
 * that log an error, and a format object.
 */
#include "ui/ProjectCCFormatTest.h"

#include "support/LogCapture.h"
#include "ui/values/ProjectCCFormat.h"

#include <QTest>

namespace {

using tFormat = cProjectCCFormat;

/// 0x8000 is 0 dB; one step is 1/256 dB.
int GainCode(int steps)
{
    return 0x8000 + steps;
}

// Adds one row in the column order the _data slot declares: type, decimal places, code, exponent,
// then the expected value and units texts.
void AddRow(const char* name, int type, int places, int code, double exponent, const QString& value,
            const QString& units)
{
    QTest::newRow(name) << type << places << code << exponent << value << units;
}

void AddDelayRows()
{
    const QString ms = QStringLiteral(" ms");
    // At 96 kHz a sample is 1/96 ms, so 97 samples are 1.0104 ms, cut to 1.01 rather than rounded.
    AddRow("delay: 96 samples are 1 ms", tFormat::DELAY_TIME_MS_96K, 2, 96, 1.0, QStringLiteral("1.00"), ms);
    AddRow("delay: 97 samples truncate to 1.01 ms", tFormat::DELAY_TIME_MS_96K, 2, 97, 1.0, QStringLiteral("1.01"), ms);
    AddRow("delay: half a millisecond, no places", tFormat::DELAY_TIME_MS_96K, 0, 48, 1.0, QStringLiteral("0"), ms);
    // 65535 / 96 = 682.65625, cut to 682.656.
    AddRow("delay: longest", tFormat::DELAY_TIME_MS_96K, 3, 0xFFFF, 1.0, QStringLiteral("682.656"), ms);
    // For distances the exponent column carries 343 m/s: 48000 samples are 0.5 s, which is 171.5
    // m.
    AddRow("metres: half a second at 343 m/s", tFormat::DELAY_DISTANCE_M_96K, 2, 48000, 343.0, QStringLiteral("171.50"),
           QStringLiteral(" m"));
    AddRow("metres: a tenth of a second", tFormat::DELAY_DISTANCE_M_96K, 1, 9600, 343.0, QStringLiteral("34.3"),
           QStringLiteral(" m"));
    // The feet rows match 3.28 feet per metre: 171.5 * 3.28 = 562.52, and 34.3 * 3.28 = 112.504,
    // which becomes 112.5.
    AddRow("feet: half a second at 343 m/s", tFormat::DELAY_DISTANCE_FT_96K, 2, 48000, 343.0, QStringLiteral("562.52"),
           QStringLiteral(" ft"));
    AddRow("feet: a tenth of a second truncated", tFormat::DELAY_DISTANCE_FT_96K, 1, 9600, 343.0, QStringLiteral("112.5"),
           QStringLiteral(" ft"));
}

/// The time in ms to fall 10 dB at the code's level per 20 ms frame.
void AddDecayRows()
{
    const int t = tFormat::DB_PER_FRAME_TO_MS_PER_10DB;
    const QString ms = QStringLiteral(" ms");
    // The time is 10 / dB * 20 ms, and its places follow the size of the result rather than the
    // places column: 10 dB gives 20.00, 3 dB gives 66.66 (cut), and 1/256 dB gives 51200.
    AddRow("decay: 10 dB per frame, 2 places below 100 ms", t, 0, GainCode(2560), 1.0, QStringLiteral("20.00"), ms);
    AddRow("decay: 3 dB per frame truncated", t, 4, GainCode(768), 1.0, QStringLiteral("66.66"), ms);
    // A falling rate counts by its size: -2 dB takes the same 100 ms as +2 dB would.
    AddRow("decay: -2 dB per frame, 1 place from 100 ms", t, 0, GainCode(-512), 1.0, QStringLiteral("100.0"), ms);
    AddRow("decay: 1 dB per frame", t, 0, GainCode(256), 1.0, QStringLiteral("200.0"), ms);
    AddRow("decay: 1/256 dB per frame, no place from 1 s", t, 2, GainCode(1), 1.0, QStringLiteral("51200"), ms);
    // Code 0 lies 0x8000 steps below 0 dB, at -128 dB, so 10 / 128 * 20 = 1.5625, shown as 1.56.
    AddRow("decay: code 0 is the bottom gain", t, 0, 0, 1.0, QStringLiteral("1.56"), ms);
}

void AddWidthRows()
{
    const int t = tFormat::FILTER_WIDTH;
    // The high byte is the width index and the low byte is ignored, so 0x0DFF reads like 0x0D00;
    // 11519 (0x2CFF) is index 44, the last one.
    AddRow("width: 3 octaves", t, 2, 0x0000, 1.0, QStringLiteral("3"), QString());
    AddRow("width: 1.7 octaves", t, 2, 0x0D00, 1.0, QStringLiteral("1.7"), QString());
    AddRow("width: low byte ignored", t, 2, 0x0DFF, 1.0, QStringLiteral("1.7"), QString());
    AddRow("width: 2/3 octave", t, 2, 0x1B00, 1.0, QStringLiteral("2/3"), QString());
    AddRow("width: last code", t, 2, 11519, 1.0, QStringLiteral("1/24"), QString());
}

void AddPanRows()
{
    const int t = tFormat::PAN;
    // Centre is code 37; the number shown is the distance from it, padded to two characters after
    // L or R.
    AddRow("pan: hard left", t, 0, 0, 1.0, QStringLiteral("L 37"), QString());
    AddRow("pan: one left, width 2", t, 0, 36, 1.0, QStringLiteral("L  1"), QString());
    AddRow("pan: centre", t, 0, 37, 1.0, QStringLiteral("     0"), QString());
    AddRow("pan: one right, width 2", t, 0, 38, 1.0, QStringLiteral("R  1"), QString());
    AddRow("pan: hard right", t, 0, 74, 1.0, QStringLiteral("R 37"), QString());
}

void AddGraphicEqRows()
{
    const int t = tFormat::GEQ_BAND_GAIN;
    const QString db = QStringLiteral(" dB");
    // These rows pin only the bottom, middle and top codes.
    AddRow("geq: bottom is -12 dB", t, 1, 0, 1.0, QStringLiteral("-12.0"), db);
    AddRow("geq: middle", t, 1, 128, 1.0, QStringLiteral("0.0"), db);
    AddRow("geq: top is +12 dB", t, 1, 255, 1.0, QStringLiteral("12.0"), db);
    AddRow("suppressed", tFormat::SUPPRESS_VALUE_OUPUT, 1, 1234, 1.0, QString(), QString());
}

} // namespace

void cProjectCCFormatTest::interpretValue_givesProjectTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("places");
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("exponent");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("units");
    AddDelayRows();
    AddDecayRows();
    AddWidthRows();
    AddPanRows();
    AddGraphicEqRows();
}

void cProjectCCFormatTest::interpretValue_givesProjectTexts()
{
    QFETCH(int, type);
    QFETCH(int, places);
    QFETCH(int, code);
    QFETCH(double, exponent);
    QFETCH(QString, value);
    QFETCH(QString, units);
    cLogCapture log;
    const cValueUnitStrings texts = tFormat::InterpretValue(UWORD(code), exponent, tFormat::eProjectCCType(type),
                                                            tFormat::eZVCCTypeDecimalPlaces(places), false);
    QCOMPARE(texts.GetValue(), value);
    QCOMPARE(texts.GetUnits(), units);
    // None of these rows may log anything.
    QVERIFY(log.Lines().isEmpty());
    // With compression on, only the units are compared, and they lose their leading space.
    const cValueUnitStrings compressed = tFormat::InterpretValue(
        UWORD(code), exponent, tFormat::eProjectCCType(type), tFormat::eZVCCTypeDecimalPlaces(places), true);
    QCOMPARE(compressed.GetUnits(), units.trimmed());
}

void cProjectCCFormatTest::zeroDecayRate_logsAndShowsInfinity()
{
    cLogCapture log;
    // At 0 dB per frame the level never falls, so the value reads Inf and one error is logged.
    const cValueUnitStrings texts =
        tFormat::InterpretValue(UWORD(GainCode(0)), 1.0, tFormat::DB_PER_FRAME_TO_MS_PER_10DB, tFormat::TWO_DECIMAL_PLACES,
                                false);
    QCOMPARE(texts.GetValue(), QStringLiteral("Inf"));
    QCOMPARE(texts.GetUnits(), QStringLiteral(" ms"));
    QCOMPARE(log.Count(QStringLiteral("ERROR: A rate of 0 dB per frame (code 0x8000) never falls 10 dB")), 1);
}

void cProjectCCFormatTest::wideWidthCode_logsAndShowsNothing()
{
    cLogCapture log;
    const cValueUnitStrings texts =
        tFormat::InterpretValue(11520, 1.0, tFormat::FILTER_WIDTH, tFormat::NO_DECIMAL_PLACES, false);
    QCOMPARE(texts.GetValue(), QString());
    QCOMPARE(texts.GetUnits(), QString());
    QCOMPARE(log.Count(QStringLiteral("ERROR: 11520 / 256 == 45 >= NUMBER_OF_WIDTH_VALUES")), 1);
}

void cProjectCCFormatTest::unknownType_logsAndShowsTheCode()
{
    cLogCapture log;
    const cValueUnitStrings texts =
        tFormat::InterpretValue(12, 1.0, tFormat::eProjectCCType(35), tFormat::NO_DECIMAL_PLACES, false);
    QCOMPARE(texts.GetValue(), QStringLiteral("12"));
    QCOMPARE(texts.GetUnits(), QString());
    QCOMPARE(log.Count(QStringLiteral("ERROR: Unhandled type: 35")), 1);
}

void cProjectCCFormatTest::object_usesItsProjectType()
{
    // Made with compression on, so its units come back as ms without the leading space.
    tFormat format(tFormat::DELAY_TIME_MS_96K, tFormat::TWO_DECIMAL_PLACES, true);
    QCOMPARE(format.GetZVCCType(), cZVCCFormat::DERIVED_TYPE);
    // The two-argument forms reach the project rules through the override...
    QCOMPARE(format.interpretValue(97), QStringLiteral("1.01"));
    QCOMPARE(format.interpretUnits(97), QStringLiteral("ms"));
    // ...the three-argument forms apply the common rules to the given type.
    QCOMPARE(format.interpretValue(97, 1.0, cZVCCFormat::RAW_PLUS_1), QStringLiteral("98"));
}
