/*
 * Holds one equaliser channel's band values for its graph and passes them between the GUI and the
 * object network. Write slots from the graph only store values; the net object reads them and
 * sends them on its tick. The ...FromNetwork calls store network values and emit a signal only
 * when a value changes, so repeated identical messages stay silent. Every per-band call first
 * checks the band index, so the value arrays, sized once in the constructor, are not indexed past
 * their end.
 */
#include "ui/eq/PEQDriver.h"

#include "gui/drivers/DriverBinding.h"
#include "kernel/Log.h"
#include "ui/eq/PEQNetObject2.h"

cPEQDriver::cPEQDriver(const char* name, UBYTE numberOfBands, QObject* parent)
    : cPEQDriverInterface(parent)
    , mBands(numberOfBands)
    , mGains(numberOfBands)
    , mFrequencies(numberOfBands)
    , mWidths(numberOfBands)
    , mTypes(numberOfBands)
    , mBypassed(numberOfBands)
    , mFreqMinima(numberOfBands)
    , mFreqMaxima(numberOfBands)
{
    // With no bands every value array is empty and no net object is bound, so GetNetObject stays
    // null and both Link calls do nothing.
    if (mBands == 0) {
        LOG_ERROR("EQ driver \"%s\" without bands: no net object made", name ? name : "");
        return;
    }
    // A name the registry refuses (taken by another panel's graph) leaves the
    // driver without a net object rather than with one that ticks unnamed.
    nDriverBinding::Bind(*this, QString::fromLatin1(name), "cPEQDriver::cPEQDriver", [this](const char* localName) {
        // The net object keeps this driver's pointer and calls back into it. It is sized by
        // mBands, which the initialiser list has already set.
        SetAudioObject(std::make_unique<cPEQNetObject2>(localName, this, mBands));
    });
}

cPEQDriver::~cPEQDriver()
{
    // The net object is removed first, so it cannot call back into the band arrays while they are
    // being destroyed.
    DeleteNetObject();
}

bool cPEQDriver::HasBand(UBYTE band, const char* operation) const
{
    // Band indices are zero-based. A driver of 4 bands accepts 0 to 3; band 4 is logged with the
    // operation's name and rejected.
    if (band < mBands) {
        return true;
    }
    LOG_ERROR("%s: band %d outside the driver's %d bands", operation, int(band), int(mBands));
    return false;
}

GAIN cPEQDriver::GetBandGain(UBYTE band) const
{
    return HasBand(band, "GetBandGain") ? mGains.Get(band) : GAIN(0);
}

UWORD cPEQDriver::GetBandFreq(UBYTE band) const
{
    return HasBand(band, "GetBandFreq") ? mFrequencies.Get(band) : UWORD(0);
}

UWORD cPEQDriver::GetBandWidth(UBYTE band) const
{
    return HasBand(band, "GetBandWidth") ? mWidths.Get(band) : UWORD(0);
}

UBYTE cPEQDriver::GetBandType(UBYTE band) const
{
    return HasBand(band, "GetBandType") ? mTypes.Get(band) : UBYTE(0);
}

UWORD cPEQDriver::GetBandFreqMin(UBYTE band) const
{
    return HasBand(band, "GetBandFreqMin") ? mFreqMinima.Get(band) : UWORD(0);
}

UWORD cPEQDriver::GetBandFreqMax(UBYTE band) const
{
    return HasBand(band, "GetBandFreqMax") ? mFreqMaxima.Get(band) : UWORD(0);
}

bool cPEQDriver::GetBandBypassed(UBYTE band) const
{
    // An out-of-range band reads as not bypassed, because && skips the array read.
    return HasBand(band, "GetBandBypassed") && mBypassed.Get(band);
}

UWORD cPEQDriver::GetBandPassFreq() const
{
    return mBandPassFreq.load(std::memory_order_relaxed);
}

bool cPEQDriver::GetBandPass() const
{
    return mBandPass.load(std::memory_order_relaxed);
}

bool cPEQDriver::GetFullyBypassed() const
{
    return mFullyBypassed.load(std::memory_order_relaxed);
}

void cPEQDriver::WriteBandGain(UBYTE BandIndex, GAIN Gain)
{
    if (HasBand(BandIndex, "WriteBandGain")) {
        mGains.Set(BandIndex, Gain);
    }
}

void cPEQDriver::WriteBandFreq(UBYTE BandIndex, UWORD Freq)
{
    if (HasBand(BandIndex, "WriteBandFreq")) {
        mFrequencies.Set(BandIndex, Freq);
    }
}

void cPEQDriver::WriteBandWidthIndex(UBYTE BandIndex, UWORD WidthIndex)
{
    if (HasBand(BandIndex, "WriteBandWidthIndex")) {
        mWidths.Set(BandIndex, WidthIndex);
    }
}

void cPEQDriver::WriteBandFreqRange(UBYTE BandIndex, UWORD FreqMin, UWORD FreqMax)
{
    if (HasBand(BandIndex, "WriteBandFreqRange")) {
        mFreqMinima.Set(BandIndex, FreqMin);
        mFreqMaxima.Set(BandIndex, FreqMax);
    }
}

void cPEQDriver::WriteBandEQType(UBYTE BandIndex, UBYTE Type)
{
    if (HasBand(BandIndex, "WriteBandEQType")) {
        mTypes.Set(BandIndex, Type);
    }
}

