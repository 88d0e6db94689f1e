/*
 * Tests cSavesDialogBackend against a recording net object registered under the saves manager's
 * name. Qt Test calls init before each test function and data row, so every test gets a fresh
 * fixture whose constructor pumps the kernel to settle the links. Answer sends a manager reply and
 * runs both the kernel pump and the Qt event loop. Sent pumps first and then collects the payloads
 * the manager received for one method. The cases cover linking, request payloads, answer handling,
 * button flags and leaving the network on destruction.
 */
#include "ui/SavesDialogBackendTest.h"

#include "kernel/RegistryRouter.h"
#include "support/KernelFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingNetObject.h"
#include "ui/SavesDialogBackend.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

namespace {

using tBackend = cSavesDialogBackend;

// One NUL byte is appended because request payloads are NUL-terminated, so an empty text becomes a
// single zero byte.
QByteArray Terminated(const QByteArray& text)
{
    return text + QByteArray(1, '\0');
}

} // namespace

/// The back end linked to a recording stand-in for the saves manager.
struct sSavesBackendFixture {
    // Member order matters: the kernel is made first and destroyed last, and the manager is
    // registered before the back end is made. The back end is destroyed before the manager.
    cKernelFixture kernel;
    cRecordingNetObject manager {tBackend::kManagerName, tBackend::kParameters};
    std::unique_ptr<tBackend> backend = std::make_unique<tBackend>();

    // Delivers the link messages sent during construction before any test checks them.
    sSavesBackendFixture() { kernel.Pump(); }

    void Answer(ZV_NET_DATA_SCALE method, const QByteArray& payload)
    {
        manager.Send(LOCAL_CONNECTION_ID, backend->GetHandle(), method, payload);
        kernel.Pump();
        // The event loop is run because the back end applies answers only through the GUI thread's
        // events, as answer_isWrittenOnTheGuiThread shows.
        QCoreApplication::processEvents();
    }

    QList<QByteArray> Sent(ZV_NET_DATA_SCALE method)
    {
        // Pumping first lets requests the back end has just queued reach the manager before they
        // are read.
        kernel.Pump();
        QList<QByteArray> payloads;
        for (const cZVNetMessage& message : manager.MessagesWith(method)) {
            payloads.append(PayloadOf(message));
        }
        return payloads;
    }
};

cSavesDialogBackendTest::cSavesDialogBackendTest() = default;
cSavesDialogBackendTest::~cSavesDialogBackendTest() = default;

void cSavesDialogBackendTest::init()
{
    mFixture = std::make_unique<sSavesBackendFixture>();
}

void cSavesDialogBackendTest::cleanup()
{
    // The fixture is destroyed before the next test, so no registrations carry over.
    mFixture.reset();
}

void cSavesDialogBackendTest::construction_linksEveryParameterToTheSavesManager()
{
    sSavesBackendFixture& f = *mFixture;
    // The loop assumes the method ids from kSaveMethod to kSyncMethod are contiguous. Each of them
    // must have exactly one inform-list entry on both sides.
    for (ZV_NET_DATA_SCALE method = tBackend::kSaveMethod; method <= tBackend::kSyncMethod; ++method) {
        QCOMPARE(f.backend->GetNumberOfInformListItems(method), ZV_NET_DATA_SCALE(1));
        QCOMPARE(f.manager.GetNumberOfInformListItems(method), ZV_NET_DATA_SCALE(1));
    }
    // The manager answers requests; a new link asks it for nothing.
    QVERIFY(f.manager.SyncRequests().empty());
}

void cSavesDialogBackendTest::requests_sendTheLocalPathAsUtf8_data()
{
    QTest::addColumn<bool>("recall");
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("refusals");

    // The expected payload is the local path's UTF-8 bytes plus a NUL.
    QTest::newRow("recall of an ASCII path") << true << QUrl::fromLocalFile(QStringLiteral("/home/ann/Documents/a.cfg"))
                                             << Terminated("/home/ann/Documents/a.cfg") << 0;
    QTest::newRow("recall of a non-ASCII path")
        << true << QUrl::fromLocalFile(QString::fromUtf8("/home/j\xc3\xb6rg/K\xc3\xbc\x63he \xe2\x82\xac.cfg"))
        << Terminated("/home/j\xc3\xb6rg/K\xc3\xbc\x63he \xe2\x82\xac.cfg") << 0;
    QTest::newRow("save of a non-ASCII path")
        << false << QUrl::fromLocalFile(QString::fromUtf8("/tmp/\xc3\xa9t\xc3\xa9.cfg"))
        << Terminated("/tmp/\xc3\xa9t\xc3\xa9.cfg") << 0;
    // A URL that is not a local file sends only the terminator and logs nothing.
    QTest::newRow("recall of a URL that is no local file")
        << true << QUrl(QStringLiteral("https://example.com/a.cfg")) << Terminated("") << 0;
    // The %00 decodes to a NUL inside the local path. The back end refuses it, sends only the
    // terminator and logs one refusal.
    QTest::newRow("recall of a path with a NUL")
        << true << QUrl(QStringLiteral("file:///tmp/a%00b.cfg")) << Terminated("") << 1;
}

