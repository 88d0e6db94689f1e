#pragma once

#include "kernel/NetObject.h"

#include <functional>
#include <vector>

class cPEQDriver;

/// The net object of an EQ driver, named like it: 7n + 3 parameters for n
/// bands, linked parameter by parameter to an equaliser unit. Values that
/// arrive are checked for their length, kept as last-sent copies (so the
/// tick does not send them back) and handed to the driver; on every tick the
/// driver's gains, frequencies, widths, types and band-pass frequency that
/// differ from the copies are sent to the listeners.
/// Parameters: 4096 fully bypassed (byte), 4097 band pass (byte), 4098
/// band-pass frequency (UWORD), then for band b: 4099 + b gain code, 4099 + n
/// + b frequency code, 4099 + 2n + b width (UWORDs), 4099 + 3n + b type
/// (byte), 4099 + 4n + b reserved, 4099 + 5n + b bypass (byte), 4099 + 6n + b
/// frequency range (UWORD minimum, UWORD maximum).
/// Threading: as cNetObject (the delivery thread under the registry mutex);
/// the driver creates, links and deletes it on the GUI thread under
/// LockRegistry.
class cPEQNetObject2 final : public cNetObject {
public:
    enum eParameter : ZV_NET_DATA_SCALE {
        PEQ_PARAM_FULLY_BYPASSED = PARAMETER_BASE + 0,
        PEQ_PARAM_BAND_PASS = PARAMETER_BASE + 1,
        PEQ_PARAM_BAND_PASS_FREQ = PARAMETER_BASE + 2,
        PEQ_PARAM_FIRST_BAND_GROUP = PARAMETER_BASE + 3
    };
    /// The per-band groups in parameter order, n parameters each.
    enum eGroup {
        GROUP_GAIN = 0,
        GROUP_FREQ = 1,
        GROUP_WIDTH = 2,
        GROUP_TYPE = 3,
        GROUP_QTYPE = 4,
        GROUP_BYPASS = 5,
        GROUP_FREQ_RANGE = 6,
        NUMBER_OF_GROUPS = 7
    };

    cPEQNetObject2(const char* name, cPEQDriver* driver, UBYTE numberOfBands);
    ~cPEQNetObject2() override;

    /// Links objectName.sourceParameter to 4096 (Sync, bidirectional).
    void LinkFullyBypassed(const char* objectName, UWORD sourceParameter, bool remove);
    /// Links each item of band `band` whose source parameter is non-zero to
    /// objectName (Sync; bidirectional but for the frequency range) and
    /// writes the default of every other item into the driver. A band the
    /// object does not have is logged and links nothing.
    void LinkBand(UBYTE band, const char* objectName, UWORD bypassParameter, UWORD freqRangeParameter,
                  UWORD freqParameter, UWORD widthParameter, UWORD gainParameter, UWORD typeParameter,
                  UWORD bandPassParameter, UWORD bandPassFreqParameter, bool remove, UBYTE defaultBypass,
                  UWORD defaultFreqMin, UWORD defaultFreqMax, UWORD defaultFreq, UWORD defaultWidth,
                  GAIN defaultGain, UBYTE defaultType, UBYTE defaultBandPass, UWORD defaultBandPassFreq);

    void EntrypointMessage(cZVNetMessage& message) override;
    void ActionTick() override;

    void SendBandGain(UBYTE band, GAIN gain);
    void SendBandFreq(UBYTE band, UWORD freq);
    void SendBandWidth(UBYTE band, UWORD width);
    void SendBandType(UBYTE band, UBYTE type);
    void SendBandPassFreq(UWORD freq);

private:
    ZV_NET_DATA_SCALE GroupParameter(eGroup group, UBYTE band) const
    {
        return ZV_NET_DATA_SCALE(mGroupBase[group] + band);
    }
    /// Links objectName.sourceParameter to `ownParameter`, or with a source
    /// parameter of 0 calls `writeDefault` instead.
    void LinkOrDefault(const char* objectName, UWORD sourceParameter, ZV_NET_DATA_SCALE ownParameter, bool remove,
                       bool bidirect, const std::function<void()>& writeDefault);
    void HandleBandMessage(eGroup group, UBYTE band, const cZVNetMessage& message);
    void SendUWORD(ZV_NET_DATA_SCALE method, UWORD value);
    void SendUBYTE(ZV_NET_DATA_SCALE method, UBYTE value);

    UBYTE mBands = 0;
    cPEQDriver* mDriver = nullptr;
    // Last values sent or received; the delivery thread's alone.
    std::vector<GAIN> mLastGains;
    std::vector<UWORD> mLastFrequencies;
    std::vector<UWORD> mLastWidths;
    std::vector<UBYTE> mLastTypes;
    std::vector<UBYTE> mLastBypassed;
    std::vector<UWORD> mLastFreqMinima;
    std::vector<UWORD> mLastFreqMaxima;
    UWORD mLastBandPassFreq = 0;
    UBYTE mLastBandPass = 0;
    UBYTE mLastFullyBypassed = 0;
    ZV_NET_DATA_SCALE mGroupBase[NUMBER_OF_GROUPS] = {};
};
