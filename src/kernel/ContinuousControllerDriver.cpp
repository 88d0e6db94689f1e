/*
 * Keeps a continuous control's range in separate atomics and converts between raw values, network
 * values and positions from 0 to 1. When asked, it creates a cContinuousController, owned through
 * cAudioDriver, that reads and writes the value through this class's pure virtual hooks. The Link
 * functions queue parameter links between the controller's registered name and another object's
 * parameter. The Post functions forward to that controller and do nothing when there is none.
 */
#include "kernel/ContinuousControllerDriver.h"

#include "kernel/ContinuousController.h"
#include "kernel/Log.h"
#include "kernel/ParameterLinkingCommand.h"

#include <cmath>
#include <memory>

cContinuousControllerDriver::cContinuousControllerDriver(const char* name, UWORD min, UWORD max, bool LevelType,
                                                         bool createObject)
{
    // In a constructor the call resolves to this class's version; qualifying it makes that
    // explicit.
    cContinuousControllerDriver::SetRange(min, max, LevelType);
    // Without an object the Post functions do nothing and the Link functions pass a null name.
    if (name && createObject) {
        SetAudioObject(std::make_unique<cContinuousController>(name, this, kNumberOfParameters));
    }
}

cContinuousControllerDriver::~cContinuousControllerDriver()
{
    // Deleting it here keeps ~cAudioDriver from logging an error and deleting it itself.
    DeleteAudioObject();
}

void cContinuousControllerDriver::LinkRangeFrom(const char* path, ZV_NET_DATA_SCALE method, bool Remove)
{
    // Range links pass false where value links pass Bidirect.
    QueueParameterLink({path, method}, {GetAudioObjectName(), M_CONTINUOUS_CONTROLLER_RANGE}, Remove, true, false);
}

void cContinuousControllerDriver::LinkValueFrom(const char* path, ZV_NET_DATA_SCALE method, bool Remove,
                                                bool Bidirect)
{
    QueueParameterLink({path, method}, {GetAudioObjectName(), M_CONTINUOUS_CONTROLLER_VALUE}, Remove, true,
                       Bidirect);
}

void cContinuousControllerDriver::LinkRangeTo(const char* path, ZV_NET_DATA_SCALE method, bool Remove)
{
    QueueParameterLink({GetAudioObjectName(), M_CONTINUOUS_CONTROLLER_RANGE}, {path, method}, Remove, true, false);
}

void cContinuousControllerDriver::LinkValueTo(const char* path, ZV_NET_DATA_SCALE method, bool Remove, bool Bidirect)
{
    QueueParameterLink({GetAudioObjectName(), M_CONTINUOUS_CONTROLLER_VALUE}, {path, method}, Remove, true,
                       Bidirect);
}

void cContinuousControllerDriver::SetRange(UWORD min, UWORD max, bool LevelType)
{
    mMin.store(min, std::memory_order_relaxed);
    mMax.store(max, std::memory_order_relaxed);
    // Min 10 and max 5 give a range of 0. The fields are stored one by one, so a reader may see a
    // mix of old and new.
    mRange.store(max < min ? UWORD(0) : UWORD(max - min), std::memory_order_relaxed);
    mLevelType.store(LevelType, std::memory_order_relaxed);
}

void cContinuousControllerDriver::SetExternalControl(UBYTE externalControl)
{
    mExternalControl.store(externalControl, std::memory_order_relaxed);
}

// Example with min 100 and max 200: -5 gives 100, 250 gives 200, 150 stays.
UWORD cContinuousControllerDriver::LimitToRange(int value) const
{
    const int max = GetMax();
    const int min = GetMin();
    if (value > max) {
        return UWORD(max);
    }
    return value < min ? UWORD(min) : UWORD(value);
}

UWORD cContinuousControllerDriver::ToNetworkValue(UWORD value) const
{
    // With LevelType and min 20: 20 becomes 0 on the network, and FromNetworkValue turns 0 back
    // into 20.
    return IsLevelType() && value == GetMin() ? UWORD(0) : value;
}

UWORD cContinuousControllerDriver::FromNetworkValue(UWORD value) const
{
    return IsLevelType() && value == 0 ? GetMin() : value;
}

float cContinuousControllerDriver::GetNormalisedValue(UWORD value) const
{
    const UWORD range = GetRange();
    const UWORD clamped = LimitToRange(value);
    if (range == 0 || (IsLevelType() && clamped == 0)) {
        return 0.0f;
    }
    // Example with min 0 and max 1000: 250 gives 0.25.
    return float(int(clamped) - int(GetMin())) / float(range);
}

UWORD cContinuousControllerDriver::ValueFromNormalised(float x) const
{
    const bool levelType = IsLevelType();
    // Written so that NaN fails the test and counts as below 0: it must never
    // reach the conversion to an integer.
    if (!(x >= 0.0f)) {
        return levelType ? UWORD(0) : GetMin();
    }
    if (x == 0.0f && levelType) {
        return 0;
    }
    // Example with min 10 and range 5: x 0.5 gives 2.5, rounded to 3, so 13.
    const float position = x > 1.0f ? 1.0f : x;
    // std::round rounds half away from zero, in single precision here.
    return UWORD(GetMin() + int(std::round(float(GetRange()) * position)));
}

void cContinuousControllerDriver::PostValue(UWORD value)
{
    if (cContinuousController* controller = Controller()) {
        controller->PostContinuousControllerValue(value);
    }
}

void cContinuousControllerDriver::PostRangeAndValue(UWORD min, UWORD max, UWORD value)
{
    if (cContinuousController* controller = Controller()) {
        controller->PostContinuousControllerRangeAndValue(min, max, value);
    }
}

cContinuousController* cContinuousControllerDriver::Controller() const
{
    // The cast assumes the owned object is a cContinuousController, as the constructor creates it.
    return static_cast<cContinuousController*>(GetAudioObject());
}
