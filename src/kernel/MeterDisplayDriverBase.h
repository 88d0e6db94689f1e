#pragma once

#include "kernel/AudioDriver.h"
#include "kernel/Types.h"

#include <atomic>

class cMeterNet;

/// Base of the drivers that show a meter: owns the meter's net object (a
/// cMeterNet, or none until a derived driver binds one) and keeps the attack
/// and decay steps it was given. The net object calls UpdateMeterValues with
/// every meter and peak it computes.
/// The steps are atomic: a GUI-thread driver sets them while the delivery
/// thread's callbacks store what arrives. Each stands alone, so relaxed
/// ordering is enough.
/// Threading: the callbacks run on the delivery thread under the registry
/// mutex; construction and destruction on the owner's thread.
class cMeterDisplayDriverBase : public cAudioDriver {
public:
    /// Creates the meter's net object when `name` is given.
    cMeterDisplayDriverBase(const char* name, GAIN attackStep, GAIN decayStep, bool peakHold, UBYTE peakHoldTime);
    ~cMeterDisplayDriverBase() override;

    /// New meter and peak levels to show, 1/256 dB.
    virtual void UpdateMeterValues(GAIN meter, GAIN peak) = 0;
    /// The display flag from the network; ignored unless a driver shows it.
    virtual void MeterFlagFromNetwork(bool flag);
    virtual void SetAttackStep(GAIN step);
    virtual void SetDecayStep(GAIN step);

    GAIN GetAttackStep() const { return mAttackStep.load(std::memory_order_relaxed); }
    GAIN GetDecayStep() const { return mDecayStep.load(std::memory_order_relaxed); }

protected:
    /// Creates the meter object with the driver's steps (an object already
    /// owned is deleted first).
    void CreateMeterObject(const char* name, bool peakHold, UBYTE peakHoldTime);
    /// The owned object as a meter; null when there is none.
    cMeterNet* MeterObject() const;

private:
    std::atomic<GAIN> mAttackStep{0};
    std::atomic<GAIN> mDecayStep{0};
};
