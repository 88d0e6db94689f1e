#include "gui/drivers/QtBooleanSwitchDriver.h"

#include "gui/drivers/DriverBinding.h"
#include "kernel/Convert.h"
#include "kernel/SwitchObject.h"

cQtBooleanSwitchDriver::cQtBooleanSwitchDriver(const char* netObjectName, UBYTE readSignalDivider, bool actionTick,
                                               QObject* parent)
    : QObject(parent)
    , cSwitchBaseDriver(nullptr, actionTick)
    , mReadSignal(readSignalDivider)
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
    DeleteNetObject();
}

QString cQtBooleanSwitchDriver::netObjectName() const
{
    return nDriverBinding::NetObjectName(*this);
}

void cQtBooleanSwitchDriver::setNetObjectName(const QString& name, bool actionTick)
{
    if (nDriverBinding::Bind(*this, name, __PRETTY_FUNCTION__,
                             [&](const char* localName) { CreateSwitchObject(localName, actionTick); })) {
        emit netObjectNameChanged();
    }
}

void cQtBooleanSwitchDriver::DeleteNetObject()
{
    DeleteAudioObject();
}

bool cQtBooleanSwitchDriver::value() const
{
    return UBYTEToBool(GetValueByte());
}

void cQtBooleanSwitchDriver::LinkValueFrom(const char* path, ZV_NET_DATA_SCALE method, bool Remove, bool Sync,
                                           bool Bidirect)
{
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

UBYTE cQtBooleanSwitchDriver::ReadSwitchValue()
{
    const UBYTE value = GetValueByte();
    if (mReadSignal.Count()) {
        emit SwitchRead(value);
    }
    return value;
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
    if (value == GetValueByte()) {
        return;
    }
    mValue.store(value, std::memory_order_relaxed);
    emit valueChanged(value != 0);
    emit ValuePropertyChanged();
}
