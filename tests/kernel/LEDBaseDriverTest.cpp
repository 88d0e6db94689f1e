/*
 * Checks that an LED driver's net object exists, is an LED object and is registered under the
 * driver's name for exactly as long as the driver lives. It also checks that no lifetime warning
 * is logged.
 */
#include "kernel/LEDBaseDriverTest.h"

#include "kernel/LEDBaseDriver.h"
#include "kernel/LEDObject.h"
#include "kernel/RegistryRouter.h"
#include "support/LogCapture.h"

#include <QTest>

namespace {

class cQuietLEDDriver : public cLEDBaseDriver {
public:
    using cLEDBaseDriver::cLEDBaseDriver;
    // Drops every state so that only the base class's object lifetime is exercised.
    void SetLEDState(UBYTE) override {}
};

} // namespace

void cLEDBaseDriverTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(false);
}

void cLEDBaseDriverTest::cleanup()
{
    mKernel.reset();
}

void cLEDBaseDriverTest::lifetime_objectOnNetworkWhileDriverLives()
{
    cLogCapture log;
    {
        cQuietLEDDriver driver("Lamp");
        QVERIFY(dynamic_cast<cLEDObject*>(driver.GetAudioObject()));
        QCOMPARE(driver.GetAudioObject()->GetNumberOfParameters(), ZV_NET_DATA_SCALE(1));
        QCOMPARE(mKernel->Registry().FindObjectHandle("Lamp"), driver.GetAudioObject()->GetHandle());
    }
    // Leaving the scope destroys the driver, which must take the name Lamp off the registry.
    QCOMPARE(mKernel->Registry().FindObjectHandle("Lamp"), INVALID_HANDLE);
    QVERIFY(!log.Contains(QStringLiteral("should have been")));
}
