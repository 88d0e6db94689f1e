/*
 * Gives every device unit the network and configuration handling around its parameters. A derived
 * unit supplies AppendParameterValue. UpdateNewObject and InformParameter fill the unit's single
 * scratch message, mOwnMessage, through it. The free functions ready that scratch message as a
 * notice or an answer, and check the streams that SaveData and RecallData use.
 */
#include "device/units/DeviceUnit.h"

#include "kernel/Log.h"
#include "kernel/Syscall.h"

#include <QDataStream>

cDeviceUnit::cDeviceUnit(const char* name, ZV_NET_DATA_SCALE numberOfParameters, bool actionTick,
                         cSavesManager* savesManager)
    : cAudioObject(name, numberOfParameters, actionTick)
    , cSaveObject(name, savesManager)
{
}

void cDeviceUnit::UpdateNewObject(UWORD connectionId, ZV_NET_DATA_SCALE handle, ZV_NET_DATA_SCALE destinationMethod,
                                  ZV_NET_DATA_SCALE sourceMethod)
{
    cZVNetMessage& answer = PrepareAnswer(mOwnMessage, connectionId, handle, destinationMethod);
    // A method the unit has no value for is left to cAudioObject's own answer.
    if (!AppendParameterValue(answer, sourceMethod)) {
        cAudioObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    PostZVNetMessage(answer);
}

void cDeviceUnit::InformParameter(ZV_NET_DATA_SCALE method)
{
    // The scratch message is overwritten on every call, so each notice is passed on before the
    // next one is prepared.
    cZVNetMessage& notice = PrepareNotice(mOwnMessage, method);
    if (AppendParameterValue(notice, method)) {
        InformChange(notice);
    }
}

cZVNetMessage& PrepareNotice(cZVNetMessage& message, ZV_NET_DATA_SCALE method)
{
    message.mConnectionId = INVALID_CONNECTION_ID;
    message.mDestination = INVALID_HANDLE;
    message.mMethod = method;
    // Setting the length to 0 makes the value appended next start the payload.
    message.SetLength(0);
    return message;
}

cZVNetMessage& PrepareAnswer(cZVNetMessage& message, UWORD connectionId, ZV_NET_DATA_SCALE handle,
                             ZV_NET_DATA_SCALE destinationMethod)
{
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mMethod = destinationMethod;
    message.SetLength(0);
    return message;
}

bool HasStream(const QDataStream* stream, const char* unitName)
{
    if (!stream) {
        LOG_ERROR("No configuration stream for %s", unitName);
        return false;
    }
    return true;
}

bool RecordReadWhole(const QDataStream& stream, const char* unitName)
{
    // QDataStream leaves Ok once a read runs past the end, so a short field anywhere in the record
    // shows here.
    if (stream.status() == QDataStream::Ok) {
        return true;
    }
    LOG_ERROR("Configuration record of %s cut short; not applied", unitName);
    return false;
}
