#pragma once

#include "device/link/SerialProtocol.h"
#include "kernel/AudioDriver.h"
#include "kernel/Types.h"

#include <optional>

class cControlStripUnit;
class cNonVolatileStorageManager;
class cSavesManager;
class cSerialInterface;

/// Linear amplitude of a strip gain for the device: 2147483647 at 0 dB of the
/// argument, in whole-dB steps (the gain truncated toward zero to whole dB),
/// capped at +25 dB and saturated at 2147483647 where the product passes
/// 32 bits. `gain` is in 1/256 dB and may lie below the GAIN range.
SLONG GainToLinear(int gain);

/// One channel strip of the device (gain, mute, polarity): owns the strip's
/// net object and keeps its values as the device takes them, queuing one
/// parameter frame with a linear gain whenever they change.
/// Threading: delivery thread (called by its unit); construction and
/// destruction on the model's builder thread.
class cControlStripDriver : public cAudioDriver {
public:
    /// The device's full scale lies 12.04 dB above a strip's 0 dB.
    static constexpr int kFullScaleOffset = 3082;
    /// Gains below this (-116 dB) are sent as silence.
    static constexpr GAIN kLowestAudibleGain = -29695;
    /// The gain as sent while muted (minus infinity).
    static constexpr GAIN kMutedGain = GAIN(0x8001);

    /// `channel` 0 to 7 is also the frame's address; `invertPolarity` turns
    /// the polarity the user sees into the one the device needs.
    cControlStripDriver(const char* name, cNonVolatileStorageManager* store, cSerialInterface* serial,
                        cSavesManager* saves, int channel, bool invertPolarity);
    ~cControlStripDriver() override;

    void SetMute(bool muted);
    /// `polarity` as the device takes it (the unit's XOR the invert flag).
    void SetPolarity(bool polarity);
    void SetGain(GAIN gain);
    /// The whole state at once; `polarity` as the device takes it.
    void SetAll(bool muted, bool polarity, GAIN gain);
    void SendToDevice();
    /// This channel's record of the device's strip settings, once received.
    std::optional<sStripSync> GetSyncData() const;

    cControlStripUnit* GetUnit() const;
    int GetChannel() const { return mChannel; }

private:
    int mChannel = 0;
    cSerialInterface* mSerial = nullptr;
    bool mMuted = false;
    bool mPolarity = false;
    GAIN mGain = GAIN_MINUS_INFINITY;     ///< as sent: kMutedGain while muted
    GAIN mHeldGain = GAIN_MINUS_INFINITY; ///< the gain to restore on unmute
};
