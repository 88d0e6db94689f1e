/*
 * Builds one band panel of the editor from a per-type setup. It holds high- and low-pass filter
 * controls, a gang switch, two output strips, two delay controls with their gang switch and left
 * and right PEQ blocks. All of them are children named "LMH <panel>: ..." after the panel type.
 * Construction only creates the drivers, and LinkToNetObjects then binds them in the order
 * filters, strips, delays and equalisers. DeleteNetObjects takes every net object off the network
 * and also runs from the destructor. SetupOf is looked up again wherever band count, linked pairs
 * or meters are needed.
 */
#include "ui/editor/LowMidHighPanelBackend.h"

#include "device/dsp/PEQTypes.h"
#include "device/units/ControlStripUnit.h"
#include "device/units/DelayUnit.h"
#include "device/units/MeteringSources.h"
#include "device/units/ParametricEQGangDriver.h"
#include "device/units/ParametricEQUnit.h"
#include "device/units/PassFilterUnit.h"
#include "gui/drivers/QtBooleanSwitchDriver.h"
#include "gui/drivers/QtSignalSlotContinuousControllerDriver.h"
#include "gui/drivers/QtSignalSlotListBoxDriver.h"
#include "ui/editor/EditorNames.h"
#include "ui/editor/FaderControlStripBackend.h"
#include "ui/eq/PEQBlockBackend.h"
#include "ui/eq/PEQDriver.h"
#include "ui/listbox/QtListBoxBackend.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <optional>

namespace {

using nEditorNames::PanelObjectName;
using tEQ = cParametricEQUnit;

constexpr UBYTE kReadSignalDivider = 50;
constexpr bool kTicked = true;
// The frequency and delay controllers are built with the level-type flag off, unlike the strip
// faders.
constexpr bool kLevelType = false;
constexpr bool kRemove = false;
constexpr bool kSync = true;
constexpr bool kBidirect = true;
constexpr UWORD kDefaultBandPassFrequency = 26007; // 200 Hz

// It gives the EQ band count and block layout, how many band pairs get linked from the outside in,
// how many slope choices the list boxes offer, and the strips' meter parameters.
struct sPanelSetup {
    UBYTE mBands;
    cPEQBlockBackend::eNumOfBands mBlockSize;
    UBYTE mLinkedBandPairs;
    int mSlopes;
    UWORD mLeftMeter;
    UWORD mRightMeter;
};

sPanelSetup SetupOf(ePanelType panelType)
{
    switch (panelType) {
    case LOW:
        return {2, cPEQBlockBackend::TWO, 1, 1, METER_LOW_LEFT, METER_LOW_RIGHT};
    case MID:
        // For MID there are four bands and two linked pairs, bands 0 and 3 and then 1 and 2, with
        // one slope.
        return {4, cPEQBlockBackend::FOUR, 2, 1, METER_MID_LEFT, METER_MID_RIGHT};
    case HIGH:
        return {6, cPEQBlockBackend::SIX, 3, 4, METER_HIGH_LEFT, METER_HIGH_RIGHT};
    }
    // Laid out as HIGH, but only the outer bands link, and the strips meter
    // what the first two meter parameters carry.
    return {6, cPEQBlockBackend::SIX, 1, 4, METER_INPUT_LEFT, METER_INPUT_RIGHT};
}

// Both helpers make a driver owned by `parent` using the file's fixed divider and flags.
cQtBooleanSwitchDriver* Switch(const QByteArray& name, QObject* parent)
{
    return new cQtBooleanSwitchDriver(name.constData(), kReadSignalDivider, kTicked, parent);
}

cQtSignalSlotContinuousControllerDriver* Controller(const QByteArray& name, UWORD min, UWORD max, QObject* parent)
{
    return new cQtSignalSlotContinuousControllerDriver(name.constData(), min, max, kLevelType, kReadSignalDivider,
                                                       parent);
}

/// The type parameter of a band: the first and the last band have one.
std::optional<UWORD> TypeParameter(UBYTE band, UBYTE bands)
{
    // With six bands, band 0 gets the first type, band 5 the last, and bands 1 to 4 get none.
    if (band == 0) {
        return tEQ::PARAMETER_FIRST_TYPE;
    }
    if (band == bands - 1) {
        return tEQ::PARAMETER_LAST_TYPE;
    }
    return std::nullopt;
}

} // namespace

cLowMidHighPanelBackend::cLowMidHighPanelBackend(ePanelType panelType, QObject* parent)
    : QObject(parent)
    , mPanelType(panelType)
    , mBands(SetupOf(panelType).mBands)
{
    // mBands is already fixed in the initialiser list. The creation order is filters, then strips
    // and delays, then the two PEQ blocks.
    const sPanelSetup setup = SetupOf(panelType);
    MakeFilters(setup.mSlopes);
    MakeStripsAndDelays();
    mPeqBlockL = new cPEQBlockBackend(setup.mBlockSize, PanelObjectName(mPanelType, "Left", "PEQ Block").constData(),
                                      this);
    mPeqBlockR = new cPEQBlockBackend(setup.mBlockSize, PanelObjectName(mPanelType, "Right", "PEQ Block").constData(),
                                      this);
}

