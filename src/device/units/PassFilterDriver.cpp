/*
 * A panel filter's driver: it keeps one device-order record per section, seeded with the
 * pass-through record. SendCoeffs rewrites a record under the link's record lock and queues the
 * same record for both sides of the panel. The owned unit is set with TakeUnit and deleted first
 * on destruction; only then are the frames still pointing at the records dropped. GetSyncData
 * finds the left side's record in the panel's sync layout.
 */
#include "device/units/PassFilterDriver.h"

#include "device/dsp/FilterDesign.h"
#include "device/link/SerialInterface.h"
#include "device/units/FilterSlots.h"
#include "device/units/PassFilterUnit.h"
#include "kernel/Log.h"

cPassFilterDriver::cPassFilterDriver(cSerialInterface* serial, int base, int slot, UBYTE sections)
    : mSerial(serial)
    , mBase(base)
    , mSlot(slot)
    , mSections(sections)
    , mRecords(sections, PassThroughRecord(PASS_FILTER_SCALE))
{
}

cPassFilterDriver::~cPassFilterDriver()
{
    // The unit may still be on the network: it goes first, then the frames
    // that would read the records.
    DeleteAudioObject();
    DropQueuedRecords(mSerial, mRecords);
}

void cPassFilterDriver::TakeUnit(std::unique_ptr<cPassFilterUnit> unit)
{
    // The raw pointer is taken before ownership moves to cAudioDriver.
    mUnit = unit.get();
    mBypass = mUnit->GetBypass();
    SetAudioObject(std::move(unit));
}

void cPassFilterDriver::SendCoeffs(UBYTE section, const tCoefficientRecord& designOrder, UWORD frequency, UBYTE slope,
                                   bool bypass)
{
    // With no serial link, or a section past the records, nothing is queued.
    if (!mSerial || section >= mRecords.size()) {
        return;
    }
    tCoefficientRecord& record = mRecords[section];
    {
        // The flush may be reading this record for a frame queued earlier.
        cSerialInterface::cRecordLocker lock(*mSerial);
        // The driver's own bypass chooses the record's content. The bypass argument only sets the
        // frame flag below.
        record = mBypass ? PassThroughRecord(PASS_FILTER_SCALE) : ToDeviceOrder(designOrder);
    }
    // For example, slot 4 and section 1 queue to slot 5 at bases mBase and mBase + 1, both
    // pointing at the same record.
    const int slot = mSlot + section;
    const UBYTE flags = bypass ? 1 : 0;
    for (int side = 0; side < 2; ++side) {
        mSerial->QueueCoefficients(FilterAddress(slot, mBase + side), record.data(), UBYTE(sizeof record), frequency,
                                   0, 0, slope, 0, flags);
    }
}

std::optional<sFilter> cPassFilterDriver::GetSyncData() const
{
    int index = mSlot;
    if (const std::optional<sPanelSyncLayout> layout = PanelSyncLayout(mBase)) {
        index += layout->mFirstRecord;
    } else {
        // With an unknown base the index is just mSlot, and the read still goes ahead.
        LOG_ERROR("Unhandled mBase");
    }
    const std::optional<std::vector<sFilter>> records = GetFilterSyncRecords(mSerial, index, 1, UnitName());
    return records ? std::optional<sFilter>(records->front()) : std::nullopt;
}

void cPassFilterDriver::RestoreDefaults()
{
    if (mUnit) {
        mUnit->RestoreDefaults();
    }
}

const char* cPassFilterDriver::UnitName() const
{
    const char* name = mUnit ? mUnit->GetName() : nullptr;
    return name ? name : "";
}
