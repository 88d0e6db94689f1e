/*
 * Serves the save, recall and sync requests of a network object, taking each under one operation
 * lock, and answers every listener with a one-byte result. A save has the registered save objects
 * write their records into a temporary file through a shared QDataStream, rewinds that file, and
 * enciphers it into a QSaveFile that replaces the target only on commit. A recall checks the
 * stored size, deciphers into a temporary file, checks the magics and version, and uses the length
 * the objects would write now to find the closing magic before any object reads its record. Files
 * and stream live only for one operation, and EndOperation drops them whether or not the operation
 * succeeded.
 */
#include "device/config/SavesManager.h"

#include "common/platform/RegularFile.h"
#include "device/config/ConfigCipher.h"
#include "device/config/SaveObject.h"
#include "device/link/SerialInterface.h"
#include "kernel/Locks.h"
#include "kernel/Log.h"
#include "kernel/Message.h"
#include "kernel/Syscall.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>

namespace {

// The path is the payload's text up to its NUL; a payload without one is
// refused rather than read past its end.
const char* PathOf(const cZVNetMessage& message)
{
    if (message.HasString(0)) {
        return message.GetString(0);
    }
    LOG_ERROR("File path of %u bytes without a terminating NUL refused", unsigned(message.GetLength()));
    return nullptr;
}

// The one-byte answer of the save, recall and sync parameters.
QByteArray ResultByte(bool value)
{
    // Success is the single byte 1 and failure the single byte 0.
    return QByteArray(1, value ? '\1' : '\0');
}

} // namespace

cSavesManager::cSavesManager(cSerialInterface* serialInterface, const QString& saveFolder)
    : cNetObject("Saves Manager NetObject", kNumberOfParameters, false, false)
    , mSerialInterface(serialInterface)
    , mSaveFolder(saveFolder)
{
    // A failure here is only logged. A later remote request then finds no canonical save folder
    // and is refused, and a local save to that folder fails to open.
    if (!QDir().mkpath(saveFolder)) {
        LOG_ERROR("Failed to create the save folder \"%s\"", qUtf8Printable(saveFolder));
    }
    // The cipher state is shared by the whole process, so each manager built keys it again with
    // the same key.
    BlowfishInitialise(gConfigCipherKey, CONFIG_CIPHER_KEY_BYTES);
}

cSavesManager::~cSavesManager()
{
    RemoveFromNetwork();
    cMutexLocker lock(mOperationLock);
    // Save objects that outlive the manager must not call back into it.
    for (cSaveObject* object : mSaveObjects) {
        object->mSavesManager = nullptr;
    }
    mSaveObjects.clear();
}

void cSavesManager::AddSaveObject(cSaveObject* object)
{
    if (!object) {
        LOG_ERROR("Null save object refused");
        return;
    }
    cMutexLocker lock(mOperationLock);
    mSaveObjects.push_back(object);
}

void cSavesManager::RemoveSaveObject(cSaveObject* object)
{
    cMutexLocker lock(mOperationLock);
    // Removes every copy of the pointer, and does nothing when it is not registered.
    mSaveObjects.erase(std::remove(mSaveObjects.begin(), mSaveObjects.end(), object), mSaveObjects.end());
}

