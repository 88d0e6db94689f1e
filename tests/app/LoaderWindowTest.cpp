/*
 * Drives the loader window through the same engine setup and QML that the program uses.
 * cRecordingNetObject instances are registered on a cKernelFixture under the serial connect
 * driver's and the saves manager's names. A test plays either peer by sending a message from one
 * of those objects to a backend handle. It then calls Settle to deliver the message and let the
 * window react. Finally it checks items found by object name and the payloads the backends sent
 * back. init builds a fresh sWindowFixture for each test and cleanup destroys it, so no state
 * carries over between tests.
 */
#include "app/LoaderWindowTest.h"

#include "app/LoaderWindow.h"
#include "app/WindowItems.h"
#include "app/WindowTestCase.h"
#include "graphics/factory/QMLFactoryImageProvider.h"
#include "support/ConnectDriverReplies.h"
#include "support/KernelFixture.h"
#include "support/RecordingNetObject.h"
#include "support/TestIncubationController.h"
#include "ui/NarloQmlBackend.h"
#include "ui/SavesDialogBackend.h"
#include "ui/SerialConnectionBackend.h"

#include <QCoreApplication>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

using tSerial = cSerialConnectionBackend;
using tSaves = cSavesDialogBackend;

// Maps an item's own rectangle into window coordinates, so boxes with different parents can be
// compared and a click lands at the item's visual centre.
QRectF SceneRect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

} // namespace

/// The window loaded as the program loads it, over stand-ins for the connect
/// driver and the saves manager.
struct sWindowFixture {
    // Declared first, so it is constructed before, and destroyed after, the net objects, backend
    // and engine that follow.
    cKernelFixture kernel;
    // Named and given the parameters that cSerialConnectionBackend expects of its driver, so the
    // backend's requests land here and are recorded for Sent.
    cRecordingNetObject driver {tSerial::kDriverName, tSerial::kParameters};
    cRecordingNetObject manager {tSaves::kManagerName, tSaves::kParameters};
    // Declared before engine, so the engine and the QML bound to this backend are destroyed first.
    cNarloQmlBackend backend;
    // Given to the engine as its incubation controller, so asynchronous QML creation only
    // completes when Settle calls FinishAll.
    cTestIncubationController incubation;
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
    // Collected from the engine's warnings signal; the first window test fails and reports the
    // first one.
    QList<QQmlError> warnings;

    sWindowFixture()
    {
        // Delivers whatever the backend and the net objects sent on construction before the window
        // exists to bind to it.
        Settle();
        // Connected before load, so warnings raised while the QML loads are captured too.
        QObject::connect(&engine, &QQmlEngine::warnings,
                         [this](const QList<QQmlError>& more) { warnings += more; });
        PrepareQmlEngine(engine, backend);
        // Set before load, so the window's own incubation already goes through the controller.
        engine.setIncubationController(&incubation);
        engine.load(LoaderWindowUrl());
        // Null when loading gave no root object or the root is not a window; init fails on that.
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
        Settle();
    }

    tSerial& Serial() { return *backend.GetSerialConnectionBackend(); }
    tSaves& Saves() { return *backend.GetSavesDialogBackend(); }

    /// Delivers what was sent either way and lets the window react.
    void Settle()
    {
        // Each round delivers queued kernel messages, runs Qt events and finishes incubation.
        // Repeating lets a reply that changes a property, which then sends a new request, settle
        // within one call, up to three such steps.
        for (int i = 0; i < 3; ++i) {
            kernel.Pump();
            QCoreApplication::processEvents();
            incubation.FinishAll();
        }
    }

    void Reply(ZV_NET_DATA_SCALE method, const QByteArray& payload)
    {
        // Sent as if by the driver, on the local connection, to the serial backend's handle, which
        // reads it as that method's reply.
        driver.Send(LOCAL_CONNECTION_ID, Serial().GetHandle(), method, payload);
        Settle();
    }

