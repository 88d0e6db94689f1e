/*
 * Drives one channel strip of the device: it keeps mute, polarity and gain, and after each change
 * queues a parameter frame through the serial interface. The constructor makes the strip's unit,
 * takes its stored state, hands the unit over as the audio object and sends once. While muted, the
 * gain to restore is held apart from the muted gain. GetSyncData picks this channel's record from
 * the strip-sync block.
 */
#include "device/units/ControlStripDriver.h"

#include "device/link/SerialInterface.h"
#include "device/units/ControlStripUnit.h"
#include "kernel/Log.h"

#include <cmath>
#include <algorithm>
#include <limits>
#include <memory>

namespace {

constexpr int kLinearCapGain = 6400; // +25 dB
constexpr int kGainStepsPerDb = 256;
constexpr double kLinearFullScale = 2147483647.0;

} // namespace

SLONG GainToLinear(int gain)
{
    // Gain steps of 1/256 dB, capped at 6400, are cut to whole dB: 1000 / 256 gives 3 dB, so an
    // amplitude of 10^0.15, about 1.41.
    const int wholeDb = std::min(gain, kLinearCapGain) / kGainStepsPerDb;
    const float exponent = float(wholeDb * 0.05);
    const float amplitude = float(std::pow(10.0, double(exponent)));
    const double linear = std::trunc(double(amplitude) * kLinearFullScale);
    // Above +12 dB of full scale the product no longer fits 32 bits.
    if (linear >= kLinearFullScale) {
        return std::numeric_limits<SLONG>::max();
    }
    return SLONG(linear);
}

cControlStripDriver::cControlStripDriver(const char* name, cNonVolatileStorageManager* store,
                                         cSerialInterface* serial, cSavesManager* saves, int channel,
                                         bool invertPolarity)
    : mChannel(channel)
    , mSerial(serial)
{
    auto unit = std::make_unique<cControlStripUnit>(name, this, store, saves, UBYTE(invertPolarity ? 1 : 0));
    mMuted = unit->GetMute();
    // The unit stores polarity relative to the channel's inversion, so the inequality flips it
    // when invertPolarity is set.
    mPolarity = unit->GetPolarity() != invertPolarity;
    mHeldGain = unit->GetGain();
    mGain = mMuted ? kMutedGain : mHeldGain;
    SetAudioObject(std::move(unit));
    SendToDevice();
}

cControlStripDriver::~cControlStripDriver()
{
    DeleteAudioObject();
}

cControlStripUnit* cControlStripDriver::GetUnit() const
{
    return static_cast<cControlStripUnit*>(GetAudioObject());
}

void cControlStripDriver::SetMute(bool muted)
{
    if (muted && !mMuted) {
        // Muting keeps the current gain so that unmuting restores it.
        mHeldGain = mGain;
        mGain = kMutedGain;
    } else if (!muted && mMuted) {
        mGain = mHeldGain;
    }
    mMuted = muted;
    SendToDevice();
}

void cControlStripDriver::SetPolarity(bool polarity)
{
    mPolarity = polarity;
    SendToDevice();
}

void cControlStripDriver::SetGain(GAIN gain)
{
    if (mMuted) {
        // While muted a new gain is only held; the muted gain stays in mGain.
        mHeldGain = gain;
    } else {
        mGain = gain;
    }
    SendToDevice();
}

void cControlStripDriver::SetAll(bool muted, bool polarity, GAIN gain)
{
    mMuted = muted;
    mPolarity = polarity;
    if (muted) {
        mHeldGain = gain;
        mGain = kMutedGain;
    } else {
        mGain = gain;
    }
    SendToDevice();
}

void cControlStripDriver::SendToDevice()
{
    if (!mSerial) {
        return;
    }
    const UBYTE polarity = mPolarity ? 1 : 0;
    if (mMuted) {
        // A muted frame carries linear 0, the held gain and the mute flag 1.
        if (mGain == kMutedGain) {
            mSerial->QueueParameter(mChannel, 0, UWORD(mHeldGain), polarity, 1);
        }
        return;
    }
    // Below the audible floor the level is sent as linear 0 with its gain code.
    if (mGain < kLowestAudibleGain) {
        mSerial->QueueParameter(mChannel, 0, UWORD(mGain), polarity, 0);
        return;
    }
    // In int: the offset taken in 16 bits would wrap low gains to the top.
    const SLONG linear = GainToLinear(int(mGain) - kFullScaleOffset);
    // Inverted polarity negates the linear level as well as setting the flag.
    mSerial->QueueParameter(mChannel, mPolarity ? -linear : linear, UWORD(mGain), polarity, 0);
}

std::optional<sStripSync> cControlStripDriver::GetSyncData() const
{
    if (!mSerial) {
        return std::nullopt;
    }
    const std::optional<tStripSyncBlock> block = mSerial->GetControlStripSyncData();
    if (!block) {
        return std::nullopt;
    }
    // The channel indexes the eight-record block and is checked first.
    if (mChannel < 0 || mChannel >= kStripSyncChannels) {
        LOG_ERROR("No strip sync record for channel %d", mChannel);
        return std::nullopt;
    }
    return (*block)[std::size_t(mChannel)];
}
