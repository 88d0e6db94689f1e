/*
 * Binds a switch driver to a switch object by name, takes that object off the network again, and
 * serves the value byte to the switch object's polls, raising SwitchRead only on the polls the
 * divider lets through.
 */
#include "gui/drivers/QtSwitchDriverBase.h"

#include "gui/drivers/DriverBinding.h"

cQtSwitchDriverBase::cQtSwitchDriverBase(QObject* parent, UBYTE readSignalDivider)
    : QObject(parent)
    , cSwitchBaseDriver(nullptr, false)
    , mReadSignal(readSignalDivider)
{
}

QString cQtSwitchDriverBase::netObjectName() const
{
    return nDriverBinding::NetObjectName(*this);
}

void cQtSwitchDriverBase::setNetObjectName(const QString& name, bool actionTick)
{
    // Bind creates the switch object through the lambda, and the name notice follows only when
    // Bind reports success.
    if (nDriverBinding::Bind(*this, name, __PRETTY_FUNCTION__,
                             [&](const char* localName) { CreateSwitchObject(localName, actionTick); })) {
        emit netObjectNameChanged();
    }
}

void cQtSwitchDriverBase::DeleteNetObject()
{
    DeleteAudioObject();
}

UBYTE cQtSwitchDriverBase::ReadSwitchValue()
{
    const UBYTE value = GetValueByte();
    if (mReadSignal.Count()) {
        emit SwitchRead(value);
    }
    return value;
}
