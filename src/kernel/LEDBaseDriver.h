#pragma once

#include "kernel/AudioDriver.h"
#include "kernel/Types.h"

/// Base of the drivers that show a lamp: owns the lamp's net object, which
/// hands it every state that arrives.
/// Threading: SetLEDState on the delivery thread under the registry mutex;
/// construction and destruction on the owner's thread.
class cLEDBaseDriver : public cAudioDriver {
public:
    /// Creates the lamp's net object under `name`.
    explicit cLEDBaseDriver(const char* name);
    ~cLEDBaseDriver() override;

    virtual void SetLEDState(UBYTE state) = 0;
};
