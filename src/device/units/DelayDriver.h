#pragma once

#include "kernel/AudioDriver.h"
#include "kernel/Types.h"

#include <array>
#include <optional>

class cDelayUnit;
class cNonVolatileStorageManager;
class cSavesManager;
class cSerialInterface;

/// Samples of delay at the device's 96 kHz for a time code, rounded half away
/// from zero; times past the 32-bit range (about 22369 s) saturate.
SLONG DelaySamples(UWORD timeCode);

/// The left and right output delay of one crossover panel: owns the delay's
/// net object and sends each delay to the device as a pair frame in samples.
/// Threading: delivery thread (called by its unit); construction and
/// destruction on the model's builder thread.
class cDelayDriver : public cAudioDriver {
public:
    static constexpr double kSampleRate = 96000.0;
    static constexpr int kChannels = 2; ///< 0 left, 1 right

    /// `channelBase` is the device delay channel of the left side (0, 2 or 4);
    /// the right side is the next one.
    cDelayDriver(const char* name, UBYTE channelBase, cNonVolatileStorageManager* store, cSerialInterface* serial,
                 cSavesManager* saves, bool forceDefaults);
    ~cDelayDriver() override;

    /// `channel` 0 left or 1 right.
    void SendDelay(int channel, UWORD timeCode);
    /// The device's delays of this panel in samples (left, right), once received.
    std::optional<std::array<SLONG, kChannels>> GetSyncData() const;
    void RestoreDefaults();

    cDelayUnit* GetUnit() const;
    UBYTE GetChannelBase() const { return mChannelBase; }

private:
    UBYTE mChannelBase = 0;
    cSerialInterface* mSerial = nullptr;
};
