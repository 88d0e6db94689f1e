#include "gui/drivers/QtIntegerSwitchDriver.h"

#include "gui/drivers/DriverBinding.h"
#include "kernel/SwitchObject.h"

cQtIntegerSwitchDriver::cQtIntegerSwitchDriver(const char* netObjectName, UBYTE readSignalDivider, bool actionTick,
                                               QObject* parent)
    : QObject(parent)
    , cSwitchBaseDriver(nullptr, actionTick)
    , mReadSignal(readSignalDivider)
{
    if (netObjectName) {
        setNetObjectName(QString::fromLocal8Bit(netObjectName), actionTick);
    }
}

cQtIntegerSwitchDriver::cQtIntegerSwitchDriver(QObject* parent, const char* netObjectName, UBYTE readSignalDivider,
                                               bool actionTick)
    : cQtIntegerSwitchDriver(netObjectName, readSignalDivider, actionTick, parent)
{
}

cQtIntegerSwitchDriver::~cQtIntegerSwitchDriver()
{
    DeleteNetObject();
}

QString cQtIntegerSwitchDriver::netObjectName() const
{
    return nDriverBinding::NetObjectName(*this);
}

void cQtIntegerSwitchDriver::setNetObjectName(const QString& name, bool actionTick)
{
    if (nDriverBinding::Bind(*this, name, __PRETTY_FUNCTION__,
                             [&](const char* localName) { CreateSwitchObject(localName, actionTick); })) {
        emit netObjectNameChanged();
    }
}

void cQtIntegerSwitchDriver::DeleteNetObject()
{
    DeleteAudioObject();
}

UBYTE cQtIntegerSwitchDriver::ReadSwitchValue()
{
    const UBYTE value = mValue.load(std::memory_order_relaxed);
    if (mReadSignal.Count()) {
        emit SwitchRead(value);
    }
    return value;
}

void cQtIntegerSwitchDriver::SwitchValueFromNetwork(UBYTE value)
{
    if (value != mValue.load(std::memory_order_relaxed)) {
        mValue.store(value, std::memory_order_relaxed);
        emit ValueChanged(value);
    }
}

void cQtIntegerSwitchDriver::setValue(int Value)
{
    SetValue(Value);
}

void cQtIntegerSwitchDriver::SetValue(int Value)
{
    if (Value != value()) {
        mValue.store(UBYTE(Value), std::memory_order_relaxed);
        emit ValueChanged(Value);
    }
}
