#pragma once

#include "device/dsp/CoefficientRecord.h"
#include "device/link/SerialProtocol.h"
#include "kernel/AudioDriver.h"

#include <optional>
#include <vector>

class cNonVolatileStorageManager;
class cParametricEQUnit;
class cSavesManager;
class cSerialInterface;

/// One side's parametric equaliser: owns its unit (cParametricEQUnit, named by
/// the panel), keeps one outgoing coefficient record per band and queues band
/// i at slot first slot + i of its side. Every band frame carries the
/// equaliser's bypass (flags bit 0) and the gang (bit 7); a bypassed
/// equaliser sends the pass-through record. Its frames still waiting when it
/// is deleted are dropped with it.
/// Threading: the delivery thread (the unit and the gang call it from their
/// handlers); construction and destruction under the registry lock.
class cParametricEQDriver final : public cAudioDriver {
public:
    /// `bands` per side; `scale` and `multiplier` name the device's record
    /// format (8.0 and 0x7FFFFFFF: Q4.28, the only one it takes); the unit is
    /// designed for `samplePeriod` (s) and `sampleRate` (Hz). `channel` is 0
    /// for the left side and 1 for the right, `base` this side's address byte
    /// and `firstSlot` band 0's slot. With `forceDefaults` the unit starts from
    /// its defaults even when the store holds its block.
    cParametricEQDriver(const char* name, cNonVolatileStorageManager* store, cSerialInterface* serial,
                        cSavesManager* savesManager, UBYTE bands, double scale, double samplePeriod,
                        double sampleRate, int multiplier, int channel, bool forceDefaults, int base, int firstSlot);
    ~cParametricEQDriver() override;

    /// Fills band `band`'s outgoing record from `designOrder` (or the
    /// pass-through record while bypassed) and queues it with the band's
    /// settings; `bypass` and the gang make the frame's flags.
    void SendBandCoeffs(UBYTE band, const tCoefficientRecord& designOrder, UWORD frequency, UWORD width, GAIN gain,
                        UBYTE type, UBYTE option, bool bypass);
    /// Mark the next band frames; nothing is sent.
    void SetBypass(bool bypass) { mBypass = bypass; }
    void SetGanged(bool ganged) { mGanged = ganged; }
    bool IsBypassed() const { return mBypass; }
    bool IsGanged() const { return mGanged; }
    /// The device's records of this side's bands, band 0 first, once the
    /// link holds a complete filter sync.
    std::optional<std::vector<sFilter>> GetSyncData() const;
    /// Back to the default bands, sent to the device.
    void RestoreDefaults();
    /// Sends every band again from the unit's stored records in place of any
    /// of this side's band frames still waiting: the gang bit has changed.
    void ResendBands();

    cParametricEQUnit* GetUnit() const { return mUnit; }
    /// The unit's net-object name; "" when the registry refused it.
    const char* GetUnitName() const;
    UBYTE GetBands() const { return mBands; }
    int GetChannel() const { return mChannel; }
    int GetBase() const { return mBase; }
    int GetFirstSlot() const { return mFirstSlot; }

private:
    cSerialInterface* mSerial = nullptr;
    int mChannel = 0;
    int mBase = 0;
    int mFirstSlot = 0;
    UBYTE mBands = 0;
    bool mBypass = false;
    bool mGanged = false;
    /// Device order; queued entries point at these, written under the link's record lock.
    std::vector<tCoefficientRecord> mRecords;
    cParametricEQUnit* mUnit = nullptr; // owned through cAudioDriver
};
