/*
 * Builds the controller for a link the TCP server accepted: the base gets a normal-priority thread
 * and a server-side worker that adopts the socket descriptor.
 */
#include "network/ServerConnectionThreadController.h"

#include "network/ServerConnectionThreadWorker.h"

cServerConnectionThreadController::cServerConnectionThreadController(UWORD connectionId, socket_descriptor descriptor,
                                                                     quint16 udpBasePort, const sNetworkLimits& limits)
    : cConnectionThreadControllerBase(
          QThread::NormalPriority,
          std::make_unique<cServerConnectionThreadWorker>(connectionId, descriptor, udpBasePort, limits))
{
}
