/*
 * Keeps a channel strip's mute, polarity and gain in a guarded store block and passes each
 * accepted change to its cControlStripDriver. Network writes, configuration recalls and device
 * sync all write the block first and the driver second. The block holds polarity as the user sees
 * it, and DevicePolarity flips it for the driver when mInvertPolarity is set. A network write
 * passes on the sender's own message, while recall and sync go through TakeState, which sends a
 * separate notice for each parameter that differed.
 */
#include "device/units/ControlStripUnit.h"

#include "device/units/ControlStripDriver.h"
#include "kernel/Convert.h"

#include <QDataStream>

namespace {

// The strip's block: head guard, mute, polarity, gain, tail guard.
constexpr std::size_t kMuteOffset = 2;
constexpr std::size_t kPolarityOffset = 3;
constexpr std::size_t kGainOffset = 4;
constexpr std::size_t kBlockBytes = 8;

} // namespace

// The driver must exist before the unit, because both branches of the body hand it the strip's
// state at once.
cControlStripUnit::cControlStripUnit(const char* name, cControlStripDriver* driver,
                                     cNonVolatileStorageManager* store, cSavesManager* saves, UBYTE invertPolarity)
    : cDeviceUnit(name, kNumberOfParameters, false, saves)
    , mDriver(driver)
    , mInvertPolarity(invertPolarity)
    , mBlock(store, kBlockBytes)
{
    // Intact guards mean the block already holds a strip record, and the driver gets those stored
    // values; otherwise the defaults are stored and sent first, and the guards are written only
    // afterwards.
    if (mBlock.CheckGuards(kHeadGuard, kTailGuard)) {
        mDriver->SetAll(GetMute(), DevicePolarity(GetPolarity()), GetGain());
    } else {
        LoadDefaults();
        mBlock.WriteGuards(kHeadGuard, kTailGuard);
    }
}

cControlStripUnit::~cControlStripUnit()
{
    RemoveFromNetwork();
}

bool cControlStripUnit::GetMute() const
{
    return mBlock.Get<UBYTE>(kMuteOffset) != 0;
}

bool cControlStripUnit::GetPolarity() const
{
    return mBlock.Get<UBYTE>(kPolarityOffset) != 0;
}

GAIN cControlStripUnit::GetGain() const
{
    return mBlock.Get<GAIN>(kGainOffset);
}

void cControlStripUnit::RestoreDefaults()
{
    LoadDefaults();
}

void cControlStripUnit::LoadDefaults()
{
    mBlock.Set<UBYTE>(kMuteOffset, 0);
    mBlock.Set<UBYTE>(kPolarityOffset, 0);
    mBlock.Set<GAIN>(kGainOffset, GAIN_MINUS_INFINITY);
    // The defaults are unmuted, user polarity off and gain minus infinity. With invertPolarity 1
    // the driver therefore gets device polarity true.
    mDriver->SetAll(false, DevicePolarity(false), GAIN_MINUS_INFINITY);
}

void cControlStripUnit::EntrypointMessage(cZVNetMessage& message)
{
    switch (message.mMethod) {
    case STRIP_MUTE: {
        if (!HasPayload(message, 1)) {
            return;
        }
        const bool mute = UBYTEToBool(message.GetUBYTE(0));
        // A value equal to the stored one is dropped with no notice and no frame.
        if (mute != GetMute()) {
            mBlock.Set<UBYTE>(kMuteOffset, BoolToUBYTE(mute));
            mDriver->SetMute(mute);
            InformChange(message);
        }
        break;
    }
    case STRIP_POLARITY: {
        if (!HasPayload(message, 1)) {
            return;
        }
        const bool polarity = UBYTEToBool(message.GetUBYTE(0));
        if (polarity != GetPolarity()) {
            mBlock.Set<UBYTE>(kPolarityOffset, BoolToUBYTE(polarity));
            mDriver->SetPolarity(DevicePolarity(polarity));
            InformChange(message);
        }
        break;
    }
    case STRIP_GAIN: {
        if (!HasPayload(message, 2)) {
            return;
        }
        // The network carries a UWORD code, and UWORDToGAIN turns it into the signed GAIN that is
        // compared with the block.
        const GAIN gain = UWORDToGAIN(message.GetUWORD(0));
        if (gain != GetGain()) {
            mBlock.Set<GAIN>(kGainOffset, gain);
            mDriver->SetGain(gain);
            InformChange(message);
        }
        break;
    }
    // The reserved parameter accepts any write and keeps nothing; AppendParameterValue always
    // reports it as 0.
    case STRIP_RESERVED:
        break;
    default:
        cDeviceUnit::EntrypointMessage(message);
        break;
    }
}

bool cControlStripUnit::AppendParameterValue(cZVNetMessage& message, ZV_NET_DATA_SCALE method) const
{
    switch (method) {
    case STRIP_MUTE:
        message.AppendUBYTE(BoolToUBYTE(GetMute()));
        return true;
    case STRIP_POLARITY:
        message.AppendUBYTE(BoolToUBYTE(GetPolarity()));
        return true;
    case STRIP_GAIN:
        message.AppendUWORD(GAINToUWORD(GetGain()));
        return true;
    case STRIP_RESERVED:
        message.AppendUWORD(0);
        return true;
    default:
        return false;
    }
}

void cControlStripUnit::SaveData(QDataStream* stream)
{
    if (HasStream(stream, LogName())) {
        *stream << GetMute() << GetPolarity() << qint16(GetGain());
    }
}

void cControlStripUnit::RecallData(QDataStream* stream)
{
    if (!HasStream(stream, LogName())) {
        return;
    }
    bool mute = false;
    bool polarity = false;
    qint16 gain = 0;
    *stream >> mute >> polarity >> gain;
    // Zeros in place of missing bytes would unmute the strip at 0 dB.
    if (RecordReadWhole(*stream, LogName())) {
        // sendAlways is true here, so the device gets the recalled record even when the block
        // already held every value.
        TakeState(mute, polarity, GAIN(gain), true);
    }
}

void cControlStripUnit::SyncData()
{
    // Nothing happens until the device's strip record has arrived.
    const std::optional<sStripSync> record = mDriver->GetSyncData();
    if (!record) {
        return;
    }
    // The record's polarity is the device's. DevicePolarity is its own inverse, so applying it
    // again gives the user's view: with invert 1, device polarity 1 becomes user polarity 0.
    TakeState(record->mute != 0, DevicePolarity(record->polarity != 0), GAIN(record->gain), false);
}

void cControlStripUnit::TakeState(bool mute, bool polarity, GAIN gain, bool sendAlways)
{
    bool changed = false;
    if (mute != GetMute()) {
        mBlock.Set<UBYTE>(kMuteOffset, BoolToUBYTE(mute));
        InformParameter(STRIP_MUTE);
        changed = true;
    }
    if (polarity != GetPolarity()) {
        mBlock.Set<UBYTE>(kPolarityOffset, BoolToUBYTE(polarity));
        InformParameter(STRIP_POLARITY);
        changed = true;
    }
    if (gain != GetGain()) {
        mBlock.Set<GAIN>(kGainOffset, gain);
        InformParameter(STRIP_GAIN);
        changed = true;
    }
    // With sendAlways false, a record equal to the block sends nothing; otherwise the driver gets
    // all three values in one SetAll, not only the ones that differed.
    if (changed || sendAlways) {
        mDriver->SetAll(mute, DevicePolarity(polarity), gain);
    }
}
