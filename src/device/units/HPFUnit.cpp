/*
 * Pairs the high-pass section design with this unit's guard words as its filter kind, so
 * cPassFilterUnit does the work; the unit leaves the network while destroyed.
 */
#include "device/units/HPFUnit.h"

#include "device/dsp/SectionDesign.h"
#include "device/units/HPFDriver.h"

namespace {

// One kind shared by every high-pass unit; only the guards and the design function set it apart
// from the low-pass kind.
const sPassFilterKind kHPFKind = {cHPFUnit::kHeadGuard, cHPFUnit::kTailGuard, DesignHighPassSection};

} // namespace

cHPFUnit::cHPFUnit(const char* name, cHPFDriver* driver, cNonVolatileStorageManager* store,
                   cSavesManager* savesManager, UBYTE sections, double samplePeriod, double sampleRate)
    : cPassFilterUnit(kHPFKind, name, driver, store, savesManager, sections, samplePeriod, sampleRate)
{
}

cHPFUnit::~cHPFUnit()
{
    RemoveFromNetwork();
}
