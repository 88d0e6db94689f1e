/*
 * Mirrors a driver's one-byte value on the network. Arriving values go to the driver and on to the
 * listeners, and steps go to the driver only. Ticks poll the driver and announce changes, and a
 * new listener gets the current value at once. mValue holds the last value from either side, so a
 * value set from the network is not announced again by the next tick unless the driver then
 * reports a different one.
 */
#include "kernel/SwitchObject.h"

#include "kernel/Syscall.h"
#include "kernel/SwitchBaseDriver.h"

namespace {

constexpr ZV_NET_DATA_SCALE kValueSize = 1;
constexpr ZV_NET_DATA_SCALE kDeltaSize = 2;

} // namespace

cSwitchObject::cSwitchObject(const char* name, cSwitchBaseDriver* driver, bool actionTick)
    : cNetObject(name, kNumberOfParameters, actionTick, false)
    , mDriver(driver)
{
}

cSwitchObject::~cSwitchObject()
{
    RemoveFromNetwork();
}

void cSwitchObject::EntrypointMessage(cZVNetMessage& message)
{
    switch (message.mMethod) {
    case M_SWITCH_VALUE:
        // Shorter messages are dropped without notice.
        if (HasPayload(message, kValueSize)) {
            SetValue(message.GetUBYTE(0));
            SendToInformList(message);
        }
        break;
    case M_SWITCH_DELTA:
        if (HasPayload(message, kDeltaSize)) {
            mDriver->SwitchDeltaFromNetwork(message.GetSWORD(0));
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cSwitchObject::ActionTick()
{
    const UBYTE value = mDriver->ReadSwitchValue();
    // The first tick sends no notice, so start-up sends nothing.
    if (mFirstTickPending) {
        mFirstTickPending = false;
        mValue = value;
        return;
    }
    if (value == mValue) {
        return;
    }
    mValue = value;
    cZVNetMessage& notice = PrepareNoticeMessage(M_SWITCH_VALUE);
    notice.AppendUBYTE(mValue);
    SendToInformList(notice);
}

void cSwitchObject::UpdateNewObject(UWORD connectionId, ZV_NET_DATA_SCALE handle,
                                    ZV_NET_DATA_SCALE destinationMethod, ZV_NET_DATA_SCALE sourceMethod)
{
    if (sourceMethod != M_SWITCH_VALUE) {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    // Because this is the first tick, the call sends no notice; it only loads mValue.
    if (mFirstTickPending) {
        // Answer with the driver's value, not the 0 of construction.
        ActionTick();
    }
    cZVNetMessage& answer = PrepareOwnMessage(connectionId, handle, destinationMethod);
    answer.AppendUBYTE(mValue);
    PostZVNetMessage(answer);
}

void cSwitchObject::SetValue(UBYTE value)
{
    mDriver->SwitchValueFromNetwork(value);
    mValue = value;
}
