/*
 * Each side's parametric equaliser: settings and each band's designed section live in one guarded
 * non-volatile block, and the driver sends them to the device. Network messages,
 * configuration-file recalls and the device's filter sync all store through StoreIfChanged or
 * StoreBypass, redesign the affected bands with UpdateBand and then send them with SendBand. A
 * band is always redesigned before it is sent, because SendBand only reads the stored record. The
 * driver's bypass must be set before sending, since the driver reads it when building each frame.
 */
#include "device/units/ParametricEQUnit.h"

#include "device/dsp/BandWidth.h"
#include "device/dsp/PEQTypes.h"
#include "device/dsp/SectionDesign.h"
#include "device/units/FilterSlots.h"
#include "device/units/ParametricEQDriver.h"
#include "kernel/Convert.h"
#include "kernel/Log.h"

#include <QDataStream>

#include <optional>

namespace {

// Gain codes are scaled by this to reach decibels, so a gain code of 512 designs a 2 dB band.
constexpr double kDecibelsPerGainStep = 0.00390625;
/// The defaults are designed with this Q although their width code stands
/// for another: both are flat at 0 dB.
constexpr double kDefaultsQ = 2.41;
constexpr int kSupportedMultiplier = 0x7FFFFFFF;

// Where each band's default frequency is placed, by band count.
constexpr UWORD kLower1[] = {10699};
constexpr UWORD kUpper1[] = {41314};
constexpr UWORD kLower2[] = {10699, 22611};
constexpr UWORD kUpper2[] = {47406, 56622};
constexpr UWORD kLower4[] = {10699, 14420, 32098, 41314};
constexpr UWORD kUpper4[] = {26007, 36707, 47406, 56622};
constexpr UWORD kLower8[] = {10699, 10699, 19915, 19915, 36707, 36707, 36707, 36707};
constexpr UWORD kUpper8[] = {30615, 30615, 39831, 39831, 56622, 56622, 56622, 56622};

// Lower and upper rows are indexed by band; FrequencyRange picks the row.
struct sRangeTable {
    const UWORD* mLower;
    const UWORD* mUpper;
};

// Tables hold at least `bands` entries; 3 bands share the 4-band table and 6
// bands the first six of the 8-band one.
std::optional<sRangeTable> RangeTable(UBYTE bands)
{
    switch (bands) {
    case 1:
        return sRangeTable {kLower1, kUpper1};
    case 2:
        return sRangeTable {kLower2, kUpper2};
    case 3:
    case 4:
        return sRangeTable {kLower4, kUpper4};
    case 6:
    case 8:
        return sRangeTable {kLower8, kUpper8};
    default:
        return std::nullopt;
    }
}

} // namespace

cParametricEQUnit::cParametricEQUnit(const char* name, cParametricEQDriver* driver, cNonVolatileStorageManager* store,
                                     cSavesManager* savesManager, UBYTE bands, double scale, double samplePeriod,
                                     double sampleRate, int multiplier, bool forceDefaults)
    : cDeviceUnit(name, NumberOfParameters(bands), false, savesManager)
    , mDriver(driver)
    , mBands(bands)
    , mSamplePeriod(samplePeriod)
    , mSampleRate(sampleRate)
    , mBlock(store, BlockSize(bands))
{
    // A mismatch is only logged; the unit still designs and sends its sections as usual.
    if (scale != EQ_BAND_SCALE || multiplier != kSupportedMultiplier) {
        LOG_ERROR("%s: the device takes Q4.28 sections only (scale %g, multiplier 0x%X); those are sent",
                  LogName(), scale, unsigned(multiplier));
    }
    // A block with intact guards already holds designed records, so the bands are sent as stored,
    // without being redesigned. forceDefaults overrides a valid block.
    if (mBlock.CheckGuards(kHeadGuard, kTailGuard) && !forceDefaults) {
        mDriver->SetBypass(GetBypass());
        for (UBYTE band = 0; band < mBands; ++band) {
            SendBand(band);
        }
        return;
    }
    // The guards are written only after the defaults fill the block, so an interrupted start
    // leaves the block invalid and defaults load again next time.
    LoadDefaults();
    mBlock.WriteGuards(kHeadGuard, kTailGuard);
}

cParametricEQUnit::~cParametricEQUnit()
{
    RemoveFromNetwork();
}

