/*
 * Pairs the low-pass section design with this unit's guard words as its filter kind, so
 * cPassFilterUnit does the work; the unit leaves the network while destroyed.
 */
#include "device/units/LPFUnit.h"

#include "device/dsp/SectionDesign.h"
#include "device/units/LPFDriver.h"

namespace {

// One kind shared by every low-pass unit; only the guards and the design function set it apart
// from the high-pass kind.
const sPassFilterKind kLPFKind = {cLPFUnit::kHeadGuard, cLPFUnit::kTailGuard, DesignLowPassSection};

} // namespace

cLPFUnit::cLPFUnit(const char* name, cLPFDriver* driver, cNonVolatileStorageManager* store,
                   cSavesManager* savesManager, UBYTE sections, double samplePeriod, double sampleRate)
    : cPassFilterUnit(kLPFKind, name, driver, store, savesManager, sections, samplePeriod, sampleRate)
{
}

cLPFUnit::~cLPFUnit()
{
    RemoveFromNetwork();
}
