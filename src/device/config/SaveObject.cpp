#include "device/config/SaveObject.h"

#include "device/config/SavesManager.h"
#include "kernel/Log.h"

#include <QByteArray>

cSaveObject::cSaveObject(const char* name, cSavesManager* manager)
    : mSavesManager(manager)
{
    qstrncpy(mSaveObjectName, name ? name : "", sizeof mSaveObjectName);
    if (mSavesManager) {
        mSavesManager->AddSaveObject(this);
    } else {
        LOG_ERROR("Save object \"%s\" has no saves manager; it is never saved or recalled", mSaveObjectName);
    }
}

cSaveObject::~cSaveObject()
{
    // The manager may outlive this object (tests, a unit rebuilt at run time):
    // it must not keep a pointer to it.
    if (mSavesManager) {
        mSavesManager->RemoveSaveObject(this);
    }
}

void cSaveObject::SaveData(QDataStream*)
{
    LOG_ERROR("SaveData not implemented! (%s)", mSaveObjectName);
}

void cSaveObject::RecallData(QDataStream*)
{
    LOG_ERROR("RecallData not implemented! (%s)", mSaveObjectName);
}

void cSaveObject::SyncData()
{
    LOG_ERROR("SyncData not implemented! (%s)", mSaveObjectName);
}
