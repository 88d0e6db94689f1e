/*
 * Checks that an audio driver's audio object joins the network under its name and leaves it again.
 * It leaves either through DeleteAudioObject or, with an error logged, in the driver's destructor.
 */
#include "kernel/AudioDriverTest.h"

#include "kernel/AudioDriver.h"
#include "kernel/RegistryRouter.h"
#include "support/KernelFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingNetObject.h"

#include <QTest>

namespace {

// Driver that installs a recording net object at construction. The flag decides whether its own
// destructor deletes that object.
class cDriver : public cAudioDriver {
public:
    explicit cDriver(bool cleanUp)
        : mCleanUp(cleanUp)
    {
        SetAudioObject(std::make_unique<cRecordingNetObject>("Driver Object"));
    }
    ~cDriver() override
    {
        if (mCleanUp) {
            DeleteAudioObject();
        }
    }

private:
    bool mCleanUp;
};

} // namespace

void cAudioDriverTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(false);
}

void cAudioDriverTest::cleanup()
{
    mKernel.reset();
}

void cAudioDriverTest::deleteAudioObject_removesObjectFromNetwork()
{
    cDriver driver(true);
    QVERIFY(driver.GetAudioObject());
    QCOMPARE(mKernel->Registry().FindObjectHandle("Driver Object"), driver.GetAudioObject()->GetHandle());
    driver.DeleteAudioObject();
    QVERIFY(!driver.GetAudioObject());
    QCOMPARE(mKernel->Registry().FindObjectHandle("Driver Object"), INVALID_HANDLE);
}

void cAudioDriverTest::destructor_withObjectLeftLogsAndStillRemovesIt()
{
    // The capture is created outside the block so that it records the error logged while the
    // driver is destroyed.
    cLogCapture log;
    {
        cDriver driver(false);
    }
    QVERIFY(log.Contains(QStringLiteral("ERROR: ERROR - The audio object should have been destroyed by now")));
    QCOMPARE(mKernel->Registry().FindObjectHandle("Driver Object"), INVALID_HANDLE);
}
