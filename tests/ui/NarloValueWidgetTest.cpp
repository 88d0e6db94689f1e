/*
 * Drives NarloValueWidget.qml through a cControlHost bound to a continuous-controller driver. For
 * each value format, typed text must write the matching network code or leave the value untouched.
 * The display follows the interpreter's text, Enter commits and rebinds, Escape and a second click
 * cancel, and a right-drag moves the value. The helper functions invert each format's code
 * formula, so expected codes come from the numbers typed. QML controls are started once for the
 * whole class and ended after it.
 */
#include "ui/NarloValueWidgetTest.h"

#include "common/values/ZVCCFormat.h"
#include "gui/drivers/QtSignalSlotContinuousControllerDriver.h"
#include "ui/ControlHost.h"
#include "ui/values/ProjectCCFormat.h"
#include "ui/values/QmlValueInterpreterSingleton.h"

#include <QQuickItem>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

using tDriver = cQtSignalSlotContinuousControllerDriver;

// Marks rows where the driver must keep its starting value.
constexpr int kNothing = -1;
// The fixture sets the driver to this value, so a row that writes nothing leaves exactly this
// code.
constexpr int kStart = 1234;
// kMin and kMax are the driver's range, so out-of-range text clamps to them.
constexpr int kMin = 100;
constexpr int kMax = 60000;

// A gain in dB as its code: 1/256 dB above 0x8000, nudged 8 away from 0 dB.
int GainCode(double db)
{
    // Worked: 3 dB gives 768 + 32768 + 8 = 33544, and -6.3 dB gives -1613 + 32768 - 8 = 31147; 0
    // dB would give 32760, which is why the 0 dB row spells out 32768.
    return int(std::lround(db * 256)) + 32768 + (db > 0 ? 8 : -8);
}

// seconds = 1e-6 * 10^((code - 1) * 11 / 65536), solved for the code.
int TimeCode(double ms)
{
    // Worked: 5 ms is 5000 microseconds, log10 gives 3.699, times 65536 / 11 is about 22037.8,
    // which rounds to 22038, plus 1 is 22039.
    return int(std::lround(std::log10(ms * 1e-3 / 1e-6) * 65536.0 / 11.0)) + 1;
}

// Hz = 4 * 2^(code / 4608), solved for the code.
int FrequencyCode(double hz)
{
    // Worked: 1000 Hz gives log2(250) = 7.9658, times 4608 is about 36706.
    return int(std::lround(4608.0 * std::log2(hz / 4.0)));
}

// Widths in octaves (the interpreter's width texts), index i has code i * 256.
int WidthCode(int index)
{
    // Worked: index 33, the 1/3 octave row, gives code 8448.
    return index * 256;
}

// Widths count from code 0, the widest.
UWORD MinFor(int format)
{
    return format == cProjectCCFormat::FILTER_WIDTH ? 0 : kMin;
}

// The driver is declared before the host, so it exists when the host hands its address to the QML
// and it is destroyed after the host.
struct sWidgetFixture {
    tDriver driver;
    cControlHost host;

    // The driver's range runs from MinFor(format) to kMax; the item is loaded at 80 x 20.
    explicit sWidgetFixture(int format, int decimalPlaces = cZVCCFormat::NO_DECIMAL_PLACES)
        : driver(nullptr, nullptr, MinFor(format), kMax, false, 50)
        , host(QStringLiteral("NarloValueWidget.qml"),
               {{QStringLiteral("driver"), QVariant::fromValue<QObject*>(&driver)},
                {QStringLiteral("zvCCType"), format},
                {QStringLiteral("decimalPlaces"), decimalPlaces},
                {QStringLiteral("width"), 80},
                {QStringLiteral("height"), 20}})
    {
        // Set after the host has loaded the item, so the widget starts from kStart.
        driver.SetNetworkValue(kStart);
    }

    // The text item that the tests type into and whose text they read.
    QQuickItem* Text() const { return host.Find<QQuickItem>(QStringLiteral("valueText")); }
    QString Shown() const { return Text()->property("text").toString(); }
};

} // namespace

void cNarloValueWidgetTest::initTestCase()
{
    // Runs once, before any test of the class.
    StartQmlControls();
}

void cNarloValueWidgetTest::cleanupTestCase()
{
    EndQmlControls();
}

