/*
 * Exercises cSavesManager end to end through the kernel's message passing. A fixture registers 26
 * record-holding save objects laid out like the device model and links a recording listener to the
 * save, recall and sync parameters. The tests send requests and compare the one-byte answers. Save
 * and recall requests carry a NUL-terminated UTF-8 path, and a saved file is the framed records
 * enciphered with the configuration key; helpers build such files directly, good or damaged, to
 * drive recall. Further tests cover confining paths sent by other nodes to the save folder, paths
 * that are no regular file, and sync from the settings the device reported.
 */
#include "device/SavesManagerTest.h"

#include "device/config/ConfigCipher.h"
#include "device/config/SavesManager.h"
#include "support/KernelFixture.h"
#include "support/LogCapture.h"
#include "support/RecordSaveObject.h"
#include "support/RecordingNetObject.h"
#include "support/SerialLinkFixture.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

// These are the parameter numbers of the manager's three requests. They are used both to send a
// request and to pick its answers out of the listener's messages.
constexpr ZV_NET_DATA_SCALE kSave = cSavesManager::kSaveParameter;
constexpr ZV_NET_DATA_SCALE kRecall = cSavesManager::kRecallParameter;
constexpr ZV_NET_DATA_SCALE kSync = cSavesManager::kSyncParameter;

// The settings a file is saved with, the ones the model holds when it is
// recalled, and the ones the device reports.
constexpr int kSavedSeed = 1;
constexpr int kOtherSeed = 2;
constexpr int kDeviceSeed = 3;

// A plain file is these three bytes, then every record in registration order, then these two
// bytes; PlainFile builds exactly that.
const QByteArray kOpening = QByteArray::fromHex("885b03");
const QByteArray kClosing = QByteArray::fromHex("c2ba");
// A request from another node arrives with this connection and handle, which is why the refusal
// log names connection 2.
constexpr UWORD kRemoteConnection = 2;
constexpr ZV_NET_DATA_SCALE kRemoteHandle = 0x30;

// Every answer is a single byte: 1 for success, 0 for failure.
const QByteArray kAnswerOk(1, '\x01');
const QByteArray kAnswerFailed(1, '\x00');

/// Record sizes of the device model in construction order: eight strips, then
/// per panel (2, 4 and 6 bands) high-pass, low-pass, delay, left and right
/// equaliser and gang.
QVector<int> DeviceModelRecordSizes()
{
    // There are eight 4-byte strip records. Each panel with b bands adds 7+7+6+(1+12b)+(1+12b)+1 =
    // 23+24b bytes, which is 71, 119 and 167 for b = 2, 4 and 6. That totals 32+357 = 389 bytes
    // over 8+18 = 26 records, as initTestCase checks.
    QVector<int> sizes(8, 4);
    for (const int bands : {2, 4, 6}) {
        sizes << 7 << 7 << 6 << 1 + 12 * bands << 1 + 12 * bands << 1;
    }
    return sizes;
}

/// Bytes of record `index` under setting `seed`: every record and every seed differs.
QByteArray Pattern(int index, int size, int seed)
{
    // Each byte is (seed*97 + index*31 + i*7) mod 256. For example, byte 0 of record 0 is 0x61
    // under seed 1 and 0xC2 under seed 2, so Holds can tell which seed a unit carries.
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) {
        bytes[i] = char((seed * 97 + index * 31 + i * 7) & 0xFF);
    }
    return bytes;
}

QByteArray Records(int seed)
{
    const QVector<int> sizes = DeviceModelRecordSizes();
    QByteArray records;
    for (int i = 0; i < sizes.size(); ++i) {
        records += Pattern(i, sizes[i], seed);
    }
    return records;
}

QByteArray PlainFile(int seed)
{
    // That is 3 + 389 + 2 = 394 bytes.
    return kOpening + Records(seed) + kClosing;
}

QByteArray Cipher(const QByteArray& input, bool encrypt)
{
    QBuffer in;
    in.setData(input);
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // A failure only logs a warning; the caller still gets what out holds, and its own checks
    // decide the outcome.
    if (!CipherData(&in, &out, encrypt)) {
        qWarning("test cipher failed");
    }
    return out.data();
}

QByteArray Encipher(const QByteArray& plain)
{
    return Cipher(plain, true);
}

