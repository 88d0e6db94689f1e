/*
 * Drives one side's equaliser bands. The unit calls SendBandCoeffs with design-order records; the
 * driver converts each one into its band's slot record and queues a frame that points at it,
 * flagged with bypass and gang. The gang sets the gang bit and calls ResendBands when it changes.
 * GetSyncData reads this side's records back from the link.
 */
#include "device/units/ParametricEQDriver.h"

#include "device/dsp/FilterDesign.h"
#include "device/link/SerialInterface.h"
#include "device/units/FilterSlots.h"
#include "device/units/ParametricEQUnit.h"
#include "kernel/Log.h"

cParametricEQDriver::cParametricEQDriver(const char* name, cNonVolatileStorageManager* store,
                                         cSerialInterface* serial, cSavesManager* savesManager, UBYTE bands,
                                         double scale, double samplePeriod, double sampleRate, int multiplier,
                                         int channel, bool forceDefaults, int base, int firstSlot)
    : mSerial(serial)
    , mChannel(channel)
    , mBase(base)
    , mFirstSlot(firstSlot)
    , mBands(bands)
    , mRecords(bands, PassThroughRecord(EQ_BAND_SCALE))
{
    auto unit = std::make_unique<cParametricEQUnit>(name, this, store, savesManager, bands, scale, samplePeriod,
                                                    sampleRate, multiplier, forceDefaults);
    // A raw pointer is kept before ownership moves into cAudioDriver.
    mUnit = unit.get();
    SetAudioObject(std::move(unit));
}

cParametricEQDriver::~cParametricEQDriver()
{
    // The unit may still be on the network: it goes first, then the frames
    // that would read the records.
    DeleteAudioObject();
    DropQueuedRecords(mSerial, mRecords);
}

void cParametricEQDriver::SendBandCoeffs(UBYTE band, const tCoefficientRecord& designOrder, UWORD frequency,
                                         UWORD width, GAIN gain, UBYTE type, UBYTE option, bool bypass)
{
    // A band past the last record is ignored, as is any band when there is no link.
    if (!mSerial || band >= mRecords.size()) {
        return;
    }
    tCoefficientRecord& record = mRecords[band];
    {
        // The flush may be reading this record for a frame queued earlier.
        cSerialInterface::cRecordLocker lock(*mSerial);
        // A bypassed equaliser sends the pass-through record, whatever the design.
        record = mBypass ? PassThroughRecord(EQ_BAND_SCALE) : ToDeviceOrder(designOrder);
    }
    // Example: bypass set while ganged gives flags 0x81.
    const UBYTE flags = UBYTE((bypass ? 0x01 : 0) | (mGanged ? 0x80 : 0));
    // Band 3 with first slot 2 goes to slot 5. The frame carries a pointer into mRecords, not a
    // copy.
    mSerial->QueueCoefficients(FilterAddress(mFirstSlot + band, mBase), record.data(), UBYTE(sizeof record),
                               frequency, width, UWORD(gain), type, option, flags);
}

std::optional<std::vector<sFilter>> cParametricEQDriver::GetSyncData() const
{
    // Fallback when the base has no sync layout: four slots per side, after the first slot.
    int first = mFirstSlot + mChannel * 4;
    if (const std::optional<sPanelSyncLayout> layout = PanelSyncLayout(mBase)) {
        // This side's first record is the layout's first record, plus a whole side's slots for the
        // right channel, plus the first slot.
        first = layout->mFirstRecord + mChannel * layout->mSlotsPerSide + mFirstSlot;
    } else {
        LOG_ERROR("Unhandled mBase");
    }
    return GetFilterSyncRecords(mSerial, first, mBands, GetUnitName());
}

void cParametricEQDriver::RestoreDefaults()
{
    if (mUnit) {
        mUnit->RestoreDefaults();
    }
}

void cParametricEQDriver::ResendBands()
{
    // Frames still waiting carry the old bit; dropping them keeps one frame per band.
    DropQueuedRecords(mSerial, mRecords);
    if (mUnit) {
        mUnit->ResendAllBands();
    }
}

const char* cParametricEQDriver::GetUnitName() const
{
    const char* name = mUnit ? mUnit->GetName() : nullptr;
    // A missing unit or name gives "", never null.
    return name ? name : "";
}
