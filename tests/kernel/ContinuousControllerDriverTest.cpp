/*
 * Tests the continuous controller driver's own logic: creating its audio object, its range,
 * clamping, and the level-type mapping between local and network values. It also covers conversion
 * to and from a 0 to 1 position and the link commands the driver queues. A level-type driver
 * treats 0 as off, sends its minimum as 0 and maps positions at or below 0 to off. The constructor
 * arguments are name, minimum, maximum, level type and whether to create the object.
 */
#include "kernel/ContinuousControllerDriverTest.h"

#include "kernel/ContinuousController.h"
#include "kernel/ContinuousControllerDriver.h"
#include "kernel/Syscall.h"
#include "kernel/SystemBuilder.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Overrides the read and network hooks with stubs, so the tests exercise only the base class's
// logic.
class cPlainControllerDriver : public cContinuousControllerDriver {
public:
    using cContinuousControllerDriver::cContinuousControllerDriver;
    UBYTE ReadTouched() override { return 0; }
    UWORD ReadControllerValue() override { return 0; }
    void ControllerValueFromNetwork(UWORD) override {}
};

} // namespace

void cContinuousControllerDriverTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(true);
}

void cContinuousControllerDriverTest::cleanup()
{
    mKernel.reset();
}

void cContinuousControllerDriverTest::construction_createsObjectOnlyWhenAsked()
{
    cPlainControllerDriver withObject("Fader", 0, 100, false, true);
    QVERIFY(dynamic_cast<cContinuousController*>(withObject.GetAudioObject()));
    QCOMPARE(withObject.GetAudioObject()->GetNumberOfParameters(), ZV_NET_DATA_SCALE(4));
    cPlainControllerDriver notAsked("Other Fader", 0, 100, false, false);
    QVERIFY(!notAsked.GetAudioObject());
    // A null name gives no object, even when one is asked for.
    cPlainControllerDriver unnamed(nullptr, 0, 100, false, true);
    QVERIFY(!unnamed.GetAudioObject());
}

void cContinuousControllerDriverTest::setRange_maxBelowMinGivesEmptyRange()
{
    cPlainControllerDriver driver(nullptr, 0, 100, false, false);
    QCOMPARE(driver.GetRange(), UWORD(100));
    // With max below min, the range is 0 rather than 5 - 10 wrapping to a large unsigned value.
    driver.SetRange(10, 5, true);
    QCOMPARE(driver.GetMin(), UWORD(10));
    QCOMPARE(driver.GetMax(), UWORD(5));
    QCOMPARE(driver.GetRange(), UWORD(0));
    QVERIFY(driver.IsLevelType());
}

void cContinuousControllerDriverTest::limitToRange_clampsAnyInteger_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("limited");

    // Range 10 to 20.
    QTest::newRow("inside") << 15 << 15;
    QTest::newRow("at min") << 10 << 10;
    QTest::newRow("above max") << 25 << 20;
    QTest::newRow("below min") << 5 << 10;
    // LimitToRange takes an int, so sums below zero and values past 16 bits clamp instead of
    // wrapping.
    QTest::newRow("negative sum") << -3 << 10;
    QTest::newRow("beyond 16 bits") << 70000 << 20;
}

void cContinuousControllerDriverTest::limitToRange_clampsAnyInteger()
{
    QFETCH(int, value);
    QFETCH(int, limited);
    cPlainControllerDriver driver(nullptr, 10, 20, false, false);
    QCOMPARE(int(driver.LimitToRange(value)), limited);
}

void cContinuousControllerDriverTest::networkForm_levelTypeCarriesMinAsZero_data()
{
    QTest::addColumn<bool>("levelType");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("toNetwork");
    QTest::addColumn<int>("fromNetwork");

    // Range 100 to 200.
    QTest::newRow("level: min is off") << true << 100 << 0 << 100;
    // Off (0) stays 0 going out and becomes the minimum coming in, so 0 never leaves the range
    // locally.
    QTest::newRow("level: off is min") << true << 0 << 0 << 100;
    QTest::newRow("level: inside") << true << 150 << 150 << 150;
    // A plain driver passes values through unchanged both ways, even 0, which lies outside its
    // range.
    QTest::newRow("plain: min stays") << false << 100 << 100 << 100;
    QTest::newRow("plain: 0 stays") << false << 0 << 0 << 0;
}

void cContinuousControllerDriverTest::networkForm_levelTypeCarriesMinAsZero()
{
    QFETCH(bool, levelType);
    QFETCH(int, value);
    QFETCH(int, toNetwork);
    QFETCH(int, fromNetwork);
    cPlainControllerDriver driver(nullptr, 100, 200, levelType, false);
    QCOMPARE(int(driver.ToNetworkValue(UWORD(value))), toNetwork);
    QCOMPARE(int(driver.FromNetworkValue(UWORD(value))), fromNetwork);
}