QByteArray Decipher(const QByteArray& stored)
{
    return Cipher(stored, false);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // On failure, QVERIFY and QCOMPARE return from this void helper, not from the calling test,
    // which then goes on with a missing or short file.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QByteArray PathPayload(const QString& path)
{
    // The manager takes the path as UTF-8 ending in one NUL byte; request_pathWithoutNul_isRefused
    // sends it without one.
    return path.toUtf8() + '\0';
}

/// The kernel, a saves manager with the 26 records of the device model (set
/// to kSavedSeed) and a listener linked to its three parameters, which also
/// sends the requests.
struct sSavesFixture {
    // With a null serial interface, the manager has no device settings to sync from; only the sync
    // tests pass one in.
    explicit sSavesFixture(cSerialInterface* serial = nullptr)
        : manager(serial, folder.path() + QStringLiteral("/SaveData/"))
    {
        // Adds one unit per device-model record, named Unit 0 to Unit 25 and registered in this
        // order, which fixes the record order inside saved files.
        const QVector<int> sizes = DeviceModelRecordSizes();
        for (int i = 0; i < sizes.size(); ++i) {
            const QByteArray name = "Unit " + QByteArray::number(i);
            units.push_back(std::make_unique<cRecordSaveObject>(name.constData(), &manager,
                                                                Pattern(i, sizes[i], kSavedSeed)));
        }
        // The listener is linked without sync, so it is not told the current results when linked
        // and its log starts empty.
        Link(listener, false);
    }

    /// Links `object` to the three parameters (answers arrive under the
    /// parameter's own number); with `sync` it is told their values at once.
    void Link(cRecordingNetObject& object, bool sync)
    {
        for (const ZV_NET_DATA_SCALE parameter : {kSave, kRecall, kSync}) {
            // The two trailing bytes end in 01 to be told the values on linking, or 00 not to be.
            const QByteArray flags = QByteArray::fromHex(sync ? "0001" : "0000");
            // The inform-list request is posted to the manager as if it came from object, once per
            // parameter. The pump then delivers all three before Link returns.
            kernel.Post(manager.GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST,
                        Words({LOCAL_CONNECTION_ID, object.GetHandle(), parameter, parameter}) + flags,
                        object.GetHandle());
        }
        kernel.Pump();
    }

    /// Sends `parameter` from the listener and returns the answer bytes it got.
    QByteArray Request(ZV_NET_DATA_SCALE parameter, const QByteArray& payload = QByteArray())
    {
        // Clearing first leaves only this request's answers in the log.
        listener.Clear();
        // The request is sent over the local connection, and such requests may name paths outside
        // SaveData, as most tests here do.
        listener.Send(LOCAL_CONNECTION_ID, manager.GetHandle(), parameter, payload);
        kernel.Pump();
        return Answers(listener, parameter);
    }

    /// Sends `parameter` as an object of another node would (it arrives
    /// with the link's connection id) and returns the answer bytes the
    /// listener got.
    QByteArray RemoteRequest(ZV_NET_DATA_SCALE parameter, const QByteArray& payload)
    {
        listener.Clear();
        // The request is posted straight to the manager with the remote handle and connection. The
        // answer still reaches the listener because the listener is on the inform list.
        cKernelFixture::Post(manager.GetHandle(), parameter, payload, kRemoteHandle, kRemoteConnection);
        kernel.Pump();
        return Answers(listener, parameter);
    }

    static QByteArray Answers(const cRecordingNetObject& object, ZV_NET_DATA_SCALE parameter)
    {
        QByteArray answers;
        // Concatenates every payload under parameter, so a duplicated answer shows as two bytes
        // and fails a comparison with kAnswerOk.
        for (const cZVNetMessage& message : object.MessagesWith(parameter)) {
            answers += PayloadOf(message);
        }
        return answers;
    }

    // Path lies in the temporary root, beside the manager's SaveData folder; SavePath lies inside
    // that folder.
    QString Path(const QString& name) const { return folder.path() + QLatin1Char('/') + name; }
    QString SavePath(const QString& name) const { return Path(QStringLiteral("SaveData/") + name); }

    // Refills every unit with the pattern of seed, keeping each record's size.
    void SetAll(int seed)
    {
        for (std::size_t i = 0; i < units.size(); ++i) {
            units[i]->SetRecord(Pattern(int(i), units[i]->Record().size(), seed));
        }
    }

    // Returns true only if every unit holds exactly the pattern of seed.
    bool Holds(int seed) const
    {
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (units[i]->Record() != Pattern(int(i), units[i]->Record().size(), seed)) {
                return false;
            }
        }
        return true;
    }

    // count is a pointer to a member function such as &cRecordSaveObject::Changes, which is called
    // on each unit and the results summed.
    template <typename tCount>
    int Sum(tCount count) const
    {
        int sum = 0;
        for (const auto& unit : units) {
            sum += ((*unit).*count)();
        }
        return sum;
    }

    // The manager is initialised from folder.path(). That works only because kernel and folder are
    // declared before manager, and members are initialised in declaration order.
    cKernelFixture kernel {false};
    QTemporaryDir folder;
    cSavesManager manager;
    cRecordingNetObject listener {"Saves Listener"};
    // Declared last, so the units are destroyed before the listener, the manager and the folder.
    std::vector<std::unique_ptr<cRecordSaveObject>> units;
};