void cLowMidHighPanelBackend::MakeFilters(int slopeCount)
{
    // Texts and values are cut to the same first slopeCount entries, so they stay paired by index.
    // LOW and MID offer only 12dB Butterworth, while HIGH and the fallback offer all four.
    const QStringList slopes = QStringList {tr("12dB Butterworth"), tr("18dB Butterworth"), tr("24dB Butterworth"),
                                            tr("18dB Bessel")}
                                   .mid(0, slopeCount);
    const QList<UBYTE> values = QList<UBYTE> {nPEQ::HPF_BUTTERWORTH_12_DB, nPEQ::HPF_BUTTERWORTH_18_DB,
                                              nPEQ::HPF_BUTTERWORTH_24_DB, nPEQ::HPF_BESSEL_18_DB}
                                    .mid(0, slopeCount);
    // The panel type's value is the number in every name. The empty text gives two blanks after
    // the colon, as in "LMH <n>:  Ganged Switch".
    const int n = mPanelType;
    mBypassLF = Switch(PanelObjectName(n, "LF", "Bypass Switch"), this);
    mValueLF = Controller(PanelObjectName(n, "LF", "Frequency Value Widget"), kFrequencyMin, kFrequencyMax, this);
    mSlopeLF = new cQtListBoxBackend(PanelObjectName(n, "LF", "Slope ListBox").constData(), slopes, values, this);
    mBypassHF = Switch(PanelObjectName(n, "HF", "Bypass Switch"), this);
    mValueHF = Controller(PanelObjectName(n, "HF", "Frequency Value Widget"), kFrequencyMin, kFrequencyMax, this);
    mSlopeHF = new cQtListBoxBackend(PanelObjectName(n, "HF", "Slope ListBox").constData(), slopes, values, this);
    mGanged = Switch(PanelObjectName(n, "", "Ganged Switch"), this);
}

void cLowMidHighPanelBackend::MakeStripsAndDelays()
{
    using tStrip = cFaderControlStripBackend;
    const int n = mPanelType;
    // Both output strips span kPanelMin to kDefaultMax and are marked as outputs.
    mOutFadersL = new tStrip(PanelObjectName(n, "Left", "Fader Control Strip").constData(), this, tStrip::kPanelMin,
                             tStrip::kDefaultMax, false);
    mOutFadersR = new tStrip(PanelObjectName(n, "Right", "Fader Control Strip").constData(), this, tStrip::kPanelMin,
                             tStrip::kDefaultMax, false);
    // Delays range from 0 to kDelayMax.
    mDelayL = Controller(PanelObjectName(n, "Left", "Delay Value Widget"), 0, kDelayMax, this);
    mDelayR = Controller(PanelObjectName(n, "Right", "Delay Value Widget"), 0, kDelayMax, this);
    mDelayGanged = Switch(PanelObjectName(n, "", "Delay Ganged Switch"), this);
}

cLowMidHighPanelBackend::~cLowMidHighPanelBackend()
{
    // This runs before QObject deletes the children, so every driver still exists when its net
    // object leaves the network.
    DeleteNetObjects();
}

void cLowMidHighPanelBackend::LinkToNetObjects()
{
    // Each step only links; none creates drivers, so the constructor must have run.
    LinkFilters();
    LinkStrips();
    LinkDelays();
    LinkEqualisers();
}

std::array<cLowMidHighPanelBackend::sSide, 2> cLowMidHighPanelBackend::Sides() const
{
    const sPanelSetup setup = SetupOf(ePanelType(mPanelType));
    // Left comes before right, so every loop over the sides handles the left side first; the
    // meters come from the panel's setup.
    return {sSide {mOutFadersL, mPeqBlockL, "L", setup.mLeftMeter},
            sSide {mOutFadersR, mPeqBlockR, "R", setup.mRightMeter}};
}

void cLowMidHighPanelBackend::LinkFilters()
{
    // The LF controls follow the HPF unit and the HF controls follow the LPF unit, each through
    // bypass, frequency and slope.
    const QByteArray hpf = PanelObjectName(mPanelType, "", "HPF Unit");
    mBypassLF->LinkValueFrom(hpf.constData(), cPassFilterUnit::PARAMETER_BYPASS, kRemove, kSync, kBidirect);
    mValueLF->LinkValueFrom(hpf.constData(), cPassFilterUnit::PARAMETER_FREQUENCY, kRemove, kBidirect);
    mSlopeLF->LinkToParameter(hpf.constData(), cPassFilterUnit::PARAMETER_SLOPE, kRemove, kSync);
    const QByteArray lpf = PanelObjectName(mPanelType, "", "LPF Unit");
    mBypassHF->LinkValueFrom(lpf.constData(), cPassFilterUnit::PARAMETER_BYPASS, kRemove, kSync, kBidirect);
    mValueHF->LinkValueFrom(lpf.constData(), cPassFilterUnit::PARAMETER_FREQUENCY, kRemove, kBidirect);
    mSlopeHF->LinkToParameter(lpf.constData(), cPassFilterUnit::PARAMETER_SLOPE, kRemove, kSync);
    mGanged->LinkValueFrom(PanelObjectName(mPanelType, "", "Parametric EQ Gang").constData(),
                           cParametricEQGangDriver::PARAMETER_GANGED, kRemove, kSync, kBidirect);
}