    void Answer(ZV_NET_DATA_SCALE method, bool success)
    {
        // The manager's answer is a single byte: 1 for success, 0 for failure.
        manager.Send(LOCAL_CONNECTION_ID, Saves().GetHandle(), method, QByteArray(1, success ? '\1' : '\0'));
        Settle();
    }

    QQuickItem* Item(const QString& name) { return FindItem(window->contentItem(), name); }
    // Searches the window's QObject children rather than the visual item tree, so it also reaches
    // dialogs and popups; it returns null before the window has created one.
    QObject* Object(const QString& name) { return window->findChild<QObject*>(name); }
    /// The dialog or popup exists and shows (the window makes them on first use).
    bool Shown(const QString& name)
    {
        const QObject* object = Object(name);
        return object && object->property("visible").toBool();
    }
    // The named item must exist, since its pointer is used directly.
    QString Text(const QString& name) { return Item(name)->property("text").toString(); }

    void Click(const QString& name)
    {
        const QQuickItem* item = Item(name);
        // Clicks the item's centre in scene coordinates, then settles so the click's requests and
        // their effects are delivered.
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, SceneRect(item).center().toPoint());
        Settle();
    }

    QList<QByteArray> Sent(cRecordingNetObject& to, ZV_NET_DATA_SCALE method)
    {
        QList<QByteArray> payloads;
        // Keeps the order in which the recording object received the messages, so tests can pick
        // out the first or second request.
        for (const cZVNetMessage& message : to.MessagesWith(method)) {
            payloads.append(PayloadOf(message));
        }
        return payloads;
    }

    /// One port listed, connected through the window's button, version V1.0.
    void ConnectThroughTheWindow()
    {
        // One port, so the click below connects straight to it without a port popup.
        Reply(tSerial::kPortListMethod, PortListReply({"SIM0"}));
        Click(QStringLiteral("connectButton"));
        // PORT_OPEN then CONNECTED, as the driver reports the link coming up; the version reply
        // ends the sequence with V1.0 NUL-padded to 8 bytes.
        Reply(tSerial::kStateAndErrorMethod, StatusReply(PORT_OPEN, ERROR_EVENT_NONE));
        Reply(tSerial::kStateAndErrorMethod, StatusReply(CONNECTED, ERROR_EVENT_NONE));
        Reply(tSerial::kVersionMethod, QByteArray("V1.0\0\0\0\0", 8));
    }
};

cLoaderWindowTest::cLoaderWindowTest() = default;
cLoaderWindowTest::~cLoaderWindowTest() = default;

void cLoaderWindowTest::initTestCase()
{
    QVERIFY(PrepareWindowTestCase());
}

void cLoaderWindowTest::init()
{
    mFixture = std::make_unique<sWindowFixture>();
    QVERIFY(mFixture->window);
}

void cLoaderWindowTest::cleanup()
{
    mFixture.reset();
}

void cLoaderWindowTest::window_hasItsFixedSizeTitleAndScales()
{
    sWindowFixture& f = *mFixture;
    QVERIFY2(f.warnings.isEmpty(), qPrintable(f.warnings.value(0).toString()));
    QCOMPARE(f.window->size(), QSize(420, 300));
    QCOMPARE(f.window->minimumSize(), QSize(420, 300));
    QCOMPARE(f.window->maximumSize(), QSize(420, 300));
    QCOMPARE(f.window->title(), QStringLiteral("Narlo Loader - V1.00"));
    QCOMPARE(f.backend.GetWindowHScale(), 1.0);
    QCOMPARE(f.backend.GetWindowWScale(), 1.0);
}

void cLoaderWindowTest::engine_publishesTheScalingFactors()
{
    sWindowFixture& f = *mFixture;
    // Distinct multipliers keep a swapped or missing factor from passing: with both factors 1 the
    // sum is 1×3 + 1×5 = 8, while a screen factor of 2 would give 11.
    QQmlExpression product(f.engine.rootContext(), nullptr,
                           QStringLiteral("_screenScalingFactor * 3 + _fontScalingFactor * 5"));
    QCOMPARE(product.evaluate(), QVariant(8.0));
    QVERIFY(!product.hasError());
}

