#pragma once

#include "device/units/PassFilterDriver.h"

class cNonVolatileStorageManager;
class cSavesManager;
class cSerialInterface;

/// A panel's low-pass filter: owns its unit (cLPFUnit, named by the panel)
/// and sends its sections from slot 1 (no section on the HIGH panel) to both sides of the panel.
/// Threading: the delivery thread; construction and destruction under the
/// registry lock.
class cLPFDriver final : public cPassFilterDriver {
public:
    /// `base` is the left side's address byte (the right side's is base + 1),
    /// `slot` the slot of section 0; the unit is designed for `samplePeriod`
    /// (s) and `sampleRate` (Hz).
    cLPFDriver(const char* name, cNonVolatileStorageManager* store, cSerialInterface* serial,
               cSavesManager* savesManager, int base, int slot, UBYTE sections, double samplePeriod,
               double sampleRate);
    ~cLPFDriver() override;
};
