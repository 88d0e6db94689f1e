/*
 * Builds the eight channel strips in channel order, each named for the editor and flagged for
 * polarity inversion, and hands them out by channel.
 */
#include "device/units/InOutFader.h"

#include "device/units/ControlStripDriver.h"

namespace {

constexpr int kInputs = 2;

// The editor links to the strips by these names. The outputs carry side and
// panel number (LOW 1, MID 2, HIGH 3) right behind "Unit".
const char* const kStripNames[cInOutFader::kChannels] = {
    "InOutFader:Input L Control Strip Unit", "InOutFader:Input R Control Strip Unit",
    "InOutFader:L Control Strip Unit1",      "InOutFader:R Control Strip Unit1",
    "InOutFader:L Control Strip Unit2",      "InOutFader:R Control Strip Unit2",
    "InOutFader:L Control Strip Unit3",      "InOutFader:R Control Strip Unit3"};

} // namespace

cInOutFader::cInOutFader(cNonVolatileStorageManager* store, cSerialInterface* serial, cSavesManager* saves)
{
    for (int channel = 0; channel < kChannels; ++channel) {
        // Only the outputs invert: channels 0 and 1 get false, channels 2 to 7 true.
        const bool invertPolarity = channel >= kInputs;
        mStrips[std::size_t(channel)] = std::make_unique<cControlStripDriver>(kStripNames[channel], store, serial,
                                                                              saves, channel, invertPolarity);
    }
}

cInOutFader::~cInOutFader()
{
    for (std::unique_ptr<cControlStripDriver>& strip : mStrips) {
        // Resetting by hand deletes the strips from channel 0 up; left to the array, they would be
        // destroyed from channel 7 down.
        strip.reset();
    }
}

cControlStripDriver* cInOutFader::GetStrip(int channel) const
{
    // Out-of-range channels such as -1 or 8 get null rather than an out-of-bounds read.
    return channel >= 0 && channel < kChannels ? mStrips[std::size_t(channel)].get() : nullptr;
}
