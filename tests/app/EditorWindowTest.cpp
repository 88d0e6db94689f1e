/*
 * Tests the editor window over the device model with no device attached. The replies a device
 * would cause are posted straight to the serial connection back end's handle through the kernel.
 * Each post, click and tab change is followed by Settle, so the window has reacted before it is
 * checked. Every test gets a new warning recorder and then a new window. Cleanup destroys the
 * window and then fails the test if any warning was recorded, so a QML warning fails an otherwise
 * passing test.
 */
#include "app/EditorWindowTest.h"

#include "app/EditorWindow.h"
#include "app/WindowTestCase.h"
#include "support/ConnectDriverReplies.h"
#include "support/WarningRecorder.h"
#include "ui/NarloQmlBackend.h"
#include "ui/SavesDialogBackend.h"
#include "ui/SerialConnectionBackend.h"

#include <QColor>
#include <QFileInfo>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

using tSerial = cSerialConnectionBackend;
using tSaves = cSavesDialogBackend;

// The item's own rectangle in scene coordinates, so items under different parents can be compared.
QRectF SceneRect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

/// The link-state reply that sets the state, and with it `connect`.
void PostLinkState(sEditorWindow& f, int state)
{
    // The connect method's reply carries the link state as its only byte.
    f.kernel.Post(f.editor.Backend().GetSerialConnectionBackend()->GetHandle(), tSerial::kConnectMethod,
                  QByteArray(1, char(state)));
    f.Settle();
}

void PostSerialReply(sEditorWindow& f, ZV_NET_DATA_SCALE method, const QByteArray& payload)
{
    f.kernel.Post(f.editor.Backend().GetSerialConnectionBackend()->GetHandle(), method, payload);
    f.Settle();
}

QObject* FindObject(const sEditorWindow& f, const QString& name)
{
    // Searches the window's object tree by object name, which is how the dialogs and popups are
    // reached here.
    return f.window->findChild<QObject*>(name);
}

bool Shown(const sEditorWindow& f, const QString& name)
{
    const QObject* object = FindObject(f, name);
    // A missing object counts as not shown, so a dialog never created reads as hidden.
    return object && object->property("visible").toBool();
}

/// Chooses `path` in the file dialog `name` and accepts it, as its OK button does.
bool Choose(sEditorWindow& f, const QString& name, const QString& path)
{
    const bool chosen = ChooseInFileDialog(FindObject(f, name), path);
    f.Settle();
    return chosen;
}

QString PanelName(const QString& tab)
{
    return QStringLiteral("panel") + tab;
}

} // namespace

cEditorWindowTest::cEditorWindowTest() = default;
cEditorWindowTest::~cEditorWindowTest() = default;

void cEditorWindowTest::initTestCase()
{
    QVERIFY(PrepareWindowTestCase());
}

void cEditorWindowTest::init()
{
    // Made before the window, so warnings given while loading are caught.
    mWarnings = std::make_unique<cWarningRecorder>();
    mFixture = std::make_unique<sEditorWindow>();
    QVERIFY(mFixture->window);
}

