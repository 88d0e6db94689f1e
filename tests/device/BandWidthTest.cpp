/*
 * Checks the band-width tables three ways: a code's high byte picks the Q, each stored Q agrees
 * with the octave formula, and each text names the octaves of its Q. The local octave table is the
 * shared reference that ties the second and third checks together.
 */
#include "BandWidthTest.h"

#include "device/dsp/BandWidth.h"

#include <QStringList>
#include <QTest>

#include <cmath>

void cBandWidthTest::widthCode_selectsQByHighByte_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("q");
    QTest::newRow("3 octaves") << 0x0000 << 0.404;
    QTest::newRow("1.9 octaves") << 0x0B00 << 0.707;
    QTest::newRow("default width 1.7 octaves") << 0x0D00 << 0.801;
    QTest::newRow("low byte ignored") << 0x0DFF << 0.801;
    QTest::newRow("1 octave") << 0x1400 << 1.415;
    QTest::newRow("1/24 octave") << 0x2C00 << 34.623;
    // Indexes past the last entry, 44, are held there, so a high byte of 0x2D or 0xFF gives the
    // same 1/24-octave Q.
    QTest::newRow("index 45 held to the last") << 0x2D00 << 34.623;
    QTest::newRow("0xFFFF held to the last") << 0xFFFF << 34.623;
}

void cBandWidthTest::widthCode_selectsQByHighByte()
{
    QFETCH(int, code);
    QFETCH(double, q);
    // QCOMPARE on doubles is fuzzy, so the table value need only match to about its printed
    // digits.
    QCOMPARE(WidthCodeToQ(UWORD(code)), q);
}

namespace {

// The band widths in octaves, widest first.
const double kOctaves[NUMBER_OF_WIDTH_VALUES] = {
    3, 2.9, 2.8, 2.7, 2.6, 2.5, 2.4, 2.3, 2.2, 2.1, 2, 1.9, 1.8, 1.7, 1.6, 1.5, 1.4, 1.3, 1.2, 1.1, 1, 0.95, 0.9,
    0.85, 0.8, 0.75, 0.7, 2.0 / 3, 0.6, 0.55, 0.5, 0.45, 0.4, 1.0 / 3, 0.3, 0.25, 0.2, 1.0 / 6, 0.13, 1.0 / 9,
    0.09, 1.0 / 12, 1.0 / 16, 1.0 / 20, 1.0 / 24};

/// "0.95" or "2/3" as a number.
double TextValue(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    // Splits on a single slash only: "2/3" gives 2 divided by 3, and any other text is read whole.
    return parts.size() == 2 ? parts[0].toDouble() / parts[1].toDouble() : text.toDouble();
}

} // namespace

void cBandWidthTest::table_followsOctaveFormula()
{
    // A mistyped entry shows up against Q = sqrt(2^N) / (2^N - 1).
    for (int i = 0; i < NUMBER_OF_WIDTH_VALUES; ++i) {
        const double power = std::pow(2.0, kOctaves[i]);
        // Worked case: N = 1 gives power 2 and Q = 1.4142 / 1 = 1.414, within 0.0025 of the stored
        // 1.415.
        const double expected = std::sqrt(power) / (power - 1.0);
        QVERIFY2(std::abs(gBandWidthQ[i] - expected) < 0.0025, qPrintable(QString::number(i)));
    }
}

void cBandWidthTest::texts_nameTheOctavesOfEachQ()
{
    for (int i = 0; i < NUMBER_OF_WIDTH_VALUES; ++i) {
        const QString text = QString::fromLatin1(gBandWidthText[i]);
        QVERIFY2(qFuzzyCompare(TextValue(text), kOctaves[i]), qPrintable(text));
    }
}
