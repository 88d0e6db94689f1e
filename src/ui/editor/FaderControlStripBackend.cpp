/*
 * Builds one strip's four QML drivers, each a child named from the strip name, and binds them by
 * name to net objects. Construction only creates the drivers, LinkToNetObjects binds them, and
 * DeleteNetObjects takes their net objects off the network again. The short LinkToNetObjects
 * overload forwards one object name to all four links of the long one.
 */
#include "ui/editor/FaderControlStripBackend.h"

#include "gui/drivers/QtBooleanSwitchDriver.h"
#include "gui/drivers/QtSignalSlotContinuousControllerDriver.h"
#include "gui/drivers/QtSignalSlotMeterDriver.h"

#include <QByteArray>

namespace {

constexpr bool kTicked = true;
constexpr bool kLevelType = true;
constexpr bool kStartAtZero = false;
constexpr int kBallisticsMode = 0;

/// The strip's name, a blank and what the object is.
QByteArray ObjectName(const char* strip, const char* object)
{
    // A null strip name counts as empty, so the result then begins with the blank: null and "Mute
    // Switch" give " Mute Switch".
    return QByteArray(strip ? strip : "") + ' ' + object;
}

} // namespace

// Members initialise in declaration order, which matches this list. min and max reach only the
// fader; the meter always takes the fixed class constants.
cFaderControlStripBackend::cFaderControlStripBackend(const char* name, QObject* parent, UWORD min, UWORD max,
                                                     bool inputFader)
    : QObject(parent)
    , mMute(new cQtBooleanSwitchDriver(ObjectName(name, "Mute Switch").constData(), kReadSignalDivider, kTicked,
                                       this))
    , mPolarity(new cQtBooleanSwitchDriver(ObjectName(name, "Polarity Switch").constData(), kReadSignalDivider,
                                           kTicked, this))
    , mFader(new cQtSignalSlotContinuousControllerDriver(ObjectName(name, "Fader Widget").constData(), min, max,
                                                         kLevelType, kReadSignalDivider, this))
    , mMeter(new cQtSignalSlotMeterDriver(ObjectName(name, "Meter Widget").constData(), kMeterBottom, kMeterTop,
                                          kMeterAttackStep, kMeterDecayStep, kStartAtZero, kBallisticsMode, this))
    , mInputFader(inputFader)
{
}

void cFaderControlStripBackend::LinkToNetObjects(const char* muteObject, UWORD muteParameter,
                                                 const char* polarityObject, UWORD polarityParameter,
                                                 const char* faderObject, UWORD faderParameter,
                                                 const char* meterSource, UWORD meterParameter)
{
    // These name the link calls' boolean arguments: no removal, synchronised, both ways.
    constexpr bool kRemove = false;
    constexpr bool kSync = true;
    constexpr bool kBidirect = true;
    mMute->LinkValueFrom(muteObject, muteParameter, kRemove, kSync, kBidirect);
    mPolarity->LinkValueFrom(polarityObject, polarityParameter, kRemove, kSync, kBidirect);
    mFader->LinkValueFrom(faderObject, faderParameter, kRemove, kBidirect);
    // A meter whose name was refused has nothing to link: its source would
    // only log a missing path.
    if (mMeter->GetAudioObject()) {
        mMeter->LinkToMeterSource(meterSource, meterParameter, kRemove);
    }
}

void cFaderControlStripBackend::LinkToNetObjects(const char* objectName, UWORD muteParameter,
                                                 UWORD polarityParameter, UWORD faderParameter, UWORD meterParameter)
{
    // With "X" for objectName, mute, polarity and fader link to X, and the meter reads from X as
    // well.
    LinkToNetObjects(objectName, muteParameter, objectName, polarityParameter, objectName, faderParameter,
                     objectName, meterParameter);
}

void cFaderControlStripBackend::DeleteNetObjects()
{
    // Each driver takes only its own net object off the network; the drivers stay alive as
    // children.
    mMute->DeleteNetObject();
    mPolarity->DeleteNetObject();
    mFader->DeleteNetObject();
    mMeter->DeleteNetObject();
}
