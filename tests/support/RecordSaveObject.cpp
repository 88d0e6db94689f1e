/*
 * Holds a fixed-size byte record as a save object's setting: SaveData writes it raw, RecallData
 * reads the same number of bytes back, and SyncData takes the separately set sync record. Recall
 * and sync both go through Apply, which counts a change only when the record really differs.
 * Counters let a test see calls that applied nothing.
 */
#include "support/RecordSaveObject.h"

#include <QDataStream>

cRecordSaveObject::cRecordSaveObject(const char* name, cSavesManager* manager, const QByteArray& record)
    : cSaveObject(name, manager)
    , mRecord(record)
    , mSyncRecord(record)
{
}

void cRecordSaveObject::SaveData(QDataStream* stream)
{
    // No length prefix is written, so recall depends on the record size never changing.
    stream->writeRawData(mRecord.constData(), mRecord.size());
}

void cRecordSaveObject::RecallData(QDataStream* stream)
{
    // Counted before the read, so a recall that fails still counts.
    ++mRecalls;
    QByteArray read(mRecord.size(), '\0');
    const int got = stream->readRawData(read.data(), read.size());
    // A short read or a stream in error leaves the record and mChanges untouched.
    if (got != read.size() || stream->status() != QDataStream::Ok) {
        return;
    }
    Apply(read);
}

void cRecordSaveObject::SyncData()
{
    ++mSyncs;
    Apply(mSyncRecord);
}

void cRecordSaveObject::SetRecord(const QByteArray& record)
{
    Q_ASSERT(record.size() == mRecord.size());
    mRecord = record;
}

void cRecordSaveObject::SetSyncRecord(const QByteArray& record)
{
    Q_ASSERT(record.size() == mRecord.size());
    mSyncRecord = record;
}

void cRecordSaveObject::Apply(const QByteArray& record)
{
    // Equal bytes count no change.
    if (record != mRecord) {
        mRecord = record;
        ++mChanges;
    }
}
