#pragma once

#include "kernel/ContinuousControllerDriver.h"

/// Base of the drivers of a continuous control that also carries signed steps
/// (an encoder): owns a cContinuousControllerWithDelta, supplies the steps of
/// its own and accepts those that arrive.
/// Threading: as cContinuousControllerDriver; ReadDelta and DeltaFromNetwork
/// on the delivery thread under the registry mutex.
class cContinuousControllerWithDeltaDriver : public cContinuousControllerDriver {
public:
    /// Creates the controller object when `name` is given and `createObject` set.
    cContinuousControllerWithDeltaDriver(const char* name, UWORD min, UWORD max, bool LevelType, bool createObject);
    ~cContinuousControllerWithDeltaDriver() override;

    /// Steps of the driver's own since the last call.
    virtual SWORD ReadDelta() = 0;
    /// Steps that arrived from the network.
    virtual void DeltaFromNetwork(SWORD delta) = 0;

    /// Deltas are then sent at most every second tick, each the sum of two.
    void UseSlowDeltaGeneration();
    /// The object at `path` then receives the driver's steps as `method`.
    void LinkDeltaTo(const char* path, ZV_NET_DATA_SCALE method, bool Remove, bool Bidirect);

protected:
    /// Creates the controller object (an object already owned is deleted first).
    void CreateControllerObject(const char* name);
};
