#include "network/RegistryAccess.h"

#include "kernel/RegistryRouter.h"

namespace nRegistryAccess {

void QueueReceivedMessage(const cZVNetMessage& message)
{
    if (gRegistryRouter) {
        gRegistryRouter->QueueMessage(message);
    }
}

void RemoveConnectionFromObjects(UWORD connectionId, bool lostComms)
{
    if (gRegistryRouter) {
        gRegistryRouter->RemoveConnectionFromObjects(connectionId, lostComms);
    }
}

} // namespace nRegistryAccess