void cEditorWindowTest::cleanup()
{
    // Destroyed before the warnings are read, so warnings given during teardown count as well.
    mFixture.reset();
    const QStringList warnings = mWarnings->Warnings();
    mWarnings.reset();
    // The failure message lists each warning on its own line.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

void cEditorWindowTest::window_loadsWithItsTitleAndTheFadersTab()
{
    sEditorWindow& f = *mFixture;
    QCOMPARE(f.window->title(), QStringLiteral("Narlo GUI - V1.00"));
    QCOMPARE(f.window->size(), QSize(1280, 720));
    QCOMPARE(f.window->minimumSize(), QSize(640, 480));
    QVERIFY(f.Item(QStringLiteral("panelFaders"))->isVisible());
    QCOMPARE(f.Item(QStringLiteral("statusText"))->property("text").toString(),
             QStringLiteral("Status: No devices detected"));
}

void cEditorWindowTest::tabs_showOnlyTheChosenPanel()
{
    sEditorWindow& f = *mFixture;
    const QStringList tabs {QStringLiteral("Faders"), QStringLiteral("Low"), QStringLiteral("Mid"), QStringLiteral("High")};
    for (const QString& shown : tabs) {
        f.ShowTab(shown);
        for (const QString& tab : tabs) {
            QCOMPARE(f.Item(PanelName(tab))->isVisible(), tab == shown);
        }
    }
}

void cEditorWindowTest::mainArea_keepsItsAspect_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSizeF>("mainArea");

    // The main area keeps its aspect between 4:3 and 2:1. A 1280 by 1280 window is too tall, so
    // the area is 1280 by 1280·3/4 = 960. A 1280 by 400 window is too wide, so the area is 400·2 =
    // 800 by 400. A 1280 by 720 window lies in between and is filled.
    QTest::newRow("taller than 4:3") << QSize(1280, 1280) << QSizeF(1280, 960);
    QTest::newRow("wider than 2:1") << QSize(1280, 400) << QSizeF(800, 400);
    QTest::newRow("in between") << QSize(1280, 720) << QSizeF(1280, 720);
    QTest::newRow("4:3") << QSize(640, 480) << QSizeF(640, 480);
}

void cEditorWindowTest::mainArea_keepsItsAspect()
{
    QFETCH(QSize, window);
    QFETCH(QSizeF, mainArea);
    sEditorWindow& f = *mFixture;
    f.window->resize(window);
    f.Settle();
    const QQuickItem* area = f.Item(QStringLiteral("mainArea"));
    QCOMPARE(QSizeF(area->width(), area->height()), mainArea);
    // The area must lie inside the window; at 1280 wide the scale is 1.25, and at 800 it is
    // 0.78125.
    QVERIFY(QRectF(QPointF(), QSizeF(window)).contains(SceneRect(area)));
    // The controls scale with the main area, not the window.
    QCOMPARE(f.window->property("globalScale").toReal(), mainArea.width() / 1024);
}

void cEditorWindowTest::status_followsTheSerialConnection_data()
{
    QTest::addColumn<QList<QByteArray>>("ports");
    QTest::addColumn<bool>("connectClicked");
    QTest::addColumn<int>("linkState");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QColor>("colour");

    // A link state of -1 means no link-state reply is posted. Red shows no devices or no reply,
    // orange a step in progress, and green an open port or a connection.
    const QList<QByteArray> none;
    const QList<QByteArray> one {"SIM0"};
    const QColor red("red");
    const QColor orange("orange");
    const QColor green("#39b54a");
    QTest::newRow("no devices") << none << false << -1 << QStringLiteral("Status: No devices detected") << red;
    QTest::newRow("device detected") << one << false << -1 << QStringLiteral("Status: Device Detected") << orange;
    QTest::newRow("attempting") << one << true << -1 << QStringLiteral("Status: Attempting to connect") << orange;
    QTest::newRow("port open") << one << true << int(PORT_OPEN) << QStringLiteral("Status: Port Open") << green;
    QTest::newRow("connected") << one << true << int(CONNECTED) << QStringLiteral("Status: Connected, V1.0") << green;
    QTest::newRow("getting sync") << one << true << int(GETTING_SYNC) << QStringLiteral("Status: Getting Sync") << orange;
    QTest::newRow("no reply") << one << true << int(NO_REPLY) << QStringLiteral("Status: No Reply") << red;
    // NO_REPLY is shown even after the port list has emptied.
    QTest::newRow("no reply, port gone") << none << false << int(NO_REPLY) << QStringLiteral("Status: No Reply") << red;
    QTest::newRow("disconnecting") << one << true << int(DISCONNECTING) << QStringLiteral("Status: Disconnecting") << orange;
    // NOT_CONNECTED after a click shows the device as detected again.
    QTest::newRow("back to not connected") << one << true << int(NOT_CONNECTED) << QStringLiteral("Status: Device Detected") << orange;
}

