/*
 * Tests the child controller of a multi-controller driver: how its step size follows from its
 * range, and how a value from the network is clamped into that range. A minimal driver with one
 * child hosts the child, and each test gets a new kernel fixture that is torn down afterwards.
 */
#include "kernel/MultiCCDriverChildTest.h"

#include "kernel/MultiCCDriverChild.h"
#include "kernel/MultiContinuousControllerDriverBase.h"

#include <QTest>

namespace {

// Driver whose ReadSteps reports no movement, so no encoder steps alter the child during a test.
class cStillMultiController : public cMultiContinuousControllerDriverBase {
public:
    cStillMultiController()
        : cMultiContinuousControllerDriverBase("Multi", 1, "Selector")
    {
        AddChild(0, "Child");
    }
    SBYTE ReadSteps() override { return 0; }
};

} // namespace

void cMultiCCDriverChildTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(true);
}

void cMultiCCDriverChildTest::cleanup()
{
    mKernel.reset();
}

void cMultiCCDriverChildTest::stepForRange_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("step");

    // round(range * 3 / 256), at least 1, at most 256.
    QTest::newRow("empty range") << 0 << 1;
    QTest::newRow("85: 0.996 + 0.5 truncates to 1") << 85 << 1;
    QTest::newRow("128: exactly 2") << 128 << 2;
    QTest::newRow("256: 3.5 truncates to 3") << 256 << 3;
    QTest::newRow("21760: 255") << 21760 << 255;
    // 21846 * 3 = 65538, and 65538 / 256 = 256.008, which truncates to 256, the cap itself.
    QTest::newRow("21846: 256.0") << 21846 << 256;
    // 30000 * 3 / 256 = 351.6, which is above the cap and so is held at 256.
    QTest::newRow("30000: capped") << 30000 << 256;
    QTest::newRow("65535: capped") << 65535 << 256;
}

void cMultiCCDriverChildTest::stepForRange()
{
    QFETCH(int, range);
    QFETCH(int, step);
    QCOMPARE(int(cMultiCCDriverChild::StepForRange(UWORD(range))), step);
}

void cMultiCCDriverChildTest::setRange_newStep()
{
    cStillMultiController multi;
    cMultiCCDriverChild& child = *multi.GetChild(0);
    // A fresh child covers 0xFFFF: 65535 * 3 / 256 = 767.99, which is capped to 256.
    QCOMPARE(child.GetRange(), UWORD(0xFFFF));
    QCOMPARE(child.GetStep(), UWORD(256));
    // 100 to 356 spans 256, and 256 * 3 / 256 gives a step of 3.
    child.SetRange(100, 356, false);
    QCOMPARE(child.GetStep(), UWORD(3));
}

void cMultiCCDriverChildTest::valueFromNetwork_clampedIntoRange()
{
    cStillMultiController multi;
    cMultiCCDriverChild& child = *multi.GetChild(0);
    child.SetRange(100, 200, false);
    child.ControllerValueFromNetwork(500);
    QCOMPARE(child.GetValue(), UWORD(200));
    child.ControllerValueFromNetwork(5);
    QCOMPARE(child.GetValue(), UWORD(100));
    // A value set from the network is not reported as a touch.
    QCOMPARE(child.ReadTouched(), UBYTE(0));
}
