/*
 * The net object of a lamp. It stores a one-byte state and relays only changes of that state to
 * its listeners. It hands every received state to its driver and answers a new subscriber with the
 * current state.
 */
#include "kernel/LEDObject.h"

#include "kernel/LEDBaseDriver.h"
#include "kernel/Log.h"
#include "kernel/Syscall.h"

cLEDObject::cLEDObject(const char* name, cLEDBaseDriver* driver)
    : cNetObject(name, kNumberOfParameters, false, false)
    , mDriver(driver)
{
}

cLEDObject::~cLEDObject()
{
    RemoveFromNetwork();
}

void cLEDObject::EntrypointMessage(cZVNetMessage& message)
{
    if (message.mMethod != M_LED_STATE) {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // A message without a payload byte changes nothing and reaches no one.
    if (!HasPayload(message, 1)) {
        return;
    }
    const UBYTE state = message.GetUBYTE(0);
    // Listeners hear only changes, while the driver also gets repeats.
    if (state != mState) {
        SendToInformList(message);
        mState = state;
    }
    if (mDriver) {
        mDriver->SetLEDState(state);
    }
}

void cLEDObject::UpdateNewObject(UWORD connectionId, ZV_NET_DATA_SCALE handle, ZV_NET_DATA_SCALE destinationMethod,
                                 ZV_NET_DATA_SCALE sourceMethod)
{
    if (sourceMethod != M_LED_STATE) {
        LOG_ERROR("Method undefined at this level");
        return;
    }
    // The answer carries the current state to the subscriber's handle and method.
    cZVNetMessage& answer = PrepareOwnMessage(connectionId, handle, destinationMethod);
    answer.AppendUBYTE(mState);
    PostZVNetMessage(answer);
}
