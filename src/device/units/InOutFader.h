#pragma once

#include <array>
#include <memory>

class cControlStripDriver;
class cNonVolatileStorageManager;
class cSavesManager;
class cSerialInterface;

/// The device's eight channel strips: the left and right inputs (channels 0
/// and 1), then the left and right outputs of the LOW, MID and HIGH panels
/// (channels 2 to 7, their polarity inverted). A plain owner: the strips are
/// built, and so take their store blocks and file records, in channel order.
/// Threading: built and destroyed on the main thread while no message is
/// delivered; the strips then live on the delivery thread.
class cInOutFader {
public:
    static constexpr int kChannels = 8;

    cInOutFader(cNonVolatileStorageManager* store, cSerialInterface* serial, cSavesManager* saves);
    /// Deletes the strips in channel order.
    ~cInOutFader();
    cInOutFader(const cInOutFader&) = delete;
    cInOutFader& operator=(const cInOutFader&) = delete;

    /// The strip of `channel` 0 to 7, null for any other.
    cControlStripDriver* GetStrip(int channel) const;

private:
    std::array<std::unique_ptr<cControlStripDriver>, kChannels> mStrips;
};
