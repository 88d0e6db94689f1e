/*
 * Carries one continuous UWORD code between QML and a controller net object, seen by QML both as
 * the code and as a 0..1 position. QML writes go through StoreChanged and network writes through
 * ControllerValueFromNetwork, and both end in Notify. Encoder deltas from the network pass through
 * DeltaStep, which picks a fine or an accelerated law by range size, and then through StepValue.
 * StepValue reads the value back so that each moving delta changes it. Linking is refused until a
 * net object is bound.
 */
#include "gui/drivers/QtSignalSlotContinuousControllerDriver.h"

#include "gui/drivers/DriverBinding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using sDeltaStep = cQtSignalSlotContinuousControllerDriver::sDeltaStep;

// Ranges below this step by the fine law, the rest by the accelerated one.
constexpr int kFineLawRangeLimit = 136;
// Caps the encoder steps per value step, so a tiny range such as 5 needs 10 steps per unit rather
// than 136/5 = 27.
constexpr int kMaxEncoderStepsPerValueStep = 10;

// Encoder steps accumulate until they make whole value steps; the rest is
// carried (with its sign) to the next delta.
sDeltaStep FineStep(int range, SWORD remainder, SWORD delta)
{
    // Range 20 gives perStep = min(6, 10) = 6. With a remainder of 4 and a delta of 3 the sum is
    // 7, which yields 1 step and a remainder of 1. With a remainder of -2 and a delta of -5 the
    // sum is -7, which yields 1 step and a remainder of -1.
    const int perStep = std::min(kFineLawRangeLimit / range, kMaxEncoderStepsPerValueStep);
    const int sum = SWORD(remainder + delta);
    if (sum >= perStep) {
        return {true, SWORD(sum % perStep), sum / perStep};
    }
    if (sum <= -perStep) {
        return {true, SWORD(-(-sum % perStep)), -sum / perStep};
    }
    // A turn the other way first cancels the carried remainder: a remainder of 4 and a delta of -1
    // leave 3 and no move.
    return {false, SWORD(sum), 0};
}

// The least fraction of the range that a turn of n encoder steps moves: the
// faster the turn, the larger the share.
double AcceleratedFloor(int n)
{
    static constexpr double kFloors[] = {0.0001, 0.00033, 0.001, 0.0033, 0.01, 0.02, 0.04, 0.04, 0.06, 0.06};
    // Only reached with n of 3 or more, so the index runs from 0 (n = 3) to 9 (n = 12).
    if (n <= 12) {
        return kFloors[n - 3];
    }
    // For n = 13 the floor is 0.06 + 0.007 = 0.067. For n = 27 it is 0.06 + 0.105 + 0.01 = 0.175.
    double floor = 0.06 + 0.007 * ((n - 12) % 256);
    if (n >= 27) {
        floor += 0.01 * ((n - 26) % 256);
    }
    return floor;
}

sDeltaStep AcceleratedStep(int range, SWORD remainder, SWORD delta)
{
    const int n = std::abs(int(delta));
    if (n <= 2) {
        // One or two steps move one-to-one, and the carried remainder passes through untouched.
        return {true, remainder, n};
    }
    // For range 1000 and n = 5, 5/1000 beats the floor 0.001, giving 5 steps. For n = 8 the floor
    // 0.02 wins, and 0.02 * 1000 + 0.5 truncates to 20 steps.
    const double share = std::max(n * (1.0 / range), AcceleratedFloor(n));
    return {true, remainder, int(share * range + 0.5)};
}

} // namespace

cQtSignalSlotContinuousControllerDriver::cQtSignalSlotContinuousControllerDriver(const char* netObjectName, UWORD min,
                                                                                 UWORD max, bool levelType,
                                                                                 UBYTE readSignalDivider,
                                                                                 QObject* parent)
    : QObject(parent)
    , cContinuousControllerWithDeltaDriver(nullptr, min, max, levelType, false)
    , mValue(min)
    , mReadSignal(readSignalDivider)
{
    // Binding happens only after every member is set. A driver made without a name stays unbound
    // until QML sets netObjectName.
    if (netObjectName) {
        setNetObjectName(QString::fromLocal8Bit(netObjectName));
    }
}

cQtSignalSlotContinuousControllerDriver::cQtSignalSlotContinuousControllerDriver(QObject* parent,
                                                                                 const char* netObjectName, UWORD min,
                                                                                 UWORD max, bool levelType,
                                                                                 UBYTE readSignalDivider)
    : cQtSignalSlotContinuousControllerDriver(netObjectName, min, max, levelType, readSignalDivider, parent)
{
}

cQtSignalSlotContinuousControllerDriver::~cQtSignalSlotContinuousControllerDriver()
{
    // Called here so the net object leaves the network while this driver's overrides still exist.
    DeleteNetObject();
}

QString cQtSignalSlotContinuousControllerDriver::netObjectName() const
{
    return nDriverBinding::NetObjectName(*this);
}

void cQtSignalSlotContinuousControllerDriver::setNetObjectName(const QString& name)
{
    if (nDriverBinding::Bind(*this, name, __PRETTY_FUNCTION__,
                             [this](const char* localName) { CreateControllerObject(localName); })) {
        // NetObjectNameChanged is emitted only when Bind returns true.
        emit NetObjectNameChanged();
    }
}

void cQtSignalSlotContinuousControllerDriver::DeleteNetObject()
{
    DeleteAudioObject();
}