void cSavesManager::EntrypointMessage(cZVNetMessage& message)
{
    switch (message.mMethod) {
    case kSaveParameter:
    case kRecallParameter:
        HandleFileRequest(message);
        break;
    case kSyncParameter:
        InvokeSync();
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cSavesManager::HandleFileRequest(const cZVNetMessage& message)
{
    const char* path = AllowedPath(message);
    if (!path) {
        // A refused path also marks the last operation as failed, so a listener linked afterwards
        // receives 0 for save and for recall.
        mLastOpOk = false;
        InformResult(message.mMethod, false);
    } else if (message.mMethod == kSaveParameter) {
        StartSave(path);
    } else {
        StartRecall(path);
    }
}

const char* cSavesManager::AllowedPath(const cZVNetMessage& message) const
{
    const char* path = PathOf(message);
    // A missing path is returned as null and becomes a refusal. Requests from this node pass
    // without the folder check.
    if (!path || message.mConnectionId == LOCAL_CONNECTION_ID || IsInsideSaveFolder(QString::fromUtf8(path))) {
        return path;
    }
    LOG_ERROR("File path \"%s\" from connection %d refused: not a file in the save folder", path,
              message.mConnectionId);
    return nullptr;
}

// The folder part is resolved (links and ".."), so it cannot lead out. The
// name itself stays unresolved: a link would be written or read through, and
// "." or ".." would name a folder above the one checked.
bool cSavesManager::IsInsideSaveFolder(const QString& path) const
{
    const QFileInfo file(path);
    const QString name = file.fileName();
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..") || file.isSymLink()) {
        return false;
    }
    // canonicalFilePath is empty for a path that does not exist, and either empty result refuses
    // the path.
    const QString folder = QFileInfo(mSaveFolder).canonicalFilePath();
    const QString parent = QFileInfo(file.absolutePath()).canonicalFilePath();
    return !folder.isEmpty() && !parent.isEmpty() &&
           (parent == folder || parent.startsWith(folder + QLatin1Char('/')));
}

void cSavesManager::UpdateNewObject(UWORD connectionId, ZV_NET_DATA_SCALE handle,
                                    ZV_NET_DATA_SCALE destinationMethod, ZV_NET_DATA_SCALE sourceMethod)
{
    bool value = false;
    switch (sourceMethod) {
    case kSaveParameter:
        value = mLastOpOk;
        break;
    case kRecallParameter:
        // A recall's answer is 1 only if its files opened and the whole recall succeeded.
        value = mRecallOk && mLastOpOk;
        break;
    case kSyncParameter:
        value = false;
        break;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    // Unlike InformResult, this answer goes only to the new listener's connection and handle.
    cZVNetMessage answer = MakeZVNetMessage(connectionId, handle, mHandle, destinationMethod, ResultByte(value));
    PostZVNetMessage(answer);
}

void cSavesManager::InformResult(ZV_NET_DATA_SCALE parameter, bool ok)
{
    // From no connection and no object: every listener hears the result,
    // the one that asked included.
    cZVNetMessage result = MakeZVNetMessage(INVALID_CONNECTION_ID, INVALID_HANDLE, INVALID_HANDLE, parameter,
                                            ResultByte(ok));
    SendToInformList(result);
}

void cSavesManager::StartSave(const char* path)
{
    bool ok = false;
    {
        cMutexLocker lock(mOperationLock);
        const bool setUp = SetupWriteStream(path);
        mLastOpOk = setUp;
        // mLastOpOk records only whether the files opened, not the final result. The steps run
        // left to right and stop at the first failure. The rewind is needed because CipherData
        // reads from the current position, which writing left at the end.
        ok = setUp && WriteSaveData() && SeekTemporaryFile(0) && EncipherAndReplace();
        EndOperation();
    }
    // The result is sent after the lock is released.
    InformResult(kSaveParameter, ok);
}

void cSavesManager::StartRecall(const char* path)
{
    bool ok = false;
    {
        cMutexLocker lock(mOperationLock);
        const bool setUp = SetupReadStream(path);
        mLastOpOk = setUp;
        // The size is checked before deciphering, so an oversized file never reaches the temporary
        // folder. The rewind undoes the deciphering writes, so the framing check reads from byte
        // 0.
        ok = setUp && CheckStoredFileSize(path) && DecipherIntoTemporaryFile() && SeekTemporaryFile(0) && InvokeRecall();
        mRecallOk = ok;
        EndOperation();
    }
    InformResult(kRecallParameter, ok);
}

void cSavesManager::InvokeSync()
{
    bool ok = false;
    {
        cMutexLocker lock(mOperationLock);
        ok = HasSyncData();
        if (ok) {
            SyncAll();
        } else {
            LOG_ERROR("Sync refused: the device has not reported its settings");
        }
    }
    InformResult(kSyncParameter, ok);
}

bool cSavesManager::HasSyncData() const
{
    return mSerialInterface && mSerialInterface->HasSyncData();
}

void cSavesManager::SyncAll()
{
    for (cSaveObject* object : mSaveObjects) {
        object->SyncData();
    }
}

bool cSavesManager::SetupWriteStream(const char* path)
{
    // Written beside the target and renamed over it on commit: a save that
    // fails part-way leaves the user's previous file intact.
    mWriteFile = std::make_unique<QSaveFile>(QString::fromUtf8(path));
    // If the save file opens but the temporary file does not, EndOperation still drops the save
    // file uncommitted.
    if (mWriteFile->open(QIODevice::WriteOnly) && OpenTemporaryFile()) {
        return true;
    }
    LOG_ERROR("Failed to open Save Stream!");
    return false;
}

bool cSavesManager::SetupReadStream(const char* path)
{
    const QString name = QString::fromUtf8(path);
    mReadFile = std::make_unique<QFile>(name);
    if (OpenRegularFileForReading(*mReadFile, name) && OpenTemporaryFile()) {
        return true;
    }
    LOG_ERROR("Failed to open Save Stream!");
    return false;
}

bool cSavesManager::OpenTemporaryFile()
{
    mTemporaryFile = std::make_unique<QTemporaryFile>();
    if (!mTemporaryFile->open()) {
        return false;
    }
    mStream.setDevice(mTemporaryFile.get());
    // mStream is reused for every operation. Pinning the version keeps the encoding the same, and
    // resetting the status clears a failure left by the previous operation.
    mStream.setVersion(kStreamVersion);
    mStream.resetStatus();
    return true;
}

bool cSavesManager::SeekTemporaryFile(qint64 position)
{
    if (mTemporaryFile->seek(position)) {
        return true;
    }
    LOG_ERROR("Couldn't reset read position on temporary file");
    return false;
}

void cSavesManager::EndOperation()
{
    // The stream is detached before the temporary file is destroyed, so it never points at a
    // deleted device.
    mStream.setDevice(nullptr);
    mTemporaryFile.reset();
    mReadFile.reset();
    // Without a commit the save file discards what it wrote.
    mWriteFile.reset();
}

bool cSavesManager::WriteSaveData()
{
    // The opening magic and version take 2 + 1 bytes, which are the kHeaderBytes the recall skips.
    mStream << kOpeningMagic << kFileVersion;
    for (cSaveObject* object : mSaveObjects) {
        object->SaveData(&mStream);
    }
    mStream << kClosingMagic;
    // A failed write sets a status that stays until it is reset, so one check after the closing
    // magic covers every record.
    if (mStream.status() == QDataStream::Ok) {
        return true;
    }
    LOG_ERROR("Failed to write the save data to the temporary file");
    return false;
}

bool cSavesManager::EncipherAndReplace()
{
    if (!CipherData(mTemporaryFile.get(), mWriteFile.get(), true)) {
        LOG_ERROR("Encryption failed");
        return false;
    }
    // Only the commit replaces the target. If enciphering fails, the commit is never reached and
    // the previous file stays.
    if (!mWriteFile->commit()) {
        LOG_ERROR("Failed to replace the save file \"%s\": %s", qUtf8Printable(mWriteFile->fileName()),
                  qUtf8Printable(mWriteFile->errorString()));
        return false;
    }
    return true;
}

bool cSavesManager::CheckStoredFileSize(const char* path)
{
    // Example: a 400-byte configuration file passes, and anything above 65536 bytes is refused
    // unread.
    if (mReadFile->size() <= kMaxStoredFileBytes) {
        return true;
    }
    LOG_ERROR("Save file error: \"%s\" holds %lld bytes, more than a configuration file can", path,
              static_cast<long long>(mReadFile->size()));
    return false;
}

bool cSavesManager::DecipherIntoTemporaryFile()
{
    const bool deciphered = CipherData(mReadFile.get(), mTemporaryFile.get(), false);
    // The stored file is not needed after deciphering, so it is closed whether or not deciphering
    // succeeded.
    mReadFile->close();
    if (!deciphered) {
        LOG_ERROR("Decryption failed");
    }
    return deciphered;
}

bool cSavesManager::InvokeRecall()
{
    // Nothing is applied before the whole file has checked out: units that
    // took the first records of a damaged file would leave the device half
    // recalled.
    return CheckFileFraming() && ReadEveryRecord();
}

bool cSavesManager::CheckFileFraming()
{
    qint16 opening = 0;
    qint8 version = 0;
    mStream >> opening >> version;
    if (mStream.status() != QDataStream::Ok || opening != kOpeningMagic || version != kFileVersion) {
        LOG_ERROR("Save file error: incompatible file");
        return false;
    }
    // Example: records of 395 bytes put the closing magic at bytes 398 and 399 of a 400-byte plain
    // file. Padding after it is never read, and the final seek returns to the first record.
    return SeekTemporaryFile(kHeaderBytes + RecordBytes()) && ReadClosingMagic() && SeekTemporaryFile(kHeaderBytes);
}

bool cSavesManager::ReadClosingMagic()
{
    qint16 closing = 0;
    mStream >> closing;
    if (mStream.status() == QDataStream::Ok && closing == kClosingMagic) {
        return true;
    }
    LOG_ERROR("Save file error: potential corruption");
    return false;
}

qint64 cSavesManager::RecordBytes()
{
    // Every record has a fixed size, so what the save objects write now is
    // what a sound file holds between its magics.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The sizing stream uses the same version as mStream, so it encodes the same byte counts.
    QDataStream sizing(&buffer);
    sizing.setVersion(kStreamVersion);
    for (cSaveObject* object : mSaveObjects) {
        // This relies on SaveData changing nothing, because the manager calls it here in the
        // middle of a recall.
        object->SaveData(&sizing);
    }
    return buffer.size();
}

bool cSavesManager::ReadEveryRecord()
{
    for (cSaveObject* object : mSaveObjects) {
        object->RecallData(&mStream);
        // Stops at the first object whose read fails and names it. Objects before it have already
        // read their records.
        if (mStream.status() != QDataStream::Ok) {
            LOG_ERROR("Save file error: the record of \"%s\" could not be read",
                      object->GetSaveObjectName());
            return false;
        }
    }
    // Reading the closing magic directly after the last record catches an object that read fewer
    // or more bytes than it writes.
    return ReadClosingMagic();
}
