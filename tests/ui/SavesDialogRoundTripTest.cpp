/*
 * Runs the saves-dialog back end against a real cSavesManager that writes into a temporary folder
 * and holds one recording save object. Run spies on operationSuccessChanged, fires a request,
 * pumps the kernel and the Qt events, and reports success only if exactly one answer arrived and
 * it was a success. The cases cover a save-then-recall round trip and a recall of an unusable
 * file.
 */
#include "ui/SavesDialogRoundTripTest.h"

#include "device/config/SavesManager.h"
#include "support/KernelFixture.h"
#include "support/LogCapture.h"
#include "support/RecordSaveObject.h"
#include "ui/SavesDialogBackend.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>

namespace {

/// A saves manager with one save object, linked to the back end.
struct sSavesFixture {
    // The folder is declared first, so its path exists when the manager is built. It is also
    // destroyed last.
    QTemporaryDir folder;
    cKernelFixture kernel;
    cSavesManager manager {nullptr, folder.path()};
    // The save object holds four bytes of state under the manager.
    cRecordSaveObject unit {"Unit", &manager, QByteArray("\x01\x02\x03\x04", 4)};
    cSavesDialogBackend backend;

    sSavesFixture() { kernel.Pump(); }

    /// Runs the request and returns the answer the window would show.
    bool Run(const std::function<void()>& request)
    {
        QSignalSpy answered(&backend, &cSavesDialogBackend::operationSuccessChanged);
        request();
        kernel.Pump();
        QCoreApplication::processEvents();
        // No answer, or more than one answer, counts as failure even if the success flag is true.
        return answered.count() == 1 && backend.GetOperationSuccess();
    }
};

} // namespace

void cSavesDialogRoundTripTest::saveThenRecall_succeedsForAnyPath_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("ASCII name") << QStringLiteral("a.cfg");
    QTest::newRow("non-ASCII name") << QString::fromUtf8("K\xc3\xbc\x63he \xe2\x82\xac.cfg");
}

void cSavesDialogRoundTripTest::saveThenRecall_succeedsForAnyPath()
{
    QFETCH(QString, name);
    // Each data row builds its own fixture and folder.
    sSavesFixture f;
    const QUrl url = QUrl::fromLocalFile(f.folder.filePath(name));

    QVERIFY(f.Run([&] { f.backend.saveConfig(url); }));
    QVERIFY(QFile::exists(url.toLocalFile()));
    QVERIFY(f.Run([&] { f.backend.recallConfig(url); }));
}

void cSavesDialogRoundTripTest::recall_ofACorruptedFileFails()
{
    sSavesFixture f;
    const QString path = f.folder.filePath(QStringLiteral("corrupted.cfg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file holds 400 copies of one byte, not saved state. The recall must fail and log the
    // incompatibility once.
    file.write(QByteArray(400, '\x5a'));
    file.close();

    cLogCapture log;
    QVERIFY(!f.Run([&] { f.backend.recallConfig(QUrl::fromLocalFile(path)); }));
    QCOMPARE(log.Count(QStringLiteral("Save file error: incompatible file")), 1);
}
