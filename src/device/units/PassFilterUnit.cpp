/*
 * A single high-pass or low-pass filter: a bypass, a frequency code and a slope, with one section
 * per filter stage designed by the kind's design function and kept in a guarded non-volatile
 * block. Network sets, configuration-file recalls and device syncs all store through
 * SetFrequencyAndSlope and SetBypass and then call SendAllCoeffs. The driver's bypass must be
 * current before sending, because it chooses between the stored record and the pass-through one.
 */
#include "device/units/PassFilterUnit.h"

#include "device/units/FilterSlots.h"
#include "device/units/PassFilterDriver.h"
#include "kernel/Convert.h"

#include <QDataStream>

cPassFilterUnit::cPassFilterUnit(const sPassFilterKind& kind, const char* name, cPassFilterDriver* driver,
                                 cNonVolatileStorageManager* store, cSavesManager* savesManager, UBYTE sections,
                                 double samplePeriod, double sampleRate)
    : cDeviceUnit(name, kNumberOfParameters, false, savesManager)
    , mKind(kind)
    , mDriver(driver)
    , mSamplePeriod(samplePeriod)
    , mSampleRate(sampleRate)
    , mSections(sections)
    , mBlock(store, BlockSize(sections))
{
    // Valid guards mean the records are already designed, so they are sent as stored. Unlike the
    // equaliser, there is no option to force defaults.
    if (mBlock.CheckGuards(mKind.mHeadGuard, mKind.mTailGuard)) {
        mDriver->SetBypass(GetBypass());
        SendAllCoeffs();
        return;
    }
    LoadDefaults();
    mBlock.WriteGuards(mKind.mHeadGuard, mKind.mTailGuard);
}

tCoefficientRecord cPassFilterUnit::GetStoredRecord(UBYTE section) const
{
    if (section >= mSections) {
        // A section past the count returns a value-initialised record.
        return {};
    }
    return mBlock.Get<tCoefficientRecord>(kRecordsOffset + sizeof(tCoefficientRecord) * section);
}

void cPassFilterUnit::EntrypointMessage(cZVNetMessage& message)
{
    switch (message.mMethod) {
    case PARAMETER_BYPASS:
        SetBypassFromNetwork(message);
        break;
    case PARAMETER_FREQUENCY:
        SetFrequencyFromNetwork(message);
        break;
    case PARAMETER_SLOPE:
        SetSlopeFromNetwork(message);
        break;
    default:
        cDeviceUnit::EntrypointMessage(message);
        break;
    }
}

void cPassFilterUnit::SetBypassFromNetwork(cZVNetMessage& message)
{
    if (!HasPayload(message, 1)) {
        return;
    }
    const bool bypass = UBYTEToBool(message.GetUBYTE(0));
    // An unchanged value is neither sent nor passed on to listeners.
    if (bypass == GetBypass()) {
        return;
    }
    // SetBypass also marks the driver, and this must happen before SendAllCoeffs reads the
    // driver's bypass.
    SetBypass(bypass);
    // The stored sections stay as designed: the driver swaps in the pass-through record.
    SendAllCoeffs();
    InformChange(message);
}

void cPassFilterUnit::SetFrequencyFromNetwork(cZVNetMessage& message)
{
    if (!HasPayload(message, 2)) {
        return;
    }
    const UWORD frequency = message.GetUWORD(0);
    if (frequency == GetFrequency()) {
        return;
    }
    RecalculateAndSend(frequency, GetSlope());
    InformChange(message);
}

void cPassFilterUnit::SetSlopeFromNetwork(cZVNetMessage& message)
{
    if (!HasPayload(message, 1)) {
        return;
    }
    // The slope arrives as one byte and is widened to SLONG for storage.
    const SLONG slope = message.GetUBYTE(0);
    if (slope == GetSlope()) {
        return;
    }
    // A slope without a design is kept (and saved) as given; its sections pass the signal through.
    RecalculateAndSend(GetFrequency(), slope);
    InformChange(message);
}

void cPassFilterUnit::RecalculateAndSend(UWORD frequency, SLONG slope)
{
    SetFrequencyAndSlope(frequency, slope);
    SendAllCoeffs();
}

