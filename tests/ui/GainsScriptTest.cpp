/*
 * Checks the gain script Gains.js from C++ by compiling a one-property QML object that imports it
 * and reading that property back. Each data row names a script constant or a conversion call. The
 * test slot evaluates the row with a fresh engine, compares the result with the expected value and
 * requires that no warning was recorded. Gains count 256 units per dB, so 1 dB is 256. The offset
 * codes add 32768, which puts 0 dB at 0x8000.
 */
#include "ui/GainsScriptTest.h"

#include "support/WarningRecorder.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <memory>

namespace {

// Gain units per dB. Values such as 6.02 * kDb = 1541.12 are not whole numbers, which is why the
// constant test compares fuzzily instead of exactly.
constexpr double kDb = 256.0;
// Added to a gain to make the "_OFFSET_B" codes. For example, PLUS_1_DB_OFFSET_B is 32768 + 256 =
// 33024, and MINUS_90_DB_OFFSET_B is 32768 - 23040 = 9728.
constexpr double kOffset = 32768.0;

/// The value of a JavaScript expression over the script, imported as the
/// editor's files import it.
QVariant Evaluate(const QString& expression)
{
    // Each call gets its own engine. The probe is declared after the engine, so the unique_ptr
    // destroys the probe before the engine goes away.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    const QString source = QStringLiteral("import QtQml 2.15\nimport \"qrc:/Gains.js\" as Gains\n"
                                          "QtObject { property var value: %1 }")
                               .arg(expression);
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/GainsProbe.qml")));
    std::unique_ptr<QObject> probe(component.create());
    // create() gives null when the source fails to compile or instantiate. The component's error
    // text is then printed as a warning and an invalid QVariant is returned.
    if (!probe) {
        qWarning("%s", qPrintable(component.errorString()));
        return {};
    }
    return probe->property("value");
}

// The row name doubles as the "name" column, so each row's tag is the script constant it reads.
void AddGain(const char* name, double gain)
{
    QTest::newRow(name) << QString::fromLatin1(name) << gain;
}

} // namespace

void cGainsScriptTest::constant_isTheGainItNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("expected");

    AddGain("MINUS_INFINITY", -32767);
    AddGain("PLUS_INFINITY", 32767);
    AddGain("SIX_POINT_02_DB", 6.02 * kDb);
    AddGain("TWELVE_POINT_04_DB", 12.04 * kDb);
    AddGain("EIGHTEEN_POINT_06_DB", 18.06 * kDb);
    AddGain("TWENTY_FOUR_POINT_08_DB", 24.08 * kDb);
    AddGain("PLUS_65_DB", 16640);
    AddGain("PLUS_27_DB", 6912);
    AddGain("PLUS_4_POINT_5_DB", 1152);
    AddGain("PLUS_1_POINT_5_DB", 384);
    AddGain("PLUS_1_DB", 256);
    AddGain("ZERO_DB", 0);
    AddGain("MINUS_POINT_03_DB", -0.03 * kDb);
    AddGain("MINUS_1_DB", -256);
    AddGain("MINUS_7_POINT_5_DB", -1920);
    AddGain("MINUS_10_POINT_5_DB", -2688);
    AddGain("MINUS_12_POINT_04_DB", -12.04 * kDb);
    AddGain("MINUS_21_DB", -5376);
    AddGain("MINUS_100_DB", -25600);
    AddGain("ONE_AND_A_HALF_DB", 384);
    AddGain("PLUS_EIGHTY_DB_OFFSET_B", kOffset + 20480);
    AddGain("PLUS_65_DB_OFFSET_B", kOffset + 16640);
    AddGain("PLUS_48_DB_OFFSET_B", kOffset + 12288);
    AddGain("PLUS_1_DB_OFFSET_B", kOffset + 256);
    AddGain("PLUS_FIVE_DB_OFFSET_B", kOffset + 1280);
    AddGain("PLUS_ZERO_POINT_ONE_DB_OFFSET_B", kOffset + 0.1 * kDb);
    AddGain("ZERO_DB_OFFSET_B", 0x8000);
    AddGain("MINUS_1_DB_OFFSET_B", kOffset - 256);
    AddGain("MINUS_35_DB_OFFSET_B", kOffset - 8960);
    AddGain("MINUS_59_DB_OFFSET_B", kOffset - 15104);
    AddGain("MINUS_90_DB_OFFSET_B", kOffset - 23040);
}

void cGainsScriptTest::constant_isTheGainItNames()
{
    QFETCH(QString, name);
    QFETCH(double, expected);
    cWarningRecorder warnings;
    const QVariant value = Evaluate(QStringLiteral("Gains.") + name);
    QVERIFY2(value.canConvert<double>(), qPrintable(name));
    // Adding 1e6 to both sides lets the zero rows compare at all, since qFuzzyCompare cannot match
    // against 0. It also turns the relative tolerance into an absolute one of about 1e-6 around
    // values this small.
    QVERIFY2(qFuzzyCompare(value.toDouble() + 1e6, expected + 1e6), qPrintable(value.toString()));
    QCOMPARE(warnings.Warnings(), QStringList());
}

void cGainsScriptTest::conversion_mapsMinusInfinityToCodeZero_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("expected");

    QTest::newRow("code 0 is minus infinity") << QStringLiteral("Gains.uwordToGain(0)") << -32767;
    QTest::newRow("code 1 is the lowest gain") << QStringLiteral("Gains.uwordToGain(1)") << 1 - 32768;
    QTest::newRow("0 dB code") << QStringLiteral("Gains.uwordToGain(32768)") << 0;
    QTest::newRow("+6 dB code") << QStringLiteral("Gains.uwordToGain(34304)") << 1536;
    QTest::newRow("minus infinity is code 0") << QStringLiteral("Gains.gainToUWORD(-32767)") << 0;
    QTest::newRow("0 dB") << QStringLiteral("Gains.gainToUWORD(0)") << 32768;
    QTest::newRow("-6 dB") << QStringLiteral("Gains.gainToUWORD(-1536)") << 31232;
    QTest::newRow("+127.99 dB") << QStringLiteral("Gains.gainToUWORD(32766)") << 65534;
}

void cGainsScriptTest::conversion_mapsMinusInfinityToCodeZero()
{
    QFETCH(QString, expression);
    QFETCH(int, expected);
    cWarningRecorder warnings;
    // toInt() gives 0 for the invalid QVariant that a failed Evaluate returns. Two rows also
    // expect 0, so for those rows the first comparison alone cannot tell a failure from a real
    // result. Worked rows: 34304 - 32768 = 1536 = 6 * 256, and 32768 - 1536 = 31232.
    QCOMPARE(Evaluate(expression).toInt(), expected);
    QCOMPARE(warnings.Warnings(), QStringList());
}