cQtSignalSlotContinuousControllerDriver::sDeltaStep
cQtSignalSlotContinuousControllerDriver::DeltaStep(UWORD range, SWORD remainder, SWORD delta)
{
    // Guards the divisions by range in both laws. The remainder is returned as it came, so a
    // carried fine turn survives.
    if (range == 0 || delta == 0) {
        return {false, remainder, 0};
    }
    return range < kFineLawRangeLimit ? FineStep(range, remainder, delta) : AcceleratedStep(range, remainder, delta);
}

void cQtSignalSlotContinuousControllerDriver::setRange(UWORD Min, UWORD Max, bool LevelType)
{
    SetRange(Min, Max, LevelType);
}

void cQtSignalSlotContinuousControllerDriver::setValue(float value)
{
    SetValue(value);
}

float cQtSignalSlotContinuousControllerDriver::valueFromNetworkValue(int NetworkValue) const
{
    // The cast keeps the low 16 bits, so 65537 is placed as code 1.
    return GetNormalisedValue(UWORD(NetworkValue));
}

void cQtSignalSlotContinuousControllerDriver::LinkRangeFrom(const char* path, ZV_NET_DATA_SCALE method, bool Remove)
{
    // With no audio object the link request is dropped, so a driver must be bound before it is
    // linked.
    if (GetAudioObject()) {
        cContinuousControllerWithDeltaDriver::LinkRangeFrom(path, method, Remove);
    }
}

void cQtSignalSlotContinuousControllerDriver::LinkValueFrom(const char* path, ZV_NET_DATA_SCALE method, bool Remove,
                                                            bool Bidirect)
{
    if (GetAudioObject()) {
        cContinuousControllerWithDeltaDriver::LinkValueFrom(path, method, Remove, Bidirect);
    }
}

void cQtSignalSlotContinuousControllerDriver::LinkRangeTo(const char* path, ZV_NET_DATA_SCALE method, bool Remove)
{
    if (GetAudioObject()) {
        cContinuousControllerWithDeltaDriver::LinkRangeTo(path, method, Remove);
    }
}

void cQtSignalSlotContinuousControllerDriver::LinkValueTo(const char* path, ZV_NET_DATA_SCALE method, bool Remove,
                                                          bool Bidirect)
{
    if (GetAudioObject()) {
        cContinuousControllerWithDeltaDriver::LinkValueTo(path, method, Remove, Bidirect);
    }
}

UWORD cQtSignalSlotContinuousControllerDriver::ReadControllerValue()
{
    const UWORD value = UWORD(networkValue());
    // Each call counts towards the divider. ControllerValueRead carries the stored code, while the
    // return is its network form.
    if (mReadSignal.Count()) {
        emit ControllerValueRead(value);
    }
    return ToNetworkValue(value);
}

void cQtSignalSlotContinuousControllerDriver::ControllerValueFromNetwork(UWORD value)
{
    mValue.store(value, std::memory_order_relaxed);
    // StepValue also writes through here, so each step notifies even when the code is unchanged.
    Notify(value);
}

void cQtSignalSlotContinuousControllerDriver::DeltaFromNetwork(SWORD delta)
{
    // Steps are never negative; the direction comes from the sign of the delta.
    const sDeltaStep step = DeltaStep(GetRange(), mDeltaRemainder, delta);
    mDeltaRemainder = step.remainder;
    if (step.move) {
        StepValue(delta >= 0, step.steps);
    }
}

void cQtSignalSlotContinuousControllerDriver::SetRange(UWORD min, UWORD max, bool LevelType)
{
    cContinuousControllerWithDeltaDriver::SetRange(min, max, LevelType);
    emit rangeChanged();
}

void cQtSignalSlotContinuousControllerDriver::SetNetworkValue(int Value)
{
    // The value is clamped to the range first, then converted to network form, and stored only if
    // that form differs from the stored code.
    StoreChanged(ToNetworkValue(LimitToRange(Value)));
}

void cQtSignalSlotContinuousControllerDriver::setNetworkValue(int Value)
{
    SetNetworkValue(Value);
}

void cQtSignalSlotContinuousControllerDriver::SetValue(float Value)
{
    if (!std::isnan(Value)) {
        StoreChanged(ValueFromNormalised(Value));
    }
}

void cQtSignalSlotContinuousControllerDriver::StoreChanged(UWORD value)
{
    // A repeated write of the same code emits nothing.
    if (value != networkValue()) {
        mValue.store(value, std::memory_order_relaxed);
        Notify(value);
    }
}

void cQtSignalSlotContinuousControllerDriver::Notify(UWORD value)
{
    // The code is emitted first, then the position, then the one notify shared by value,
    // network_value and networkValue.
    emit ValueChanged(int(value));
    emit ValueChanged(GetNormalisedValue(value));
    emit ValuePropertyChanged();
}

void cQtSignalSlotContinuousControllerDriver::StepValue(bool up, int steps)
{
    // Step from the value the network form stands for: with LevelType "off"
    // is sent as 0 but stands for min, and a step from 0 would put a value
    // below min on the network.
    const int current = FromNetworkValue(ReadControllerValue());
    const int min = GetMin();
    const int max = GetMax();
    // With min 0, max 100, current 98, up and 5 steps, 100 is written rather than 103.
    ControllerValueFromNetwork(UWORD(up ? std::min(current + steps, max) : std::max(current - steps, min)));
    const bool atLimit = up ? current >= max : current <= min;
    // When the value reads back as current, one more unit is written unless current is already at
    // the limit. Each StepValue counts two or three reads towards the read signal.
    if (FromNetworkValue(ReadControllerValue()) == current && !atLimit) {
        ControllerValueFromNetwork(UWORD(up ? current + 1 : current - 1));
    }
}
