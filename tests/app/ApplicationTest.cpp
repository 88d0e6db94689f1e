/*
 * Tests the application object on simulated serial ports in the sandbox home. init clears the home
 * and offers one manual port, ttyACM0. Factory hands the application simulated ports that record
 * themselves in mPort and count their writes on mWritten. The tests either drive delivery and
 * ticks by hand on this thread with ProcessMessageBuffer and Tick, or start the real threads and
 * wait on latches bounded by kWaitMs. cleanup and the shut-down tests keep one order: kernel
 * marked stopped, delivery stopped, ticked objects off the network, then the application deleted.
 */
#include "app/ApplicationTest.h"

#include "app/Application.h"
#include "app/ApplicationFixture.h"
#include "device/DataPaths.h"
#include "device/link/SerialConnectDriver.h"
#include "gui/drawing/DrawingUtility.h"
#include "gui/theme/ThemeColours.h"
#include "kernel/ActionTickDriver.h"
#include "kernel/NetObject.h"
#include "kernel/RegistryRouter.h"
#include "kernel/Syscall.h"
#include "network/discovery/MultiUnitFinder.h"
#include "support/CountLatch.h"
#include "support/LogCapture.h"
#include "support/ManualSerialPortEnumerator.h"
#include "support/SimSerialPort.h"
#include "ui/values/QmlValueInterpreterSingleton.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>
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
    // Leaves the network before deletion, so no tick reaches a destroyed object.
    ~cTickCounter() override { RemoveFromNetwork(); }
    // Called for each delivered tick; the latch reaches zero after the count the test gave it.
    void ActionTick() override { mLatch.CountDown(); }

private:
    cCountLatch& mLatch;
};

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Makes the parent folders first; returns false if any step fails or the write is short.
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly)
        && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty, which then fails the size checks.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The device model's blocks at the start of the store.
constexpr int kModelBytes = 1090;

} // namespace

cApplicationTest::cApplicationTest() = default;
cApplicationTest::~cApplicationTest() = default;

void cApplicationTest::initTestCase()
{
    QVERIFY2(!SandboxHome().isEmpty(), kNoSandboxHome);
}

void cApplicationTest::init()
{
    QVERIFY(ClearSandboxHome());
    mPorts = std::make_shared<cManualSerialPortEnumerator>();
    mPorts->setPorts({cManualSerialPortEnumerator::narloPort(QStringLiteral("ttyACM0"))});
    // Counts down at the first write to any port the factory makes.
    mWritten = std::make_unique<cCountLatch>(1);
}

void cApplicationTest::cleanup()
{
    SetSystemRunning(false);
    if (mApplication) {
        mApplication->StopSyscallThread();
    }
    mTicked.reset(); // leaves the network before the kernel goes
    mApplication.reset();
    // The port died with the application, so the raw pointer is cleared.
    mPort = nullptr;
    mPorts.reset();
    mWritten.reset();
}

tSerialPortFactory cApplicationTest::Factory()
{
    // Runs inside the application, possibly more than once; each call points mPort at the newest
    // port.
    return [this] {
        auto made = std::make_unique<cSimSerialPort>();
        made->setWriteHook([this](const QByteArray&) { mWritten->CountDown(); });
        mPort = made.get();
        return made;
    };
}

void cApplicationTest::construction_createsFoldersAndZeroedStore_data()
{
    QTest::addColumn<int>("existingBytes"); // -1: no file
    QTest::addColumn<char>("existingByte");
    QTest::newRow("first start, no folders") << -1 << '\0';
    // A full-size store filled with 0xA5, to show that old contents do not survive.
    QTest::newRow("store of an earlier run") << int(cApplication::kNonVolatileStoreBytes) << '\xA5';
    // A 64-byte store, shorter than the full size, must still end at full size.
    QTest::newRow("short store file") << 64 << '\xA5';
}

