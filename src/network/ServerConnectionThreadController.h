#pragma once

#include "network/ConnectionThreadControllerBase.h"
#include "network/NetworkTypes.h"

/// The thread of a link accepted by the TCP server (normal priority).
/// Threading: main thread.
class cServerConnectionThreadController : public cConnectionThreadControllerBase {
    Q_OBJECT
public:
    cServerConnectionThreadController(UWORD connectionId, socket_descriptor descriptor, quint16 udpBasePort,
                                      const sNetworkLimits& limits = {});
};
