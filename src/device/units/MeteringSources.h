#pragma once

#include "device/link/SerialProtocol.h"
#include "kernel/NetObject.h"
#include "kernel/Types.h"

class cSerialInterface;

/// Parameters of the metering sources: the enable switch, then the eight
/// device meters as meter levels.
enum eMeteringSourcesParameter : ZV_NET_DATA_SCALE {
    METERS_ENABLE = PARAMETER_BASE + 0, ///< 1 byte, boolean
    METER_INPUT_LEFT = PARAMETER_BASE + 1,
    METER_INPUT_RIGHT = PARAMETER_BASE + 2,
    METER_LOW_LEFT = PARAMETER_BASE + 3,
    METER_LOW_RIGHT = PARAMETER_BASE + 4,
    METER_MID_LEFT = PARAMETER_BASE + 5,
    METER_MID_RIGHT = PARAMETER_BASE + 6,
    METER_HIGH_LEFT = PARAMETER_BASE + 7,
    METER_HIGH_RIGHT = PARAMETER_BASE + 8
};

/// Publishes the device's eight peak meters on the object network: each tick
/// while enabled it reads the latest peaks from the serial interface, turns
/// them into gains and sends them to the listeners of its meter parameters
/// (meter objects), whether or not they changed.
/// Threading: as cNetObject (ticked on the delivery thread); the peaks are
/// read through the serial interface's own lock.
class cMeteringSources : public cNetObject {
public:
    /// The editor's meters link to this name.
    static constexpr const char* kNetObjectName = "Metering Sources NetObject";
    static constexpr ZV_NET_DATA_SCALE kNumberOfParameters = 9;
    /// The inputs read 12.04 dB higher than the outputs for the same peak.
    static constexpr int kInputOffset = 3082;
    /// Peaks up to this (below -96 dB of full scale) read as the floor.
    static constexpr ULONG kSilentPeak = 34035;
    /// A meter value carries the reading 18 dB up.
    static constexpr UWORD kMeterOffset = 0x1200;
    /// The outputs' floor (minus infinity), and every meter's without data.
    static constexpr GAIN kFloor = GAIN(0x8001);
    /// The inputs' floor: the outputs' raised by kInputOffset.
    static constexpr GAIN kInputFloor = GAIN(35851);

    explicit cMeteringSources(cSerialInterface* serial);
    ~cMeteringSources() override;

    void EntrypointMessage(cZVNetMessage& message) override;
    void ActionTick() override;

    /// Takes the serial interface's latest peaks; without any, falls to the
    /// floor once after the data stops.
    void ReadMeters();
    /// Sends every reading to its parameter's listeners.
    void InformMeters();
    /// Asks the serial interface for a meter poll.
    void RequestMeters();

    /// The reading of meter `index` (0 input left to 7 HIGH right), 1/256 dB.
    GAIN GetReading(int index) const { return mReadings[index]; }
    bool IsEnabled() const { return mEnabled; }

private:
    cSerialInterface* mSerial = nullptr;
    bool mEnabled = true;
    bool mHadData = false;
    GAIN mReadings[kMeterChannels] = {kFloor, kFloor, kFloor, kFloor, kFloor, kFloor, kFloor, kFloor};
};

/// The reading of one device peak (full scale 2^31): 1/256 dB of full scale,
/// plus `offset`, or `floor` for peaks at or below cMeteringSources::kSilentPeak.
GAIN PeakToGain(ULONG peak, int offset, GAIN floor);