void cPEQDriver::WriteBandBypassed(UBYTE BandIndex, bool Bypass)
{
    if (HasBand(BandIndex, "WriteBandBypassed")) {
        mBypassed.Set(BandIndex, Bypass);
    }
}

void cPEQDriver::WriteBandPassFreq(UWORD BandPassFreq)
{
    mBandPassFreq.store(BandPassFreq, std::memory_order_relaxed);
}

void cPEQDriver::WriteBandPass(bool BandPass)
{
    mBandPass.store(BandPass, std::memory_order_relaxed);
}

void cPEQDriver::WriteFullyBypassed(bool Bypass)
{
    mFullyBypassed.store(Bypass, std::memory_order_relaxed);
}

void cPEQDriver::GainFromNetwork(UBYTE band, GAIN gain)
{
    // The check runs before Change, so an out-of-range band never touches the array. Change stores
    // the value and reports a difference in one atomic exchange, so the signal fires once per real
    // change.
    if (HasBand(band, "GainFromNetwork") && mGains.Change(band, gain)) {
        emit GainChanged(band, gain);
    }
}

void cPEQDriver::FreqFromNetwork(UBYTE band, UWORD freq)
{
    if (HasBand(band, "FreqFromNetwork") && mFrequencies.Change(band, freq)) {
        emit FreqChanged(band, freq);
    }
}

void cPEQDriver::WidthFromNetwork(UBYTE band, UWORD width)
{
    if (HasBand(band, "WidthFromNetwork") && mWidths.Change(band, width)) {
        emit WidthChanged(band, width);
    }
}

void cPEQDriver::TypeFromNetwork(UBYTE band, UBYTE type)
{
    if (HasBand(band, "TypeFromNetwork") && mTypes.Change(band, type)) {
        emit TypeChanged(band, type);
    }
}

void cPEQDriver::FreqRangeFromNetwork(UBYTE band, UWORD freqMin, UWORD freqMax)
{
    if (!HasBand(band, "FreqRangeFromNetwork")) {
        return;
    }
    // Both exchanges run before the test, so the maximum is stored even when the minimum already
    // differs; a single || expression would skip it. The signal carries both values.
    const bool minChanged = mFreqMinima.Change(band, freqMin);
    const bool maxChanged = mFreqMaxima.Change(band, freqMax);
    if (minChanged || maxChanged) {
        emit FreqRangeChanged(band, freqMin, freqMax);
    }
}

void cPEQDriver::BypassFromNetwork(UBYTE band, bool bypass)
{
    if (HasBand(band, "BypassFromNetwork") && mBypassed.Change(band, bypass)) {
        emit BypassChanged(band, bypass);
    }
}

void cPEQDriver::BandPassFreqFromNetwork(UWORD freq)
{
    // The previous value comes back from the same atomic exchange that stores the new one, and
    // only a difference is emitted.
    if (mBandPassFreq.exchange(freq, std::memory_order_relaxed) != freq) {
        emit BandPassFreqChanged(freq);
    }
}

void cPEQDriver::BandPassFromNetwork(bool bandPass)
{
    if (mBandPass.exchange(bandPass, std::memory_order_relaxed) != bandPass) {
        emit BandPassChanged(bandPass);
    }
}

void cPEQDriver::FullyBypassedFromNetwork(bool bypass)
{
    if (mFullyBypassed.exchange(bypass, std::memory_order_relaxed) != bypass) {
        emit FullyBypassedChanged(bypass);
    }
}

void cPEQDriver::LinkFullyBypassed(const char* objectName, UWORD sourceParameter, bool remove)
{
    // Without a net object (0 bands, or after DeleteNetObject) the link request is dropped without
    // a log.
    if (cPEQNetObject2* netObject = GetNetObject()) {
        netObject->LinkFullyBypassed(objectName, sourceParameter, remove);
    }
}

void cPEQDriver::LinkBand(UBYTE band, const char* objectName, UWORD bypassParameter, UWORD freqRangeParameter,
                          UWORD freqParameter, UWORD widthParameter, UWORD gainParameter, UWORD typeParameter,
                          UWORD bandPassParameter, UWORD bandPassFreqParameter, bool remove, UBYTE defaultBypass,
                          UWORD defaultFreqMin, UWORD defaultFreqMax, UWORD defaultFreq, UWORD defaultWidth,
                          GAIN defaultGain, UBYTE defaultType, UBYTE defaultBandPass, UWORD defaultBandPassFreq)
{
    if (cPEQNetObject2* netObject = GetNetObject()) {
        netObject->LinkBand(band, objectName, bypassParameter, freqRangeParameter, freqParameter, widthParameter,
                            gainParameter, typeParameter, bandPassParameter, bandPassFreqParameter, remove,
                            defaultBypass, defaultFreqMin, defaultFreqMax, defaultFreq, defaultWidth, defaultGain,
                            defaultType, defaultBandPass, defaultBandPassFreq);
    }
}

void cPEQDriver::DeleteNetObject()
{
    // Deletion is left to the audio-driver base, which holds the object set in the constructor's
    // Bind callback.
    DeleteAudioObject();
}

cPEQNetObject2* cPEQDriver::GetNetObject() const
{
    // In this file the audio object is set only in the constructor's callback, and always to a
    // cPEQNetObject2, so the cast holds.
    return static_cast<cPEQNetObject2*>(GetAudioObject());
}
