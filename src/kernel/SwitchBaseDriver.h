#pragma once

#include "kernel/AudioDriver.h"
#include "kernel/Types.h"

/// Base of the drivers of a switch: owns the switch's net object (a
/// cSwitchObject, or none) and supplies and accepts its one-byte value.
/// Threading: ReadSwitchValue, SwitchValueFromNetwork and
/// SwitchDeltaFromNetwork run on the delivery thread under the registry
/// mutex; the rest on the owner's thread.
class cSwitchBaseDriver : public cAudioDriver {
public:
    /// Creates the switch object when `name` is given, ticked as asked.
    cSwitchBaseDriver(const char* name, bool actionTick);
    ~cSwitchBaseDriver() override;

    /// The switch then receives parameter `method` of the object at `path`
    /// as its value.
    virtual void LinkValueFrom(const char* path, ZV_NET_DATA_SCALE method, bool Remove, bool Sync, bool Bidirect);
    /// The object at `path` then receives the switch's value as `method`.
    virtual void LinkValueTo(const char* path, ZV_NET_DATA_SCALE method, bool Remove, bool Sync, bool Bidirect);
    /// The value as the driver holds it now.
    virtual UBYTE ReadSwitchValue() = 0;
    /// A value that arrived from the network.
    virtual void SwitchValueFromNetwork(UBYTE value) = 0;
    /// A step that arrived from the network; ignored unless a driver steps.
    virtual void SwitchDeltaFromNetwork(SWORD delta);

protected:
    /// Creates the switch object (an object already owned is deleted first).
    void CreateSwitchObject(const char* name, bool actionTick);
};
