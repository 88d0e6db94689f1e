#pragma once

#include "kernel/NetObject.h"

#include <QDataStream>
#include <QMutex>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

class QFile;
class QSaveFile;
class QTemporaryFile;
class cSaveObject;
class cSerialInterface;

/// The net object "Saves Manager NetObject": saves every save object's record
/// into an enciphered configuration file, recalls one into the save objects,
/// and lets them take over the settings the device reported (sync). Each
/// request is answered with one byte, 1 success or 0 failure, to every
/// listener of its parameter.
///
/// Plain file content (QDataStream version 19, big-endian): opening magic
/// qint16 -30629, version qint8 3, the records in registration order, closing
/// magic qint16 -15686; stored enciphered and padded to whole 8-byte blocks.
///
/// A save writes beside the target and replaces it only once the whole file is
/// written, so a failed save leaves the previous file as it was. A recall
/// checks the whole deciphered file (magics, version, length of every record)
/// before any save object reads from it: a damaged file changes nothing, and
/// it opens nothing but a regular file, so it never waits on a FIFO or device.
///
/// Requests from this node keep any path the user chose. A request from
/// another node (connection id other than 0) may only name a file inside the
/// save folder: a path outside it, or one that leaves it through ".." or a
/// link, is refused (answer 0, logged).
/// Threading: requests on the delivery thread under the registry lock; save,
/// recall and sync are serialised by mOperationLock, which also guards the
/// save-object list. Build and destroy it where the device model is built.
class cSavesManager : public cNetObject {
public:
    static constexpr ZV_NET_DATA_SCALE kSaveParameter = PARAMETER_BASE + 0;
    static constexpr ZV_NET_DATA_SCALE kRecallParameter = PARAMETER_BASE + 1;
    static constexpr ZV_NET_DATA_SCALE kSyncParameter = PARAMETER_BASE + 2;
    static constexpr ZV_NET_DATA_SCALE kNumberOfParameters = 3;

    static constexpr qint16 kOpeningMagic = -30629;
    static constexpr qint8 kFileVersion = 3;
    static constexpr qint16 kClosingMagic = -15686;
    static constexpr int kStreamVersion = QDataStream::Qt_5_13; // 19
    /// Opening magic and version, before the first record.
    static constexpr int kHeaderBytes = 3;
    /// Largest stored file a recall deciphers. A configuration file is 400
    /// bytes; the bound keeps a hostile file from filling the temporary folder.
    static constexpr qint64 kMaxStoredFileBytes = 64 * 1024;

    /// Registers "Saves Manager NetObject", creates `saveFolder` when missing
    /// (the product passes GetSaveDataPath()) and keys the cipher.
    /// `serialInterface` supplies the device's settings for a sync; null (in
    /// tests) means the device never reported any.
    cSavesManager(cSerialInterface* serialInterface, const QString& saveFolder);
    ~cSavesManager() override;

    /// Appends a save object; called by cSaveObject's constructor.
    void AddSaveObject(cSaveObject* object);
    /// Drops a save object; called by cSaveObject's destructor.
    void RemoveSaveObject(cSaveObject* object);

    /// 4096 save and 4097 recall take the file path as NUL-terminated UTF-8
    /// text from byte 0; 4098 sync takes no data.
    void EntrypointMessage(cZVNetMessage& message) override;
    /// A new listener of 4096 gets whether the last operation opened its
    /// files, of 4097 whether the last recall succeeded, of 4098 a 0.
    void UpdateNewObject(UWORD connectionId, ZV_NET_DATA_SCALE handle, ZV_NET_DATA_SCALE destinationMethod,
                         ZV_NET_DATA_SCALE sourceMethod) override;

    /// Saves every record to `path` (UTF-8) and answers 4096.
    void StartSave(const char* path);
    /// Recalls the file at `path` (UTF-8) into the save objects and answers 4097.
    void StartRecall(const char* path);
    /// Lets every save object take over the device's settings and answers 4098;
    /// without the device's sync data nothing changes and the answer is 0.
    void InvokeSync();

private:
    void HandleFileRequest(const cZVNetMessage& message);
    /// The request's path, or null (logged) when it has none or when another
    /// node names a file outside the save folder.
    const char* AllowedPath(const cZVNetMessage& message) const;
    /// Whether path names a file directly or below the save folder, once
    /// links and ".." are resolved; the file itself must not be a link.
    bool IsInsideSaveFolder(const QString& path) const;
    /// Sends one byte, 1 or 0, as `parameter` to every listener.
    void InformResult(ZV_NET_DATA_SCALE parameter, bool ok);
    bool SetupWriteStream(const char* path);
    bool SetupReadStream(const char* path);
    bool OpenTemporaryFile();
    bool SeekTemporaryFile(qint64 position);
    /// Detaches the stream and drops the files; an uncommitted save file
    /// leaves its target untouched.
    void EndOperation();
    bool WriteSaveData();
    bool EncipherAndReplace();
    bool CheckStoredFileSize(const char* path);
    bool DecipherIntoTemporaryFile();
    bool InvokeRecall();
    /// Checks the opening magic, the version and the closing magic behind
    /// every record, and leaves the stream at the first record.
    bool CheckFileFraming();
    bool ReadClosingMagic();
    bool ReadEveryRecord();
    /// The bytes the save objects' records take now.
    qint64 RecordBytes();
    void SyncAll();
    bool HasSyncData() const;

    cSerialInterface* mSerialInterface = nullptr; // not owned
    const QString mSaveFolder;

    QMutex mOperationLock;
    std::vector<cSaveObject*> mSaveObjects; // guarded by mOperationLock; not owned

    // Present only during a save or recall; guarded by mOperationLock.
    std::unique_ptr<QSaveFile> mWriteFile;
    std::unique_ptr<QFile> mReadFile;
    std::unique_ptr<QTemporaryFile> mTemporaryFile;
    QDataStream mStream;

    // Written under mOperationLock, read by UpdateNewObject without it (a new
    // listener may be linked while an operation runs); single flags that
    // publish nothing else, so sequentially consistent atomics suffice.
    std::atomic<bool> mLastOpOk {true}; // the last save or recall opened its files
    std::atomic<bool> mRecallOk {true}; // the last recall applied a sound file
};