void cLoaderWindowTest::engine_servesTheGraphicsFactory()
{
    // dynamic_cast gives null if no provider is registered under graphicsfactory or if it has
    // another type.
    QVERIFY(dynamic_cast<cQMLFactoryImageProvider*>(
        mFixture->engine.imageProvider(QStringLiteral("graphicsfactory"))));
}

void cLoaderWindowTest::logo_fitsInsideItsBox()
{
    sWindowFixture& f = *mFixture;
    const QRectF box = SceneRect(f.Item(QStringLiteral("logoBox")));
    const QQuickItem* logo = f.Item(QStringLiteral("logo"));
    // The painted image is taken as centred in the Image item, as with its default alignment, and
    // sized by paintedWidth and paintedHeight.
    const QRectF painted(SceneRect(logo).center() - QPointF(logo->property("paintedWidth").toReal() / 2,
                                                             logo->property("paintedHeight").toReal() / 2),
                         QSizeF(logo->property("paintedWidth").toReal(), logo->property("paintedHeight").toReal()));
    QVERIFY(painted.width() > 0);
    QVERIFY2(box.contains(painted), "the logo spills out of its box");
    // The box itself stays within the 420 by 300 window.
    QVERIFY(QRectF(0, 0, 420, 300).contains(box));
    // The status line's grandparent is the message area, which must not overlap the logo box.
    const QRectF message = SceneRect(f.Item(QStringLiteral("statusLine"))->parentItem()->parentItem());
    QVERIFY(!message.intersects(box));
}

void cLoaderWindowTest::status_followsTheSerialConnection_data()
{
    QTest::addColumn<QList<QByteArray>>("ports");
    QTest::addColumn<int>("linkState");
    QTest::addColumn<QString>("status");

    // A linkState of -1 sends no connect reply. The NO_REPLY row shows its text even with an empty
    // port list, and DISCONNECTING leaves the status empty.
    const QList<QByteArray> none;
    const QList<QByteArray> one {"SIM0"};
    QTest::newRow("no devices") << none << -1 << QStringLiteral("Status: No devices detected");
    QTest::newRow("not connected") << one << -1 << QStringLiteral("Status: Not connected");
    QTest::newRow("port open") << one << int(PORT_OPEN) << QStringLiteral("Status: Port Open");
    QTest::newRow("connected without version") << one << int(CONNECTED) << QStringLiteral("Status: Connected, ");
    QTest::newRow("getting sync") << one << int(GETTING_SYNC) << QStringLiteral("Status: Getting Sync");
    QTest::newRow("no reply") << none << int(NO_REPLY) << QStringLiteral("Status: No Reply");
    QTest::newRow("disconnecting") << one << int(DISCONNECTING) << QString();
}

void cLoaderWindowTest::status_followsTheSerialConnection()
{
    QFETCH(QList<QByteArray>, ports);
    QFETCH(int, linkState);
    QFETCH(QString, status);
    sWindowFixture& f = *mFixture;

    f.Reply(tSerial::kPortListMethod, PortListReply(ports));
    if (linkState >= 0) {
        // The link state arrives as the one-byte reply to the connect method.
        f.Reply(tSerial::kConnectMethod, QByteArray(1, char(linkState)));
    }

    QCOMPARE(f.Text(QStringLiteral("statusLine")), status);
}

void cLoaderWindowTest::status_syncingDimsTheWindowAndAsksForTheSync()
{
    sWindowFixture& f = *mFixture;
    f.Reply(tSerial::kPortListMethod, PortListReply({"SIM0"}));
    f.Click(QStringLiteral("connectButton"));
    f.Reply(tSerial::kStateAndErrorMethod, StatusReply(SYNCING, ERROR_EVENT_NONE));
    QCOMPARE(f.Text(QStringLiteral("statusLine")), QStringLiteral("Status: Syncing"));
    QVERIFY(f.Item(QStringLiteral("overlay"))->isVisible());
    QVERIFY(!f.Item(QStringLiteral("mainArea"))->isEnabled());
    // Exactly one sync request, with an empty payload, went to the saves manager.
    QCOMPARE(f.Sent(f.manager, tSaves::kSyncMethod), QList<QByteArray>{QByteArray()});
}