/// A faulty unit that reads far more than its record.
class cGreedySaveObject : public cRecordSaveObject {
public:
    using cRecordSaveObject::cRecordSaveObject;
    // Reads its own record first, then asks for 1000 more bytes, far past the end of a 400-byte
    // file.
    void RecallData(QDataStream* stream) override
    {
        cRecordSaveObject::RecallData(stream);
        QByteArray rest(1000, '\0');
        stream->readRawData(rest.data(), rest.size());
    }
};

/// A unit whose record cannot be written, as on a full disk.
class cUnwritableSaveObject : public cRecordSaveObject {
public:
    using cRecordSaveObject::cRecordSaveObject;
    // Writes nothing and only sets the stream status, so the manager has to notice the failure
    // through the stream.
    void SaveData(QDataStream* stream) override { stream->setStatus(QDataStream::WriteFailed); }
};

} // namespace

void cSavesManagerTest::initTestCase()
{
    // The data tables build enciphered files before any manager keys the cipher.
    BlowfishInitialise(gConfigCipherKey, CONFIG_CIPHER_KEY_BYTES);
    // These 26 records and 389 bytes are the numbers every file size below rests on.
    QCOMPARE(DeviceModelRecordSizes().size(), 26);
    QCOMPARE(Records(kSavedSeed).size(), 389);
}

void cSavesManagerTest::save_writesTheFramedRecordsEnciphered()
{
    sSavesFixture saves;
    const QString path = saves.Path(QStringLiteral("model.cfg"));

    // The path lies outside SaveData, which a local request may name.
    QCOMPARE(saves.Request(kSave, PathPayload(path)), kAnswerOk);

    const QByteArray stored = ReadFile(path);
    // The 394 plain bytes are rounded up to whole 8-byte cipher blocks, giving 400; the six extra
    // bytes decipher as zeros.
    QCOMPARE(stored.size(), 400);
    const QByteArray plain = Decipher(stored);
    QCOMPARE(plain.left(394).toHex(), PlainFile(kSavedSeed).toHex());
    QCOMPARE(plain.mid(394), QByteArray(6, '\0'));
    // Saving counts as no change for any unit.
    QCOMPARE(saves.Sum(&cRecordSaveObject::Changes), 0);
}

void cSavesManagerTest::saveThenRecall_restoresEveryRecord()
{
    sSavesFixture saves;
    const QString path = saves.Path(QStringLiteral("model.cfg"));
    QCOMPARE(saves.Request(kSave, PathPayload(path)), kAnswerOk);
    saves.SetAll(kOtherSeed);
    cLogCapture log;

    QCOMPARE(saves.Request(kRecall, PathPayload(path)), kAnswerOk);

    QVERIFY(saves.Holds(kSavedSeed));
    // Each of the 26 units read its record once, and each one changed, since the model held
    // kOtherSeed.
    QCOMPARE(saves.Sum(&cRecordSaveObject::Recalls), 26);
    QCOMPARE(saves.Sum(&cRecordSaveObject::Changes), 26);
    // A good recall logs nothing at all.
    QVERIFY(log.Lines().isEmpty());
}

void cSavesManagerTest::recall_ofTheCurrentModel_changesNothing()
{
    sSavesFixture saves;
    const QString path = saves.Path(QStringLiteral("model.cfg"));
    QCOMPARE(saves.Request(kSave, PathPayload(path)), kAnswerOk);

    QCOMPARE(saves.Request(kRecall, PathPayload(path)), kAnswerOk);

    QCOMPARE(saves.Sum(&cRecordSaveObject::Recalls), 26);
    // Recalling the values the model already holds reads every record but reports no change.
    QCOMPARE(saves.Sum(&cRecordSaveObject::Changes), 0);
}

