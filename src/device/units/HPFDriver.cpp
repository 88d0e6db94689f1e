/*
 * Builds the high-pass driver on the shared pass-filter base and hands that base a new cHPFUnit
 * for the given sections and sample timing.
 */
#include "device/units/HPFDriver.h"

#include "device/units/HPFUnit.h"

cHPFDriver::cHPFDriver(const char* name, cNonVolatileStorageManager* store, cSerialInterface* serial,
                       cSavesManager* savesManager, int base, int slot, UBYTE sections, double samplePeriod,
                       double sampleRate)
    : cPassFilterDriver(serial, base, slot, sections)
{
    TakeUnit(std::make_unique<cHPFUnit>(name, this, store, savesManager, sections, samplePeriod, sampleRate));
}

cHPFDriver::~cHPFDriver()
{
    // The unit is deleted here, before cPassFilterDriver's destructor runs.
    DeleteAudioObject();
}
