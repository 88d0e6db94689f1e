/*
 * Carries one EQ driver's values to and from the object network as numbered parameters. Incoming
 * messages are sorted by parameter number. The three channel-wide parameters are handled directly;
 * the rest are mapped to a group and band through the per-group base numbers computed in the
 * constructor. Each received value is stored as the last known copy before the driver is told.
 * ActionTick compares the driver's current values with those copies, so a value that came from the
 * network is not sent back on the next tick. LinkBand either queues a link for each item or writes
 * the item's default into the driver.
 */
#include "ui/eq/PEQNetObject2.h"

#include "device/units/DeviceUnit.h"
#include "kernel/Convert.h"
#include "kernel/Log.h"
#include "ui/BackendMessaging.h"
#include "ui/eq/PEQDriver.h"

namespace {

/// Payload bytes of a message to each per-band group (the reserved Q-type
/// group is not read).
constexpr ZV_NET_DATA_SCALE kGroupPayloadBytes[cPEQNetObject2::NUMBER_OF_GROUPS] = {2, 2, 2, 1, 0, 1, 4};

ZV_NET_DATA_SCALE NumberOfParameters(UBYTE bands)
{
    // Seven per-band groups plus the three channel-wide parameters: 2 bands give 7 × 2 + 3 = 17
    // parameters.
    return ZV_NET_DATA_SCALE(cPEQNetObject2::NUMBER_OF_GROUPS * bands + 3);
}

} // namespace

cPEQNetObject2::cPEQNetObject2(const char* name, cPEQDriver* driver, UBYTE numberOfBands)
    : cNetObject(name, NumberOfParameters(numberOfBands), true, false)
    , mBands(numberOfBands)
    , mDriver(driver)
    , mLastGains(numberOfBands, 0)
    , mLastFrequencies(numberOfBands, 0)
    , mLastWidths(numberOfBands, 0)
    , mLastTypes(numberOfBands, 0)
    , mLastBypassed(numberOfBands, 0)
    , mLastFreqMinima(numberOfBands, 0)
    , mLastFreqMaxima(numberOfBands, 0)
    , mLastBandPassFreq(PEQ_DEFAULT_BAND_PASS_FREQ)
{
    for (int group = 0; group < NUMBER_OF_GROUPS; ++group) {
        // The groups are laid out back to back, each mBands wide. With 2 bands the frequency group
        // starts two parameters after the gain group, and the frequency range group starts 12
        // parameters after it.
        mGroupBase[group] = ZV_NET_DATA_SCALE(PEQ_PARAM_FIRST_BAND_GROUP + group * mBands);
    }
}

cPEQNetObject2::~cPEQNetObject2()
{
    RemoveFromNetwork();
}

void cPEQNetObject2::LinkFullyBypassed(const char* objectName, UWORD sourceParameter, bool remove)
{
    QueueParameterLink(objectName, sourceParameter, GetName(), PEQ_PARAM_FULLY_BYPASSED, true, remove, true);
}

void cPEQNetObject2::LinkOrDefault(const char* objectName, UWORD sourceParameter, ZV_NET_DATA_SCALE ownParameter,
                                   bool remove, bool bidirect, const std::function<void()>& writeDefault)
{
    // A source parameter of 0 means nothing is linked; the driver gets the item's default instead.
    if (sourceParameter == 0) {
        writeDefault();
        return;
    }
    QueueParameterLink(objectName, sourceParameter, GetName(), ownParameter, true, remove, bidirect);
}