void cSavesManagerTest::recall_ofABadFile_answersZeroAndChangesNothing_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("messages");

    const QByteArray plain = PlainFile(kSavedSeed);
    const QByteArray good = Encipher(plain);
    const QString incompatible = QStringLiteral("ERROR: Save file error: incompatible file");
    const QString corrupt = QStringLiteral("ERROR: Save file error: potential corruption");
    const QStringList wrongSize {QStringLiteral("ERROR: Input file is incorrect size for decrpyting"),
                                 QStringLiteral("ERROR: Decryption failed")};
    // Changes one plain byte and then enciphers, so the file still deciphers and only the framing
    // checks can catch the change.
    const auto altered = [&plain](int index, char value) {
        QByteArray bytes = plain;
        bytes[index] = value;
        return Encipher(bytes);
    };

    QTest::newRow("missing file") << false << QByteArray() << QStringList {QStringLiteral("ERROR: Failed to open Save Stream!")};
    QTest::newRow("empty file") << true << QByteArray() << QStringList {incompatible};
    // 401 and 397 bytes are not whole 8-byte blocks, so deciphering itself is refused, with two
    // log lines.
    QTest::newRow("one byte too long") << true << good + '\0' << wrongSize;
    QTest::newRow("cut inside a block") << true << good.left(397) << wrongSize;
    // 392 bytes are 49 whole blocks. They decipher, but plain bytes 392 and 393, the closing
    // magic, are gone.
    QTest::newRow("cut to whole blocks") << true << good.left(392) << QStringList {corrupt};
    // The 103 plain bytes keep the opening and only part of the records.
    QTest::newRow("records cut short") << true << Encipher(plain.left(103)) << QStringList {corrupt};
    QTest::newRow("header only") << true << Encipher(kOpening) << QStringList {corrupt};
    QTest::newRow("wrong opening magic") << true << altered(0, '\x89') << QStringList {incompatible};
    QTest::newRow("wrong version") << true << altered(2, '\x04') << QStringList {incompatible};
    // Index 393 is the last byte of the closing magic and the final byte of the 394-byte plain
    // file.
    QTest::newRow("wrong closing magic") << true << altered(393, '\xBB') << QStringList {corrupt};
    // Plain bytes padded to 400 are whole blocks, so they are deciphered like a stored file and
    // the row expects the incompatible message.
    QTest::newRow("not enciphered") << true << plain + QByteArray(6, '\0') << QStringList {incompatible};

    // Enciphering under another key needs the global key swapped in and restored at once, because
    // later rows and every manager use gConfigCipherKey.
    const UBYTE otherKey[CONFIG_CIPHER_KEY_BYTES] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    BlowfishInitialise(otherKey, CONFIG_CIPHER_KEY_BYTES);
    const QByteArray wrongKey = Encipher(plain);
    BlowfishInitialise(gConfigCipherKey, CONFIG_CIPHER_KEY_BYTES);
    QTest::newRow("wrong key") << true << wrongKey << QStringList {incompatible};

    // A fixed seed makes the 400 noise bytes the same on every run. The length is whole blocks, so
    // the row reaches the incompatible check.
    QRandomGenerator random(20240611);
    QByteArray noise(400, '\0');
    for (char& byte : noise) {
        byte = char(random.bounded(256));
    }
    QTest::newRow("random bytes") << true << noise << QStringList {incompatible};
    // The file is padded past kMaxStoredFileBytes, and the expected line names the file and its
    // full byte count.
    const QByteArray large = good + QByteArray(int(cSavesManager::kMaxStoredFileBytes), '\0');
    QTest::newRow("far too large")
        << true << large
        << QStringList {QStringLiteral("bad.cfg\" holds %1 bytes, more than a configuration file can").arg(large.size())};
}

void cSavesManagerTest::recall_ofABadFile_answersZeroAndChangesNothing()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, messages);
    sSavesFixture saves;
    const QString path = saves.Path(QStringLiteral("bad.cfg"));
    if (exists) {
        WriteFile(path, stored);
    }
    saves.SetAll(kOtherSeed);
    cLogCapture log;

    QCOMPARE(saves.Request(kRecall, PathPayload(path)), kAnswerFailed);

    for (const QString& message : messages) {
        QCOMPARE(log.Count(message), 1);
    }
    // The log holds exactly the listed lines and no others.
    QCOMPARE(log.Lines().size(), messages.size());
    // No unit even read from the file, so none can have applied anything.
    QCOMPARE(saves.Sum(&cRecordSaveObject::Recalls), 0);
    QVERIFY(saves.Holds(kOtherSeed));
}

