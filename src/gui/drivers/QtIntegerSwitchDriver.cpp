/*
 * Carries a one-byte value between QML and a switch net object. The QML-style constructor
 * delegates to the one that binds when a name is given. Network bytes and QML ints both write the
 * shared value byte, and each path emits ValueChanged only when the byte differs.
 */
#include "gui/drivers/QtIntegerSwitchDriver.h"

cQtIntegerSwitchDriver::cQtIntegerSwitchDriver(const char* netObjectName, UBYTE readSignalDivider, bool actionTick,
                                               QObject* parent)
    : cQtSwitchDriverBase(parent, readSignalDivider)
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
    // Before the base destructors: the delivery thread may be calling this
    // driver's overrides until the object is gone.
    DeleteNetObject();
}

void cQtIntegerSwitchDriver::SwitchValueFromNetwork(UBYTE value)
{
    // An echo of the current byte from the network stores nothing and leaves QML unsignalled.
    if (value != GetValueByte()) {
        SetValueByte(value);
        emit ValueChanged(value);
    }
}

void cQtIntegerSwitchDriver::setValue(int Value)
{
    // Both spellings run the same compare-and-store, so the slot and the property write behave
    // alike.
    SetValue(Value);
}

void cQtIntegerSwitchDriver::SetValue(int Value)
{
    if (Value != value()) {
        SetValueByte(UBYTE(Value));
        emit ValueChanged(Value);
    }
}