void cPEQNetObject2::LinkBand(UBYTE band, const char* objectName, UWORD bypassParameter, UWORD freqRangeParameter,
                              UWORD freqParameter, UWORD widthParameter, UWORD gainParameter, UWORD typeParameter,
                              UWORD bandPassParameter, UWORD bandPassFreqParameter, bool remove, UBYTE defaultBypass,
                              UWORD defaultFreqMin, UWORD defaultFreqMax, UWORD defaultFreq, UWORD defaultWidth,
                              GAIN defaultGain, UBYTE defaultType, UBYTE defaultBandPass, UWORD defaultBandPassFreq)
{
    // The band is checked here because GroupParameter would otherwise name a parameter of the next
    // group. For example, band 2 of 2 in the gain group is band 0 of the frequency group.
    if (band >= mBands) {
        LOG_ERROR("\"%s\": band %d outside its %d bands not linked", LogName(), int(band), int(mBands));
        return;
    }
    // The lambdas capture by reference. That holds only because LinkOrDefault calls them before it
    // returns.
    cPEQDriver& driver = *mDriver;
    LinkOrDefault(objectName, bypassParameter, GroupParameter(GROUP_BYPASS, band), remove, true,
                  [&] { driver.WriteBandBypassed(band, defaultBypass != 0); });
    // The range is the unit's to give: the graph never sends it back.
    LinkOrDefault(objectName, freqRangeParameter, GroupParameter(GROUP_FREQ_RANGE, band), remove, false,
                  [&] { driver.WriteBandFreqRange(band, defaultFreqMin, defaultFreqMax); });
    LinkOrDefault(objectName, freqParameter, GroupParameter(GROUP_FREQ, band), remove, true,
                  [&] { driver.WriteBandFreq(band, defaultFreq); });
    LinkOrDefault(objectName, widthParameter, GroupParameter(GROUP_WIDTH, band), remove, true,
                  [&] { driver.WriteBandWidthIndex(band, defaultWidth); });
    LinkOrDefault(objectName, gainParameter, GroupParameter(GROUP_GAIN, band), remove, true,
                  [&] { driver.WriteBandGain(band, defaultGain); });
    LinkOrDefault(objectName, typeParameter, GroupParameter(GROUP_TYPE, band), remove, true,
                  [&] { driver.WriteBandEQType(band, defaultType); });
    // The band-pass items are channel-wide, so every LinkBand call links or resets the same two
    // parameters, whatever its band.
    LinkOrDefault(objectName, bandPassParameter, PEQ_PARAM_BAND_PASS, remove, true,
                  [&] { driver.WriteBandPass(defaultBandPass != 0); });
    LinkOrDefault(objectName, bandPassFreqParameter, PEQ_PARAM_BAND_PASS_FREQ, remove, true,
                  [&] { driver.WriteBandPassFreq(defaultBandPassFreq); });
}

void cPEQNetObject2::EntrypointMessage(cZVNetMessage& message)
{
    const ZV_NET_DATA_SCALE method = message.mMethod;
    switch (method) {
    case PEQ_PARAM_BAND_PASS:
        if (HasPayload(message, 1)) {
            // Any non-zero byte is normalised to the boolean byte before it is stored and passed
            // on.
            mLastBandPass = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(0)));
            mDriver->BandPassFromNetwork(mLastBandPass != 0);
        }
        return;
    case PEQ_PARAM_BAND_PASS_FREQ:
        if (HasPayload(message, 2)) {
            mLastBandPassFreq = message.GetUWORD(0);
            mDriver->BandPassFreqFromNetwork(mLastBandPassFreq);
        }
        return;
    case PEQ_PARAM_FULLY_BYPASSED:
        if (HasPayload(message, 1)) {
            mLastFullyBypassed = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(0)));
            mDriver->FullyBypassedFromNetwork(mLastFullyBypassed != 0);
        }
        return;
    default:
        break;
    }
    // Parameters after the channel-wide three are band parameters. With 2 bands, a message to 4103
    // falls in group 2 (width, base 4103) as band 0.
    for (int group = 0; group < NUMBER_OF_GROUPS; ++group) {
        if (method >= mGroupBase[group] && method < mGroupBase[group] + mBands) {
            HandleBandMessage(eGroup(group), UBYTE(method - mGroupBase[group]), message);
            return;
        }
    }
    // Any number in no group goes to cNetObject's handling.
    cNetObject::EntrypointMessage(message);
}

