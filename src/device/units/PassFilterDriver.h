#pragma once

#include "device/dsp/CoefficientRecord.h"
#include "device/link/SerialProtocol.h"
#include "kernel/AudioDriver.h"

#include <optional>
#include <vector>

class cPassFilterUnit;
class cSerialInterface;

/// Common driver of a panel's high-pass and low-pass filter: owns the unit,
/// keeps one outgoing coefficient record per section and queues each section
/// to the left and the right side of the panel alike (slot + section, at
/// bases mBase and mBase + 1). A bypassed filter sends the pass-through record.
/// Its frames still waiting when it is deleted are dropped with it.
/// Threading: the delivery thread (the unit calls it from its handlers);
/// construction and destruction under the registry lock.
class cPassFilterDriver : public cAudioDriver {
public:
    ~cPassFilterDriver() override;

    /// Fills section `section`'s outgoing record from `designOrder` (or the
    /// pass-through record while bypassed) and queues it for both sides, the
    /// frame carrying the frequency code, the slope and the bypass flag.
    void SendCoeffs(UBYTE section, const tCoefficientRecord& designOrder, UWORD frequency, UBYTE slope, bool bypass);
    /// Whether the next records sent are the pass-through record; sends nothing.
    void SetBypass(bool bypass) { mBypass = bypass; }
    bool IsBypassed() const { return mBypass; }
    /// The device's record of the left side's section 0, once the link holds
    /// a complete filter sync.
    std::optional<sFilter> GetSyncData() const;
    /// Back to the default frequency, slope and bypass, sent to the device.
    void RestoreDefaults();

    cPassFilterUnit* GetUnit() const { return mUnit; }
    int GetBase() const { return mBase; }
    int GetSlot() const { return mSlot; }
    UBYTE GetSections() const { return mSections; }

protected:
    cPassFilterDriver(cSerialInterface* serial, int base, int slot, UBYTE sections);
    /// Takes ownership of the unit the derived driver made, and its bypass.
    void TakeUnit(std::unique_ptr<cPassFilterUnit> unit);

private:
    const char* UnitName() const;

    cSerialInterface* mSerial = nullptr;
    int mBase = 0;
    int mSlot = 0;
    UBYTE mSections = 0;
    bool mBypass = false;
    /// Device order; queued entries point at these, written under the link's record lock.
    std::vector<tCoefficientRecord> mRecords;
    cPassFilterUnit* mUnit = nullptr; // owned through cAudioDriver
};
