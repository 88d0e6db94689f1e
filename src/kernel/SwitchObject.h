#pragma once

#include "kernel/NetObject.h"
#include "kernel/Types.h"

class cSwitchBaseDriver;

/// Parameters of a switch object.
enum eSwitchMethod : ZV_NET_DATA_SCALE {
    M_SWITCH_VALUE = PARAMETER_BASE + 0, ///< UBYTE value; has listeners
    M_SWITCH_DELTA = PARAMETER_BASE + 1  ///< SWORD step, handed to the driver only
};

/// The net object of a switch (on/off, a selection index): carries its
/// driver's one-byte value to its listeners and hands values and steps that
/// arrive to the driver. When ticked it polls the driver and informs its
/// listeners of a change; the first tick only takes the driver's value.
/// Threading: delivery thread under the registry mutex (as cNetObject).
class cSwitchObject : public cNetObject {
public:
    static constexpr ZV_NET_DATA_SCALE kNumberOfParameters = 2;

    /// `driver` outlives the object (it owns it).
    cSwitchObject(const char* name, cSwitchBaseDriver* driver, bool actionTick);
    ~cSwitchObject() override;

    void EntrypointMessage(cZVNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, ZV_NET_DATA_SCALE handle, ZV_NET_DATA_SCALE destinationMethod,
                         ZV_NET_DATA_SCALE sourceMethod) override;

    /// Hands the value to the driver and keeps it, informing nobody.
    void SetValue(UBYTE value);

private:
    cSwitchBaseDriver* mDriver = nullptr;
    UBYTE mValue = 0;
    /// The first tick takes the driver's value as the starting point.
    bool mFirstTickPending = true;
};
