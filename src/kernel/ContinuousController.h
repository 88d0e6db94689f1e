#pragma once

#include "kernel/NetObject.h"
#include "kernel/Types.h"

class cContinuousControllerDriver;

/// Parameters of a continuous controller; the delta only on a controller
/// with delta.
enum eContinuousControllerMethod : ZV_NET_DATA_SCALE {
    M_CONTINUOUS_CONTROLLER_VALUE = PARAMETER_BASE + 0,            ///< UWORD value
    M_CONTINUOUS_CONTROLLER_TOUCHED = PARAMETER_BASE + 1,          ///< UBYTE, read only
    M_CONTINUOUS_CONTROLLER_RANGE = PARAMETER_BASE + 2,            ///< UWORD lower, UWORD upper, UBYTE LevelType[, UWORD value]
    M_CONTINUOUS_CONTROLLER_EXTERNAL_CONTROL = PARAMETER_BASE + 3, ///< UBYTE, non-zero is on
    M_CONTINUOUS_CONTROLLER_DELTA = PARAMETER_BASE + 4             ///< SWORD step
};

/// The net object of a continuous control: polls its driver on every tick and
/// informs its listeners when the value or the touched flag changed (the first
/// tick only takes them); hands values, ranges and the external-control flag
/// that arrive to the driver and passes them on.
/// Threading: delivery thread under the registry mutex (as cNetObject).
class cContinuousController : public cNetObject {
public:
    /// `driver` outlives the object (it owns it). Always on the tick list.
    cContinuousController(const char* name, cContinuousControllerDriver* driver,
                          ZV_NET_DATA_SCALE numberOfParameters);
    ~cContinuousController() override;

    void EntrypointMessage(cZVNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, ZV_NET_DATA_SCALE handle, ZV_NET_DATA_SCALE destinationMethod,
                         ZV_NET_DATA_SCALE sourceMethod) override;

    /// Posts the value, clamped into the driver's range (logged when it was
    /// outside), to this object through the message buffer.
    void PostContinuousControllerValue(UWORD value);
    /// Posts a range message (with the driver's LevelType) and then the value,
    /// clamped into the new range (logged when it was outside), to this object.
    void PostContinuousControllerRangeAndValue(UWORD min, UWORD max, UWORD value);

private:
    void TakeValue(cZVNetMessage& message);
    void TakeRange(cZVNetMessage& message);
    void TakeExternalControl(cZVNetMessage& message);
    void InformValue();
    void InformTouched();
    /// A message from this object to itself, with an empty payload.
    cZVNetMessage MessageToSelf(ZV_NET_DATA_SCALE method) const;

    cContinuousControllerDriver* mDriver = nullptr;
    UWORD mValue = 0;
    UBYTE mTouched = 0;
    /// The first tick only takes the driver's value and touched flag.
    bool mFirstTickPending = true;
};
