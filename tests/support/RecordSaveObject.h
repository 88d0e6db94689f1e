#pragma once

#include "device/config/SaveObject.h"

#include <QByteArray>

/// A save object for tests whose settings are a fixed-size record of raw
/// bytes. It recalls as a unit should: it reads its whole record first, takes
/// it only when the stream read it whole, and changes only when the record
/// differs from the current one. A sync takes the record set with
/// SetSyncRecord. Counts every call and every change, so a test can tell that
/// nothing was applied.
/// Threading: as cSaveObject.
class cRecordSaveObject : public cSaveObject {
public:
    /// `record` is the current setting; its size is the record's size.
    cRecordSaveObject(const char* name, cSavesManager* manager, const QByteArray& record);

    void SaveData(QDataStream* stream) override;
    void RecallData(QDataStream* stream) override;
    void SyncData() override;

    const QByteArray& Record() const { return mRecord; }
    /// Replaces the current setting (same size) without counting a change.
    void SetRecord(const QByteArray& record);
    /// What the next syncs take over; same size as the record.
    void SetSyncRecord(const QByteArray& record);

    int Recalls() const { return mRecalls; }
    int Syncs() const { return mSyncs; }
    /// Recalls and syncs that changed the record.
    int Changes() const { return mChanges; }

private:
    void Apply(const QByteArray& record);

    QByteArray mRecord;
    QByteArray mSyncRecord;
    int mRecalls = 0;
    int mSyncs = 0;
    int mChanges = 0;
};