void cParametricEQUnit::EntrypointMessage(cZVNetMessage& message)
{
    const ZV_NET_DATA_SCALE method = message.mMethod;
    bool applied = false;
    if (method == PARAMETER_BYPASS) {
        applied = SetBypassFromNetwork(message);
    } else if ((method == PARAMETER_FIRST_TYPE || method == PARAMETER_LAST_TYPE) && mBands > 0) {
        applied = SetTypeFromNetwork(message, method == PARAMETER_FIRST_TYPE ? 0 : UBYTE(mBands - 1));
    } else if (method >= PARAMETER_FIRST_BAND && method <= BandParameter(mBands, FIELD_RANGE)) {
        const int offset = method - PARAMETER_FIRST_BAND;
        applied = SetBandFieldFromNetwork(message, UBYTE(offset / kParametersPerBand),
                                          eBandField(offset % kParametersPerBand));
    } else {
        cDeviceUnit::EntrypointMessage(message);
    }
    if (applied) {
        // Other listeners hear the value even when it was already held; only
        // the device is spared a frame.
        InformChange(message);
    }
}

bool cParametricEQUnit::SetBypassFromNetwork(const cZVNetMessage& message)
{
    // Short payloads are neither stored nor passed on.
    if (!HasPayload(message, 1)) {
        return false;
    }
    // A bypass change turns every band flat or back to its design, so all of them are redesigned
    // and sent.
    if (StoreBypass(UBYTEToBool(message.GetUBYTE(0)))) {
        UpdateAndSendAllBands();
    }
    return true;
}

bool cParametricEQUnit::SetTypeFromNetwork(const cZVNetMessage& message, UBYTE band)
{
    if (!HasPayload(message, 1)) {
        return false;
    }
    // A type without a design is kept as given; its band passes the signal through.
    if (StoreIfChanged<SLONG>(TypeOffset(band), message.GetUBYTE(0))) {
        UpdateBand(band, false);
        SendBand(band);
    }
    return true;
}

bool cParametricEQUnit::SetBandFieldFromNetwork(const cZVNetMessage& message, UBYTE band, eBandField field)
{
    // The range is read only and is rejected before the payload check. The band bypass needs one
    // byte and the other fields need two.
    if (field == FIELD_RANGE || !HasPayload(message, field == FIELD_BYPASS ? 1 : 2)) {
        return false;
    }
    bool changed = false;
    switch (field) {
    case FIELD_RANGE:
        break;
    case FIELD_FREQUENCY:
        changed = StoreIfChanged<UWORD>(FrequencyOffset(band), message.GetUWORD(0));
        break;
    case FIELD_WIDTH:
        changed = StoreIfChanged<UWORD>(WidthOffset(band), message.GetUWORD(0));
        break;
    case FIELD_GAIN:
        changed = StoreIfChanged<GAIN>(GainOffset(band), UWORDToGAIN(message.GetUWORD(0)));
        break;
    case FIELD_BYPASS:
        // Normalising through bool means any nonzero byte matches a stored 1, so a repeated "on"
        // is not seen as a change.
        changed = StoreIfChanged<UBYTE>(BandBypassOffset(band), BoolToUBYTE(UBYTEToBool(message.GetUBYTE(0))));
        break;
    }
    if (changed) {
        UpdateBand(band, false);
        SendBand(band);
    }
    return true;
}

bool cParametricEQUnit::StoreBypass(bool bypass)
{
    // The driver is marked only when the stored value actually changes.
    if (!StoreIfChanged<UBYTE>(kBypassOffset, BoolToUBYTE(bypass))) {
        return false;
    }
    mDriver->SetBypass(bypass);
    return true;
}

void cParametricEQUnit::UpdateBand(UBYTE band, bool defaults)
{
    // Gain is scaled here, but only the non-flat design below uses it.
    const double gainDb = GetGain(band) * kDecibelsPerGainStep;
    const double q = defaults ? kDefaultsQ : WidthCodeToQ(GetWidth(band));
    const double frequencyHz = UWORDToFrequency(GetFrequency(band));
    // While the equaliser or the band is bypassed, a flat section is designed from the same type,
    // frequency and Q, so the stored settings survive the bypass untouched.
    const sBiquadCoeffs coeffs =
        GetBypass() || GetBandBypass(band)
            ? DesignFlatEQBand(GetType(band), frequencyHz, q, mSamplePeriod)
            : DesignEQBand(GetType(band), GetOption(band), gainDb, frequencyHz, q, mSamplePeriod, mSampleRate);
    // Records are stored in design order; the driver converts them for the device.
    mBlock.Set<tCoefficientRecord>(RecordOffset(band), ToDesignOrderRecord(coeffs));
}

