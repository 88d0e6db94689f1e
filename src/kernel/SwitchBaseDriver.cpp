/*
 * Gives switch drivers their net object and two helpers. The helpers queue parameter links between
 * the switch's M_SWITCH_VALUE and another object's parameter.
 */
#include "kernel/SwitchBaseDriver.h"

#include "kernel/ParameterLinkingCommand.h"
#include "kernel/SwitchObject.h"

#include <memory>

cSwitchBaseDriver::cSwitchBaseDriver(const char* name, bool actionTick)
{
    if (name) {
        CreateSwitchObject(name, actionTick);
    }
}

cSwitchBaseDriver::~cSwitchBaseDriver()
{
    DeleteAudioObject();
}

void cSwitchBaseDriver::LinkValueFrom(const char* path, ZV_NET_DATA_SCALE method, bool Remove, bool Sync,
                                      bool Bidirect)
{
    // Source first, destination second: here the other object feeds the switch.
    QueueParameterLink({path, method}, {GetAudioObjectName(), M_SWITCH_VALUE}, Remove, Sync, Bidirect);
}

void cSwitchBaseDriver::LinkValueTo(const char* path, ZV_NET_DATA_SCALE method, bool Remove, bool Sync, bool Bidirect)
{
    QueueParameterLink({GetAudioObjectName(), M_SWITCH_VALUE}, {path, method}, Remove, Sync, Bidirect);
}

void cSwitchBaseDriver::SwitchDeltaFromNetwork(SWORD) {}

void cSwitchBaseDriver::CreateSwitchObject(const char* name, bool actionTick)
{
    // The object keeps this driver as a raw pointer for its value calls.
    SetAudioObject(std::make_unique<cSwitchObject>(name, this, actionTick));
}
