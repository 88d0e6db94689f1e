#pragma once

#include "device/units/PassFilterDriver.h"

class cNonVolatileStorageManager;
class cSavesManager;
class cSerialInterface;

/// A panel's high-pass filter: owns its unit (cHPFUnit, named by the panel)
/// and sends its sections from slot 0 (and slot 1 for the HIGH panel's second section) to both sides of the panel.
/// Threading: the delivery thread; construction and destruction under the
/// registry lock.
class cHPFDriver final : public cPassFilterDriver {
public:
    /// `base` is the left side's address byte (the right side's is base + 1),
    /// `slot` the slot of section 0; the unit is designed for `samplePeriod`
    /// (s) and `sampleRate` (Hz).
    cHPFDriver(const char* name, cNonVolatileStorageManager* store, cSerialInterface* serial,
               cSavesManager* savesManager, int base, int slot, UBYTE sections, double samplePeriod,
               double sampleRate);
    ~cHPFDriver() override;
};
