/*
 * Creates the drivers of one equaliser band, names each one from the channel, the band and its
 * part, links them to a unit's parameters and takes their net objects off the network again. The
 * shelf switch exists only when asked for, so every later step checks it for null.
 */
#include "ui/eq/PEQBandDrivers.h"

#include "gui/drivers/QtBooleanSwitchDriver.h"
#include "gui/drivers/QtIntegerSwitchDriver.h"
#include "gui/drivers/QtSignalSlotContinuousControllerDriver.h"

#include <QByteArray>

namespace {

constexpr UBYTE kReadSignalDivider = 50;

QByteArray DriverName(const char* channel, const char* band, const char* part)
{
    // For example, channel "L", band "LF" and part "Band Bypass Switch" give "LChannel PEQ LF Band
    // Bypass Switch".
    return QByteArray(channel) + "Channel PEQ " + band + ' ' + part;
}

} // namespace

cPEQBandDrivers::cPEQBandDrivers(const char* channel, const char* band, UWORD freqMin, UWORD freqMax,
                                 bool hasShelfSwitch, QObject* parent)
    : QObject(parent)
{
    // Without a shelf switch, mBandTypeSwitchDriver stays null, and both LinkToUnit and
    // DeleteNetObjects skip it.
    if (hasShelfSwitch) {
        mBandTypeSwitchDriver = new cQtIntegerSwitchDriver(DriverName(channel, band, "Shelf Switch").constData(),
                                                           kReadSignalDivider, true, this);
    }
    // Frequency runs over freqMin to freqMax, width over 0 to kWidthMax and gain over kGainMin to
    // kGainMax. All drivers share the same read divider and are children of this object.
    mFrequencyDriver = new cQtSignalSlotContinuousControllerDriver(
        DriverName(channel, band, "Freq TFT Edit Box").constData(), freqMin, freqMax, false, kReadSignalDivider, this);
    mWidthDriver = new cQtSignalSlotContinuousControllerDriver(DriverName(channel, band, "Width TFT Edit Box").constData(),
                                                               0, kWidthMax, false, kReadSignalDivider, this);
    mGainDriver = new cQtSignalSlotContinuousControllerDriver(DriverName(channel, band, "Gain TFT Edit Box").constData(),
                                                              kGainMin, kGainMax, false, kReadSignalDivider, this);
    mBypassDriver = new cQtBooleanSwitchDriver(DriverName(channel, band, "Band Bypass Switch").constData(),
                                               kReadSignalDivider, true, this);
}

void cPEQBandDrivers::LinkToUnit(const char* unitName, std::optional<UWORD> freqRangeParameter, UWORD freqParameter,
                                 std::optional<UWORD> widthParameter, std::optional<UWORD> gainParameter,
                                 std::optional<UWORD> typeParameter, UWORD bypassParameter)
{
    // A range parameter is linked only when one is given, and it is linked before the value.
    if (freqRangeParameter) {
        mFrequencyDriver->LinkRangeFrom(unitName, *freqRangeParameter, false);
    }
    mFrequencyDriver->LinkValueFrom(unitName, freqParameter, false, true);
    if (widthParameter) {
        mWidthDriver->LinkValueFrom(unitName, *widthParameter, false, true);
    }
    if (gainParameter) {
        mGainDriver->LinkValueFrom(unitName, *gainParameter, false, true);
    }
    // A type parameter is ignored without a shelf switch driver, so passing one to a band built
    // without it is harmless.
    if (typeParameter && mBandTypeSwitchDriver) {
        mBandTypeSwitchDriver->LinkValueFrom(unitName, *typeParameter, false, true, true);
    }
    // The bypass is linked for every call, because its parameter is not optional.
    mBypassDriver->LinkValueFrom(unitName, bypassParameter, false, true, true);
}

void cPEQBandDrivers::DeleteNetObjects()
{
    if (mBandTypeSwitchDriver) {
        mBandTypeSwitchDriver->DeleteNetObject();
    }
    mFrequencyDriver->DeleteNetObject();
    mWidthDriver->DeleteNetObject();
    mGainDriver->DeleteNetObject();
    mBypassDriver->DeleteNetObject();
}
