/*
 * A QML boolean switch that keeps its state as one byte. QML writes through setValue and network
 * writes through SwitchValueFromNetwork both pass through Store, which emits the change signals
 * only when the byte differs. Link requests reach the base driver only while a net object is
 * bound; the constructor binds one when it is given a name.
 */
#include "gui/drivers/QtBooleanSwitchDriver.h"

#include "kernel/Convert.h"

cQtBooleanSwitchDriver::cQtBooleanSwitchDriver(const char* netObjectName, UBYTE readSignalDivider, bool actionTick,
                                               QObject* parent)
    : cQtSwitchDriverBase(parent, readSignalDivider)
{
    if (netObjectName) {
        setNetObjectName(QString::fromLocal8Bit(netObjectName), actionTick);
    }
}

cQtBooleanSwitchDriver::cQtBooleanSwitchDriver(QObject* parent, const char* netObjectName, UBYTE readSignalDivider,
                                               bool actionTick)
    : cQtBooleanSwitchDriver(netObjectName, readSignalDivider, actionTick, parent)
{
}

cQtBooleanSwitchDriver::~cQtBooleanSwitchDriver()
{
    // Before the base destructors: the delivery thread may be calling this
    // driver's overrides until the object is gone.
    DeleteNetObject();
}

bool cQtBooleanSwitchDriver::value() const
{
    return UBYTEToBool(GetValueByte());
}

void cQtBooleanSwitchDriver::LinkValueFrom(const char* path, ZV_NET_DATA_SCALE method, bool Remove, bool Sync,
                                           bool Bidirect)
{
    // Without a bound object the link request is dropped, with no log line.
    if (GetAudioObject()) {
        cSwitchBaseDriver::LinkValueFrom(path, method, Remove, Sync, Bidirect);
    }
}

void cQtBooleanSwitchDriver::LinkValueTo(const char* path, ZV_NET_DATA_SCALE method, bool Remove, bool Sync,
                                         bool Bidirect)
{
    if (GetAudioObject()) {
        cSwitchBaseDriver::LinkValueTo(path, method, Remove, Sync, Bidirect);
    }
}

void cQtBooleanSwitchDriver::SwitchValueFromNetwork(UBYTE value)
{
    Store(value);
}

void cQtBooleanSwitchDriver::setValue(bool Value)
{
    Store(BoolToUBYTE(Value));
}

void cQtBooleanSwitchDriver::Store(UBYTE value)
{
    // Writing the stored value again emits nothing.
    if (value == GetValueByte()) {
        return;
    }
    SetValueByte(value);
    // Any non-zero byte reads as true.
    emit valueChanged(value != 0);
    emit ValuePropertyChanged();
}