void cParametricEQUnit::SendBand(UBYTE band)
{
    mDriver->SendBandCoeffs(band, GetStoredRecord(band), GetFrequency(band), GetWidth(band), GetGain(band),
                            UBYTE(GetType(band)), GetOption(band), GetBypass());
}

void cParametricEQUnit::UpdateAndSendAllBands()
{
    for (UBYTE band = 0; band < mBands; ++band) {
        UpdateBand(band, false);
        SendBand(band);
    }
}

// Reads only stored records, so it is cheap and leaves every design unchanged.
void cParametricEQUnit::ResendAllBands()
{
    for (UBYTE band = 0; band < mBands; ++band) {
        SendBand(band);
    }
}

void cParametricEQUnit::LoadDefaults()
{
    mBlock.Set<UBYTE>(kBypassOffset, BoolToUBYTE(false));
    for (UBYTE band = 0; band < mBands; ++band) {
        mBlock.Set<SLONG>(TypeOffset(band), nPEQ::BELL);
        mBlock.Set<GAIN>(GainOffset(band), 0);
        mBlock.Set<UWORD>(WidthOffset(band), kDefaultWidth);
        mBlock.Set<UBYTE>(OptionOffset(band), 0);
        mBlock.Set<UBYTE>(BandBypassOffset(band), BoolToUBYTE(false));
        // The sum is computed in int, so even the largest pair cannot overflow. With one band,
        // (41314 + 10699) >> 1 gives 26006. A band count without a table gives 0.
        mBlock.Set<UWORD>(FrequencyOffset(band),
                          UWORD((GetFrequencyRangesUpper(band) + GetFrequencyRangesLower(band)) >> 1));
        // Defaults use kDefaultsQ instead of the width code's Q.
        UpdateBand(band, true);
    }
    // No listener is informed here; only the block, the driver and the device are updated.
    mDriver->SetBypass(false);
    for (UBYTE band = 0; band < mBands; ++band) {
        SendBand(band);
    }
}

UWORD cParametricEQUnit::GetFrequencyRangesLower(UBYTE band) const
{
    return FrequencyRange(band, false);
}

UWORD cParametricEQUnit::GetFrequencyRangesUpper(UBYTE band) const
{
    return FrequencyRange(band, true);
}

UWORD cParametricEQUnit::FrequencyRange(UBYTE band, bool upper) const
{
    // This check keeps the table index in range. A 3-band unit reads only the first three entries
    // of the 4-band table.
    if (band >= mBands) {
        return 0;
    }
    if (const std::optional<sRangeTable> table = RangeTable(mBands)) {
        return (upper ? table->mUpper : table->mLower)[band];
    }
    LOG_ERROR("Unknown number of bands");
    return 0;
}

bool cParametricEQUnit::AppendParameterValue(cZVNetMessage& message, ZV_NET_DATA_SCALE method) const
{
    if (method == PARAMETER_BYPASS) {
        message.AppendUBYTE(BoolToUBYTE(GetBypass()));
        return true;
    }
    if ((method == PARAMETER_FIRST_TYPE || method == PARAMETER_LAST_TYPE) && mBands > 0) {
        message.AppendUBYTE(UBYTE(GetType(method == PARAMETER_FIRST_TYPE ? 0 : UBYTE(mBands - 1))));
        return true;
    }
    if (method < PARAMETER_FIRST_BAND || method > BandParameter(mBands, FIELD_RANGE)) {
        return false;
    }
    const int offset = method - PARAMETER_FIRST_BAND;
    const UBYTE band = UBYTE(offset / kParametersPerBand);
    switch (eBandField(offset % kParametersPerBand)) {
    // Every band reports the same fixed range, whatever the band count, followed by a zero byte: 5
    // bytes in all.
    case FIELD_RANGE:
        message.AppendUWORD(kRangeLower);
        message.AppendUWORD(kRangeUpper);
        message.AppendUBYTE(0);
        break;
    case FIELD_FREQUENCY:
        message.AppendUWORD(GetFrequency(band));
        break;
    case FIELD_WIDTH:
        message.AppendUWORD(GetWidth(band));
        break;
    case FIELD_GAIN:
        message.AppendUWORD(GAINToUWORD(GetGain(band)));
        break;
    case FIELD_BYPASS:
        message.AppendUBYTE(BoolToUBYTE(GetBandBypass(band)));
        break;
    }
    return true;
}

