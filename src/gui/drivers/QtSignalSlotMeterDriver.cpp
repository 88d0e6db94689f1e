/*
 * Feeds a meter level and its peak from a meter net object to QML. Binding by name creates the
 * meter object, and LinkToMeterSource queues a link from a source parameter into it.
 * UpdateMeterValues stores the levels in atomics and emits only for the parts that moved.
 * Normalise places a level between bottom and top as 0..1. The QML setters for attack and decay
 * keep the steps in the base and copy them into the meter object under the registry lock.
 */
#include "gui/drivers/QtSignalSlotMeterDriver.h"

#include "gui/drivers/DriverBinding.h"
#include "kernel/MeterNet.h"
#include "kernel/ParameterLinkingCommand.h"
#include "kernel/Syscall.h"

#include <algorithm>

cQtSignalSlotMeterDriver::cQtSignalSlotMeterDriver(const char* netObjectName, GAIN bottomOfMeter, GAIN topOfMeter,
                                                   GAIN attackStep, GAIN decayStep, bool startAtZero,
                                                   int ballisticsMode, QObject* parent)
    : QObject(parent)
    , cMeterDisplayDriverBase(nullptr, attackStep, decayStep, false, 0)
    , mMeter(startAtZero ? GAIN(0) : GAIN_MINUS_INFINITY)
    , mPeak(startAtZero ? GAIN(0) : GAIN_MINUS_INFINITY)
    , mBottom(bottomOfMeter)
    , mTop(topOfMeter)
    , mNoBallistics(ballisticsMode == kNoBallisticsMode)
{
    if (netObjectName) {
        setNetObjectName(QString::fromLocal8Bit(netObjectName));
    }
}

cQtSignalSlotMeterDriver::cQtSignalSlotMeterDriver(QObject* parent, const char* netObjectName, GAIN bottomOfMeter,
                                                   GAIN topOfMeter, GAIN attackStep, GAIN decayStep, bool startAtZero,
                                                   int ballisticsMode)
    : cQtSignalSlotMeterDriver(netObjectName, bottomOfMeter, topOfMeter, attackStep, decayStep, startAtZero,
                               ballisticsMode, parent)
{
}

cQtSignalSlotMeterDriver::~cQtSignalSlotMeterDriver()
{
    DeleteNetObject();
}

QString cQtSignalSlotMeterDriver::netObjectName() const
{
    return nDriverBinding::NetObjectName(*this);
}

void cQtSignalSlotMeterDriver::setNetObjectName(const QString& name)
{
    if (nDriverBinding::Bind(*this, name, __PRETTY_FUNCTION__,
                             [this](const char* localName) { CreateMeterObject(localName, false, 0); })) {
        // netObjectNameChanged is emitted only when Bind returns true.
        emit netObjectNameChanged();
    }
}

void cQtSignalSlotMeterDriver::DeleteNetObject()
{
    DeleteAudioObject();
}

void cQtSignalSlotMeterDriver::LinkToMeterSource(const char* sourcePath, UWORD sourceParameter, bool remove)
{
    // mNoBallistics is read only here, so changing it later leaves an existing link's destination
    // as it was until relinked.
    const ZV_NET_DATA_SCALE destination = mNoBallistics ? M_METER_VALUE_AND_PEAK : M_METER_VALUE;
    QueueParameterLink({sourcePath, sourceParameter}, {GetAudioObjectName(), destination}, remove, false, false);
}

void cQtSignalSlotMeterDriver::resetMeterBallistics()
{
    if (cMeterNet* meter = MeterObject()) {
        // The flag is set under the registry lock, which the delivery thread holds while it runs
        // the meter object.
        LockRegistry();
        meter->SetResetFlag();
        UnlockRegistry();
    }
}

float cQtSignalSlotMeterDriver::getFloatForUWORD(UWORD Value) const
{
    // The code is taken as a level and placed in 0..1 like one.
    return Normalise(GAIN(Value));
}

