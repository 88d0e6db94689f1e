#pragma once

#include "device/dsp/CoefficientRecord.h"
#include "device/link/SerialProtocol.h"
#include "kernel/Types.h"

#include <optional>
#include <vector>

class cSerialInterface;

/// Where a panel's filters live in the device: the coefficient frame address
/// of a slot on one side, and where a side's records lie in the device's
/// filter-sync array (per panel one run of records, left side first, one
/// record per slot).
/// Threading: pure functions; GetFilterSyncRecords on the units' thread.

/// Address of a coefficient frame: the slot in the second byte, the side's
/// base in the first.
constexpr SLONG FilterAddress(int slot, int base)
{
    return SLONG((ULONG(slot) << 8) | ULONG(base & 0xFF));
}

/// A panel's run of records in the filter-sync array.
struct sPanelSyncLayout {
    int mFirstRecord = 0;   ///< the left side's slot 0
    int mSlotsPerSide = 0;  ///< the right side's slot 0 follows this many records later
};

/// The run of the panel whose left or right side has address byte `base`
/// (0/1 LOW, 2/3 MID, 4/5 HIGH); none for any other base.
std::optional<sPanelSyncLayout> PanelSyncLayout(int base);

/// `count` records of the filter-sync array from `first` on; none (logged with
/// `unitName`) while the link holds no complete filter sync or when the
/// records would pass its end.
std::optional<std::vector<sFilter>> GetFilterSyncRecords(const cSerialInterface* serial, int first, int count,
                                                         const char* unitName);

/// Drops the link's waiting frames that would be built from `records`: a
/// driver calls it before its records are freed.
void DropQueuedRecords(cSerialInterface* serial, const std::vector<tCoefficientRecord>& records);

/// The bypass bit of a record's flags word (bit 7 is the gang bit).
constexpr bool FilterFlagsBypass(UWORD flags)
{
    return (flags & 0x01) != 0;
}
/// The gang bit of a record's flags word.
constexpr bool FilterFlagsGanged(UWORD flags)
{
    return (flags & 0x80) != 0;
}