void cLoaderWindowTest::status_whileSyncingAsksForTheSyncOnce()
{
    sWindowFixture& f = *mFixture;
    f.Reply(tSerial::kPortListMethod, PortListReply({"SIM0"}));
    f.Click(QStringLiteral("connectButton"));
    f.Reply(tSerial::kStateAndErrorMethod, StatusReply(SYNCING, ERROR_EVENT_NONE));

    // The port list changes while the link syncs: the status is shown again,
    // but the device is not synced a second time.
    f.Reply(tSerial::kPortListMethod, PortListReply({"SIM0", "ttyACM0"}));
    QCOMPARE(f.Text(QStringLiteral("statusLine")), QStringLiteral("Status: Syncing"));
    // Showing the status again for the new port list sent no second sync.
    QCOMPARE(f.Sent(f.manager, tSaves::kSyncMethod).size(), 1);

    // A later sync is a sync of its own.
    f.Reply(tSerial::kStateAndErrorMethod, StatusReply(CONNECTED, ERROR_EVENT_NONE));
    f.Reply(tSerial::kStateAndErrorMethod, StatusReply(SYNCING, ERROR_EVENT_NONE));
    QCOMPARE(f.Sent(f.manager, tSaves::kSyncMethod).size(), 2);
}

void cLoaderWindowTest::connectButton_withOnePortConnectsAndShowsTheLink()
{
    sWindowFixture& f = *mFixture;
    QQuickItem* button = f.Item(QStringLiteral("connectButton"));
    f.Reply(tSerial::kPortListMethod, PortListReply({"SIM0"}));

    f.Click(QStringLiteral("connectButton"));
    // The connect payload is 9 bytes: a 1 byte, then the port name NUL-padded; here that is 1 + 4
    // + 4.
    QCOMPARE(f.Sent(f.driver, tSerial::kConnectMethod), QList<QByteArray>{QByteArray("\1SIM0\0\0\0\0", 9)});
    QCOMPARE(f.Text(QStringLiteral("statusLine")), QStringLiteral("Status: Attempting to connect"));

    f.Reply(tSerial::kStateAndErrorMethod, StatusReply(PORT_OPEN, ERROR_EVENT_NONE));
    QCOMPARE(f.Text(QStringLiteral("statusLine")), QStringLiteral("Status: Port Open"));
    // Connect.svg while the port is only open, Connected.svg once the link is CONNECTED.
    QCOMPARE(button->property("source").toUrl(), QUrl(QStringLiteral("qrc:/Connect.svg")));

    f.Reply(tSerial::kStateAndErrorMethod, StatusReply(CONNECTED, ERROR_EVENT_NONE));
    // After CONNECTED the driver has received exactly one version request.
    QCOMPARE(f.driver.Count(tSerial::kVersionMethod), 1);
    f.Reply(tSerial::kVersionMethod, QByteArray("V1.0\0\0\0\0", 8));
    QCOMPARE(f.Text(QStringLiteral("statusLine")), QStringLiteral("Status: Connected, V1.0"));
    QCOMPARE(button->property("source").toUrl(), QUrl(QStringLiteral("qrc:/Connected.svg")));
}

void cLoaderWindowTest::connectButton_withNoPortDoesNothing()
{
    sWindowFixture& f = *mFixture;
    f.Reply(tSerial::kPortListMethod, PortListReply({}));
    f.Click(QStringLiteral("connectButton"));
    QVERIFY(f.Sent(f.driver, tSerial::kConnectMethod).isEmpty());
    QVERIFY(!f.Shown(QStringLiteral("portPopup")));
    QCOMPARE(f.Text(QStringLiteral("statusLine")), QStringLiteral("Status: No devices detected"));
}

