#pragma once

#include "device/units/PassFilterUnit.h"

class cHPFDriver;

/// The net object of a panel's high-pass filter: see cPassFilterUnit.
/// Threading: as cNetObject (the delivery thread under the registry mutex).
class cHPFUnit final : public cPassFilterUnit {
public:
    static constexpr UWORD kHeadGuard = 12625;
    static constexpr UWORD kTailGuard = 15454;

    cHPFUnit(const char* name, cHPFDriver* driver, cNonVolatileStorageManager* store, cSavesManager* savesManager,
             UBYTE sections, double samplePeriod, double sampleRate);
    ~cHPFUnit() override;
};
