#pragma once

#include "kernel/NetObject.h"
#include "kernel/Types.h"

class cLEDBaseDriver;

/// Parameter of a lamp object: its one-byte state.
enum eLEDMethod : ZV_NET_DATA_SCALE {
    M_LED_STATE = PARAMETER_BASE + 0
};

/// The net object of a lamp: keeps a one-byte state, passes changes on to its
/// listeners and hands every state that arrives to its driver.
/// Threading: as cNetObject.
class cLEDObject : public cNetObject {
public:
    static constexpr ZV_NET_DATA_SCALE kNumberOfParameters = 1;

    cLEDObject(const char* name, cLEDBaseDriver* driver);
    ~cLEDObject() override;

    void EntrypointMessage(cZVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, ZV_NET_DATA_SCALE handle, ZV_NET_DATA_SCALE destinationMethod,
                         ZV_NET_DATA_SCALE sourceMethod) override;

private:
    UBYTE mState = 0;
    cLEDBaseDriver* mDriver = nullptr;
};