void cEditorWindowTest::status_followsTheSerialConnection()
{
    QFETCH(QList<QByteArray>, ports);
    QFETCH(bool, connectClicked);
    QFETCH(int, linkState);
    QFETCH(QString, status);
    QFETCH(QColor, colour);
    sEditorWindow& f = *mFixture;

    // The port list comes first, so a click has a port to connect to.
    PostSerialReply(f, tSerial::kPortListMethod, PortListReply(ports));
    if (connectClicked) {
        f.Click(QStringLiteral("connectButton"));
    }
    if (linkState >= 0) {
        PostLinkState(f, linkState);
    }
    // Posted in every row: "V1.0" padded to 8 bytes with zeros. It shows only in the connected
    // status, and every other row must still read its own text.
    PostSerialReply(f, tSerial::kVersionMethod, QByteArray("V1.0\0\0\0\0", 8));

    const QQuickItem* text = f.Item(QStringLiteral("statusText"));
    QCOMPARE(text->property("text").toString(), status);
    QCOMPARE(text->property("color").value<QColor>(), colour);
}

void cEditorWindowTest::status_syncingDimsTheWindowUntilTheSyncIsAnswered()
{
    sEditorWindow& f = *mFixture;
    QQuickItem* overlay = f.Item(QStringLiteral("overlay"));
    QSignalSpy dimmed(overlay, &QQuickItem::visibleChanged);
    QSignalSpy answered(f.editor.Backend().GetSavesDialogBackend(), &tSaves::operationSuccessChanged);

    // SYNCING dims the window, and the saves manager answers within the same Settle. That means
    // the overlay was shown and hidden again, which is at least two visibility changes.
    PostLinkState(f, SYNCING);

    QCOMPARE(f.Item(QStringLiteral("statusText"))->property("text").toString(), QStringLiteral("Status: Syncing"));
    // The saves manager synced the model and answered: the window lit up again.
    QVERIFY(answered.count() > 0);
    QVERIFY(dimmed.count() >= 2);
    QVERIFY(!overlay->isVisible());
    QVERIFY(f.Item(QStringLiteral("tabBar"))->isEnabled());
}

void cEditorWindowTest::connectButton_withTwoPortsOffersEach()
{
    sEditorWindow& f = *mFixture;
    PostSerialReply(f, tSerial::kPortListMethod, PortListReply({"ttyACM0", "ttyACM1"}));

    f.Click(QStringLiteral("connectButton"));
    QVERIFY(Shown(f, QStringLiteral("portPopup")));
    // With two ports the click only opens the popup; connect stays off until a port is picked.
    QVERIFY(!f.editor.Backend().GetSerialConnectionBackend()->GetConnect());
    const QQuickItem* button = f.Item(QStringLiteral("portButton_ttyACM0"));
    const qreal scale = f.window->property("globalScale").toReal();
    // Port buttons are 150 by 30 in main-area units; at scale 1.25 that is 187.5 by 37.5.
    QCOMPARE(QSizeF(button->width(), button->height()), QSizeF(150 * scale, 30 * scale));

    f.Click(QStringLiteral("portButton_ttyACM1"));
    QVERIFY(!Shown(f, QStringLiteral("portPopup")));
    QVERIFY(f.editor.Backend().GetSerialConnectionBackend()->GetConnect());
    QCOMPARE(f.Item(QStringLiteral("statusText"))->property("text").toString(),
             QStringLiteral("Status: Attempting to connect"));
}

void cEditorWindowTest::recallButton_opensTheDialogOnlyWhenConnected_data()
{
    QTest::addColumn<int>("linkState");
    QTest::addColumn<bool>("opens");

    // A recall's frames are dropped in every state but CONNECTED.
    QTest::newRow("attempting to connect") << -1 << false;
    QTest::newRow("port open") << int(PORT_OPEN) << false;
    QTest::newRow("connected") << int(CONNECTED) << true;
    QTest::newRow("getting sync") << int(GETTING_SYNC) << false;
    QTest::newRow("no reply") << int(NO_REPLY) << false;
    QTest::newRow("disconnecting") << int(DISCONNECTING) << false;
}