void cSavesManagerTest::recall_withTrailingBlocks_ignoresThem()
{
    sSavesFixture saves;
    const QString path = saves.Path(QStringLiteral("long.cfg"));
    // The plain file is 394+16 = 410 bytes and is stored as 416; the 16 bytes after the closing
    // magic must not disturb the recall.
    WriteFile(path, Encipher(PlainFile(kSavedSeed) + QByteArray(16, '\x55')));
    saves.SetAll(kOtherSeed);

    QCOMPARE(saves.Request(kRecall, PathPayload(path)), kAnswerOk);

    QVERIFY(saves.Holds(kSavedSeed));
}

void cSavesManagerTest::recall_ofAUnitReadingPastTheFile_answersZero()
{
    sSavesFixture saves;
    // Registered after the 26 units, so its record is the last one in the file and its extra read
    // runs past the end.
    cGreedySaveObject greedy("Greedy", &saves.manager, QByteArray(4, '\x01'));
    const QString path = saves.Path(QStringLiteral("model.cfg"));
    QCOMPARE(saves.Request(kSave, PathPayload(path)), kAnswerOk);
    cLogCapture log;

    // The overlong read is reported as this unit's record being unreadable, and the request
    // answers 0.
    QCOMPARE(saves.Request(kRecall, PathPayload(path)), kAnswerFailed);

    QCOMPARE(log.Count(QStringLiteral("ERROR: Save file error: the record of \"Greedy\" could not be read")), 1);
}

void cSavesManagerTest::save_thatFailsWriting_keepsThePreviousFile()
{
    sSavesFixture saves;
    const QString path = saves.Path(QStringLiteral("model.cfg"));
    QCOMPARE(saves.Request(kSave, PathPayload(path)), kAnswerOk);
    const QByteArray previous = ReadFile(path);
    saves.SetAll(kOtherSeed);
    // The save before this one wrote model.cfg with kSavedSeed; this unit's failed write makes the
    // next save fail.
    cUnwritableSaveObject unwritable("Unwritable", &saves.manager, QByteArray(4, '\x01'));
    cLogCapture log;

    QCOMPARE(saves.Request(kSave, PathPayload(path)), kAnswerFailed);

    QCOMPARE(log.Count(QStringLiteral("ERROR: Failed to write the save data to the temporary file")), 1);
    // The earlier file is left byte for byte even though the model now holds kOtherSeed.
    QCOMPARE(ReadFile(path), previous);
    // Nothing is left beside it either.
    QCOMPARE(QDir(saves.folder.path()).entryList(QDir::Files), QStringList {QStringLiteral("model.cfg")});
}

void cSavesManagerTest::save_intoAMissingFolder_answersZero()
{
    sSavesFixture saves;
    // The missing subfolder is not created, so opening fails and no file appears.
    const QString path = saves.Path(QStringLiteral("missing/model.cfg"));
    cLogCapture log;

    QCOMPARE(saves.Request(kSave, PathPayload(path)), kAnswerFailed);

    QCOMPARE(log.Count(QStringLiteral("ERROR: Failed to open Save Stream!")), 1);
    QVERIFY(!QFile::exists(path));
}

void cSavesManagerTest::request_pathWithoutNul_isRefused_data()
{
    QTest::addColumn<ZV_NET_DATA_SCALE>("parameter");
    QTest::newRow("save") << kSave;
    QTest::newRow("recall") << kRecall;
}

void cSavesManagerTest::request_pathWithoutNul_isRefused()
{
    QFETCH(ZV_NET_DATA_SCALE, parameter);
    sSavesFixture saves;
    const QString path = saves.Path(QStringLiteral("model.cfg"));
    const QByteArray good = Encipher(PlainFile(kSavedSeed));
    WriteFile(path, good);
    saves.SetAll(kOtherSeed);
    // These are the path bytes without the trailing NUL; the refusal line names their count.
    const QByteArray payload = path.toUtf8();
    cLogCapture log;

    QCOMPARE(saves.Request(parameter, payload), kAnswerFailed);

    QCOMPARE(log.Count(QStringLiteral("ERROR: File path of %1 bytes without a terminating NUL refused")
                           .arg(payload.size())),
             1);
    // Neither the file nor the model changes, for save or for recall.
    QCOMPARE(ReadFile(path), good);
    QVERIFY(saves.Holds(kOtherSeed));
}

