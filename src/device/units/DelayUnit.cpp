/*
 * Holds a panel's left and right delay and their link in a guarded store block, answers network
 * writes, and takes configuration recalls and device sync. Any change that must reach the device
 * marks its channel CHANGED. ActionTick moves it to DUE and, one tick later, hands the stored
 * value to cDelayDriver::SendDelay, so only the value present at that tick goes out. The link is
 * kept by copying one side onto the other: a network write copies the written side, and turning
 * the link on or recalling it copies left onto right. A sync that leaves the sides unequal turns
 * the link off.
 */
#include "device/units/DelayUnit.h"

#include "kernel/Convert.h"
#include "kernel/Log.h"

#include <QDataStream>

namespace {

// The delay's block: head guard, left, right, link, tail guard.
constexpr std::size_t kLeftOffset = 2;
constexpr std::size_t kRightOffset = 4;
constexpr std::size_t kLinkOffset = 6;
// 2 bytes head guard + 2 left + 2 right + 1 link + 2 tail guard = 9 bytes.
constexpr std::size_t kBlockBytes = 9;

// Any channel other than 0 maps to the right side.
std::size_t DelayOffset(int channel)
{
    return channel == 0 ? kLeftOffset : kRightOffset;
}

ZV_NET_DATA_SCALE DelayParameter(int channel)
{
    return channel == 0 ? DELAY_LEFT : DELAY_RIGHT;
}

} // namespace

cDelayUnit::cDelayUnit(const char* name, cDelayDriver* driver, cNonVolatileStorageManager* store,
                       bool forceDefaults, cSavesManager* saves)
    : cDeviceUnit(name, kNumberOfParameters, true, saves)
    , mDriver(driver)
    , mBlock(store, kBlockBytes)
{
    // Both channels start out changed, so the first ticks send the delays
    // whether they were restored or defaulted.
    if (!mBlock.CheckGuards(kHeadGuard, kTailGuard) || forceDefaults) {
        // LoadDefaults marks only the sides it changes; the initial CHANGED state of mSendState
        // covers the others.
        LoadDefaults();
        mBlock.WriteGuards(kHeadGuard, kTailGuard);
    }
}

cDelayUnit::~cDelayUnit()
{
    RemoveFromNetwork();
}

UWORD cDelayUnit::GetDelay(int channel) const
{
    return mBlock.Get<UWORD>(DelayOffset(channel));
}

void cDelayUnit::SetDelay(int channel, UWORD timeCode)
{
    mBlock.Set<UWORD>(DelayOffset(channel), timeCode);
}

bool cDelayUnit::GetLink() const
{
    return mBlock.Get<UBYTE>(kLinkOffset) != 0;
}

void cDelayUnit::SetLink(bool link)
{
    mBlock.Set<UBYTE>(kLinkOffset, BoolToUBYTE(link));
}

void cDelayUnit::LoadDefaults()
{
    for (int channel = 0; channel < cDelayDriver::kChannels; ++channel) {
        if (GetDelay(channel) != 0) {
            SetDelay(channel, 0);
            MarkChanged(channel);
        }
    }
    SetLink(false);
}

// Example: a write at tick N leaves the channel CHANGED, tick N+1 makes it DUE, and tick N+2 sends
// it. A new write before tick N+2 resets it to CHANGED and restarts the count.
void cDelayUnit::ActionTick()
{
    for (int channel = 0; channel < cDelayDriver::kChannels; ++channel) {
        if (mSendState[channel] == CHANGED) {
            mSendState[channel] = DUE;
        } else if (mSendState[channel] == DUE) {
            mSendState[channel] = IDLE;
            mDriver->SendDelay(channel, GetDelay(channel));
        }
    }
}

void cDelayUnit::EntrypointMessage(cZVNetMessage& message)
{
    switch (message.mMethod) {
    case DELAY_LEFT:
    case DELAY_RIGHT: {
        if (!HasPayload(message, 2)) {
            return;
        }
        const int channel = message.mMethod == DELAY_LEFT ? 0 : 1;
        const UWORD timeCode = message.GetUWORD(0);
        if (timeCode != GetDelay(channel)) {
            SetDelay(channel, timeCode);
            MarkChanged(channel);
        }
        // The message goes to InformChange even when nothing was stored or marked.
        InformChange(message);
        if (GetLink()) {
            FollowLink(channel);
        }
        break;
    }
    case DELAY_LINK:
        if (!HasPayload(message, 1)) {
            return;
        }
        // Turning the link off changes neither side. Turning it on makes the right side take the
        // left one's value before the link message is passed on.
        SetLink(UBYTEToBool(message.GetUBYTE(0)));
        if (GetLink()) {
            CopyLeftToRight();
        }
        InformChange(message);
        break;
    default:
        cDeviceUnit::EntrypointMessage(message);
        break;
    }
}