void cNarloValueWidgetTest::typedText_writesTheCodeOfItsFormat_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    const int gain = cZVCCFormat::GAIN_OFFSET_DB;
    QTest::newRow("gain -inf is the minimum") << gain << QStringLiteral("-inf") << kMin;
    QTest::newRow("gain -INF dB is the minimum") << gain << QStringLiteral("-INF dB") << kMin;
    QTest::newRow("gain inf is the maximum") << gain << QStringLiteral("inf") << kMax;
    // Plain 0 is stored as 0x8000 exactly, without the nudge that GainCode adds.
    QTest::newRow("gain 0") << gain << QStringLiteral("0") << 32768;
    QTest::newRow("gain 3") << gain << QStringLiteral("3") << 32768 + 768 + 8;
    QTest::newRow("gain 3 dB") << gain << QStringLiteral("3 dB") << 32768 + 768 + 8;
    QTest::newRow("gain -6.3") << gain << QStringLiteral("-6.3") << GainCode(-6.3);
    // Too-large numbers clamp to the top of the range rather than being rejected.
    QTest::newRow("gain too high is the maximum") << gain << QStringLiteral("9999999999") << kMax;
    QTest::newRow("gain empty writes nothing") << gain << QString() << kNothing;
    QTest::newRow("gain minus sign alone writes nothing") << gain << QStringLiteral("-") << kNothing;
    QTest::newRow("gain dB alone writes nothing") << gain << QStringLiteral("dB") << kNothing;
    QTest::newRow("padded gain") << int(cZVCCFormat::PADDED_GAIN_OFFSET_DB) << QStringLiteral("1.5")
                                 << GainCode(1.5);
    QTest::newRow("forced-zero gain") << int(cZVCCFormat::GAIN_OFFSET_DB_FORCE_ZERO) << QStringLiteral("-12")
                                      << GainCode(-12);
    QTest::newRow("gain without units") << int(cZVCCFormat::GAIN_OFFSET_DB_NO_UNITS) << QStringLiteral("-inf")
                                        << kMin;
    QTest::newRow("gain below 40") << int(cZVCCFormat::GAIN_OFFSET_DB_SUB_40) << QStringLiteral("10")
                                   << GainCode(10);

    const int time = cZVCCFormat::TIME_SEC;
    QTest::newRow("time 5ms") << time << QStringLiteral("5ms") << TimeCode(5);
    QTest::newRow("time 5 ms") << time << QStringLiteral("5 ms") << TimeCode(5);
    QTest::newRow("time bare number is ms") << time << QStringLiteral("2.5") << TimeCode(2.5);
    QTest::newRow("time 500us") << time << QStringLiteral("500us") << TimeCode(0.5);
    QTest::newRow("time 500 micro sign s") << time << QStringLiteral("500\u00b5s") << TimeCode(0.5);
    QTest::newRow("time 500 greek mu s") << time << QStringLiteral("500\u03bcs") << TimeCode(0.5);
    QTest::newRow("time 1s") << time << QStringLiteral("1s") << TimeCode(1000);
    // Zero and negative times have no logarithm, so they clamp to the minimum instead.
    QTest::newRow("time 0 is the minimum") << time << QStringLiteral("0") << kMin;
    QTest::newRow("time negative is the minimum") << time << QStringLiteral("-3ms") << kMin;
    QTest::newRow("time empty writes nothing") << time << QString() << kNothing;
    QTest::newRow("time unit alone writes nothing") << time << QStringLiteral("ms") << kNothing;
    QTest::newRow("inverted time") << int(cZVCCFormat::TIME_SEC_INVERTED) << QStringLiteral("20")
                                   << TimeCode(20);
    QTest::newRow("doubled time") << int(cZVCCFormat::TIME_SEC_DOUBLED) << QStringLiteral("1.2s")
                                  << TimeCode(1200);

    const int frequency = cZVCCFormat::FREQ_HZ;
    QTest::newRow("frequency 1k") << frequency << QStringLiteral("1k") << FrequencyCode(1000);
    QTest::newRow("frequency 1khz") << frequency << QStringLiteral("1khz") << FrequencyCode(1000);
    QTest::newRow("frequency 2.5 kHz") << frequency << QStringLiteral("2.5 kHz") << FrequencyCode(2500);
    QTest::newRow("frequency 20") << frequency << QStringLiteral("20") << FrequencyCode(20);
    QTest::newRow("frequency 0 is the minimum") << frequency << QStringLiteral("0") << kMin;
    QTest::newRow("frequency negative is the minimum") << frequency << QStringLiteral("-5") << kMin;
    QTest::newRow("frequency text writes nothing") << frequency << QStringLiteral("hz") << kNothing;
    QTest::newRow("compact frequency") << int(cZVCCFormat::FREQ_HZ_COMPACT) << QStringLiteral("150")
                                       << FrequencyCode(150);

    // Unlike gain, these formats add no nudge: 2 becomes 512 + 32768 = 33280, and -1.5 becomes
    // 32768 - 384 = 32384.
    QTest::newRow("no units 2") << int(cZVCCFormat::NO_UNITS) << QStringLiteral("2") << 2 * 256 + 32768;
    QTest::newRow("uninterpreted -1.5") << int(cZVCCFormat::DONT_INTERPRET) << QStringLiteral("-1.5")
                                        << 32768 - 384;
    QTest::newRow("doubled 10") << int(cZVCCFormat::DOUBLED_VALUE) << QStringLiteral("10") << 10 * 256 + 32768;
    QTest::newRow("plain text writes nothing") << int(cZVCCFormat::NO_UNITS) << QStringLiteral("x") << kNothing;

    const int width = cProjectCCFormat::FILTER_WIDTH;
    // Width indexes count up from the widest: 3 octaves is index 0, 0.04 octaves index 44; wider
    // text clamps to 0, while narrower text or a zero divisor writes nothing.
    QTest::newRow("width 1/3") << width << QStringLiteral("1/3") << WidthCode(33);
    QTest::newRow("width 3") << width << QStringLiteral("3") << WidthCode(0);
    QTest::newRow("width above 3 is the widest") << width << QStringLiteral("5") << WidthCode(0);
    QTest::newRow("width 0.5") << width << QStringLiteral("0.5") << WidthCode(30);
    QTest::newRow("width 2/3") << width << QStringLiteral("2/3") << WidthCode(27);
    QTest::newRow("width 0.04") << width << QStringLiteral("0.04") << WidthCode(44);
    QTest::newRow("width below 0.04 writes nothing") << width << QStringLiteral("0.039") << kNothing;
    QTest::newRow("width over zero writes nothing") << width << QStringLiteral("1/0") << kNothing;
    QTest::newRow("width empty writes nothing") << width << QString() << kNothing;

    QTest::newRow("unhandled format writes nothing") << int(cZVCCFormat::TEMP_C) << QStringLiteral("20")
                                                     << kNothing;
}