void cLowMidHighPanelBackend::LinkStrips()
{
    for (const sSide& side : Sides()) {
        // The panel type serves as the panel number, so the left strip links to
        // OutputStripUnitName("L", panel type).
        const QByteArray unit = nEditorNames::OutputStripUnitName(side.mName, mPanelType);
        const char* name = unit.constData();
        side.mStrip->LinkToNetObjects(name, STRIP_MUTE, name, STRIP_POLARITY, name, STRIP_GAIN,
                                      cMeteringSources::kNetObjectName, side.mMeter);
    }
}

void cLowMidHighPanelBackend::LinkDelays()
{
    const QByteArray delay = PanelObjectName(mPanelType, "", "Delay Unit");
    // One unit carries both delays and their gang, told apart by DELAY_LEFT, DELAY_RIGHT and
    // DELAY_LINK.
    mDelayL->LinkValueFrom(delay.constData(), DELAY_LEFT, kRemove, kBidirect);
    mDelayR->LinkValueFrom(delay.constData(), DELAY_RIGHT, kRemove, kBidirect);
    mDelayGanged->LinkValueFrom(delay.constData(), DELAY_LINK, kRemove, kSync, kBidirect);
}

void cLowMidHighPanelBackend::LinkEqualisers()
{
    // From the outside in: the outer bands of both sides, then the next pair.
    const UBYTE pairs = SetupOf(ePanelType(mPanelType)).mLinkedBandPairs;
    // HIGH links bands 0 and 5, then 1 and 4, then 2 and 3, each pair left then right. The
    // fallback's single pair links only bands 0 and 5.
    for (UBYTE outer = 0; outer < pairs; ++outer) {
        for (const sSide& side : Sides()) {
            const QByteArray unit = PanelObjectName(mPanelType, side.mName, "Parametric EQ Unit");
            LinkBand(*side.mBlock, outer, unit.constData());
            LinkBand(*side.mBlock, UBYTE(mBands - 1 - outer), unit.constData());
        }
    }
    // After the bands, each side's in/out switch follows the unit's overall bypass, and so does
    // the graph's fully-bypassed state when the block has a graph.
    for (const sSide& side : Sides()) {
        const QByteArray unit = PanelObjectName(mPanelType, side.mName, "Parametric EQ Unit");
        side.mBlock->LinkInOutSwitch(unit.constData(), tEQ::PARAMETER_BYPASS);
        if (cPEQDriver* graph = side.mBlock->GetPeqDriver()) {
            graph->LinkFullyBypassed(unit.constData(), tEQ::PARAMETER_BYPASS, kRemove);
        }
    }
}

void cLowMidHighPanelBackend::LinkBand(cPEQBlockBackend& block, UBYTE band, const char* unit)
{
    // Each parameter number comes from the band index and the field through the unit's
    // BandParameter.
    const UWORD range = tEQ::BandParameter(band, tEQ::FIELD_RANGE);
    const UWORD frequency = tEQ::BandParameter(band, tEQ::FIELD_FREQUENCY);
    const UWORD width = tEQ::BandParameter(band, tEQ::FIELD_WIDTH);
    const UWORD gain = tEQ::BandParameter(band, tEQ::FIELD_GAIN);
    const UWORD bypass = tEQ::BandParameter(band, tEQ::FIELD_BYPASS);
    // Inner bands have no type parameter, so the block driver gets none and the graph gets 0.
    const std::optional<UWORD> type = TypeParameter(band, mBands);
    block.LinkBandDriver(band, unit, range, frequency, width, gain, type, bypass);
    // A block without a graph gets only its band driver linked.
    if (cPEQDriver* graph = block.GetPeqDriver()) {
        // No band pass here: every default is 0 but the band-pass frequency's.
        graph->LinkBand(band, unit, bypass, range, frequency, width, gain, type.value_or(0), 0, 0, kRemove, 0, 0, 0,
                        0, 0, 0, 0, 0, kDefaultBandPassFrequency);
    }
}

void cLowMidHighPanelBackend::DeleteNetObjects()
{
    // The order is filter controls and filter gang, strips, delays, PEQ blocks and the delay gang
    // last. The slope list boxes reach their net objects through their drivers.
    mBypassLF->DeleteNetObject();
    mValueLF->DeleteNetObject();
    mSlopeLF->GetDriver()->DeleteNetObject();
    mBypassHF->DeleteNetObject();
    mValueHF->DeleteNetObject();
    mSlopeHF->GetDriver()->DeleteNetObject();
    mGanged->DeleteNetObject();
    mOutFadersL->DeleteNetObjects();
    mOutFadersR->DeleteNetObjects();
    mDelayL->DeleteNetObject();
    mDelayR->DeleteNetObject();
    mPeqBlockL->DeleteNetObjects();
    mPeqBlockR->DeleteNetObjects();
    mDelayGanged->DeleteNetObject();
}