void cApplicationTest::construction_createsFoldersAndZeroedStore()
{
    QFETCH(int, existingBytes);
    QFETCH(char, existingByte);
    const QString root = SandboxHome() + QStringLiteral("/DI Deroz/NarloGUI-V1.00/");
    const QString path = root + QStringLiteral("AppData/NonVolatile/NonVolatileRamFile");
    QCOMPARE(GetNonVolatileRamFilePath(), path);
    QCOMPARE(GetSaveDataPath(), root + QStringLiteral("SaveData/"));
    if (existingBytes >= 0) {
        QVERIFY(WriteFile(path, QByteArray(existingBytes, existingByte)));
    }

    mApplication = BuildApplication(Factory(), mPorts);

    QVERIFY(QFileInfo(GetSaveDataPath()).isDir()); // made by the saves manager
    const QByteArray bytes = ReadFile(path);
    QCOMPARE(bytes.size(), int(cApplication::kNonVolatileStoreBytes));
    // Nothing of an earlier run survives: the units wrote their defaults into
    // a cleared store, exactly as on a first start, and the rest is zero.
    ShutDown(mApplication);
    // The store is removed and the application built again: the bytes must match a run that found
    // no store.
    QVERIFY(QFile::remove(path));
    mApplication = BuildApplication(Factory(), mPorts);
    QCOMPARE(ReadFile(path), bytes);
    // Searches past the model's blocks for a non-zero byte; finding none leaves firstSet at the
    // end, so its offset equals the size.
    const auto firstSet = std::find_if(bytes.begin() + kModelBytes, bytes.end(), [](char byte) { return byte != 0; });
    QCOMPARE(int(firstSet - bytes.begin()), bytes.size());
}

void cApplicationTest::construction_publishesThemeAndDrawingUtilityOnce()
{
    mApplication = BuildApplication(Factory(), mPorts);
    cThemeColours* theme = cThemeColours::Instance();
    cDrawingUtility* drawing = cDrawingUtility::Instance();
    QVERIFY(theme != nullptr);
    QVERIFY(drawing != nullptr);
    // QML engines may still hold them: a later application object keeps them.
    ShutDown(mApplication);
    // Built again after a full shut-down; the same theme and drawing objects must come back.
    mApplication = BuildApplication(Factory(), mPorts);
    QCOMPARE(cThemeColours::Instance(), theme);
    QCOMPARE(cDrawingUtility::Instance(), drawing);
}

void cApplicationTest::storeCannotBeCreated_isLoggedAndRunGoesOn()
{
    // A file where the store's folder belongs: neither root nor anyone can create it.
    QVERIFY(WriteFile(QFileInfo(GetNonVolatileRamFilePath()).absolutePath(), QByteArray("in the way")));
    cLogCapture log;

    mApplication = BuildApplication(Factory(), mPorts);
    // Exactly one such error, and it names the store's path.
    QCOMPARE(log.Count(QStringLiteral("ERROR: Could not create SRAM File: ")), 1);
    QVERIFY(log.Contains(GetNonVolatileRamFilePath()));

    // The run goes on without a store: a connect request still opens the port on the next tick.
    QVERIFY(PostConnectRequest("ttyACM0"));
    gRegistryRouter->ProcessMessageBuffer();
    mApplication->GetActionTickDriver()->Tick();
    QCOMPARE(mPort->openCount(), 1);
    ShutDown(mApplication);
    // The failed store stays the only error of the whole run.
    QCOMPARE(log.Count(QStringLiteral("ERROR: ")), 1);
}

void cApplicationTest::valueInterpreter_isPublishedWhileTheApplicationLives()
{
    mApplication = BuildApplication(Factory(), mPorts);
    // The QPointer turns null when the interpreter is deleted, which shows that shut-down deletes
    // it and does not just unpublish it.
    const QPointer<cQmlValueInterpreterSingleton> interpreter = gQmlValueInterpreterSingleton;
    QVERIFY(interpreter);
    QCOMPARE(interpreter->parent(), nullptr);
    ShutDown(mApplication);
    QCOMPARE(gQmlValueInterpreterSingleton, nullptr);
    QVERIFY(!interpreter);
}

