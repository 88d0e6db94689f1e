/*
 * Owns the lamp's net object, from construction until destruction.
 */
#include "kernel/LEDBaseDriver.h"

#include "kernel/LEDObject.h"

#include <memory>

cLEDBaseDriver::cLEDBaseDriver(const char* name)
{
    SetAudioObject(std::make_unique<cLEDObject>(name, this));
}

cLEDBaseDriver::~cLEDBaseDriver()
{
    DeleteAudioObject();
}
