/*
 * Keeps one channel strip's mute, polarity and gain in a guarded non-volatile block and mirrors
 * every change to the strip driver. Network writes arrive at EntrypointMessage, which stores only
 * values that differ, drives that one setting and informs listeners; a new listener is answered
 * from the block in UpdateNewObject. Configuration recall and device sync both go through
 * TakeState, which informs each differing field and then hands the driver the whole state in one
 * SetAll. Polarity is stored as the user sees it and is flipped by DevicePolarity only on the way
 * to or from the device.
 */
#include "device/ControlStripUnit.h"

#include "device/ControlStripDriver.h"
#include "kernel/Convert.h"
#include "kernel/Log.h"

#include <QDataStream>

cControlStripUnit::cControlStripUnit(const char* name, cControlStripDriver* driver,
                                     cNonVolatileStorageManager* store, cSavesManager* saves, UBYTE invertPolarity)
    : cUnitNetObject(name, kNumberOfParameters, false)
    , cSaveObject(name, saves)
    , mDriver(driver)
    , mInvertPolarity(invertPolarity)
    , mBlock(store)
{
    // Intact guards mean the block holds an earlier state, so the device is brought to it.
    // Otherwise defaults are loaded, which also reach the driver, and the guards are written last.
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

void cControlStripUnit::RestoreDefaults()
{
    LoadDefaults();
}

void cControlStripUnit::LoadDefaults()
{
    // Defaults go to the block and the driver, but no listener is informed of them.
    mBlock->mute = 0;
    mBlock->polarity = 0;
    mBlock->gain = GAIN_MINUS_INFINITY;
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
        // An unchanged value is neither sent to the driver nor informed.
        if (mute != GetMute()) {
            mBlock->mute = BoolToUBYTE(mute);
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
            mBlock->polarity = BoolToUBYTE(polarity);
            // With invertPolarity 1, a user polarity of true reaches the device as false.
            mDriver->SetPolarity(DevicePolarity(polarity));
            InformChange(message);
        }
        break;
    }
    case STRIP_GAIN: {
        if (!HasPayload(message, 2)) {
            return;
        }
        const GAIN gain = UWORDToGAIN(message.GetUWORD(0));
        if (gain != GetGain()) {
            mBlock->gain = gain;
            mDriver->SetGain(gain);
            InformChange(message);
        }
        break;
    }
    // Accepted and dropped here, so it never falls through to the base class handler.
    case STRIP_RESERVED:
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cControlStripUnit::UpdateNewObject(UWORD connectionId, ZV_NET_DATA_SCALE handle,
                                        ZV_NET_DATA_SCALE destinationMethod, ZV_NET_DATA_SCALE sourceMethod)
{
    switch (sourceMethod) {
    case STRIP_MUTE:
        AnswerByte(connectionId, handle, destinationMethod, mBlock->mute);
        break;
    case STRIP_POLARITY:
        AnswerByte(connectionId, handle, destinationMethod, mBlock->polarity);
        break;
    case STRIP_GAIN:
        AnswerWord(connectionId, handle, destinationMethod, GAINToUWORD(GetGain()));
        break;
    case STRIP_RESERVED:
        AnswerWord(connectionId, handle, destinationMethod, 0);
        break;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        break;
    }
}

void cControlStripUnit::SaveData(QDataStream* stream)
{
    *stream << GetMute() << GetPolarity() << qint16(GetGain());
}

void cControlStripUnit::RecallData(QDataStream* stream)
{
    bool mute = false;
    bool polarity = false;
    qint16 gain = 0;
    *stream >> mute >> polarity >> gain;
    if (stream->status() != QDataStream::Ok) {
        // Zeros in place of the missing bytes would unmute the strip at 0 dB.
        LOG_ERROR("Strip record cut short, not recalled (%s)", LogName());
        return;
    }
    // sendAlways is true, so the device gets the whole recalled record even when the model already
    // held every value.
    TakeState(mute, polarity, GAIN(gain), true);
}

void cControlStripUnit::SyncData()
{
    const std::optional<sStripSync> record = mDriver->GetSyncData();
    if (!record) {
        return;
    }
    // The record's polarity is the device's own. DevicePolarity is its own inverse, so with
    // invertPolarity 1 a device polarity of true becomes a user polarity of false.
    TakeState(record->mute != 0, DevicePolarity(record->polarity != 0), GAIN(record->gain), false);
}

void cControlStripUnit::TakeState(bool mute, bool polarity, GAIN gain, bool sendAlways)
{
    bool changed = false;
    if (mute != GetMute()) {
        mBlock->mute = BoolToUBYTE(mute);
        InformByte(STRIP_MUTE, mBlock->mute);
        changed = true;
    }
    if (polarity != GetPolarity()) {
        mBlock->polarity = BoolToUBYTE(polarity);
        InformByte(STRIP_POLARITY, mBlock->polarity);
        changed = true;
    }
    if (gain != GetGain()) {
        mBlock->gain = gain;
        InformWord(STRIP_GAIN, GAINToUWORD(gain));
        changed = true;
    }
    if (changed || sendAlways) {
        mDriver->SetAll(mute, DevicePolarity(polarity), gain);
    }
}
