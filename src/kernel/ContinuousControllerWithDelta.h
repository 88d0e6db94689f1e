#pragma once

#include "kernel/ContinuousController.h"

#include <atomic>

class cContinuousControllerWithDeltaDriver;

/// A continuous controller that also carries signed steps (an encoder): steps
/// that arrive go to the driver and on to the listeners; on every tick the
/// driver's own steps are sent, or with slow delta generation held for one
/// tick and sent as the sum of two.
/// Threading: delivery thread under the registry mutex; UseSlowDeltaGeneration
/// from any thread.
class cContinuousControllerWithDelta : public cContinuousController {
public:
    static constexpr ZV_NET_DATA_SCALE kNumberOfParameters = 5;

    cContinuousControllerWithDelta(const char* name, cContinuousControllerWithDeltaDriver* driver,
                                   ZV_NET_DATA_SCALE numberOfParameters);
    ~cContinuousControllerWithDelta() override;

    void EntrypointMessage(cZVNetMessage& message) override;
    void ActionTick() override;

    /// Deltas are then sent at most every second tick.
    void UseSlowDeltaGeneration() { mSlowDeltaGeneration.store(true, std::memory_order_relaxed); }

private:
    void GenerateDelta();
    void SendDelta(int delta);

    cContinuousControllerWithDeltaDriver* mDeltaDriver = nullptr;
    /// Set from the owner's thread, read on the delivery thread; a lone flag,
    /// so relaxed ordering is enough.
    std::atomic<bool> mSlowDeltaGeneration{false};
    SWORD mHeldDelta = 0;
    bool mDeltaHeld = false;
};
