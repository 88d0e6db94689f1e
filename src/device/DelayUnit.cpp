/*
 * Holds a two-channel delay's time codes and link flag in a guarded non-volatile block, and sends
 * each channel's delay to the driver from ActionTick. Network writes, recall and defaults mark a
 * channel changed when they alter its delay; ActionTick turns that mark into a send one tick later
 * and reads the block at send time, so the newest code goes out. Network writes, configuration
 * recall and device sync all keep the link: while it is on, the right channel follows the left,
 * and a sync that finds the channels apart drops it.
 */
#include "device/DelayUnit.h"

#include "kernel/Convert.h"
#include "kernel/Log.h"

#include <QDataStream>

namespace {

// Channel 0 is the left delay; any other channel maps to the right delay.
ZV_NET_DATA_SCALE DelayParameter(int channel)
{
    return channel == 0 ? DELAY_LEFT : DELAY_RIGHT;
}

} // namespace

cDelayUnit::cDelayUnit(const char* name, cDelayDriver* driver, cNonVolatileStorageManager* store,
                       bool forceDefaults, cSavesManager* saves)
    : cUnitNetObject(name, kNumberOfParameters, true)
    , cSaveObject(name, saves)
    , mDriver(driver)
    , mBlock(store)
{
    // Both channels start out changed, so the first ticks send the delays
    // whether they were restored or defaulted.
    if (!mBlock.CheckGuards(kHeadGuard, kTailGuard) || forceDefaults) {
        LoadDefaults();
        mBlock.WriteGuards(kHeadGuard, kTailGuard);
    }
}

cDelayUnit::~cDelayUnit()
{
    RemoveFromNetwork();
}

void cDelayUnit::SetDelay(int channel, UWORD timeCode)
{
    if (channel == 0) {
        mBlock->leftDelay = timeCode;
    } else {
        mBlock->rightDelay = timeCode;
    }
}

void cDelayUnit::LoadDefaults()
{
    // Only channels not already at zero are marked, so the others keep their send state. The link
    // is cleared without an inform.
    for (int channel = 0; channel < cDelayDriver::kChannels; ++channel) {
        if (GetDelay(channel) != 0) {
            SetDelay(channel, 0);
            MarkChanged(channel);
        }
    }
    mBlock->link = 0;
}

void cDelayUnit::ActionTick()
{
    for (int channel = 0; channel < cDelayDriver::kChannels; ++channel) {
        // A change marked before tick n becomes DUE at tick n and is sent at tick n+1, with the
        // code read at that moment.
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
        // The write is informed even when the code was unchanged.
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
        // Any nonzero byte is stored as 1. Switching the link on makes the right delay take the
        // left one.
        mBlock->link = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(0)));
        if (GetLink()) {
            CopyLeftToRight();
        }
        InformChange(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cDelayUnit::FollowLink(int channel)
{
    // other = 1 - channel, so 0 gives 1 and 1 gives 0. The other channel is informed even when it
    // already held the code.
    const int other = 1 - channel;
    const UWORD timeCode = GetDelay(channel);
    if (GetDelay(other) != timeCode) {
        SetDelay(other, timeCode);
        MarkChanged(other);
    }
    InformWord(DelayParameter(other), timeCode);
}

void cDelayUnit::CopyLeftToRight()
{
    if (mBlock->rightDelay != mBlock->leftDelay) {
        mBlock->rightDelay = mBlock->leftDelay;
        MarkChanged(1);
        InformWord(DELAY_RIGHT, mBlock->rightDelay);
    }
}

void cDelayUnit::UpdateNewObject(UWORD connectionId, ZV_NET_DATA_SCALE handle, ZV_NET_DATA_SCALE destinationMethod,
                                 ZV_NET_DATA_SCALE sourceMethod)
{
    switch (sourceMethod) {
    case DELAY_LEFT:
        AnswerWord(connectionId, handle, destinationMethod, mBlock->leftDelay);
        break;
    case DELAY_RIGHT:
        AnswerWord(connectionId, handle, destinationMethod, mBlock->rightDelay);
        break;
    case DELAY_LINK:
        AnswerByte(connectionId, handle, destinationMethod, mBlock->link);
        break;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        break;
    }
}

// Each UWORD code goes out as a qint16. For example, 40000 is written as -25536, and the UWORD
// cast in RecallData turns it back into 40000.
void cDelayUnit::SaveData(QDataStream* stream)
{
    *stream << qint16(mBlock->leftDelay) << qint16(mBlock->rightDelay) << qint16(mBlock->link);
}

void cDelayUnit::RecallData(QDataStream* stream)
{
    qint16 delays[cDelayDriver::kChannels] = {};
    qint16 link = 0;
    *stream >> delays[0] >> delays[1] >> link;
    if (stream->status() != QDataStream::Ok) {
        LOG_ERROR("Delay record cut short, not recalled (%s)", LogName());
        return;
    }
    for (int channel = 0; channel < cDelayDriver::kChannels; ++channel) {
        const UWORD timeCode = UWORD(delays[channel]);
        if (timeCode != GetDelay(channel)) {
            SetDelay(channel, timeCode);
            InformWord(DelayParameter(channel), timeCode);
        }
        // The device gets the whole record, whatever the model held.
        MarkChanged(channel);
    }
    // Any nonzero link word counts as linked. The link is applied after both delays, so a linked
    // record ends with its right delay replaced by its left one, and CopyLeftToRight informs that
    // change.
    const bool linked = link != 0;
    const bool linkChanged = linked != GetLink();
    mBlock->link = BoolToUBYTE(linked);
    if (linked) {
        CopyLeftToRight();
    }
    if (linkChanged) {
        InformByte(DELAY_LINK, mBlock->link);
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
        // A negative sample count has no time code. That channel keeps its value, and the other
        // channel is still taken.
        if (count < 0) {
            LOG_ERROR("Device reports a negative delay of %d samples on channel %d, ignored (%s)", count, channel,
                      LogName());
            continue;
        }
        // The sample count divided by cDelayDriver::kSampleRate gives seconds, which TimeToUWORD
        // turns into the code.
        const UWORD timeCode = TimeToUWORD(double(count) / cDelayDriver::kSampleRate);
        // The device holds this value already: nothing to send.
        if (timeCode != GetDelay(channel)) {
            SetDelay(channel, timeCode);
            InformWord(DelayParameter(channel), timeCode);
        }
    }
    // Channels that the device holds apart cannot stay linked, so the link is dropped and informed
    // as 0.
    if (GetLink() && mBlock->leftDelay != mBlock->rightDelay) {
        mBlock->link = 0;
        InformByte(DELAY_LINK, 0);
    }
}
