#pragma once

#include "kernel/AudioDriver.h"
#include "kernel/Types.h"

#include <atomic>

class cContinuousController;

/// Base of the drivers of a continuous control (a fader, a knob, an encoder):
/// owns the controller's net object (or none), keeps the range of the 16-bit
/// value and converts between the value, its network form and a position
/// from 0 to 1. With `LevelType` the bottom of the range is a level's "off"
/// and travels on the network as 0.
///
/// The range fields are atomic because a GUI-thread driver may set the range
/// while the delivery thread reads it; each field stands alone, so relaxed
/// ordering is enough (a reader may briefly see a new min with an old max,
/// which every law here tolerates).
/// Threading: ReadTouched, ReadControllerValue, ControllerValueFromNetwork
/// and the range and external-control setters run on the delivery thread
/// under the registry mutex when a message calls them; the rest on the
/// owner's thread.
class cContinuousControllerDriver : public cAudioDriver {
public:
    static constexpr ZV_NET_DATA_SCALE kNumberOfParameters = 4;

    /// Creates the controller object when `name` is given and `createObject` set.
    cContinuousControllerDriver(const char* name, UWORD min, UWORD max, bool LevelType, bool createObject);
    ~cContinuousControllerDriver() override;

    virtual void LinkRangeFrom(const char* path, ZV_NET_DATA_SCALE method, bool Remove);
    virtual void LinkValueFrom(const char* path, ZV_NET_DATA_SCALE method, bool Remove, bool Bidirect);
    virtual void LinkRangeTo(const char* path, ZV_NET_DATA_SCALE method, bool Remove);
    virtual void LinkValueTo(const char* path, ZV_NET_DATA_SCALE method, bool Remove, bool Bidirect);
    virtual UBYTE ReadTouched() = 0;
    /// The value in its network form, as the driver holds it now.
    virtual UWORD ReadControllerValue() = 0;
    /// A value that arrived from the network.
    virtual void ControllerValueFromNetwork(UWORD value) = 0;
    /// Stores the range; max below min gives a range of 0.
    virtual void SetRange(UWORD min, UWORD max, bool LevelType);
    virtual void SetExternalControl(UBYTE externalControl);

    /// max above max, min below min (any integer, so negative sums give min).
    UWORD LimitToRange(int value) const;
    /// 0 for min with LevelType, else the value.
    UWORD ToNetworkValue(UWORD value) const;
    /// min for 0 with LevelType, else the value.
    UWORD FromNetworkValue(UWORD value) const;
    /// The value clamped into the range as a position from 0 to 1; 0 for an
    /// empty range and for a LevelType value of 0.
    float GetNormalisedValue(UWORD value) const;
    /// The value at position x: below 0 (and NaN) gives 0 with LevelType and
    /// min without; above 1 counts as 1; 0 with LevelType gives 0; else min
    /// plus range * x rounded half away from zero.
    UWORD ValueFromNormalised(float x) const;
    void PostValue(UWORD value);
    void PostRangeAndValue(UWORD min, UWORD max, UWORD value);

    UWORD GetMin() const { return mMin.load(std::memory_order_relaxed); }
    UWORD GetMax() const { return mMax.load(std::memory_order_relaxed); }
    UWORD GetRange() const { return mRange.load(std::memory_order_relaxed); }
    bool IsLevelType() const { return mLevelType.load(std::memory_order_relaxed); }
    UBYTE GetExternalControl() const { return mExternalControl.load(std::memory_order_relaxed); }

protected:
    /// The owned object as a controller; null when there is none.
    cContinuousController* Controller() const;

private:
    std::atomic<UWORD> mMin{0};
    std::atomic<UWORD> mMax{0};
    std::atomic<UWORD> mRange{0};
    std::atomic<bool> mLevelType{false};
    std::atomic<UBYTE> mExternalControl{0};
};