void cSavesManagerTest::paths_areUtf8()
{
    sSavesFixture saves;
    // Non-ASCII folder and file names show that the path bytes are taken as UTF-8 on both save and
    // recall.
    QVERIFY(QDir(saves.folder.path()).mkdir(QStringLiteral("Sätze ♪")));
    const QString path = saves.Path(QStringLiteral("Sätze ♪/Konfiguration ß.cfg"));

    QCOMPARE(saves.Request(kSave, PathPayload(path)), kAnswerOk);
    QCOMPARE(ReadFile(path).size(), 400);
    saves.SetAll(kOtherSeed);
    QCOMPARE(saves.Request(kRecall, PathPayload(path)), kAnswerOk);

    QVERIFY(saves.Holds(kSavedSeed));
}

// Another node may only name files in the save folder: whatever leads out of
// it is refused, so nothing outside is written or read. The file beside the
// folder holds a good configuration and the model other settings, so an
// obeyed save would change the file and an obeyed recall the model.
void cSavesManagerTest::remoteRequest_outsideTheSaveFolder_isRefused_data()
{
    QTest::addColumn<ZV_NET_DATA_SCALE>("parameter");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("linkTarget");
    // Each row gives a name, a path under the temporary root, and optionally a symbolic link to
    // create with its target; an empty link means no link is made.
    const QList<QStringList> cases {
        {QStringLiteral("file beside the save folder"), QStringLiteral("model.cfg"), {}, {}},
        {QStringLiteral("leaving through .."), QStringLiteral("SaveData/../model.cfg"), {}, {}},
        {QStringLiteral("the folder above as .."), QStringLiteral("SaveData/.."), {}, {}},
        {QStringLiteral("the save folder itself"), QStringLiteral("SaveData/."), {}, {}},
        {QStringLiteral("link to a file outside"), QStringLiteral("SaveData/link.cfg"), QStringLiteral("SaveData/link.cfg"),
         QStringLiteral("model.cfg")},
        {QStringLiteral("link to a file not made yet"), QStringLiteral("SaveData/new.cfg"),
         QStringLiteral("SaveData/new.cfg"), QStringLiteral("elsewhere.cfg")},
        {QStringLiteral("through a linked folder"), QStringLiteral("SaveData/away/model.cfg"),
         QStringLiteral("SaveData/away"), QStringLiteral(".")},
        {QStringLiteral("relative to the working folder"), QStringLiteral("relative:model.cfg"), {}, {}},
    };
    // Every case runs once as a save and once as a recall, 16 rows in all.
    for (const auto& [name, parameter] : {std::pair{"save", kSave}, std::pair{"recall", kRecall}}) {
        for (const QStringList& row : cases) {
            QTest::newRow(qPrintable(row[0] + QLatin1Char(' ') + QLatin1String(name)))
                << parameter << row[1] << row[2] << row[3];
        }
    }
}

void cSavesManagerTest::remoteRequest_outsideTheSaveFolder_isRefused()
{
    QFETCH(ZV_NET_DATA_SCALE, parameter);
    QFETCH(QString, path);
    QFETCH(QString, link);
    QFETCH(QString, linkTarget);
    sSavesFixture saves;
    const QString beside = saves.Path(QStringLiteral("model.cfg"));
    const QByteArray good = Encipher(PlainFile(kSavedSeed));
    WriteFile(beside, good);
    if (!link.isEmpty()) {
        // Creates a symbolic link at link pointing to linkTarget, both under the temporary root;
        // the link to . makes SaveData/away lead back to the root.
        QVERIFY(QFile::link(saves.Path(linkTarget), saves.Path(link)));
    }
    // The relative: rows send a bare relative name instead of a full path.
    const QString requested = path.startsWith(QStringLiteral("relative:")) ? path.mid(9) : saves.Path(path);
    // Recorded so the test can show that the refusal neither created nor removed the requested
    // path.
    const bool existedBefore = QFileInfo::exists(requested);
    saves.SetAll(kOtherSeed);
    cLogCapture log;

    QCOMPARE(saves.RemoteRequest(parameter, PathPayload(requested)), kAnswerFailed);

    // The refusal is the only log line, and it names the path as sent and connection 2.
    QCOMPARE(log.Lines().size(), 1);
    QVERIFY(log.Contains(QStringLiteral("ERROR: File path \"%1\" from connection 2 refused: not a file in the save "
                                        "folder")
                             .arg(requested)));
    QCOMPARE(ReadFile(beside), good);
    // The target of the dangling link must not have been created through that link.
    QVERIFY(!QFileInfo::exists(saves.Path(QStringLiteral("elsewhere.cfg"))));
    QCOMPARE(QFileInfo::exists(requested), existedBefore);
    QVERIFY(saves.Holds(kOtherSeed));
}

