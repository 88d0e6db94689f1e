/*
 * Tests the delta controller driver on its own, using a subclass whose reads return zero and whose
 * network callbacks do nothing. The tests cover whether construction creates a
 * cContinuousControllerWithDelta, the log line when slow delta generation is requested without an
 * object, and the link command that LinkDeltaTo queues.
 */
#include "kernel/ContinuousControllerWithDeltaDriverTest.h"

#include "kernel/ContinuousControllerWithDelta.h"
#include "kernel/ContinuousControllerWithDeltaDriver.h"
#include "support/LogCapture.h"

#include <QTest>

namespace {

// Each read returns zero and each callback does nothing, so only the base driver's own behaviour
// is exercised.
class cPlainDeltaDriver : public cContinuousControllerWithDeltaDriver {
public:
    using cContinuousControllerWithDeltaDriver::cContinuousControllerWithDeltaDriver;
    UBYTE ReadTouched() override { return 0; }
    UWORD ReadControllerValue() override { return 0; }
    void ControllerValueFromNetwork(UWORD) override {}
    SWORD ReadDelta() override { return 0; }
    void DeltaFromNetwork(SWORD) override {}
};

} // namespace

void cContinuousControllerWithDeltaDriverTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(true);
}

void cContinuousControllerWithDeltaDriverTest::cleanup()
{
    mKernel.reset();
}

void cContinuousControllerWithDeltaDriverTest::construction_createsDeltaControllerOnlyWhenAsked()
{
    cPlainDeltaDriver driver("Encoder", 0, 100, false, true);
    QVERIFY(dynamic_cast<cContinuousControllerWithDelta*>(driver.GetAudioObject()));
    QCOMPARE(driver.GetAudioObject()->GetNumberOfParameters(), ZV_NET_DATA_SCALE(5));
    // The 0..100 range is expected to report a range of 100.
    QCOMPARE(driver.GetRange(), UWORD(100));
    cPlainDeltaDriver notAsked("Other Encoder", 0, 100, false, false);
    QVERIFY(!notAsked.GetAudioObject());
}

void cContinuousControllerWithDeltaDriverTest::useSlowDeltaGeneration_withoutObjectLogs()
{
    // A null name together with false leaves no audio object, and that is what produces the log
    // line.
    cPlainDeltaDriver driver(nullptr, 0, 100, false, false);
    cLogCapture log;
    driver.UseSlowDeltaGeneration();
    QVERIFY(log.Contains(QStringLiteral("Audio object not created!")));
}

void cContinuousControllerWithDeltaDriverTest::linkDeltaTo_queuesCommandWithoutSync()
{
    cPlainDeltaDriver driver("Encoder", 0, 100, false, true);
    // The expected command ends in bidirect and carries no sync marker.
    driver.LinkDeltaTo("Unit", 0x1003, false, true);
    QCOMPARE(CurrentLinkCommand(), QStringLiteral("Encoder 0x1004 > Unit 0x1003 bidirect"));
}
