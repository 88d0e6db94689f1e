#pragma once

class QDataStream;
class cSavesManager;

/// Base of everything stored in a configuration file. A save object registers
/// with the saves manager when it is built, so the construction order is the
/// order of the records in the file. Each object owns one record of a fixed
/// size: what SaveData writes, RecallData reads back, byte for byte.
///
/// What a save object must keep to:
/// - SaveData writes the record with the stream's operators and changes
///   nothing: the manager also calls it to learn the records' size before a
///   recall.
/// - RecallData reads exactly as many bytes as SaveData writes, whatever the
///   values. It reads the whole record into locals first and applies nothing
///   unless stream->status() is QDataStream::Ok afterwards; it checks every
///   value (a file is hostile input). Then each value that differs from the
///   current one is stored and informed to every listener of its parameter
///   (the message marked as from no connection); unchanged values inform
///   nobody. Whether or not anything changed, the unit sends its whole
///   recalled state to the device once: the device may hold settings other
///   than the model's (frames queued while the link was down are dropped), and
///   a recall must leave it holding the file's.
/// - SyncData takes over the settings the device reported (the serial
///   interface's sync data): each value that differs is stored and informed.
///   The manager calls it only while the serial interface holds the device's
///   strip, delay and filter sync data.
/// The manager reads every record's bytes and checks the file's framing before
/// it calls any RecallData, so a damaged file reaches no object.
/// Threading: SaveData, RecallData and SyncData run on the delivery thread
/// under the registry lock and the manager's operation lock; build and destroy
/// save objects where their net objects are built and destroyed.
class cSaveObject {
public:
    /// Name capacity including the terminating NUL.
    static constexpr int kNameCapacity = 64;

    /// Copies `name` (cut to 63 characters) and registers with `manager`; a
    /// null manager is logged and the object is then never saved or recalled.
    cSaveObject(const char* name, cSavesManager* manager);
    /// Leaves the manager's list if the manager still exists.
    virtual ~cSaveObject();
    cSaveObject(const cSaveObject&) = delete;
    cSaveObject& operator=(const cSaveObject&) = delete;

    /// Writes this object's record. The base logs that it is missing.
    virtual void SaveData(QDataStream* stream);
    /// Reads this object's record and applies what differs. The base logs that
    /// it is missing and reads nothing.
    virtual void RecallData(QDataStream* stream);
    /// Takes over the device's settings. The base logs that it is missing.
    virtual void SyncData();

    const char* GetSaveObjectName() const { return mSaveObjectName; }

protected:
    /// The manager this object is registered with; null once it is gone.
    cSavesManager* GetSavesManager() const { return mSavesManager; }

private:
    friend class cSavesManager;

    char mSaveObjectName[kNameCapacity] = {};
    cSavesManager* mSavesManager = nullptr; // not owned
};