void cEditorWindowTest::recallButton_opensTheDialogOnlyWhenConnected()
{
    QFETCH(int, linkState);
    QFETCH(bool, opens);
    sEditorWindow& f = *mFixture;
    PostSerialReply(f, tSerial::kPortListMethod, PortListReply({"SIM0"}));
    f.Click(QStringLiteral("connectButton"));
    if (linkState >= 0) {
        PostLinkState(f, linkState);
    }

    f.Click(QStringLiteral("recallButton"));

    // An opened dialog also dims the window and sets the save button flag, so all three follow
    // opens.
    QCOMPARE(Shown(f, QStringLiteral("recallDialog")), opens);
    QCOMPARE(f.Item(QStringLiteral("overlay"))->isVisible(), opens);
    QCOMPARE(f.editor.Backend().GetSavesDialogBackend()->GetButtonSave(), opens);
    if (QObject* dialog = FindObject(f, QStringLiteral("recallDialog"))) {
        // Closed through the dialog's close method, as its own controls would; in every row the
        // overlay must then clear and the tab bar be enabled.
        QMetaObject::invokeMethod(dialog, "close");
    }
    f.Settle();
    QVERIFY(!f.Item(QStringLiteral("overlay"))->isVisible());
    QVERIFY(f.Item(QStringLiteral("tabBar"))->isEnabled());
}

void cEditorWindowTest::saveButton_opensItsDialogAndSavesTheChosenFile()
{
    sEditorWindow& f = *mFixture;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("saved.cfg"));
    QSignalSpy answered(f.editor.Backend().GetSavesDialogBackend(), &tSaves::operationSuccessChanged);

    f.Click(QStringLiteral("saveButton"));
    QVERIFY(Shown(f, QStringLiteral("saveDialog")));
    QVERIFY(f.Item(QStringLiteral("overlay"))->isVisible());
    QCOMPARE(FindObject(f, QStringLiteral("saveDialog"))->property("title").toString(),
             QStringLiteral("Select name for config save"));
    QVERIFY(Choose(f, QStringLiteral("saveDialog"), path));

    // One save gives exactly one answer, and a file with content.
    QCOMPARE(answered.count(), 1);
    QVERIFY(f.editor.Backend().GetSavesDialogBackend()->GetOperationSuccess());
    QVERIFY(QFileInfo(path).size() > 0);
    QVERIFY(!f.Item(QStringLiteral("overlay"))->isVisible());
}

void cEditorWindowTest::errorEvent_opensTheDialogWithItsText_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");

    QTest::newRow("device in use") << int(ERROR_EVENT_CONNECTION_FAILED_DEVICE_IN_USE)
                                   << QStringLiteral("Device already in use.\nClose all other apps connected to your Narlo device.");
    QTest::newRow("device not found") << int(ERROR_EVENT_DEVICE_NOT_FOUND)
                                      << QStringLiteral("Device connection failure.\nEnsure your cable is securely fitted.");
    QTest::newRow("timeout") << int(ERROR_EVENT_TIMEOUT_ERROR) << QStringLiteral("Timeout occured. Please try again.");
    // An error with no text of its own opens no dialog.
    QTest::newRow("unknown error") << 4 << QString();
}

void cEditorWindowTest::errorEvent_opensTheDialogWithItsText()
{
    QFETCH(int, error);
    QFETCH(QString, text);
    sEditorWindow& f = *mFixture;
    PostSerialReply(f, tSerial::kPortListMethod, PortListReply({"SIM0"}));
    f.Click(QStringLiteral("connectButton"));

    // The error arrives in a status reply together with the NOT_CONNECTED state.
    PostSerialReply(f, tSerial::kStateAndErrorMethod, StatusReply(NOT_CONNECTED, UBYTE(error)));

    QCOMPARE(Shown(f, QStringLiteral("errorDialog")), !text.isEmpty());
    if (!text.isEmpty()) {
        QCOMPARE(FindObject(f, QStringLiteral("errorDialog"))->property("text").toString(), text);
    }
}