void cContinuousControllerDriverTest::normalisedValue_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("levelType");
    QTest::addColumn<int>("value");
    QTest::addColumn<float>("normalised");

    // The position is (value - min) / (max - min), clamped to 0 to 1.
    QTest::newRow("middle of 0 to 255") << 0 << 255 << false << 128 << 128.0f / 255.0f;
    QTest::newRow("full range") << 0 << 65535 << false << 32768 << 32768.0f / 65535.0f;
    QTest::newRow("min") << 100 << 200 << false << 100 << 0.0f;
    QTest::newRow("below min clamps") << 100 << 200 << false << 20 << 0.0f;
    QTest::newRow("above max clamps") << 100 << 200 << false << 900 << 1.0f;
    // A level driver's off value 0 gives 0, even though it lies below the minimum.
    QTest::newRow("level off") << 100 << 200 << true << 0 << 0.0f;
    QTest::newRow("level 0 at min 0") << 0 << 200 << true << 0 << 0.0f;
    // An empty or upside-down range gives 0 rather than dividing by zero or by a negative span.
    QTest::newRow("empty range") << 10 << 10 << false << 10 << 0.0f;
    QTest::newRow("upside-down range") << 10 << 5 << false << 7 << 0.0f;
}

void cContinuousControllerDriverTest::normalisedValue()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(bool, levelType);
    QFETCH(int, value);
    QFETCH(float, normalised);
    cPlainControllerDriver driver(nullptr, UWORD(min), UWORD(max), levelType, false);
    QCOMPARE(driver.GetNormalisedValue(UWORD(value)), normalised);
}

void cContinuousControllerDriverTest::valueFromNormalised_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("levelType");
    QTest::addColumn<float>("position");
    QTest::addColumn<int>("value");

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The value is min + position * (max - min), rounded half away from zero. For example, 0.5 *
    // 255 = 127.5 gives 128, and 0.25 * 100 + 100 = 125.
    QTest::newRow("127.5 rounds away from zero") << 0 << 255 << false << 0.5f << 128;
    QTest::newRow("32767.5 rounds away from zero") << 0 << 65535 << false << 0.5f << 32768;
    QTest::newRow("offset by min") << 100 << 200 << false << 0.25f << 125;
    QTest::newRow("plain 0 is min") << 100 << 200 << false << 0.0f << 100;
    QTest::newRow("level 0 is off") << 100 << 200 << true << 0.0f << 0;
    QTest::newRow("plain below 0 is min") << 100 << 200 << false << -0.2f << 100;
    QTest::newRow("level below 0 is off") << 100 << 200 << true << -0.2f << 0;
    QTest::newRow("above 1 is max") << 100 << 200 << false << 1.5f << 200;
    // Here 0.004 * 100 = 0.4 rounds to 0, which a level driver gives as its minimum 100, not as
    // off. Off comes only from positions at or below 0 and from NaN.
    QTest::newRow("level just above 0 is min") << 100 << 200 << true << 0.004f << 100;
    QTest::newRow("plain NaN is min") << 100 << 200 << false << nan << 100;
    QTest::newRow("level NaN is off") << 100 << 200 << true << nan << 0;
    // Infinity clamps to the maximum, as 1.5 does.
    QTest::newRow("infinity is max") << 100 << 200 << false << std::numeric_limits<float>::infinity() << 200;
}

void cContinuousControllerDriverTest::valueFromNormalised()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(bool, levelType);
    QFETCH(float, position);
    QFETCH(int, value);
    cPlainControllerDriver driver(nullptr, UWORD(min), UWORD(max), levelType, false);
    QCOMPARE(int(driver.ValueFromNormalised(position)), value);
}

void cContinuousControllerDriverTest::link_queuesCommandWithSync_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("command");

    // In each expected command the fader's range is 0x1002 and its value is 0x1000. From links put
    // the unit before the '>' and To links put the fader there. Value links, called with an extra
    // true, also carry bidirect.
    QTest::newRow("range from") << 0 << QStringLiteral("Unit 0x1002 > Fader 0x1002 sync remove");
    QTest::newRow("value from") << 1 << QStringLiteral("Unit 0x1002 > Fader 0x1000 sync remove bidirect");
    QTest::newRow("range to") << 2 << QStringLiteral("Fader 0x1002 > Unit 0x1002 sync remove");
    QTest::newRow("value to") << 3 << QStringLiteral("Fader 0x1000 > Unit 0x1002 sync remove bidirect");
}

void cContinuousControllerDriverTest::link_queuesCommandWithSync()
{
    QFETCH(int, operation);
    QFETCH(QString, command);
    // The driver is named and has its object created, as every expected command names the fader.
    cPlainControllerDriver driver("Fader", 0, 100, false, true);
    switch (operation) {
    case 0:
        driver.LinkRangeFrom("Unit", 0x1002, true);
        break;
    case 1:
        driver.LinkValueFrom("Unit", 0x1002, true, true);
        break;
    case 2:
        driver.LinkRangeTo("Unit", 0x1002, true);
        break;
    default:
        driver.LinkValueTo("Unit", 0x1002, true, true);
        break;
    }
    // Each call passes true for sync, and every expected command carries sync.
    QCOMPARE(CurrentLinkCommand(), command);
}
