#include "app/LoaderEndToEndTest.h"

#include "app/Application.h"
#include "app/ApplicationFixture.h"
#include "app/LoaderWindow.h"
#include "app/WindowItems.h"
#include "app/WindowTestCase.h"
#include "device/config/ConfigCipher.h"
#include "support/DeviceSimProcess.h"
#include "ui/NarloQmlBackend.h"
#include "ui/SavesDialogBackend.h"

#include <QElapsedTimer>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>


namespace {

// Failure bound for every wait, never a pace: the first status poll after a
// click may take up to 256 ticks of 20 ms.
constexpr int kWaitMs = 30000;

/// Flips the mute of channel strip 0, the first byte of the first record, in
/// an enciphered configuration file: the file then differs from the device
/// model in exactly that value.
bool FlipFirstStripMute(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        return false;
    }
    QByteArray block = file.read(BLOWFISH_BLOCK_BYTES);
    if (block.size() != BLOWFISH_BLOCK_BYTES) {
        return false;
    }
    auto* bytes = reinterpret_cast<UBYTE*>(block.data());
    BlowfishProcessBlock(bytes, bytes, false);
    bytes[3] ^= 1;
    BlowfishProcessBlock(bytes, bytes, true);
    return file.seek(0) && file.write(block) == block.size();
}

} // namespace

/// The program's run, in this process: the device side with its threads, the
/// root back end and the loader window, the simulated device listed as SIM0.
struct sProgramFixture {
    cDeviceSimProcess sim;
    QTemporaryDir files;
    std::unique_ptr<cApplication> application;
    std::unique_ptr<cNarloQmlBackend> backend;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;

    bool Start()
    {
        const QString port = sim.Start();
        if (port.isEmpty() || !ClearSandboxHome()) {
            return false;
        }
        application = BuildApplicationOnSimulatedDevice(port);
        StartThreads(*application);
        backend = std::make_unique<cNarloQmlBackend>();
        engine = std::make_unique<QQmlApplicationEngine>();
        PrepareQmlEngine(*engine, *backend);
        engine->load(LoaderWindowUrl());
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().value(0));
        return window != nullptr;
    }

    ~sProgramFixture()
    {
        if (application) {
            StopDelivery(*application);
        }
        engine.reset();
        if (application) {
            backend->Shutdown();
            ShutDown(application);
        }
        backend.reset();
    }

    QQuickItem* Item(const QString& name) { return FindItem(window->contentItem(), name); }
    QString Text(const QString& name) { return Item(name)->property("text").toString(); }

    /// Waits (bounded) until the text item `name` shows `text`.
    bool WaitForText(const QString& name, const QString& text)
    {
        QQuickItem* item = Item(name);
        QSignalSpy changed(item, SIGNAL(textChanged(QString)));
        QElapsedTimer elapsed;
        elapsed.start();
        while (item->property("text").toString() != text) {
            if (elapsed.hasExpired(kWaitMs) || !changed.wait(int(kWaitMs - elapsed.elapsed()))) {
                return item->property("text").toString() == text;
            }
        }
        return true;
    }

    void Click(const QString& name)
    {
        const QQuickItem* item = Item(name);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    /// Chooses `path` in the recall dialog, as the user would.
    bool Recall(const QString& path)
    {
        Click(QStringLiteral("recallButton"));
        return ChooseInFileDialog(window->findChild<QObject*>(QStringLiteral("recallDialog")), path);
    }

    /// Saves the device model's settings through the back end.
    bool Save(const QString& path)
    {
        return SaveThroughBackend(*backend->GetSavesDialogBackend(), path, kWaitMs);
    }
};

cLoaderEndToEndTest::cLoaderEndToEndTest() = default;
cLoaderEndToEndTest::~cLoaderEndToEndTest() = default;

void cLoaderEndToEndTest::initTestCase()
{
    QVERIFY2(!SandboxHome().isEmpty(), kNoSandboxHome);
    QVERIFY(PrepareWindowTestCase());
}

void cLoaderEndToEndTest::init()
{
    mFixture = std::make_unique<sProgramFixture>();
    QVERIFY(mFixture->Start());
}

void cLoaderEndToEndTest::cleanup()
{
    mFixture.reset();
}

void cLoaderEndToEndTest::window_connectsRecallsAndDisconnects()
{
    sProgramFixture& f = *mFixture;
    QVERIFY(f.WaitForText(QStringLiteral("statusLine"), QStringLiteral("Status: Not connected")));

    f.Click(QStringLiteral("connectButton"));
    QVERIFY(f.WaitForText(QStringLiteral("statusLine"), QStringLiteral("Status: Connected, V1.0")));

    const QString saved = f.files.filePath(QStringLiteral("a.cfg"));
    QVERIFY(f.Save(saved));
    QVERIFY(FlipFirstStripMute(saved));
    QVERIFY(f.Recall(saved));
    QVERIFY(f.WaitForText(QStringLiteral("resultLine"), QStringLiteral("Recall a.cfg Successful")));
    // The strip's recalled mute reaches the device as channel 0's parameter frame.
    QVERIFY(f.sim.Received(QRegularExpression(QStringLiteral("^rx cmd=6 .*parameter address=0 .*mute=1$"))));

    const QString corrupted = f.files.filePath(QStringLiteral("b.cfg"));
    QFile file(corrupted);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(400, '\x5a'));
    file.close();
    QVERIFY(f.Recall(corrupted));
    QVERIFY(f.WaitForText(QStringLiteral("resultLine"), QStringLiteral("Recall b.cfg Failed")));

    f.Click(QStringLiteral("connectButton"));
    QVERIFY(f.WaitForText(QStringLiteral("statusLine"), QStringLiteral("Status: Not connected")));
}
