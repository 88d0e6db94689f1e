/*
 * Wraps cNetObject so that InformChange forwards each change notice to its inform list while
 * informing is enabled.
 */
#include "kernel/AudioObject.h"

cAudioObject::cAudioObject(const char* name, ZV_NET_DATA_SCALE numberOfParameters, bool actionTick)
    : cNetObject(name, numberOfParameters, actionTick, false)
    , mInformEnabled(true)
{
}

void cAudioObject::InformChange(cZVNetMessage& message)
{
    if (mInformEnabled) {
        SendToInformList(message);
    }
}