void cEditorWindowTest::filterRows_followThePanel_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<bool>("lowPass");
    QTest::addColumn<bool>("slope");
    QTest::addColumn<QStringList>("slopes");

    const QStringList twelve {QStringLiteral("12dB Butterworth")};
    // Low and Mid show a low-pass row and no slope row, and High the reverse; each panel shows a
    // high-pass row. The slope box offers one slope on Low and Mid and four on High.
    QTest::newRow("Low") << QStringLiteral("Low") << true << false << twelve;
    QTest::newRow("Mid") << QStringLiteral("Mid") << true << false << twelve;
    QTest::newRow("High") << QStringLiteral("High") << false << true
                          << QStringList {QStringLiteral("12dB Butterworth"), QStringLiteral("18dB Butterworth"), QStringLiteral("24dB Butterworth"), QStringLiteral("18dB Bessel")};
}

void cEditorWindowTest::filterRows_followThePanel()
{
    QFETCH(QString, tab);
    QFETCH(bool, lowPass);
    QFETCH(bool, slope);
    QFETCH(QStringList, slopes);
    sEditorWindow& f = *mFixture;
    f.ShowTab(tab);
    const QString panel = PanelName(tab);

    QVERIFY(f.Item(panel + QStringLiteral("/highPassRow"))->isVisible());
    QCOMPARE(f.Item(panel + QStringLiteral("/lowPassRow"))->isVisible(), lowPass);
    QCOMPARE(f.Item(panel + QStringLiteral("/slopeRow"))->isVisible(), slope);
    QCOMPARE(f.Item(panel + QStringLiteral("/slopeBox"))->property("model").toStringList(), slopes);
}

void cEditorWindowTest::gang_givesTheLeftBlockTheWholeRow_data()
{
    QTest::addColumn<QString>("tab");
    QTest::newRow("Low") << QStringLiteral("Low");
    QTest::newRow("Mid") << QStringLiteral("Mid");
    QTest::newRow("High") << QStringLiteral("High");
}

void cEditorWindowTest::gang_givesTheLeftBlockTheWholeRow()
{
    QFETCH(QString, tab);
    sEditorWindow& f = *mFixture;
    f.ShowTab(tab);
    const QString panel = PanelName(tab);
    const QQuickItem* left = f.Item(panel + QStringLiteral("/peqBlockLeft"));
    const QQuickItem* right = f.Item(panel + QStringLiteral("/peqBlockRight"));
    const QQuickItem* row = left->parentItem();
    const qreal spacing = row->property("spacing").toReal();
    QVERIFY(spacing > 0);
    QVERIFY(right->isVisible());
    // Ungrouped, the two blocks share the row, each half its width less the spacing: a 1000 px row
    // with 10 px spacing gives 490.
    QCOMPARE(left->width(), row->width() / 2 - spacing);
    QCOMPARE(right->width(), row->width() / 2 - spacing);

    // Ganging hides the right block and gives the left the whole row; a second click brings both
    // back.
    f.Click(panel + QStringLiteral("/eqGang"));
    const QObject* backend = f.Item(panel)->property("panelBackend").value<QObject*>();
    // The back end exposes ganged as an object carrying a value property.
    QVERIFY(backend->property("ganged").value<QObject*>()->property("value").toBool());
    QCOMPARE(left->width(), row->width());
    QVERIFY(!right->isVisible());

    f.Click(panel + QStringLiteral("/eqGang"));
    QVERIFY(right->isVisible());
    QCOMPARE(left->width(), row->width() / 2 - spacing);
}