void cSavesManagerTest::remoteRequest_insideTheSaveFolder_isServed()
{
    sSavesFixture saves;
    // A subfolder inside SaveData, with UTF-8 names, shows that nested paths inside the folder are
    // still served.
    QVERIFY(QDir(saves.SavePath(QString())).mkdir(QStringLiteral("Sätze")));
    for (const QString& name : {QStringLiteral("model.cfg"), QStringLiteral("Sätze/model ß.cfg")}) {
        const QString path = saves.SavePath(name);
        saves.SetAll(kSavedSeed);
        QCOMPARE(saves.RemoteRequest(kSave, PathPayload(path)), kAnswerOk);
        QCOMPARE(ReadFile(path).size(), 400);
        saves.SetAll(kOtherSeed);

        QCOMPARE(saves.RemoteRequest(kRecall, PathPayload(path)), kAnswerOk);

        QVERIFY(saves.Holds(kSavedSeed));
    }
}

// Opening a FIFO waits for a writer that may never come, and a device is
// no configuration: only regular files are opened, and the answer comes at
// once.
void cSavesManagerTest::recall_ofWhatIsNoRegularFile_answersZeroWithoutWaiting_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("device") << QStringLiteral("device");
    QTest::newRow("link to a FIFO") << QStringLiteral("link");
}

void cSavesManagerTest::recall_ofWhatIsNoRegularFile_answersZeroWithoutWaiting()
{
    QFETCH(QString, kind);
    sSavesFixture saves;
    const QString fifo = saves.Path(QStringLiteral("pipe.cfg"));
    // Creates a FIFO beside the save folder, plus a symbolic link to it; mkfifo returns 0 on
    // success.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = saves.Path(QStringLiteral("link.cfg"));
    QVERIFY(QFile::link(fifo, link));
    const QMap<QString, QString> paths {{QStringLiteral("fifo"), fifo},
                                        {QStringLiteral("folder"), saves.folder.path()},
                                        {QStringLiteral("device"), QStringLiteral("/dev/null")},
                                        {QStringLiteral("link"), link}};
    saves.SetAll(kOtherSeed);
    cLogCapture log;

    // Every kind is refused with the open-failure line. The test finishing at all shows the FIFO
    // was not opened and waited on.
    QCOMPARE(saves.Request(kRecall, PathPayload(paths.value(kind))), kAnswerFailed);

    QCOMPARE(log.Count(QStringLiteral("ERROR: Failed to open Save Stream!")), 1);
    QVERIFY(saves.Holds(kOtherSeed));
}

void cSavesManagerTest::sync_withoutSyncData_answersZeroAndChangesNothing_data()
{
    QTest::addColumn<bool>("withLink");
    QTest::addColumn<int>("repliesReceived");
    QTest::newRow("no serial interface") << false << 0;
    QTest::newRow("nothing received") << true << 0;
    QTest::newRow("strip sync only") << true << 1;
    QTest::newRow("strip and delay sync, no filters") << true << 2;
}

void cSavesManagerTest::sync_withoutSyncData_answersZeroAndChangesNothing()
{
    QFETCH(bool, withLink);
    QFETCH(int, repliesReceived);
    sLinkFixture link;
    QVERIFY(link.Connect());
    // Feeds the first repliesReceived canned sync replies, one per tick, before the manager is
    // built.
    for (const QByteArray& reply : SyncReplies().mid(0, repliesReceived)) {
        link.port->feed(reply);
        link.Tick();
    }
    // The first row leaves the manager with no serial interface at all.
    sSavesFixture saves(withLink ? link.serial.get() : nullptr);
    for (const auto& unit : saves.units) {
        // Every unit is offered a sync record of 0x7F bytes, so any sync that went through would
        // replace kSavedSeed.
        unit->SetSyncRecord(QByteArray(unit->Record().size(), '\x7F'));
    }
    cLogCapture log;

    QCOMPARE(saves.Request(kSync), kAnswerFailed);

    QCOMPARE(log.Count(QStringLiteral("ERROR: Sync refused: the device has not reported its settings")), 1);
    // No unit's sync ran, and the model still holds kSavedSeed.
    QCOMPARE(saves.Sum(&cRecordSaveObject::Syncs), 0);
    QVERIFY(saves.Holds(kSavedSeed));
}

