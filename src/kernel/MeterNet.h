#pragma once

#include "kernel/NetObject.h"
#include "kernel/Types.h"

class cMeterDisplayDriverBase;

/// Parameters of a meter object; each level or setting arrives as a message
/// to one of them and is passed on to the meter's listeners once applied.
enum eMeterMethod : ZV_NET_DATA_SCALE {
    M_METER_VALUE = PARAMETER_BASE + 0,          ///< SWORD level, UBYTE take-as-is
    M_METER_VALUE_AND_PEAK = PARAMETER_BASE + 1, ///< SWORD meter, SWORD peak
    M_METER_ATTACK_STEP = PARAMETER_BASE + 2,    ///< UWORD gain code
    M_METER_DECAY_STEP = PARAMETER_BASE + 3,     ///< UWORD gain code
    M_METER_PEAK_HOLD_TIME = PARAMETER_BASE + 4, ///< UBYTE, in level messages
    M_METER_PEAK_HOLD = PARAMETER_BASE + 5,      ///< UBYTE boolean
    M_METER_DISPLAY_FLAG = PARAMETER_BASE + 6    ///< UBYTE boolean
};

/// The net object of a level meter: applies attack and decay ballistics and an
/// optional peak hold to every level that arrives and hands the resulting
/// meter and peak to its driver.
///
/// A step of the wrong sign (a negative attack, a positive decay; steps come
/// from the network and from QML) never moves the meter away from the level:
/// each new meter value lies between the old one and the level, so the 16-bit
/// value cannot wrap either.
/// Threading: delivery thread under the registry mutex; other threads call
/// SetAttackStep, SetDecayStep and SetResetFlag only under LockRegistry().
class cMeterNet : public cNetObject {
public:
    static constexpr ZV_NET_DATA_SCALE kNumberOfParameters = 7;
    /// An attack step that rises to any level at once.
    static constexpr GAIN kInstantAttack = 0x7FFF;
    /// A decay step that falls to any level at once.
    static constexpr GAIN kInstantDecay = GAIN_MINUS_INFINITY;

    cMeterNet(const char* name, cMeterDisplayDriverBase* driver, GAIN attackStep, GAIN decayStep, bool peakHold,
              UBYTE peakHoldTime);
    ~cMeterNet() override;

    void EntrypointMessage(cZVNetMessage& message) override;

    /// Rise per level message, 1/256 dB.
    void SetAttackStep(GAIN step) { mAttackStep = step; }
    /// Fall per level message, 1/256 dB (negative).
    void SetDecayStep(GAIN step) { mDecayStep = step; }
    /// The next level is then taken as it is, for meter and peak alike.
    void SetResetFlag() { mResetPending = true; }

private:
    /// Whether the message was applied (false: payload too short, dropped).
    bool Apply(const cZVNetMessage& message);
    void TakeLevel(GAIN level, bool takeAsIs);
    GAIN Ballistics(GAIN level) const;
    void HoldPeak(GAIN level);

    cMeterDisplayDriverBase* mDriver = nullptr;
    GAIN mMeter = GAIN_MINUS_INFINITY;
    GAIN mAttackStep = 0;
    GAIN mDecayStep = 0;
    GAIN mPeak = GAIN_MINUS_INFINITY;
    bool mPeakHold = false;
    UBYTE mPeakHoldTime = 0;
    UBYTE mHoldCounter = 0;
    /// The first level after construction (or a reset) is taken unchanged, so
    /// a meter does not climb from the bottom on its first reading.
    bool mResetPending = true;
};
