/*
 * Turns a panel's delay time codes into device sample counts, queues them on the serial link, and
 * reads the device's delays back for its cDelayUnit. The driver creates and owns the unit, which
 * calls SendDelay from its tick and GetSyncData from sync. Both calls do nothing while no serial
 * interface was given.
 */
#include "device/units/DelayDriver.h"

#include "device/link/SerialInterface.h"
#include "device/units/DelayUnit.h"
#include "kernel/Convert.h"
#include "kernel/Log.h"

#include <cmath>
#include <limits>
#include <memory>

SLONG DelaySamples(UWORD timeCode)
{
    // Seconds times 96000, rounded: 0.5 s gives 48000 samples.
    const double samples = std::round(UWORDToTime(timeCode) * cDelayDriver::kSampleRate);
    // The longest time codes (up to about 99923 s) pass 2^31 samples.
    if (samples >= double(std::numeric_limits<SLONG>::max())) {
        // 2147483647 / 96000 is about 22369 s; every code past that gives this cap.
        return std::numeric_limits<SLONG>::max();
    }
    return SLONG(samples);
}

cDelayDriver::cDelayDriver(const char* name, UBYTE channelBase, cNonVolatileStorageManager* store,
                           cSerialInterface* serial, cSavesManager* saves, bool forceDefaults)
    : mChannelBase(channelBase)
    , mSerial(serial)
{
    SetAudioObject(std::make_unique<cDelayUnit>(name, this, store, forceDefaults, saves));
}

cDelayDriver::~cDelayDriver()
{
    DeleteAudioObject();
}

cDelayUnit* cDelayDriver::GetUnit() const
{
    return static_cast<cDelayUnit*>(GetAudioObject());
}

void cDelayDriver::SendDelay(int channel, UWORD timeCode)
{
    if (mSerial) {
        // The frame address is the device delay channel: base 2 with the right side (1) gives 3.
        mSerial->QueuePair(mChannelBase + channel, DelaySamples(timeCode));
    }
}

std::optional<std::array<SLONG, cDelayDriver::kChannels>> cDelayDriver::GetSyncData() const
{
    if (!mSerial) {
        return std::nullopt;
    }
    const std::optional<tDelaySyncBlock> block = mSerial->GetDelaySyncData();
    if (!block) {
        return std::nullopt;
    }
    // The panel needs two records from mChannelBase on, so base 4 needs at least 6 sync channels.
    if (mChannelBase + kChannels > kDelaySyncChannels) {
        LOG_ERROR("No delay sync records for channel base %d", int(mChannelBase));
        return std::nullopt;
    }
    return std::array<SLONG, kChannels> {(*block)[mChannelBase], (*block)[mChannelBase + 1u]};
}

void cDelayDriver::RestoreDefaults()
{
    GetUnit()->LoadDefaults();
}
