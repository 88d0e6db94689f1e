#pragma once

#include "kernel/NetObject.h"

/// The net object of a device unit: a net object without tock whose changes go
/// to its listeners through InformChange. Units call RemoveFromNetwork first
/// thing in their own destructors.
/// Threading: as cNetObject.
class cAudioObject : public cNetObject {
public:
    cAudioObject(const char* name, ZV_NET_DATA_SCALE numberOfParameters, bool actionTick);

    /// Tells the parameter's listeners about a change (SendToInformList).
    virtual void InformChange(cZVNetMessage& message);

private:
    bool mInformEnabled = false;
};
