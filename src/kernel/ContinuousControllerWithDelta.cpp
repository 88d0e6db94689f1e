/*
 * Adds signed step (delta) traffic to a continuous controller. A delta message that arrives goes
 * to the driver and on to the inform list. Each tick first polls the driver for its own steps,
 * then runs the base tick. With slow generation on, a nonzero reading is held for one tick and
 * sent together with the next reading.
 */
#include "kernel/ContinuousControllerWithDelta.h"

#include "kernel/ContinuousControllerWithDeltaDriver.h"

namespace {

// A delta payload is one big-endian SWORD.
constexpr ZV_NET_DATA_SCALE kDeltaSize = 2;

} // namespace

cContinuousControllerWithDelta::cContinuousControllerWithDelta(const char* name,
                                                               cContinuousControllerWithDeltaDriver* driver,
                                                               ZV_NET_DATA_SCALE numberOfParameters)
    : cContinuousController(name, driver, numberOfParameters)
    , mDeltaDriver(driver)
{
}

cContinuousControllerWithDelta::~cContinuousControllerWithDelta()
{
    RemoveFromNetwork();
}

void cContinuousControllerWithDelta::EntrypointMessage(cZVNetMessage& message)
{
    if (message.mMethod != M_CONTINUOUS_CONTROLLER_DELTA) {
        cContinuousController::EntrypointMessage(message);
        return;
    }
    // Only when the payload check passes do the driver and the listeners see the message.
    if (HasPayload(message, kDeltaSize)) {
        mDeltaDriver->DeltaFromNetwork(message.GetSWORD(0));
        SendToInformList(message);
    }
}

void cContinuousControllerWithDelta::ActionTick()
{
    // Steps are read and sent before the base tick runs.
    GenerateDelta();
    cContinuousController::ActionTick();
}

void cContinuousControllerWithDelta::GenerateDelta()
{
    const SWORD delta = mDeltaDriver->ReadDelta();
    if (!mSlowDeltaGeneration.load(std::memory_order_relaxed)) {
        SendDelta(delta);
    } else if (!mDeltaHeld) {
        mHeldDelta = delta;
        // A zero reading is not held, so pairing starts again on the next tick. For example,
        // readings 0, 3 and -1 send nothing, then nothing, then 2.
        mDeltaHeld = delta != 0;
    } else {
        mDeltaHeld = false;
        // The sum is taken as an int before SendDelta narrows it to a SWORD.
        SendDelta(delta + mHeldDelta);
    }
}

void cContinuousControllerWithDelta::SendDelta(int delta)
{
    // No steps means no notice.
    if (delta == 0) {
        return;
    }
    cZVNetMessage& notice = PrepareNoticeMessage(M_CONTINUOUS_CONTROLLER_DELTA);
    notice.AppendSWORD(SWORD(delta));
    SendToInformList(notice);
}