void cLoaderWindowTest::connectButton_withTwoPortsOffersEach()
{
    sWindowFixture& f = *mFixture;
    f.Reply(tSerial::kPortListMethod, PortListReply({"ttyACM0", "ttyACM1"}));

    f.Click(QStringLiteral("connectButton"));
    // With two ports the click opens the popup instead of connecting, with one button per port
    // named portButton_ followed by the port.
    QObject* popup = f.Object(QStringLiteral("portPopup"));
    QVERIFY(popup->property("visible").toBool());
    QVERIFY(f.Sent(f.driver, tSerial::kConnectMethod).isEmpty());
    QVERIFY(f.Item(QStringLiteral("portButton_ttyACM0")));

    f.Click(QStringLiteral("portButton_ttyACM1"));
    // 1 + 7 letters + 1 NUL keeps the same 9-byte payload.
    QCOMPARE(f.Sent(f.driver, tSerial::kConnectMethod), QList<QByteArray>{QByteArray("\1ttyACM1\0", 9)});
    QVERIFY(!popup->property("visible").toBool());
}

void cLoaderWindowTest::connectButton_whileConnectedDisconnects()
{
    sWindowFixture& f = *mFixture;
    f.ConnectThroughTheWindow();
    f.Click(QStringLiteral("connectButton"));
    QCOMPARE(f.Sent(f.driver, tSerial::kConnectMethod).size(), 2);
    // The second connect request, all 9 bytes zero, is the disconnect.
    QCOMPARE(f.Sent(f.driver, tSerial::kConnectMethod).at(1), QByteArray(9, '\0'));
    f.Reply(tSerial::kStateAndErrorMethod, StatusReply(NOT_CONNECTED, ERROR_EVENT_NONE));
    QCOMPARE(f.Text(QStringLiteral("statusLine")), QStringLiteral("Status: Not connected"));
}

void cLoaderWindowTest::recallButton_opensTheDialogOnlyWhenConnected_data()
{
    QTest::addColumn<int>("linkState");
    QTest::addColumn<bool>("opens");

    // While a connect is in hand, but the link does not take frames yet.
    QTest::newRow("attempting to connect") << int(NOT_CONNECTED) << false;
    QTest::newRow("port open") << int(PORT_OPEN) << false;
    QTest::newRow("connected") << int(CONNECTED) << true;
}

void cLoaderWindowTest::recallButton_opensTheDialogOnlyWhenConnected()
{
    QFETCH(int, linkState);
    QFETCH(bool, opens);
    sWindowFixture& f = *mFixture;
    f.Reply(tSerial::kPortListMethod, PortListReply({"SIM0"}));
    f.Click(QStringLiteral("connectButton"));
    if (linkState != NOT_CONNECTED) {
        f.Reply(tSerial::kStateAndErrorMethod, StatusReply(UBYTE(linkState), ERROR_EVENT_NONE));
    }
    // Every row has a connect in hand, so only the link state decides whether the dialog opens.
    QVERIFY(f.Serial().GetConnect());

    f.Click(QStringLiteral("recallButton"));

    QCOMPARE(f.Shown(QStringLiteral("recallDialog")), opens);
    QCOMPARE(f.Item(QStringLiteral("overlay"))->isVisible(), opens);
    // The saves backend's button-save flag follows whether the dialog opened.
    QCOMPARE(f.Saves().GetButtonSave(), opens);
    if (QObject* dialog = f.Object(QStringLiteral("recallDialog"))) {
        // Closed only when the window created it; the overlay and main area must recover either
        // way.
        QMetaObject::invokeMethod(dialog, "close");
    }
    f.Settle();
    QVERIFY(!f.Item(QStringLiteral("overlay"))->isVisible());
    QVERIFY(f.Item(QStringLiteral("mainArea"))->isEnabled());
}

