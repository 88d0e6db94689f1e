#include "app/ApplicationTest.h"

#include "app/ApplicationFixture.h"
#include "device/Application.h"
#include "device/DataPaths.h"
#include "device/SerialInterface.h"
#include "kernel/ActionTickDriver.h"
#include "kernel/NetObject.h"
#include "kernel/RegistryRouter.h"
#include "kernel/Syscall.h"
#include "support/CountLatch.h"
#include "support/LogCapture.h"
#include "support/ManualSerialPortEnumerator.h"
#include "support/SimSerialPort.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <algorithm>

namespace {

// Failure bound for the real threads, never a pace.
constexpr int kWaitMs = 10000;

// A ticked net object that counts delivered ticks down.
class cTickCounter : public cNetObject {
public:
    explicit cTickCounter(cCountLatch& latch)
        : cNetObject("Tick Counter", 0, true, false)
        , mLatch(latch)
    {
    }
    ~cTickCounter() override { RemoveFromNetwork(); }
    void ActionTick() override { mLatch.CountDown(); }

private:
    cCountLatch& mLatch;
};

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly)
        && file.write(bytes) == bytes.size();
}

} // namespace

cApplicationTest::cApplicationTest() = default;
cApplicationTest::~cApplicationTest() = default;

void cApplicationTest::initTestCase()
{
    if (SandboxHome().isEmpty()) {
        QSKIP("Needs the private home folder that ctest gives this class (NARLO_TEST_HOME)");
    }
}

void cApplicationTest::init()
{
    QVERIFY(ClearSandboxHome());
    mPorts = std::make_shared<cManualSerialPortEnumerator>();
    mPorts->setPorts({cManualSerialPortEnumerator::narloPort(QStringLiteral("ttyACM0"))});
}

void cApplicationTest::cleanup()
{
    SetSystemRunning(false);
    if (mApplication) {
        mApplication->StopSyscallThread();
    }
    mTicked.reset(); // leaves the network before the kernel goes
    mApplication.reset();
    mPort = nullptr;
    mPorts.reset();
}

tSerialPortFactory cApplicationTest::Factory()
{
    return [this] {
        auto made = std::make_unique<cSimSerialPort>();
        mPort = made.get();
        return made;
    };
}

void cApplicationTest::construction_leavesZeroedStoreUnderHome_data()
{
    QTest::addColumn<int>("existingBytes"); // -1: no file
    QTest::addColumn<char>("existingByte");
    QTest::newRow("first start, no folders") << -1 << '\0';
    QTest::newRow("store of an earlier run") << int(cApplication::kNonVolatileStoreBytes) << '\xA5';
    QTest::newRow("short store file") << 64 << '\xA5';
}

void cApplicationTest::construction_leavesZeroedStoreUnderHome()
{
    QFETCH(int, existingBytes);
    QFETCH(char, existingByte);
    const QString path = SandboxHome() + QStringLiteral("/DI Deroz/NarloGUI-V1.00/AppData/NonVolatile/NonVolatileRamFile");
    QCOMPARE(GetNonVolatileRamFilePath(), path);
    if (existingBytes >= 0) {
        QVERIFY(WriteFile(path, QByteArray(existingBytes, existingByte)));
    }

    mApplication = BuildApplication(Factory(), mPorts);

    QFile store(path);
    QVERIFY(store.open(QIODevice::ReadOnly));
    QCOMPARE(store.size(), cApplication::kNonVolatileStoreBytes);
    const QByteArray bytes = store.readAll();
    const auto firstSet = std::find_if(bytes.begin(), bytes.end(), [](char byte) { return byte != 0; });
    QCOMPARE(int(firstSet - bytes.begin()), bytes.size());
}

void cApplicationTest::storeCannotBeCreated_isLoggedAndRunGoesOn()
{
    // A file where the store's folder belongs: neither root nor anyone can create it.
    QVERIFY(WriteFile(QFileInfo(GetNonVolatileRamFilePath()).absolutePath(), QByteArray("in the way")));
    cLogCapture log;

    mApplication = BuildApplication(Factory(), mPorts);
    QCOMPARE(log.Count(QStringLiteral("ERROR: Could not create SRAM File: ")), 1);
    QVERIFY(log.Contains(GetNonVolatileRamFilePath()));

    mApplication->GetSerialInterface()->RequestConnection(true, "ttyACM0");
    mApplication->GetActionTickDriver()->Tick();
    QCOMPARE(mApplication->GetSerialInterface()->GetState(), PORT_OPEN);
    ShutDown(mApplication);
    QCOMPARE(log.Count(QStringLiteral("ERROR: ")), 1);
}

void cApplicationTest::tick_runsSerialLink()
{
    mApplication = BuildApplication(Factory(), mPorts);
    cSerialInterface* serial = mApplication->GetSerialInterface();
    serial->RequestConnection(true, "ttyACM0");
    QCOMPARE(mPort->openCount(), 0);

    mApplication->GetActionTickDriver()->Tick();

    QCOMPARE(mPort->openCount(), 1);
    QCOMPARE(mPort->settings().portName, QStringLiteral("/dev/ttyACM0"));
    QCOMPARE(serial->GetState(), PORT_OPEN);
}

void cApplicationTest::shutDown_stopsTickBeforeSerialLinkGoes()
{
    mApplication = BuildApplication(Factory(), mPorts);
    mApplication->GetSerialInterface()->RequestConnection(true, "ttyACM0");
    cCountLatch ticks(3);
    mTicked = std::make_unique<cTickCounter>(ticks);
    bool kernelUpWhenPortWent = false;
    bool tickDriverGoneWhenPortWent = false;
    connect(mPort, &QObject::destroyed, [&] {
        kernelUpWhenPortWent = gRegistryRouter != nullptr;
        tickDriverGoneWhenPortWent =
            kernelUpWhenPortWent && gRegistryRouter->FindObjectHandle("Action Tick Driver") == INVALID_HANDLE;
    });

    StartThreads(*mApplication);
    QVERIFY(ticks.Wait(kWaitMs));
    SetSystemRunning(false);
    mApplication->StopSyscallThread();
    mTicked.reset();
    // Ticks were delivered, so the tick thread has run the link: the port opened there.
    QCOMPARE(mApplication->GetSerialInterface()->GetState(), PORT_OPEN);
    mApplication.reset();

    QVERIFY(kernelUpWhenPortWent);
    QVERIFY(tickDriverGoneWhenPortWent);
    QVERIFY(!gRegistryRouter);
    QVERIFY(!gSystemBuilder);
}