void cDelayUnit::FollowLink(int channel)
{
    const int other = 1 - channel;
    const UWORD timeCode = GetDelay(channel);
    if (GetDelay(other) != timeCode) {
        SetDelay(other, timeCode);
        MarkChanged(other);
    }
    // The other side's notice goes out even when its value already matched.
    InformParameter(DelayParameter(other));
}

void cDelayUnit::CopyLeftToRight()
{
    if (GetDelay(1) != GetDelay(0)) {
        SetDelay(1, GetDelay(0));
        MarkChanged(1);
        InformParameter(DELAY_RIGHT);
    }
}

bool cDelayUnit::AppendParameterValue(cZVNetMessage& message, ZV_NET_DATA_SCALE method) const
{
    switch (method) {
    case DELAY_LEFT:
        message.AppendUWORD(GetDelay(0));
        return true;
    case DELAY_RIGHT:
        message.AppendUWORD(GetDelay(1));
        return true;
    case DELAY_LINK:
        message.AppendUBYTE(BoolToUBYTE(GetLink()));
        return true;
    default:
        return false;
    }
}

void cDelayUnit::SaveData(QDataStream* stream)
{
    if (HasStream(stream, LogName())) {
        *stream << qint16(GetDelay(0)) << qint16(GetDelay(1)) << qint16(GetLink() ? 1 : 0);
    }
}

void cDelayUnit::RecallData(QDataStream* stream)
{
    if (!HasStream(stream, LogName())) {
        return;
    }
    // The values start at zero so they are defined even if the read stops early; RecordReadWhole
    // then drops the record.
    qint16 delays[cDelayDriver::kChannels] = {};
    qint16 link = 0;
    *stream >> delays[0] >> delays[1] >> link;
    if (!RecordReadWhole(*stream, LogName())) {
        return;
    }
    for (int channel = 0; channel < cDelayDriver::kChannels; ++channel) {
        // The qint16 cast in SaveData keeps the bit pattern, so codes above 32767 survive the
        // round trip: 40000 is saved as -25536 and read back as 40000.
        const UWORD timeCode = UWORD(delays[channel]);
        if (timeCode != GetDelay(channel)) {
            SetDelay(channel, timeCode);
            InformParameter(DelayParameter(channel));
        }
        // The device gets the whole record, whatever the model held.
        MarkChanged(channel);
    }
    const bool linked = link != 0;
    // linkChanged must be taken before SetLink. CopyLeftToRight sends its own DELAY_RIGHT notice
    // when the right side differed.
    const bool linkChanged = linked != GetLink();
    SetLink(linked);
    if (linked) {
        CopyLeftToRight();
    }
    if (linkChanged) {
        InformParameter(DELAY_LINK);
    }
}

void cDelayUnit::SyncData()
{
    const auto samples = mDriver->GetSyncData();
    if (!samples) {
        return;
    }
    for (int channel = 0; channel < cDelayDriver::kChannels; ++channel) {
        const SLONG count = (*samples)[std::size_t(channel)];
        if (count < 0) {
            LOG_ERROR("Device reports a negative delay of %d samples on channel %d, ignored (%s)", count, channel,
                      LogName());
            continue;
        }
        // The sample count goes back to seconds and then into a time code: 48000 samples give 0.5
        // s.
        const UWORD timeCode = TimeToUWORD(double(count) / cDelayDriver::kSampleRate);
        // The device holds this value already: nothing to send.
        if (timeCode != GetDelay(channel)) {
            SetDelay(channel, timeCode);
            InformParameter(DelayParameter(channel));
        }
    }
    // Sides that came back unequal cannot stay linked, so the link is turned off and a notice is
    // sent.
    if (GetLink() && GetDelay(0) != GetDelay(1)) {
        SetLink(false);
        InformParameter(DELAY_LINK);
    }
}