void cApplicationTest::connectRequest_opensPortOnNextTick()
{
    mApplication = BuildApplication(Factory(), mPorts);
    QVERIFY(PostConnectRequest("ttyACM0"));
    // Delivers the queued request on this thread; the driver takes it but opens nothing yet.
    gRegistryRouter->ProcessMessageBuffer();
    QCOMPARE(mPort->openCount(), 0); // the port is touched only by the tick

    mApplication->GetActionTickDriver()->Tick();

    QCOMPARE(mPort->openCount(), 1);
    // The enumerator's port name gets the /dev/ prefix.
    QCOMPARE(mPort->settings().portName, QStringLiteral("/dev/ttyACM0"));
    QVERIFY(!mPort->written().isEmpty()); // the version request
}

void cApplicationTest::shutDown_stopsTickBeforeSerialLinkGoes()
{
    mApplication = BuildApplication(Factory(), mPorts);
    QVERIFY(PostConnectRequest("ttyACM0"));
    cCountLatch ticks(3);
    mTicked = std::make_unique<cTickCounter>(ticks);
    // When the link's port goes, the kernel must still be up and everything
    // that reaches the link (the tick, the net objects) already gone.
    bool kernelUpWhenPortWent = false;
    QStringList onNetworkWhenPortWent;
    // mPort is already set here, because the factory ran while the application was built.
    connect(mPort, &QObject::destroyed, [&] {
        kernelUpWhenPortWent = gRegistryRouter != nullptr;
        for (const char* name : {"Action Tick Driver", cSerialConnectDriver::kName, "Saves Manager NetObject"}) {
            if (kernelUpWhenPortWent && gRegistryRouter->FindObjectHandle(name) != INVALID_HANDLE) {
                onNetworkWhenPortWent.append(QString::fromLatin1(name));
            }
        }
    });

    StartThreads(*mApplication);
    // Three ticks reached the counter, so the tick thread runs and delivers to net objects.
    QVERIFY(ticks.Wait(kWaitMs));
    QVERIFY(mWritten->Wait(kWaitMs)); // the tick thread opened the port and wrote to it
    // The same shut-down order as cleanup; the port is destroyed inside mApplication.reset().
    SetSystemRunning(false);
    mApplication->StopSyscallThread();
    mTicked.reset();
    mApplication.reset();

    QVERIFY(kernelUpWhenPortWent);
    QCOMPARE(onNetworkWhenPortWent, QStringList());
    // Once the application is deleted, both kernel globals are null.
    QVERIFY(!gRegistryRouter);
    QVERIFY(!gSystemBuilder);
}

void cApplicationTest::shutDown_deletesTheInstalledUnitFinderBeforeTheKernelGoes()
{
    mApplication = BuildApplication(Factory(), mPorts);
    sDiscoverySettings settings;
    // The finder listens on loopback only.
    settings.listenAddress = QHostAddress(QHostAddress::LocalHost);
    settings.announcePort = 0;
    settings.tickMs = 0;
    auto finder = std::make_unique<cMultiUnitFinder>(nullptr, settings);
    QPointer<cMultiUnitFinder> installed = finder.get();
    bool kernelUpWhenFinderWent = false;
    connect(finder.get(), &QObject::destroyed, [&] { kernelUpWhenFinderWent = gRegistryRouter != nullptr; });
    // Ownership passes to the installed instance; only the QPointer still watches the finder.
    cMultiUnitFinder::InstallInstance(std::move(finder));

    ShutDown(mApplication);

    QVERIFY(installed.isNull());
    QVERIFY(kernelUpWhenFinderWent);
    // After shut-down no finder is installed to resolve names.
    QVERIFY(!cMultiUnitFinder::ResolveUnitName(QStringLiteral("any")));
}