void cLoaderWindowTest::recall_showsTheResultAndTheNextStatusClearsIt_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("result");

    QTest::newRow("successful") << QStringLiteral("a.cfg") << true << QStringLiteral("Recall a.cfg Successful");
    QTest::newRow("failed") << QStringLiteral("a.cfg") << false << QStringLiteral("Recall a.cfg Failed");
    // A name with a non-ASCII letter, a space, '%' and '#', all of which a file URL escapes; both
    // the recall request and the result show the name unescaped.
    const QString escaped = QString::fromUtf8("K\xc3\xbc" "che 100% #2.cfg");
    QTest::newRow("name a URL escapes") << escaped << true << QStringLiteral("Recall %1 Successful").arg(escaped);
}

void cLoaderWindowTest::recall_showsTheResultAndTheNextStatusClearsIt()
{
    QFETCH(QString, fileName);
    QFETCH(bool, success);
    QFETCH(QString, result);
    sWindowFixture& f = *mFixture;
    QTemporaryDir folder;
    const QString path = folder.filePath(fileName);
    // An empty file is made at the path before it is chosen in the dialog.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    f.ConnectThroughTheWindow();

    f.Click(QStringLiteral("recallButton"));
    QVERIFY(ChooseInFileDialog(f.Object(QStringLiteral("recallDialog")), path));
    f.Settle();

    // The recall request carries the path as UTF-8 with a terminating NUL.
    QCOMPARE(f.Sent(f.manager, tSaves::kRecallMethod), QList<QByteArray>{path.toUtf8() + QByteArray(1, '\0')});
    // Until the manager answers, the overlay and the result line stay hidden.
    QVERIFY(!f.Item(QStringLiteral("overlay"))->isVisible());
    QVERIFY(!f.Item(QStringLiteral("resultLine"))->isVisible());

    f.Answer(tSaves::kRecallMethod, success);
    QCOMPARE(f.Text(QStringLiteral("resultLine")), result);
    QVERIFY(f.Item(QStringLiteral("resultLine"))->isVisible());

    // The next status reply, here the version, clears and hides the result.
    f.Reply(tSerial::kVersionMethod, QByteArray("V1.0\0\0\0\0", 8));
    QCOMPARE(f.Text(QStringLiteral("resultLine")), QString());
    QVERIFY(!f.Item(QStringLiteral("resultLine"))->isVisible());
}

void cLoaderWindowTest::errorEvent_opensTheDialogWithItsText_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");

    QTest::newRow("device in use") << int(ERROR_EVENT_CONNECTION_FAILED_DEVICE_IN_USE)
                                   << QStringLiteral("Device already in use.\nClose all other apps connected to your "
                                                     "Narlo device.");
    QTest::newRow("device not found") << int(ERROR_EVENT_DEVICE_NOT_FOUND)
                                      << QStringLiteral("Device connection failure.\nEnsure your cable is securely "
                                                        "fitted.");
    QTest::newRow("timeout") << int(ERROR_EVENT_TIMEOUT_ERROR) << QStringLiteral("Timeout occured. Please try again.");
    // A code without a message of its own opens no dialog.
    QTest::newRow("unknown error") << 4 << QString();
}

void cLoaderWindowTest::errorEvent_opensTheDialogWithItsText()
{
    QFETCH(int, error);
    QFETCH(QString, text);
    sWindowFixture& f = *mFixture;
    f.Reply(tSerial::kPortListMethod, PortListReply({"SIM0"}));
    f.Click(QStringLiteral("connectButton"));

    // The error arrives with the link back at NOT_CONNECTED.
    f.Reply(tSerial::kStateAndErrorMethod, StatusReply(NOT_CONNECTED, UBYTE(error)));

    QCOMPARE(f.Shown(QStringLiteral("errorDialog")), !text.isEmpty());
    if (!text.isEmpty()) {
        QCOMPARE(f.Object(QStringLiteral("errorDialog"))->property("text").toString(), text);
        QCOMPARE(f.Object(QStringLiteral("errorDialog"))->property("title").toString(),
                 f.window->property("title").toString());
    }
    // The status line still shows the link state, whatever the error.
    QCOMPARE(f.Text(QStringLiteral("statusLine")), QStringLiteral("Status: Not connected"));
}