void cSavesManagerTest::sync_withSyncData_letsEveryObjectTakeOver()
{
    sLinkFixture link;
    QVERIFY(link.Connect());
    // All sync replies reach the link, so the device's settings count as reported.
    for (const QByteArray& reply : SyncReplies()) {
        link.port->feed(reply);
        link.Tick();
    }
    sSavesFixture saves(link.serial.get());
    for (std::size_t i = 0; i < saves.units.size(); ++i) {
        // Each unit is offered its kDeviceSeed pattern, which Holds can tell apart from the saved
        // seed.
        saves.units[i]->SetSyncRecord(Pattern(int(i), saves.units[i]->Record().size(), kDeviceSeed));
    }

    QCOMPARE(saves.Request(kSync), kAnswerOk);

    // Every one of the 26 units took its device record.
    QCOMPARE(saves.Sum(&cRecordSaveObject::Syncs), 26);
    QVERIFY(saves.Holds(kDeviceSeed));
}

void cSavesManagerTest::results_reachEveryListener()
{
    sSavesFixture saves;
    cRecordingNetObject observer("Saves Observer");
    // A second listener is linked to the same three parameters.
    saves.Link(observer, false);

    QCOMPARE(saves.Request(kSave, PathPayload(saves.Path(QStringLiteral("model.cfg")))), kAnswerOk);

    // The observer sent nothing, yet it receives the save's answer.
    QCOMPARE(sSavesFixture::Answers(observer, kSave), kAnswerOk);
}

void cSavesManagerTest::newListener_getsTheLastResults()
{
    sSavesFixture saves;
    // Links a fresh listener with sync and returns what it was told at once, one byte each for
    // save, recall and sync, in that order.
    const auto lastResults = [&saves](const char* name) {
        cRecordingNetObject late(name);
        saves.Link(late, true);
        return sSavesFixture::Answers(late, kSave) + sSavesFixture::Answers(late, kRecall)
            + sSavesFixture::Answers(late, kSync);
    };
    const QString good = saves.Path(QStringLiteral("good.cfg"));
    const QString bad = saves.Path(QStringLiteral("bad.cfg"));
    QCOMPARE(saves.Request(kSave, PathPayload(good)), kAnswerOk);
    // 400 bytes of 0x11 are whole cipher blocks but no valid configuration.
    WriteFile(bad, QByteArray(400, '\x11'));
    const cLogCapture log; // the failures' lines are covered elsewhere

    // Each hex string lists the save, recall and sync results in that order, as a listener linked
    // at that moment is told them.
    QCOMPARE(lastResults("Before").toHex(), QByteArray("010100"));
    QCOMPARE(saves.Request(kRecall, PathPayload(saves.Path(QStringLiteral("missing.cfg")))), kAnswerFailed);
    QCOMPARE(lastResults("After a missing file").toHex(), QByteArray("000000"));
    QCOMPARE(saves.Request(kRecall, PathPayload(bad)), kAnswerFailed);
    QCOMPARE(lastResults("After a bad file").toHex(), QByteArray("010000"));
    QCOMPARE(saves.Request(kRecall, PathPayload(good)), kAnswerOk);
    QCOMPARE(lastResults("After a good file").toHex(), QByteArray("010100"));
}

void cSavesManagerTest::construction_createsTheSaveFolder()
{
    cKernelFixture kernel(false);
    QTemporaryDir home;
    // Several folder levels that do not exist yet, ending in a slash, are all created by the
    // constructor.
    const QString folder = home.path() + QStringLiteral("/DI Deroz/NarloGUI-V1.00/SaveData/");

    cSavesManager manager(nullptr, folder);

    QVERIFY(QDir(folder).exists());
    QCOMPARE(QByteArray(manager.GetName()), QByteArray("Saves Manager NetObject"));
    // The three parameters are save, recall and sync.
    QCOMPARE(manager.GetNumberOfParameters(), ZV_NET_DATA_SCALE(3));
}