void cNarloValueWidgetTest::typedText_writesTheCodeOfItsFormat()
{
    QFETCH(int, format);
    QFETCH(QString, text);
    QFETCH(int, expected);
    sWidgetFixture fixture(format);
    QVERIFY2(fixture.host.Loaded(), qPrintable(fixture.host.Warnings().join(QLatin1Char('\n'))));
    if (format == cZVCCFormat::TEMP_C) {
        // Expecting the message makes the row fail if the widget does not log it.
        QTest::ignoreMessage(QtDebugMsg, "Unhandled ZVCCFormat type. Check and/or add type");
    }
    // Calls the QML function by name, passing the text as a QVariant.
    QMetaObject::invokeMethod(fixture.host.Item(), "setValueFromString", Q_ARG(QVariant, text));
    // Rows marked kNothing must leave the starting value in place.
    QCOMPARE(fixture.driver.networkValue(), expected == kNothing ? kStart : expected);
    // Any QML warning raised by the call fails the row.
    QCOMPARE(fixture.host.Warnings(), QStringList());
}

void cNarloValueWidgetTest::display_showsTheDriversValueAndUnits()
{
    sWidgetFixture fixture(cZVCCFormat::GAIN_OFFSET_DB, cZVCCFormat::ONE_DECIMAL_PLACE);
    QVERIFY(fixture.host.Loaded());
    // 0x8000 + 768 is +3 dB with no nudge.
    fixture.driver.SetNetworkValue(0x8000 + 3 * 256);
    // The expected strings come from the interpreter itself, so the test checks the binding rather
    // than the formatting.
    cQmlValueInterpreterSingleton interpreter;
    QCOMPARE(fixture.Shown(), interpreter.interpretValueAndUnits(0x8000 + 3 * 256, cZVCCFormat::GAIN_OFFSET_DB,
                                                                 cZVCCFormat::ONE_DECIMAL_PLACE));
    // With units off, the text must switch to the interpreter's value-only form.
    fixture.host.Item()->setProperty("showUnits", false);
    QCOMPARE(fixture.Shown(), interpreter.interpretValue(0x8000 + 3 * 256, cZVCCFormat::GAIN_OFFSET_DB,
                                                         cZVCCFormat::ONE_DECIMAL_PLACE));
    QCOMPARE(fixture.host.Warnings(), QStringList());
}

