/*
 * Maps a panel's side addresses to its run in the device's filter-sync array, slices that array
 * for a unit, and drops a driver's queued coefficient frames. The functions share no state and
 * work only through the cSerialInterface they are passed.
 */
#include "device/units/FilterSlots.h"

#include "device/link/SerialInterface.h"
#include "kernel/Log.h"

std::optional<sPanelSyncLayout> PanelSyncLayout(int base)
{
    // LOW has 4 slots a side, MID 6, HIGH 8; the panels follow each other.
    switch (base) {
    // The runs follow each other: LOW takes records 0 to 7, MID 8 to 19 and HIGH 20 to 35. Base 3
    // (MID right) gives first 8 and 6 slots per side, so its slot 0 is record 14.
    case 0:
    case 1:
        return sPanelSyncLayout {0, 4};
    case 2:
    case 3:
        return sPanelSyncLayout {8, 6};
    case 4:
    case 5:
        return sPanelSyncLayout {20, 8};
    default:
        return std::nullopt;
    }
}

void DropQueuedRecords(cSerialInterface* serial, const std::vector<tCoefficientRecord>& records)
{
    if (!serial) {
        return;
    }
    for (const tCoefficientRecord& record : records) {
        // Each record is matched to waiting frames by its data pointer and size.
        serial->DropCoefficients(record.data(), record.size());
    }
}

std::optional<std::vector<sFilter>> GetFilterSyncRecords(const cSerialInterface* serial, int first, int count,
                                                         const char* unitName)
{
    const std::optional<tFilterSyncArray> records = serial ? serial->GetFilterSyncData() : std::nullopt;
    if (!records) {
        LOG_ERROR("No filter settings read back from the device; %s keeps its own", unitName);
        return std::nullopt;
    }
    // The check is written as first > N - count so that first + count cannot overflow. First 30
    // with count 8 passes only if the array holds at least 38 records.
    if (first < 0 || count < 0 || first > kFilterSyncRecords - count) {
        LOG_ERROR("Filter records %d to %d of %s lie outside the %d the device reports", first, first + count - 1,
                  unitName, kFilterSyncRecords);
        return std::nullopt;
    }
    return std::vector<sFilter>(records->begin() + first, records->begin() + first + count);
}