void cPEQNetObject2::HandleBandMessage(eGroup group, UBYTE band, const cZVNetMessage& message)
{
    // The reserved group is logged and dropped before the length check, so its payload is never
    // read.
    if (group == GROUP_QTYPE) {
        LOG_ERROR("PEQ Graph Driver QType. Handling NYI");
        return;
    }
    // A message shorter than its group needs is dropped before it reaches the driver. The
    // frequency range reads UWORDs at offsets 0 and 2.
    if (!HasPayload(message, kGroupPayloadBytes[group])) {
        return;
    }
    switch (group) {
    case GROUP_GAIN:
        mLastGains[band] = UWORDToGAIN(message.GetUWORD(0));
        mDriver->GainFromNetwork(band, mLastGains[band]);
        break;
    case GROUP_FREQ:
        mLastFrequencies[band] = message.GetUWORD(0);
        mDriver->FreqFromNetwork(band, mLastFrequencies[band]);
        break;
    case GROUP_WIDTH:
        mLastWidths[band] = message.GetUWORD(0);
        mDriver->WidthFromNetwork(band, mLastWidths[band]);
        break;
    case GROUP_TYPE:
        mLastTypes[band] = message.GetUBYTE(0);
        mDriver->TypeFromNetwork(band, mLastTypes[band]);
        break;
    case GROUP_BYPASS:
        // Any non-zero byte counts as bypassed.
        mLastBypassed[band] = BoolToUBYTE(message.GetUBYTE(0) != 0);
        mDriver->BypassFromNetwork(band, mLastBypassed[band] != 0);
        break;
    case GROUP_FREQ_RANGE:
        mLastFreqMinima[band] = message.GetUWORD(0);
        mLastFreqMaxima[band] = message.GetUWORD(2);
        mDriver->FreqRangeFromNetwork(band, mLastFreqMinima[band], mLastFreqMaxima[band]);
        break;
    case GROUP_QTYPE:
    case NUMBER_OF_GROUPS:
        break;
    }
}

void cPEQNetObject2::ActionTick()
{
    // Only gain, frequency, width and type are compared per band. Bypass, frequency range, band
    // pass and fully bypassed values written by the graph are not sent from here.
    for (UBYTE band = 0; band < mBands; ++band) {
        // The copy is updated before sending, so a value goes out once per change. The copies
        // start at 0, so a driver value that is still 0 at the first tick is not sent.
        if (const GAIN gain = mDriver->GetBandGain(band); gain != mLastGains[band]) {
            mLastGains[band] = gain;
            SendBandGain(band, gain);
        }
        if (const UWORD freq = mDriver->GetBandFreq(band); freq != mLastFrequencies[band]) {
            mLastFrequencies[band] = freq;
            SendBandFreq(band, freq);
        }
        if (const UWORD width = mDriver->GetBandWidth(band); width != mLastWidths[band]) {
            mLastWidths[band] = width;
            SendBandWidth(band, width);
        }
        if (const UBYTE type = mDriver->GetBandType(band); type != mLastTypes[band]) {
            mLastTypes[band] = type;
            SendBandType(band, type);
        }
    }
    // This copy starts at the driver's own default, so an untouched band-pass frequency is not
    // sent on the first tick.
    if (const UWORD freq = mDriver->GetBandPassFreq(); freq != mLastBandPassFreq) {
        mLastBandPassFreq = freq;
        SendBandPassFreq(freq);
    }
}

void cPEQNetObject2::SendBandGain(UBYTE band, GAIN gain)
{
    SendUWORD(GroupParameter(GROUP_GAIN, band), GAINToUWORD(gain));
}

void cPEQNetObject2::SendBandFreq(UBYTE band, UWORD freq)
{
    SendUWORD(GroupParameter(GROUP_FREQ, band), freq);
}

void cPEQNetObject2::SendBandWidth(UBYTE band, UWORD width)
{
    SendUWORD(GroupParameter(GROUP_WIDTH, band), width);
}

void cPEQNetObject2::SendBandType(UBYTE band, UBYTE type)
{
    SendUBYTE(GroupParameter(GROUP_TYPE, band), type);
}

void cPEQNetObject2::SendBandPassFreq(UWORD freq)
{
    SendUWORD(PEQ_PARAM_BAND_PASS_FREQ, freq);
}

void cPEQNetObject2::SendUWORD(ZV_NET_DATA_SCALE method, UWORD value)
{
    // Each send reuses the object's single message buffer, prepared afresh as a notice for the
    // given parameter, and hands it to the inform list.
    cZVNetMessage& message = PrepareNotice(mOwnMessage, method);
    message.AppendUWORD(value);
    SendToInformList(message);
}

void cPEQNetObject2::SendUBYTE(ZV_NET_DATA_SCALE method, UBYTE value)
{
    cZVNetMessage& message = PrepareNotice(mOwnMessage, method);
    message.AppendUBYTE(value);
    SendToInformList(message);
}