void cEditorWindowTest::bands_followThePanelType_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("colours");
    QTest::addColumn<int>("highShelfBand");

    // One colour per band, in order: two bands on Low, four on Mid, six on High. Band 0 carries
    // the low shelf button and the last band the high shelf button.
    QTest::newRow("Low") << QStringLiteral("Low") << QStringList {QStringLiteral("#ff00ff"), QStringLiteral("#ff7200")} << 1;
    QTest::newRow("Mid") << QStringLiteral("Mid") << QStringList {QStringLiteral("#ff00ff"), QStringLiteral("#116c56"), QStringLiteral("#0084ff"), QStringLiteral("#ff7200")} << 3;
    QTest::newRow("High") << QStringLiteral("High")
                          << QStringList {QStringLiteral("#ff00ff"), QStringLiteral("#a700fe"), QStringLiteral("#116c56"), QStringLiteral("#0084ff"), QStringLiteral("#9f2424"), QStringLiteral("#ff7200")} << 5;
}

void cEditorWindowTest::bands_followThePanelType()
{
    QFETCH(QString, tab);
    QFETCH(QStringList, colours);
    QFETCH(int, highShelfBand);
    sEditorWindow& f = *mFixture;
    f.ShowTab(tab);

    for (const QString& side : {QStringLiteral("peqBlockLeft"), QStringLiteral("peqBlockRight")}) {
        const QString block = PanelName(tab) + QLatin1Char('/') + side;
        QQmlListReference bands(f.Item(block + QStringLiteral("/peqGraph")), "bandList");
        QStringList shown;
        for (int i = 0; i < bands.count(); ++i) {
            shown << bands.at(i)->property("bandColour").value<QColor>().name();
        }
        QCOMPARE(shown, colours);

        // No column past the last band, such as bandColumn_2 on Low.
        QVERIFY(!f.Item(block + QStringLiteral("/bandColumn_%1").arg(colours.size())));
        for (int i = 0; i < colours.size(); ++i) {
            const QString column = block + QStringLiteral("/bandColumn_%1").arg(i);
            const QQuickItem* low = f.Item(column + QStringLiteral("/lowShelfButton"));
            const QQuickItem* high = f.Item(column + QStringLiteral("/highShelfButton"));
            QCOMPARE(low->isVisible(), i == 0);
            QCOMPARE(high->isVisible(), i == highShelfBand);
            const QRectF columnRect = SceneRect(f.Item(column));
            const QRectF button = SceneRect(i == 0 ? low : high);
            // Only shown shelf buttons are placed: each must lie below its column's gain value and
            // within the column's width.
            if (i == 0 || i == highShelfBand) {
                QVERIFY(button.top() >= SceneRect(f.Item(column + QStringLiteral("/gainValue"))).bottom());
                QVERIFY(button.left() >= columnRect.left() && button.right() <= columnRect.right());
            }
        }
    }
}

void cEditorWindowTest::faderBlocks_fitInsideTheirPanel()
{
    sEditorWindow& f = *mFixture;
    // Each fader block must lie inside the panel area.
    const QRectF panel = SceneRect(f.Item(QStringLiteral("panelArea")));
    QList<QRectF> blocks;
    for (const QString& name : QStringList {QStringLiteral("blockInput"), QStringLiteral("blockLow"), QStringLiteral("blockMid"), QStringLiteral("blockHigh")}) {
        const QString path = QStringLiteral("panelFaders/") + name;
        const QRectF background = SceneRect(f.Item(path + QStringLiteral("/blockBackground")));
        const QRectF label = SceneRect(f.Item(path + QStringLiteral("/blockLabel")));
        QVERIFY2(panel.contains(background), qPrintable(name));
        QVERIFY2(panel.contains(label), qPrintable(name));
        // A block's label must not overlap its own background.
        QVERIFY2(!label.intersects(background), qPrintable(name));
        // Each background is checked against those before it, so no two blocks overlap.
        for (const QRectF& other : blocks) {
            QVERIFY2(!other.intersects(background), qPrintable(name));
        }
        blocks << background;
    }
}
