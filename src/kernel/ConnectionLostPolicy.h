#pragma once

#include "kernel/Types.h"

/// What the system builder does with its queued link commands when a network
/// connection is lost.
enum eConnectionLostAction {
    CONNECTION_LOST_DROP_AFFECTED_LINKS = 0,
    CONNECTION_LOST_CLEAR_ALL_LINKS = 1
};

/// Chooses the connection-lost action per connection; optional.
/// Threading: called on the thread that reports the lost connection.
class cConnectionLostPolicy {
public:
    virtual ~cConnectionLostPolicy() = default;
    virtual int GetConnectionLostAction(UWORD connectionId, bool lostComms) = 0;
};