void cQtSignalSlotMeterDriver::UpdateMeterValues(GAIN meter, GAIN peak)
{
    // The shown peak never falls below the meter: a meter of -10 with a peak of -20 shows -10 for
    // both.
    const GAIN shownPeak = std::max(meter, peak);
    const bool meterMoved = meter != gainValue();
    const bool peakMoved = shownPeak != gainPeak();
    if (!meterMoved && !peakMoved) {
        return;
    }
    if (meterMoved) {
        mMeter.store(meter, std::memory_order_relaxed);
        emit GainValueChanged(meter);
        emit FloatValueChanged(Normalise(meter));
        emit ValueChanged();
    }
    if (peakMoved) {
        mPeak.store(shownPeak, std::memory_order_relaxed);
        emit PeakChanged();
    }
    // The two combined signals fire when either part moved.
    emit MeterValuesChanged1();
    emit MeterValuesChanged(meter, shownPeak);
}

void cQtSignalSlotMeterDriver::SetAttackStep(GAIN step)
{
    // Sets the base and notifies unconditionally, without touching the meter object. The
    // setAttackStep slot is the path that reaches it.
    cMeterDisplayDriverBase::SetAttackStep(step);
    emit attackStepChanged();
}

void cQtSignalSlotMeterDriver::SetDecayStep(GAIN step)
{
    cMeterDisplayDriverBase::SetDecayStep(step);
    emit decayStepChanged();
}

void cQtSignalSlotMeterDriver::setBottomOfMeter(GAIN BottomOfMeter)
{
    if (BottomOfMeter != bottomOfMeter()) {
        mBottom.store(BottomOfMeter, std::memory_order_relaxed);
        emit BottomOfMeterChanged(BottomOfMeter);
    }
}

void cQtSignalSlotMeterDriver::setTopOfMeter(GAIN TopOfMeter)
{
    if (TopOfMeter != topOfMeter()) {
        mTop.store(TopOfMeter, std::memory_order_relaxed);
        emit TopOfMeterChanged(TopOfMeter);
    }
}

void cQtSignalSlotMeterDriver::setNoBallistics(bool noBallistics)
{
    if (noBallistics != mNoBallistics) {
        mNoBallistics = noBallistics;
        emit noBallisticsChanged(noBallistics);
    }
}

void cQtSignalSlotMeterDriver::setAttackStep(GAIN step)
{
    if (step != GetAttackStep()) {
        cMeterDisplayDriverBase::SetAttackStep(step);
        // The step reaches the meter object only when it changed.
        CopyIntoMeter(&cMeterNet::SetAttackStep, step);
        emit attackStepChanged();
    }
}

void cQtSignalSlotMeterDriver::setDecayStep(GAIN step)
{
    if (step != GetDecayStep()) {
        cMeterDisplayDriverBase::SetDecayStep(step);
        CopyIntoMeter(&cMeterNet::SetDecayStep, step);
        emit decayStepChanged();
    }
}

void cQtSignalSlotMeterDriver::CopyIntoMeter(void (cMeterNet::*set)(GAIN), GAIN step)
{
    // The member pointer lets both steps share one null check and the registry lock.
    if (cMeterNet* meter = MeterObject()) {
        LockRegistry();
        (meter->*set)(step);
        UnlockRegistry();
    }
}

float cQtSignalSlotMeterDriver::Normalise(GAIN level) const
{
    // In int: the span of two 16-bit levels needs 17 bits.
    const int bottom = bottomOfMeter();
    const int top = topOfMeter();
    const int span = top - bottom;
    // A top at or below the bottom gives 0 for every level, with no division by zero.
    if (span <= 0) {
        return 0.0f;
    }
    // With bottom -600 and top 0, a level of -150 gives 450/600 = 0.75, and a level of 20 is
    // clamped to 0, giving 1.
    const int clamped = level > top ? top : (level < bottom ? bottom : level);
    return float(clamped - bottom) / float(span);
}
