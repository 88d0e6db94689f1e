#pragma once

#include "device/config/SaveObject.h"
#include "kernel/AudioObject.h"

class QDataStream;
class cSavesManager;

/// Base of the device units (strips, delays, filters, equalisers): a net
/// object stored in configuration files that answers a new listener, and
/// tells every listener of a change it made itself (recall, sync, a linked
/// value), with the value its derived unit appends for the parameter.
/// Threading: as cNetObject (the delivery thread under the registry mutex).
class cDeviceUnit : public cAudioObject, public cSaveObject {
public:
    /// Registers on the network (on the tick list when `actionTick`) and with
    /// `savesManager` under `name`.
    cDeviceUnit(const char* name, ZV_NET_DATA_SCALE numberOfParameters, bool actionTick,
                cSavesManager* savesManager);

    void UpdateNewObject(UWORD connectionId, ZV_NET_DATA_SCALE handle, ZV_NET_DATA_SCALE destinationMethod,
                         ZV_NET_DATA_SCALE sourceMethod) override;

protected:
    /// Appends the current value of parameter `method` as it travels on the
    /// network; false for a method without one.
    virtual bool AppendParameterValue(cZVNetMessage& message, ZV_NET_DATA_SCALE method) const = 0;
    /// Tells every listener of `method` its current value.
    void InformParameter(ZV_NET_DATA_SCALE method);
};

/// Readies a unit's own scratch message as a change notice of parameter
/// `method` with an empty payload. It comes from no connection, so no listener
/// counts as its originator and every one is told.
cZVNetMessage& PrepareNotice(cZVNetMessage& message, ZV_NET_DATA_SCALE method);
/// Readies a unit's own scratch message as the answer to a new listener.
cZVNetMessage& PrepareAnswer(cZVNetMessage& message, UWORD connectionId, ZV_NET_DATA_SCALE handle,
                             ZV_NET_DATA_SCALE destinationMethod);

/// Whether there is a stream to read or write a configuration record with;
/// logged with the unit's name when not.
bool HasStream(const QDataStream* stream, const char* unitName);
/// Whether the record just read from `stream` came whole. A record cut short
/// holds zeros where the file ended: the unit applies none of it (logged).
bool RecordReadWhole(const QDataStream& stream, const char* unitName);
