#pragma once

#include "device/units/PassFilterUnit.h"

class cLPFDriver;

/// The net object of a panel's low-pass filter: see cPassFilterUnit.
/// Threading: as cNetObject (the delivery thread under the registry mutex).
class cLPFUnit final : public cPassFilterUnit {
public:
    static constexpr UWORD kHeadGuard = 6809;
    static constexpr UWORD kTailGuard = 8755;

    cLPFUnit(const char* name, cLPFDriver* driver, cNonVolatileStorageManager* store, cSavesManager* savesManager,
             UBYTE sections, double samplePeriod, double sampleRate);
    ~cLPFUnit() override;
};