void cParametricEQUnit::SaveData(QDataStream* stream)
{
    if (!HasStream(stream, LogName())) {
        return;
    }
    *stream << GetBypass();
    for (UBYTE band = 0; band < mBands; ++band) {
        *stream << qint16(GetFrequency(band)) << qint16(GetWidth(band)) << qint16(GetGain(band))
                << qint32(GetType(band)) << qint8(GetOption(band)) << GetBandBypass(band);
    }
}

void cParametricEQUnit::RecallData(QDataStream* stream)
{
    if (!HasStream(stream, LogName())) {
        return;
    }
    bool bypass = false;
    *stream >> bypass;
    // Every band is read before anything is applied, so a truncated record, caught by
    // RecordReadWhole, changes nothing.
    std::vector<sBand> bands(mBands);
    for (sBand& band : bands) {
        qint16 frequency = 0;
        qint16 width = 0;
        qint16 gain = 0;
        qint32 type = 0;
        qint8 option = 0;
        *stream >> frequency >> width >> gain >> type >> option >> band.mBypass;
        band.mFrequency = UWORD(frequency);
        band.mWidth = UWORD(width);
        band.mGain = gain;
        band.mType = type;
        band.mOption = UBYTE(option);
    }
    if (!RecordReadWhole(*stream, LogName())) {
        return;
    }
    // The bypass decides whether every band is flat: a change redesigns them all.
    const bool bypassChanged = StoreBypass(bypass);
    if (bypassChanged) {
        InformParameter(PARAMETER_BYPASS);
    }
    for (UBYTE band = 0; band < mBands; ++band) {
        // Unchanged bands are still sent with their stored records, so the device ends up holding
        // the file's values.
        if (ApplyBand(band, bands[band]) || bypassChanged) {
            UpdateBand(band, false);
        }
        SendBand(band);
    }
}

void cParametricEQUnit::SyncData()
{
    const std::optional<std::vector<sFilter>> records = mDriver->GetSyncData();
    if (!records) {
        return;
    }
    // The equaliser bypass is taken from the first record's flags. The mBands check keeps front()
    // from being reached when there are no bands.
    const bool bypassChanged = mBands > 0 && StoreBypass(FilterFlagsBypass(records->front().flags));
    if (bypassChanged) {
        InformParameter(PARAMETER_BYPASS);
    }
    for (UBYTE band = 0; band < mBands; ++band) {
        const sFilter& record = (*records)[band];
        // The device's gain word is the GAIN's 16 bits, as this unit sends it.
        const sBand settings {record.frequency, record.width, GAIN(record.gain), record.type, UBYTE(record.option),
                              GetBandBypass(band)};
        // Unlike a recall, a sync sends only the bands whose values changed.
        if (ApplyBand(band, settings) || bypassChanged) {
            UpdateBand(band, false);
            SendBand(band);
        }
    }
}

bool cParametricEQUnit::ApplyBand(UBYTE band, const sBand& settings)
{
    bool changed = false;
    if (StoreIfChanged<UWORD>(FrequencyOffset(band), settings.mFrequency)) {
        InformParameter(BandParameter(band, FIELD_FREQUENCY));
        changed = true;
    }
    if (StoreIfChanged<UWORD>(WidthOffset(band), settings.mWidth)) {
        InformParameter(BandParameter(band, FIELD_WIDTH));
        changed = true;
    }
    if (StoreIfChanged<GAIN>(GainOffset(band), settings.mGain)) {
        InformParameter(BandParameter(band, FIELD_GAIN));
        changed = true;
    }
    // A one-band unit informs both the first and the last type parameter.
    if (StoreIfChanged<SLONG>(TypeOffset(band), settings.mType)) {
        // Only the outer bands' types are parameters.
        if (band == 0) {
            InformParameter(PARAMETER_FIRST_TYPE);
        }
        if (band + 1 == mBands) {
            InformParameter(PARAMETER_LAST_TYPE);
        }
        changed = true;
    }
    // The option has no parameter, so it changes the design without informing any listener.
    if (StoreIfChanged<UBYTE>(OptionOffset(band), settings.mOption)) {
        changed = true;
    }
    if (StoreIfChanged<UBYTE>(BandBypassOffset(band), BoolToUBYTE(settings.mBypass))) {
        InformParameter(BandParameter(band, FIELD_BYPASS));
        changed = true;
    }
    return changed;
}
