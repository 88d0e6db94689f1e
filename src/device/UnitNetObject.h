#pragma once

#include "kernel/AudioObject.h"
#include "kernel/Types.h"

/// The net object of a device unit with the two ways a unit sends its values:
/// an answer to one new listener, and an inform of a change the unit made
/// itself, which reaches every listener (no listener is its originator).
/// Threading: as cNetObject.
class cUnitNetObject : public cAudioObject {
public:
    using cAudioObject::cAudioObject;

protected:
    void AnswerByte(UWORD connectionId, ZV_NET_DATA_SCALE handle, ZV_NET_DATA_SCALE method, UBYTE value);
    void AnswerWord(UWORD connectionId, ZV_NET_DATA_SCALE handle, ZV_NET_DATA_SCALE method, UWORD value);
    void InformByte(ZV_NET_DATA_SCALE parameter, UBYTE value);
    void InformWord(ZV_NET_DATA_SCALE parameter, UWORD value);

private:
    void Address(UWORD connectionId, ZV_NET_DATA_SCALE handle, ZV_NET_DATA_SCALE method);
    void SetByte(UBYTE value);
    void SetWord(UWORD value);
};