void cPassFilterUnit::SetFrequencyAndSlope(UWORD frequency, SLONG slope)
{
    mBlock.Set<UWORD>(kFrequencyOffset, frequency);
    mBlock.Set<SLONG>(kSlopeOffset, slope);
    // Every section is redesigned, because each depends on both the frequency and the slope.
    for (UBYTE section = 0; section < mSections; ++section) {
        UpdateBiquad(section);
    }
}

void cPassFilterUnit::SetBypass(bool bypass)
{
    mBlock.Set<UBYTE>(kBypassOffset, BoolToUBYTE(bypass));
    mDriver->SetBypass(bypass);
}

void cPassFilterUnit::UpdateBiquad(UBYTE section)
{
    const sBiquadCoeffs coeffs =
        mKind.mDesign(GetSlope(), section, UWORDToFrequency(GetFrequency()), mSamplePeriod, mSampleRate);
    mBlock.Set<tCoefficientRecord>(kRecordsOffset + sizeof(tCoefficientRecord) * section, ToDesignOrderRecord(coeffs));
}

void cPassFilterUnit::SendAllCoeffs()
{
    for (UBYTE section = 0; section < mSections; ++section) {
        mDriver->SendCoeffs(section, GetStoredRecord(section), GetFrequency(), UBYTE(GetSlope()), GetBypass());
    }
}

void cPassFilterUnit::LoadDefaults()
{
    // Defaults start bypassed, so the device gets the pass-through record even though the sections
    // are designed.
    mBlock.Set<UBYTE>(kBypassOffset, BoolToUBYTE(true));
    SetFrequencyAndSlope(kDefaultFrequency, 0);
    mDriver->SetBypass(true);
    SendAllCoeffs();
}

bool cPassFilterUnit::AppendParameterValue(cZVNetMessage& message, ZV_NET_DATA_SCALE method) const
{
    switch (method) {
    case PARAMETER_BYPASS:
        message.AppendUBYTE(BoolToUBYTE(GetBypass()));
        return true;
    case PARAMETER_FREQUENCY:
        message.AppendUWORD(GetFrequency());
        return true;
    case PARAMETER_SLOPE:
        message.AppendUBYTE(UBYTE(GetSlope()));
        return true;
    default:
        return false;
    }
}

void cPassFilterUnit::SaveData(QDataStream* stream)
{
    if (!HasStream(stream, LogName())) {
        return;
    }
    *stream << qint16(GetFrequency()) << qint32(GetSlope()) << GetBypass();
}

void cPassFilterUnit::RecallData(QDataStream* stream)
{
    if (!HasStream(stream, LogName())) {
        return;
    }
    qint16 frequency = 0;
    qint32 slope = 0;
    bool bypass = false;
    *stream >> frequency >> slope >> bypass;
    // A truncated record changes nothing.
    if (RecordReadWhole(*stream, LogName())) {
        ApplySettings(UWORD(frequency), slope, bypass, true);
    }
}

void cPassFilterUnit::SyncData()
{
    // Without sections the unit has no record of its own: the slot it would
    // read belongs to another filter.
    if (mSections == 0) {
        return;
    }
    if (const std::optional<sFilter> record = mDriver->GetSyncData()) {
        // The sync record's type field carries the slope.
        ApplySettings(record->frequency, record->type, FilterFlagsBypass(record->flags), false);
    }
}

void cPassFilterUnit::ApplySettings(UWORD frequency, SLONG slope, bool bypass, bool sendAlways)
{
    // A change to either value redesigns every section and informs both parameters.
    const bool designChanged = frequency != GetFrequency() || slope != GetSlope();
    if (designChanged) {
        SetFrequencyAndSlope(frequency, slope);
        InformParameter(PARAMETER_FREQUENCY);
        InformParameter(PARAMETER_SLOPE);
    }
    const bool bypassChanged = bypass != GetBypass();
    if (bypassChanged) {
        SetBypass(bypass);
        InformParameter(PARAMETER_BYPASS);
    }
    // A recall always sends, so the device holds the file's values. A sync sends only on change.
    if (sendAlways || designChanged || bypassChanged) {
        SendAllCoeffs();
    }
}
