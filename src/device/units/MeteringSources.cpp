/*
 * Turns the serial link's peak block into meter readings and pushes them to listeners. ActionTick,
 * while enabled, reads then informs. ReadMeters converts each peak through PeakToGain, with the
 * input offset and floor for the first two channels. InformMeters sends one three-byte message per
 * meter.
 */
#include "device/units/MeteringSources.h"

#include "device/link/SerialInterface.h"
#include "kernel/Convert.h"
#include "kernel/Syscall.h"

#include <cmath>
#include <optional>

namespace {

constexpr int kInputMeters = 2;
// Scales a peak to a fraction of full scale 2^31.
constexpr float kPeakToFullScale = 1.0f / 2147483648.0f;
constexpr ZV_NET_DATA_SCALE kMeterPayload = 3;

bool IsInput(int index)
{
    return index < kInputMeters;
}

} // namespace

GAIN PeakToGain(ULONG peak, int offset, GAIN floor)
{
    // This also keeps zero away from log10.
    if (peak <= cMeteringSources::kSilentPeak) {
        return floor;
    }
    // Single precision throughout, as the device's meter scale is calibrated.
    const float level = std::log10(float(peak) * kPeakToFullScale) * 20.0f * 256.0f;
    return GAIN(int(level) + offset);
}

cMeteringSources::cMeteringSources(cSerialInterface* serial)
    : cNetObject(kNetObjectName, kNumberOfParameters, true, false)
    , mSerial(serial)
{
}

cMeteringSources::~cMeteringSources()
{
    RemoveFromNetwork();
}

void cMeteringSources::EntrypointMessage(cZVNetMessage& message)
{
    // Only the enable switch is handled here; every other method goes to the base.
    if (message.mMethod != METERS_ENABLE) {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // A message without a byte leaves the switch as it was.
    if (HasPayload(message, 1)) {
        mEnabled = UBYTEToBool(message.GetUBYTE(0));
    }
}

void cMeteringSources::ActionTick()
{
    if (mEnabled) {
        ReadMeters();
        InformMeters();
    }
}

void cMeteringSources::ReadMeters()
{
    // A missing serial interface counts as no data.
    const std::optional<tMeterBlock> peaks = mSerial ? mSerial->GetMeterData() : std::nullopt;
    if (!peaks) {
        // The floor is written only on the first tick without data; later empty ticks leave the
        // readings untouched.
        if (mHadData) {
            for (GAIN& reading : mReadings) {
                reading = kFloor;
            }
            mHadData = false;
        }
        return;
    }
    mHadData = true;
    for (int index = 0; index < kMeterChannels; ++index) {
        const ULONG peak = (*peaks)[std::size_t(index)];
        mReadings[index] = IsInput(index) ? PeakToGain(peak, kInputOffset, kInputFloor)
                                          : PeakToGain(peak, 0, kFloor);
    }
}

void cMeteringSources::InformMeters()
{
    mOwnMessage.mConnectionId = INVALID_CONNECTION_ID;
    mOwnMessage.mDestination = INVALID_HANDLE;
    mOwnMessage.SetLength(kMeterPayload);
    for (int index = 0; index < kMeterChannels; ++index) {
        // Meter index 0 maps to METER_INPUT_LEFT, and each later index to the next parameter.
        mOwnMessage.mMethod = ZV_NET_DATA_SCALE(METER_INPUT_LEFT + index);
        // The sum wraps in 16 bits; for example, kFloor 0x8001 becomes 0x9201.
        mOwnMessage.SetUWORD(UWORD(UWORD(mReadings[index]) + kMeterOffset), 0);
        // Not taken as is: the meter applies its ballistics.
        mOwnMessage.SetUBYTE(0, 2);
        SendToInformList(mOwnMessage);
    }
}

void cMeteringSources::RequestMeters()
{
    // Without a serial interface no poll is asked for.
    if (mSerial) {
        mSerial->PollMeters();
    }
}
