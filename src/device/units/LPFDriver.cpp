/*
 * Builds a panel's low-pass driver: the base keeps the link, address byte, slot and section count,
 * and the driver owns a new cLPFUnit bound to itself.
 */
#include "device/units/LPFDriver.h"

#include "device/units/LPFUnit.h"

cLPFDriver::cLPFDriver(const char* name, cNonVolatileStorageManager* store, cSerialInterface* serial,
                       cSavesManager* savesManager, int base, int slot, UBYTE sections, double samplePeriod,
                       double sampleRate)
    : cPassFilterDriver(serial, base, slot, sections)
{
    TakeUnit(std::make_unique<cLPFUnit>(name, this, store, savesManager, sections, samplePeriod, sampleRate));
}

cLPFDriver::~cLPFDriver()
{
    // Deletes the owned unit here, while this driver is still whole.
    DeleteAudioObject();
}
