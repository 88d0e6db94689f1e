/*
 * Checks cQmlValueInterpreterSingleton, whose value and unit invokables pick a format from a code,
 * a QVariant type and a count of decimal places. Its joined forms put a separator between the
 * value and the units. Rows of the joined test are computed in the data function and only compared
 * in the test function. The Instance tests go through the global pointer
 * gQmlValueInterpreterSingleton, which cleanup resets after every test so that each one starts
 * with no global set.
 */
#include "ui/QmlValueInterpreterSingletonTest.h"

#include "support/LogCapture.h"
#include "ui/values/ProjectCCFormat.h"
#include "ui/values/QmlValueInterpreterSingleton.h"

#include <QTest>

namespace {

using tInterpreter = cQmlValueInterpreterSingleton;
using tPlaces = cZVCCFormat::eZVCCTypeDecimalPlaces;

// U+2009, the separator the joined texts are expected to use when the caller gives none.
const QString kThinSpace = QString(QChar(0x2009));

} // namespace

void cQmlValueInterpreterSingletonTest::cleanup()
{
    // instance_givesTheGlobal points the global at a stack object, so without this reset it would
    // dangle into the next test, and instance_unsetLogsAndGivesNull would not see null.
    gQmlValueInterpreterSingleton = nullptr;
}

void cQmlValueInterpreterSingletonTest::invokables_dispatchByType_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QVariant>("type");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("units");
    // At one place 0x8100 gives "1.0". The "type as text" row gives the same code with no places
    // and expects "1", so the places argument alone drops the ".0".
    QTest::newRow("common gain, units compressed") << 0x8100 << QVariant(int(cZVCCFormat::GAIN_OFFSET_DB)) << 1
                                                   << QStringLiteral("1.0") << QStringLiteral("dB");
    QTest::newRow("padded gain shows 20 dB lower") << 0x8000 << QVariant(int(cZVCCFormat::PADDED_GAIN_OFFSET_DB)) << 1
                                                   << QStringLiteral("-20.0") << QStringLiteral("dB");
    QTest::newRow("27 is a project delay") << 96 << QVariant(int(cProjectCCFormat::DELAY_TIME_MS_96K)) << 2
                                           << QStringLiteral("1.00") << QStringLiteral("ms");
    // At the fixed exponent -5120 a distance comes out negative, and never
    // as a percentage (28 is also PERCENTAGE).
    QTest::newRow("28 is feet, not a percentage") << 48000 << QVariant(int(cProjectCCFormat::DELAY_DISTANCE_FT_96K))
                                                  << 1 << QStringLiteral("-8396.8") << QStringLiteral("ft");
    QTest::newRow("pan") << 36 << QVariant(int(cProjectCCFormat::PAN)) << 0 << QStringLiteral("L  1") << QString();
    // The string "1" converts to type 1, the same type the first row passes as an integer.
    QTest::newRow("type as text") << 0x8100 << QVariant(QStringLiteral("1")) << 0 << QStringLiteral("1")
                                  << QStringLiteral("dB");
    // "gain" does not convert to a number, so the type reads as 0 and the code comes back as its
    // plain decimal, 33024, with no units.
    QTest::newRow("type not a number reads as 0") << 0x8100 << QVariant(QStringLiteral("gain")) << 0
                                                  << QString::number(0x8100) << QString();
    QTest::newRow("no type reads as 0") << 12 << QVariant() << 0 << QStringLiteral("12") << QString();
}

void cQmlValueInterpreterSingletonTest::invokables_dispatchByType()
{
    QFETCH(int, code);
    QFETCH(QVariant, type);
    QFETCH(int, places);
    QFETCH(QString, value);
    QFETCH(QString, units);
    tInterpreter interpreter;
    // Both invokables get the same three arguments, so each row pins the value and the units of
    // one format together.
    QCOMPARE(interpreter.interpretValue(UWORD(code), type, tPlaces(places)), value);
    QCOMPARE(interpreter.interpretUnits(UWORD(code), type, tPlaces(places)), units);
}

void cQmlValueInterpreterSingletonTest::valueAndUnits_joinWithTheSeparator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    tInterpreter i;
    const QVariant delay(int(cProjectCCFormat::DELAY_TIME_MS_96K));
    const QVariant metres(int(cProjectCCFormat::DELAY_DISTANCE_M_96K));
    const QVariant pan(int(cProjectCCFormat::PAN));
    // The interpreter is called here rather than in the test function, so each row already holds
    // the finished text.
    QTest::newRow("thin space by default") << i.interpretValueAndUnits(96, delay, cZVCCFormat::TWO_DECIMAL_PLACES)
                                           << QStringLiteral("1.00") + kThinSpace + QStringLiteral("ms");
    QTest::newRow("given separator") << i.interpretValueAndUnits(96, delay, cZVCCFormat::TWO_DECIMAL_PLACES,
                                                                 QStringLiteral(" "))
                                     << QStringLiteral("1.00 ms");
    // A unit that is empty still leaves the separator at the end, and the value keeps its leading
    // padding.
    QTest::newRow("empty unit keeps the separator") << i.interpretValueAndUnits(37, pan, cZVCCFormat::NO_DECIMAL_PLACES)
                                                    << QStringLiteral("     0") + kThinSpace;
    QTest::newRow("distance at the speed of sound")
        << i.interpretValueAndUnitsWithExponent(48000, 343.0, metres, cZVCCFormat::TWO_DECIMAL_PLACES)
        << QStringLiteral("171.50") + kThinSpace + QStringLiteral("m");
    // -1 converted to a 16-bit UWORD is 65535. Type 0 gives no unit, so the text ends with the
    // given "|".
    QTest::newRow("value taken as a UWORD")
        << i.interpretValueAndUnitsWithExponent(-1, 1.0, QVariant(0), cZVCCFormat::NO_DECIMAL_PLACES, QStringLiteral("|"))
        << QStringLiteral("65535|");
}

void cQmlValueInterpreterSingletonTest::valueAndUnits_joinWithTheSeparator()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void cQmlValueInterpreterSingletonTest::instance_unsetLogsAndGivesNull()
{
    // Capture starts before Instance is called, so the one expected error line is Instance's own.
    cLogCapture log;
    QCOMPARE(tInterpreter::Instance(), nullptr);
    QCOMPARE(log.Count(QStringLiteral("ERROR: gQmlValueInterpreterSingleton is null")), 1);
}

void cQmlValueInterpreterSingletonTest::instance_givesTheGlobal()
{
    tInterpreter interpreter;
    gQmlValueInterpreterSingleton = &interpreter;
    // Capture starts after the global is set, so any line would come from Instance, and none is
    // expected.
    cLogCapture log;
    QCOMPARE(tInterpreter::Instance(), &interpreter);
    QVERIFY(log.Lines().isEmpty());
}
