/*
 * Turns incoming meter messages into display values. EntrypointMessage passes the seven meter
 * methods to Apply, which checks the payload length, updates state and calls the driver. The
 * message is then forwarded to the inform list only when it was applied. Level messages go through
 * TakeLevel, which either takes the level unchanged or runs Ballistics and, with peak hold on,
 * HoldPeak. Every other method falls through to cNetObject.
 */
#include "kernel/MeterNet.h"

#include "kernel/Convert.h"
#include "kernel/MeterDisplayDriverBase.h"

#include <algorithm>

namespace {

// Payload bytes each method needs: SWORD plus UBYTE, two SWORDs, one UWORD, one UBYTE.
constexpr ZV_NET_DATA_SCALE kLevelSize = 3;
constexpr ZV_NET_DATA_SCALE kMeterAndPeakSize = 4;
constexpr ZV_NET_DATA_SCALE kStepSize = 2;
constexpr ZV_NET_DATA_SCALE kFlagSize = 1;

} // namespace

cMeterNet::cMeterNet(const char* name, cMeterDisplayDriverBase* driver, GAIN attackStep, GAIN decayStep,
                     bool peakHold, UBYTE peakHoldTime)
    : cNetObject(name, kNumberOfParameters, false, false)
    , mDriver(driver)
    , mAttackStep(attackStep)
    , mDecayStep(decayStep)
    , mPeakHold(peakHold)
    , mPeakHoldTime(peakHoldTime)
{
}

cMeterNet::~cMeterNet()
{
    RemoveFromNetwork();
}

void cMeterNet::EntrypointMessage(cZVNetMessage& message)
{
    switch (message.mMethod) {
    case M_METER_VALUE:
    case M_METER_VALUE_AND_PEAK:
    case M_METER_ATTACK_STEP:
    case M_METER_DECAY_STEP:
    case M_METER_PEAK_HOLD_TIME:
    case M_METER_PEAK_HOLD:
    case M_METER_DISPLAY_FLAG:
        // A short payload is dropped here, so listeners never see a message this object did not
        // apply.
        if (Apply(message)) {
            SendToInformList(message);
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

bool cMeterNet::Apply(const cZVNetMessage& message)
{
    switch (message.mMethod) {
    case M_METER_VALUE:
        if (!HasPayload(message, kLevelSize)) {
            return false;
        }
        // A non-zero byte 2 asks for the level to be shown as it is, skipping ballistics and peak
        // hold.
        TakeLevel(message.GetSWORD(0), message.GetUBYTE(2) != 0);
        break;
    case M_METER_VALUE_AND_PEAK:
        if (!HasPayload(message, kMeterAndPeakSize)) {
            return false;
        }
        // Meter and peak are taken as sent, with no ballistics; a pending reset is left pending.
        mMeter = message.GetSWORD(0);
        mPeak = message.GetSWORD(2);
        if (mDriver) {
            mDriver->UpdateMeterValues(mMeter, mPeak);
        }
        break;
    case M_METER_ATTACK_STEP:
        if (!HasPayload(message, kStepSize)) {
            return false;
        }
        mAttackStep = UWORDToGAIN(message.GetUWORD(0));
        if (mDriver) {
            mDriver->SetAttackStep(mAttackStep);
        }
        break;
    case M_METER_DECAY_STEP:
        if (!HasPayload(message, kStepSize)) {
            return false;
        }
        mDecayStep = UWORDToGAIN(message.GetUWORD(0));
        if (mDriver) {
            mDriver->SetDecayStep(mDecayStep);
        }
        break;
    case M_METER_PEAK_HOLD_TIME:
        if (!HasPayload(message, kFlagSize)) {
            return false;
        }
        // Only stored here; HoldPeak loads it into the counter when a new peak is caught or the
        // hold runs out.
        mPeakHoldTime = message.GetUBYTE(0);
        break;
    case M_METER_PEAK_HOLD:
        if (!HasPayload(message, kFlagSize)) {
            return false;
        }
        mPeakHold = UBYTEToBool(message.GetUBYTE(0));
        break;
    // Only the display flag reaches here, since EntrypointMessage passes just the seven meter
    // methods.
    default: // M_METER_DISPLAY_FLAG
        if (!HasPayload(message, kFlagSize)) {
            return false;
        }
        if (mDriver) {
            mDriver->MeterFlagFromNetwork(UBYTEToBool(message.GetUBYTE(0)));
        }
        break;
    }
    return true;
}

void cMeterNet::TakeLevel(GAIN level, bool takeAsIs)
{
    if (takeAsIs || mResetPending) {
        mMeter = level;
        mPeak = level;
        mResetPending = false;
    } else {
        // The meter moves first; without peak hold the peak simply follows the new meter.
        mMeter = Ballistics(level);
        if (mPeakHold) {
            HoldPeak(level);
        } else {
            mPeak = mMeter;
        }
    }
    if (mDriver) {
        mDriver->UpdateMeterValues(mMeter, mPeak);
    }
}

// Example: meter -2560, level -1280, attack 256 gives -2304; with attack 2000 the step would
// overshoot, so the meter takes -1280. Falling from -1280 to -2560 with decay -256 gives -1536. A
// negative attack of -256 would give -2816, which the clamp holds at -2560.
GAIN cMeterNet::Ballistics(GAIN level) const
{
    // Sums in int: a 16-bit sum would wrap near the ends of the range.
    const int meter = mMeter;
    int next = level;
    if (level > meter) {
        if (mAttackStep != kInstantAttack && meter + mAttackStep <= level) {
            next = meter + mAttackStep;
        }
    } else if (mDecayStep != kInstantDecay && meter + mDecayStep >= level) {
        next = meter + mDecayStep;
    }
    // A step of the wrong sign would move the meter away from the level.
    return GAIN(std::clamp(next, std::min(meter, int(level)), std::max(meter, int(level))));
}

// With hold time 3, a peak of -100 sets the counter to 3, and each lower level counts it to 2, 1,
// 0. On the third, the peak drops to that level and the count restarts. A counter at 0 never
// counts, so with hold time 0, or after a reset, the peak stays until a higher level arrives.
void cMeterNet::HoldPeak(GAIN level)
{
    if (level > mPeak) {
        mPeak = level;
        mHoldCounter = mPeakHoldTime;
    } else if (mHoldCounter != 0) {
        --mHoldCounter;
        if (mHoldCounter == 0) {
            mPeak = level;
            mHoldCounter = mPeakHoldTime;
        }
    }
}