void cSavesDialogBackendTest::requests_sendTheLocalPathAsUtf8()
{
    QFETCH(bool, recall);
    QFETCH(QUrl, url);
    QFETCH(QByteArray, expected);
    QFETCH(int, refusals);
    sSavesBackendFixture& f = *mFixture;
    cLogCapture log;

    if (recall) {
        f.backend->recallConfig(url);
    } else {
        f.backend->saveConfig(url);
    }

    const ZV_NET_DATA_SCALE method = recall ? tBackend::kRecallMethod : tBackend::kSaveMethod;
    QCOMPARE(f.Sent(method), QList<QByteArray>{expected});
    // The other method must receive nothing at all.
    QCOMPARE(f.Sent(recall ? tBackend::kSaveMethod : tBackend::kRecallMethod).size(), 0);
    QCOMPARE(log.Count(QStringLiteral("File path with a NUL refused")), refusals);
}

void cSavesDialogBackendTest::syncDevice_sendsNoData()
{
    sSavesBackendFixture& f = *mFixture;
    f.backend->syncDevice();
    // A sync is one message with an empty payload.
    QCOMPARE(f.Sent(tBackend::kSyncMethod), QList<QByteArray>{QByteArray()});
}

void cSavesDialogBackendTest::answer_setsOperationSuccessAndAlwaysSignals_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("success");

    // Success was already true: the first answer still signals.
    QTest::newRow("recall succeeded") << int(tBackend::kRecallMethod) << QList<int>{1} << true;
    QTest::newRow("recall failed") << int(tBackend::kRecallMethod) << QList<int>{0} << false;
    // Two identical failures still give two signals, so the signal does not depend on a change of
    // value.
    QTest::newRow("two failed recalls") << int(tBackend::kRecallMethod) << QList<int>{0, 0} << false;
    QTest::newRow("save succeeded") << int(tBackend::kSaveMethod) << QList<int>{1} << true;
    QTest::newRow("sync answered") << int(tBackend::kSyncMethod) << QList<int>{1} << true;
}

void cSavesDialogBackendTest::answer_setsOperationSuccessAndAlwaysSignals()
{
    QFETCH(int, method);
    QFETCH(QList<int>, answers);
    QFETCH(bool, success);
    sSavesBackendFixture& f = *mFixture;
    QSignalSpy spy(f.backend.get(), &tBackend::operationSuccessChanged);
    QVERIFY(spy.isValid());

    for (const int answer : answers) {
        // Each answer is a one-byte payload holding the flag: 1 for success, 0 for failure.
        f.Answer(ZV_NET_DATA_SCALE(method), QByteArray(1, char(answer)));
    }

    QCOMPARE(spy.count(), answers.size());
    QCOMPARE(f.backend->GetOperationSuccess(), success);
}

void cSavesDialogBackendTest::answer_isWrittenOnTheGuiThread()
{
    sSavesBackendFixture& f = *mFixture;
    // The message is sent directly instead of through Answer, so no Qt events are processed yet.
    f.manager.Send(LOCAL_CONNECTION_ID, f.backend->GetHandle(), tBackend::kRecallMethod, QByteArray(1, '\0'));
    f.kernel.Pump();
    // Delivered, but not yet applied: that waits for the GUI thread's events.
    QVERIFY(f.backend->GetOperationSuccess());
    QCoreApplication::processEvents();
    QVERIFY(!f.backend->GetOperationSuccess());
}

void cSavesDialogBackendTest::emptyAnswer_isLoggedAndDropped()
{
    sSavesBackendFixture& f = *mFixture;
    QSignalSpy spy(f.backend.get(), &tBackend::operationSuccessChanged);
    cLogCapture log;
    f.Answer(tBackend::kRecallMethod, QByteArray());
    // An empty answer gives no signal and exactly one log line.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(log.Count(QStringLiteral("Short payload dropped")), 1);
}

void cSavesDialogBackendTest::buttonFlags_signalOnlyAChange()
{
    sSavesBackendFixture& f = *mFixture;
    QSignalSpy saveSpy(f.backend.get(), &tBackend::buttonSaveChanged);
    QSignalSpy recallSpy(f.backend.get(), &tBackend::buttonRecallChanged);
    // Both flags start false. For save, false causes no change, true changes it, and true again
    // does not, so there is 1 signal. For recall, true and then false are 2 changes.
    f.backend->setButtonSave(false);
    f.backend->setButtonSave(true);
    f.backend->setButtonSave(true);
    f.backend->setButtonRecall(true);
    f.backend->setButtonRecall(false);
    QCOMPARE(saveSpy.count(), 1);
    QCOMPARE(recallSpy.count(), 2);
    QVERIFY(f.backend->GetButtonSave());
    QVERIFY(!f.backend->GetButtonRecall());
}

void cSavesDialogBackendTest::destructor_leavesTheNetwork()
{
    sSavesBackendFixture& f = *mFixture;
    cLogCapture log;
    f.backend.reset();
    f.kernel.Pump();
    // After the back end is destroyed and the kernel pumped, its name no longer resolves and the
    // manager's inform list is empty.
    QCOMPARE(f.kernel.Registry().FindObjectHandle(tBackend::kName), INVALID_HANDLE);
    QCOMPARE(f.manager.GetNumberOfInformListItems(tBackend::kRecallMethod), ZV_NET_DATA_SCALE(0));
    // Teardown must log nothing.
    QVERIFY(log.Lines().isEmpty());
}
