/*
 * Builds one crossover panel from a fixed layout per panel type: bands, filter sections, address
 * bytes and delay channels. The filters and delay serve both sides, and the two equalisers get
 * consecutive address bytes. The gang comes last, because it is handed both equaliser drivers and
 * copies their unit names. The destructor deletes in build order.
 */
#include "device/units/LowMidHigh.h"

#include "device/dsp/FilterDesign.h"
#include "device/units/DelayDriver.h"
#include "device/units/HPFDriver.h"
#include "device/units/LPFDriver.h"
#include "device/units/ParametricEQDriver.h"
#include "device/units/ParametricEQGangDriver.h"
#include "kernel/Log.h"

#include <QtGlobal>

#include <optional>

namespace {

struct sPanelLayout {
    UBYTE eqBands;
    UBYTE hpfSections;
    UBYTE lpfSections;
    int leftBase;   ///< address byte of the left side; the right side's is the next
    UBYTE delayBase; ///< delay channel of the left side; the right side's is the next
};

// LOW: 2 bands, one high-pass and one low-pass section, address bytes 0 and 1, delay channels 0
// and 1.
constexpr sPanelLayout kLowLayout {2, 1, 1, 0, 0};
constexpr sPanelLayout kMidLayout {4, 1, 1, 2, 2};
// HIGH has two high-pass sections and no low-pass section; its address bytes are 4 and 5.
constexpr sPanelLayout kHighLayout {6, 2, 0, 4, 4};

constexpr int kHPFSlot = 0;
constexpr int kLPFSlot = 1;
constexpr int kFirstEQSlot = 2;
// Passed to each equaliser as the record multiplier.
constexpr int kEQCoefficientMultiplier = 0x7FFFFFFF;
constexpr int kLeftChannel = 0;
constexpr int kRightChannel = 1;
constexpr std::size_t kNameSize = 64;

// The switch has no default, so any value outside the three falls through to nullopt.
std::optional<sPanelLayout> Layout(ePanelType panelType)
{
    switch (panelType) {
    case LOW:
        return kLowLayout;
    case MID:
        return kMidLayout;
    case HIGH:
        return kHighLayout;
    }
    return std::nullopt;
}

/// A unit's name: `format` with the panel number and `side` ("" for the
/// units that serve both sides, so two blanks follow the colon).
struct sUnitName {
    // The buffer starts zeroed, and qsnprintf cuts a name at 63 characters. For MID with side "",
    // the HPF name is "LMH 2:  HPF Unit".
    sUnitName(const char* format, int panel, const char* side) { qsnprintf(text, sizeof text, format, panel, side); }
    char text[kNameSize] = {};
};

} // namespace

cLowMidHigh::cLowMidHigh(ePanelType panelType, cNonVolatileStorageManager& store, cSerialInterface* serial,
                         cSavesManager* saves)
{
    const std::optional<sPanelLayout> known = Layout(panelType);
    if (!known) {
        LOG_ERROR("Invalid Low/Mid/High PanelType. Assuming HIGH mode");
    }
    // An unknown type takes HIGH's layout but keeps its own number in the names below.
    const sPanelLayout layout = known.value_or(kHighLayout);
    mEQBands = layout.eqBands;
    mHPFSections = layout.hpfSections;
    mLPFSections = layout.lpfSections;
    const int panel = int(panelType);

    mHPF = std::make_unique<cHPFDriver>(sUnitName("LMH %d: %s HPF Unit", panel, "").text, &store, serial, saves,
                                        layout.leftBase, kHPFSlot, mHPFSections, DEVICE_SAMPLE_PERIOD,
                                        DEVICE_SAMPLE_RATE);
    mLPF = std::make_unique<cLPFDriver>(sUnitName("LMH %d: %s LPF Unit", panel, "").text, &store, serial, saves,
                                        layout.leftBase, kLPFSlot, mLPFSections, DEVICE_SAMPLE_PERIOD,
                                        DEVICE_SAMPLE_RATE);
    // The delay takes the left side's channel as its base; the right side uses the next one.
    mDelay = std::make_unique<cDelayDriver>(sUnitName("LMH %d: %s Delay Unit", panel, "").text, layout.delayBase,
                                            &store, serial, saves, false);
    // The gang copies both equaliser names, so each keeps a buffer of its own.
    const sUnitName leftName("LMH %d: %s Parametric EQ Unit", panel, "L");
    const sUnitName rightName("LMH %d: %s Parametric EQ Unit", panel, "R");
    mLeftEQ = std::make_unique<cParametricEQDriver>(leftName.text, &store, serial, saves, mEQBands, EQ_BAND_SCALE,
                                                    DEVICE_SAMPLE_PERIOD, DEVICE_SAMPLE_RATE,
                                                    kEQCoefficientMultiplier, kLeftChannel, false, layout.leftBase,
                                                    kFirstEQSlot);
    // The right side sits one address byte above the left, with the same first slot.
    mRightEQ = std::make_unique<cParametricEQDriver>(rightName.text, &store, serial, saves, mEQBands, EQ_BAND_SCALE,
                                                     DEVICE_SAMPLE_PERIOD, DEVICE_SAMPLE_RATE,
                                                     kEQCoefficientMultiplier, kRightChannel, false,
                                                     layout.leftBase + 1, kFirstEQSlot);
    // Built last, because its constructor reads both equalisers' unit names.
    mGang = std::make_unique<cParametricEQGangDriver>(sUnitName("LMH %d: %s Parametric EQ Gang", panel, "").text,
                                                      &store, saves, mLeftEQ.get(), mRightEQ.get(), mEQBands);
}

cLowMidHigh::~cLowMidHigh()
{
    // Member destruction would run in reverse declaration order; resetting by hand deletes in
    // build order instead, so the gang goes after both equalisers.
    mHPF.reset();
    mLPF.reset();
    mDelay.reset();
    mLeftEQ.reset();
    mRightEQ.reset();
    mGang.reset();
}
