#pragma once

#include "device/units/PanelType.h"
#include "kernel/Types.h"

#include <QObject>

#include <array>

class cFaderControlStripBackend;
class cPEQBlockBackend;
class cQtBooleanSwitchDriver;
class cQtListBoxBackend;
class cQtSignalSlotContinuousControllerDriver;

/// One of the editor's "Low", "Mid" and "High" tabs: the high-pass and
/// low-pass filters' in/out, frequency and slope, the equaliser gang, the
/// panel's two output strips, the left and right delays with their gang, and
/// a parametric-equaliser block per side, each a driver (or a back end of
/// drivers) named "LMH <panel>: ..." and linked by name to the units of the
/// device model's panel of the same number. Every object is a child of the
/// panel and goes with it.
/// Threading: GUI thread; the drivers take the registry lock themselves.
class cLowMidHighPanelBackend : public QObject {
    Q_OBJECT
    Q_PROPERTY(int panelType READ panelType CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* bypassDriverLF READ bypassDriverLF CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* valueLF READ valueLF CONSTANT)
    Q_PROPERTY(cQtListBoxBackend* slopeLF READ slopeLF CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* bypassDriverHF READ bypassDriverHF CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* valueHF READ valueHF CONSTANT)
    Q_PROPERTY(cQtListBoxBackend* slopeHF READ slopeHF CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* ganged READ ganged CONSTANT)
    Q_PROPERTY(cFaderControlStripBackend* outFadersL READ outFadersL CONSTANT)
    Q_PROPERTY(cFaderControlStripBackend* outFadersR READ outFadersR CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* delayL READ delayL CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* delayR READ delayR CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* delayGanged READ delayGanged CONSTANT)
    Q_PROPERTY(cPEQBlockBackend* peqBlockL READ peqBlockL CONSTANT)
    Q_PROPERTY(cPEQBlockBackend* peqBlockR READ peqBlockR CONSTANT)

public:
    /// Filter frequencies from 20 Hz to 20 kHz; delays up to 10 ms.
    static constexpr UWORD kFrequencyMin = 10699;
    static constexpr UWORD kFrequencyMax = 56622;
    static constexpr UWORD kDelayMax = 23832;

    /// LOW has 2 equaliser bands and the one slope "12dB Butterworth", MID
    /// 4 bands and that slope, HIGH and any other type 6 bands and four
    /// slopes; the names carry the type's number whatever it is.
    explicit cLowMidHighPanelBackend(ePanelType panelType, QObject* parent = nullptr);
    /// Takes every driver's net object off the network first.
    ~cLowMidHighPanelBackend() override;

    int panelType() const { return mPanelType; }
    UBYTE GetNumberOfBands() const { return mBands; }
    cQtBooleanSwitchDriver* bypassDriverLF() const { return mBypassLF; }
    cQtSignalSlotContinuousControllerDriver* valueLF() const { return mValueLF; }
    cQtListBoxBackend* slopeLF() const { return mSlopeLF; }
    cQtBooleanSwitchDriver* bypassDriverHF() const { return mBypassHF; }
    cQtSignalSlotContinuousControllerDriver* valueHF() const { return mValueHF; }
    cQtListBoxBackend* slopeHF() const { return mSlopeHF; }
    cQtBooleanSwitchDriver* ganged() const { return mGanged; }
    cFaderControlStripBackend* outFadersL() const { return mOutFadersL; }
    cFaderControlStripBackend* outFadersR() const { return mOutFadersR; }
    cQtSignalSlotContinuousControllerDriver* delayL() const { return mDelayL; }
    cQtSignalSlotContinuousControllerDriver* delayR() const { return mDelayR; }
    cQtBooleanSwitchDriver* delayGanged() const { return mDelayGanged; }
    cPEQBlockBackend* peqBlockL() const { return mPeqBlockL; }
    cPEQBlockBackend* peqBlockR() const { return mPeqBlockR; }

    /// Links every driver to its parameter of the panel's units: high-pass
    /// and low-pass filter, gang, output strips and their meters, delays, then
    /// the equaliser blocks band pair by band pair from the outside in (LOW,
    /// and any type but MID and HIGH, links only the outer pair), and last
    /// each block's in/out.
    void LinkToNetObjects();
    /// Takes the net objects of the filters' drivers, the gang, the output
    /// strips, the delays, the equaliser blocks and the delay gang off the
    /// network, in this order.
    void DeleteNetObjects();

private:
    /// What the left or the right side links: its output strip, its
    /// equaliser block, the side's name in the unit names ("L", "R") and its
    /// strip's meter parameter.
    struct sSide {
        cFaderControlStripBackend* mStrip;
        cPEQBlockBackend* mBlock;
        const char* mName;
        UWORD mMeter;
    };

    /// The filters' drivers and the equaliser gang, with `slopeCount` slopes.
    void MakeFilters(int slopeCount);
    void MakeStripsAndDelays();
    std::array<sSide, 2> Sides() const;
    void LinkFilters();
    void LinkStrips();
    void LinkDelays();
    void LinkEqualisers();
    /// Links the drivers of `band` of `block` and the block's graph to the
    /// band's parameters of `unit`.
    void LinkBand(cPEQBlockBackend& block, UBYTE band, const char* unit);

    int mPanelType = 0;
    UBYTE mBands = 0;
    cQtBooleanSwitchDriver* mBypassLF = nullptr;                  // child
    cQtSignalSlotContinuousControllerDriver* mValueLF = nullptr;  // child
    cQtListBoxBackend* mSlopeLF = nullptr;                        // child
    cQtBooleanSwitchDriver* mBypassHF = nullptr;                  // child
    cQtSignalSlotContinuousControllerDriver* mValueHF = nullptr;  // child
    cQtListBoxBackend* mSlopeHF = nullptr;                        // child
    cQtBooleanSwitchDriver* mGanged = nullptr;                    // child
    cFaderControlStripBackend* mOutFadersL = nullptr;             // child
    cFaderControlStripBackend* mOutFadersR = nullptr;             // child
    cQtSignalSlotContinuousControllerDriver* mDelayL = nullptr;   // child
    cQtSignalSlotContinuousControllerDriver* mDelayR = nullptr;   // child
    cQtBooleanSwitchDriver* mDelayGanged = nullptr;               // child
    cPEQBlockBackend* mPeqBlockL = nullptr;                       // child
    cPEQBlockBackend* mPeqBlockR = nullptr;                       // child
};
