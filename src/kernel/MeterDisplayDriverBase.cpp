/*
 * Keeps the driver's steps atomically, builds a cMeterNet bound to this driver when a name is
 * given, and deletes the owned audio object again on destruction.
 */
#include "kernel/MeterDisplayDriverBase.h"

#include "kernel/MeterNet.h"

#include <memory>

cMeterDisplayDriverBase::cMeterDisplayDriverBase(const char* name, GAIN attackStep, GAIN decayStep, bool peakHold,
                                                 UBYTE peakHoldTime)
    : mAttackStep(attackStep)
    , mDecayStep(decayStep)
{
    if (name) {
        CreateMeterObject(name, peakHold, peakHoldTime);
    }
}

cMeterDisplayDriverBase::~cMeterDisplayDriverBase()
{
    DeleteAudioObject();
}

void cMeterDisplayDriverBase::MeterFlagFromNetwork(bool) {}

void cMeterDisplayDriverBase::SetAttackStep(GAIN step)
{
    mAttackStep.store(step, std::memory_order_relaxed);
}

void cMeterDisplayDriverBase::SetDecayStep(GAIN step)
{
    mDecayStep.store(step, std::memory_order_relaxed);
}

void cMeterDisplayDriverBase::CreateMeterObject(const char* name, bool peakHold, UBYTE peakHoldTime)
{
    // The meter object gets the steps as they stand now. The base SetAttackStep and SetDecayStep
    // only store them in this driver.
    SetAudioObject(
        std::make_unique<cMeterNet>(name, this, GetAttackStep(), GetDecayStep(), peakHold, peakHoldTime));
}

cMeterNet* cMeterDisplayDriverBase::MeterObject() const
{
    // No type check is made, so this holds only while the owned object is a cMeterNet.
    return static_cast<cMeterNet*>(GetAudioObject());
}