void cNarloValueWidgetTest::enter_writesTheTypedValueAndShowsItAgain()
{
    sWidgetFixture fixture(cZVCCFormat::FREQ_HZ);
    QVERIFY(fixture.host.Loaded());
    // The click lands in the middle of the 80 x 20 item.
    fixture.host.Click(QPointF(40, 10));
    QVERIFY(fixture.Text()->hasActiveFocus());
    // Focusing clears the text so the new value can be typed.
    QCOMPARE(fixture.Shown(), QString());
    QTest::keyClick(fixture.host.Window(), '1');
    QTest::keyClick(fixture.host.Window(), 'k');
    QCOMPARE(fixture.Shown(), QStringLiteral("1k"));
    QTest::keyClick(fixture.host.Window(), Qt::Key_Return);
    QCOMPARE(fixture.driver.networkValue(), FrequencyCode(1000));
    // Enter commits the value and gives up focus.
    QVERIFY(!fixture.Text()->hasActiveFocus());
    const QString shown = fixture.Shown();
    QVERIFY(!shown.isEmpty());
    // Bound again: a value from elsewhere shows at once.
    fixture.driver.SetNetworkValue(FrequencyCode(20));
    QVERIFY(fixture.Shown() != shown);
    QCOMPARE(fixture.host.Warnings(), QStringList());
}

void cNarloValueWidgetTest::escape_keepsTheValue()
{
    sWidgetFixture fixture(cZVCCFormat::GAIN_OFFSET_DB);
    QVERIFY(fixture.host.Loaded());
    const QString before = fixture.Shown();
    fixture.host.Click(QPointF(40, 10));
    QTest::keyClick(fixture.host.Window(), '6');
    // Escape drops the typed 6 without writing it.
    QTest::keyClick(fixture.host.Window(), Qt::Key_Escape);
    QCOMPARE(fixture.driver.networkValue(), kStart);
    QCOMPARE(fixture.Shown(), before);
    QVERIFY(!fixture.Text()->hasActiveFocus());
    // A second left press takes the focus away again without writing.
    fixture.host.Click(QPointF(40, 10));
    QVERIFY(fixture.Text()->hasActiveFocus());
    fixture.host.Click(QPointF(40, 10));
    QVERIFY(!fixture.Text()->hasActiveFocus());
    QCOMPARE(fixture.Shown(), before);
    QCOMPARE(fixture.driver.networkValue(), kStart);
    QCOMPARE(fixture.host.Warnings(), QStringList());
}

void cNarloValueWidgetTest::rightDrag_movesTheValue()
{
    sWidgetFixture fixture(cZVCCFormat::NO_UNITS);
    QVERIFY(fixture.host.Loaded());
    QQuickWindow* window = fixture.host.Window();
    // Matches the width given to the host.
    const double widthPx = 80;
    const double range = kMax - kMin;
    // initial is the driver's value() scaled by range / widthPx.
    const double initial = fixture.driver.value() * range / widthPx;
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, fixture.host.Scene(QPointF(40, 10)));
    // One pixel is not yet a drag.
    QTest::mouseMove(window, fixture.host.Scene(QPointF(41, 10)));
    QCOMPARE(fixture.driver.networkValue(), kStart);
    // From (40, 10) to (50, 5) is 10 right and 5 up, and the expected value below adds both, so
    // initial grows by 15.
    QTest::mouseMove(window, fixture.host.Scene(QPointF(50, 5)));
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, fixture.host.Scene(QPointF(50, 5)));
    // Worked: position grows by 15 * 80 / 59900, about 0.02, over the driver's value(); anything
    // past 1 clamps to kMax.
    const float position = float((initial + 10 + 5) * widthPx / range);
    QCOMPARE(fixture.driver.networkValue(), position > 1.0f ? kMax : kMin + int(std::lround(float(range) * position)));
    // A right-drag never gives the text focus.
    QVERIFY(!fixture.Text()->hasActiveFocus());
    QCOMPARE(fixture.host.Warnings(), QStringList());
}
