#include "kernel/MeterDisplayDriverBase.h"

#include "kernel/MeterNet.h"

#include <memory>

cMeterDisplayDriverBase::cMeterDisplayDriverBase(const char* name, GAIN attackStep, GAIN decayStep, bool peakHold,
                                                 UBYTE peakHoldTime)
    : mAttackStep(attackStep)
    , mDecayStep(decayStep)
{
    if (name) {
        SetAudioObject(std::make_unique<cMeterNet>(name, this, attackStep, decayStep, peakHold, peakHoldTime));
    }
}

cMeterDisplayDriverBase::~cMeterDisplayDriverBase()
{
    DeleteAudioObject();
}

void cMeterDisplayDriverBase::MeterFlagFromNetwork(bool) {}

void cMeterDisplayDriverBase::SetAttackStep(GAIN step)
{
    mAttackStep = step;
}

void cMeterDisplayDriverBase::SetDecayStep(GAIN step)
{
    mDecayStep = step;
}
