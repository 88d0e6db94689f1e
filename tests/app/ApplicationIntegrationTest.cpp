#include "app/ApplicationIntegrationTest.h"

#include "app/Application.h"
#include "app/ApplicationFixture.h"
#include "common/platform/SimulatedPortEnumerator.h"
#include "support/DeviceSimProcess.h"
#include "support/WarningRecorder.h"

#include <QStringList>
#include <QTest>

cApplicationIntegrationTest::cApplicationIntegrationTest() = default;
cApplicationIntegrationTest::~cApplicationIntegrationTest() = default;

void cApplicationIntegrationTest::initTestCase()
{
    QVERIFY2(!SandboxHome().isEmpty(), kNoSandboxHome);
}

void cApplicationIntegrationTest::cleanup()
{
    ShutDown(mApplication);
    mSimulator.reset();
}

void cApplicationIntegrationTest::shutDown_withPortOpenOnTickThread_isQuiet()
{
    QVERIFY(ClearSandboxHome());
    mSimulator = std::make_unique<cDeviceSimProcess>();
    const QString path = mSimulator->Start();
    QVERIFY2(path.startsWith(QStringLiteral("/dev/")), qPrintable(path));
    const cWarningRecorder recorder;

    mApplication = BuildApplicationOnSimulatedDevice(path);
    QVERIFY(PostConnectRequest(cSimulatedPortEnumerator::kSimulatedPortAlias));
    StartThreads(*mApplication);
    // The device hears from the port only once the tick thread has opened it.
    QCOMPARE(mSimulator->Lines(1).value(0), QStringLiteral("rx cmd=0 len=0 version request"));
    ShutDown(mApplication);

    // A port closed from the wrong thread, or a tick into a deleted link,
    // shows here (or to the sanitizers) rather than as a crash on some later run.
    QCOMPARE(recorder.Warnings(), QStringList());
}
