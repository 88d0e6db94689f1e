/*
 * Tests the cSaveObject base on its own. The tests cover how the constructor keeps the object's
 * name and what the base SaveData, RecallData and SyncData do when no subclass overrides them.
 * They also cover how an object and its cSavesManager let go of each other when either is
 * destroyed first. Each test builds its own kernel fixture, temporary folder and manager, and a
 * cLogCapture collects the log lines it checks.
 */
#include "device/SaveObjectTest.h"

#include "device/config/ConfigCipher.h"
#include "device/config/SaveObject.h"
#include "device/config/SavesManager.h"
#include "support/KernelFixture.h"
#include "support/LogCapture.h"
#include "support/RecordSaveObject.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

/// The base's own operations, reachable from the test.
class cBareSaveObject : public cSaveObject {
public:
    using cSaveObject::cSaveObject;
    using cSaveObject::GetSavesManager;
};

/// The plain content of a file saved by `manager` to a fresh path.
QByteArray SavedContent(cSavesManager& manager, const QTemporaryDir& folder)
{
    // The manager writes every registered record to this file enciphered, and the file is then
    // read back and deciphered into memory. Any failure yields an empty array, so the caller's
    // comparison fails.
    const QString path = folder.path() + QStringLiteral("/model.cfg");
    manager.StartSave(path.toUtf8().constData());
    QFile stored(path);
    if (!stored.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    QBuffer plain;
    plain.open(QIODevice::WriteOnly);
    // The false flag deciphers, so the result is the plain framed content.
    return CipherData(&stored, &plain, false) ? plain.data() : QByteArray();
}

} // namespace

void cSaveObjectTest::name_isCopiedAndCut_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("kept");
    // A name of 63 characters is kept whole. With a 64th character, that last one is dropped. A
    // null pointer gives an empty name.
    const QByteArray longest(63, 'n');
    QTest::newRow("short") << QByteArray("LMH 1:  HPF Unit") << QByteArray("LMH 1:  HPF Unit");
    QTest::newRow("63 characters") << longest << longest;
    QTest::newRow("64 characters") << longest + 'x' << longest;
    QTest::newRow("null") << QByteArray() << QByteArray("");
}

void cSaveObjectTest::name_isCopiedAndCut()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, kept);
    cKernelFixture kernel(false);
    QTemporaryDir folder;
    cSavesManager manager(nullptr, folder.path());

    // The null row passes a real nullptr, not the data pointer of an empty array.
    const cBareSaveObject object(name.isNull() ? nullptr : name.constData(), &manager);

    QCOMPARE(QByteArray(object.GetSaveObjectName()), kept);
}

void cSaveObjectTest::baseOperations_logThatTheyAreMissing()
{
    cKernelFixture kernel(false);
    QTemporaryDir folder;
    cSavesManager manager(nullptr, folder.path());
    cBareSaveObject object("Bare", &manager);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    QDataStream stream(&buffer);
    cLogCapture log;

    object.SaveData(&stream);
    object.RecallData(&stream);
    object.SyncData();

    QCOMPARE(log.Count(QStringLiteral("ERROR: SaveData not implemented! (Bare)")), 1);
    QCOMPARE(log.Count(QStringLiteral("ERROR: RecallData not implemented! (Bare)")), 1);
    QCOMPARE(log.Count(QStringLiteral("ERROR: SyncData not implemented! (Bare)")), 1);
    // The base operations wrote nothing, so the buffer stays empty.
    QCOMPARE(buffer.size(), qint64(0));
}

void cSaveObjectTest::construction_withoutManager_isLogged()
{
    cLogCapture log;

    const cBareSaveObject object("Orphan", nullptr);

    QCOMPARE(log.Count(QStringLiteral("ERROR: Save object \"Orphan\" has no saves manager; it is never saved or recalled")), 1);
}

void cSaveObjectTest::destroyedObject_leavesTheManagersList()
{
    cKernelFixture kernel(false);
    QTemporaryDir folder;
    cSavesManager manager(nullptr, folder.path());
    cRecordSaveObject first("First", &manager, QByteArray("\x11\x11", 2));
    auto second = std::make_unique<cRecordSaveObject>("Second", &manager, QByteArray("\x22\x22", 2));
    cRecordSaveObject third("Third", &manager, QByteArray("\x33\x33", 2));

    // After this, only First and Third remain registered, in construction order.
    second.reset();

    // The plain file starts with the three opening bytes 885b03, then 1111 from First, then 3333
    // from Third, then the closing c2ba. That makes 3+2+2+2 = 9 bytes, so no 2222 of Second lies
    // between them.
    QCOMPARE(SavedContent(manager, folder).left(9).toHex(), QByteArray("885b0311113333c2ba"));
}

void cSaveObjectTest::destroyedManager_releasesItsObjects()
{
    cKernelFixture kernel(false);
    QTemporaryDir folder;
    auto manager = std::make_unique<cSavesManager>(nullptr, folder.path());
    cBareSaveObject object("Survivor", manager.get());

    manager.reset();

    // Once the manager is gone first, the surviving object reports a null manager.
    QCOMPARE(object.GetSavesManager(), nullptr);
}
