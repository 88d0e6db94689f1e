/*
 * Forwards the transport's calls into the registry to the global router.
 */
#include "network/RegistryAccess.h"

#include "kernel/RegistryRouter.h"

namespace nRegistryAccess {

void QueueReceivedMessages(const cMessageBatch& batch)
{
    // Each call checks for a null router, so it does nothing while there is no router.
    if (gRegistryRouter) {
        gRegistryRouter->QueueMessages(batch);
    }
}

void RemoveConnectionFromObjects(UWORD connectionId, bool lostComms)
{
    if (gRegistryRouter) {
        gRegistryRouter->RemoveConnectionFromObjects(connectionId, lostComms);
    }
}

} // namespace nRegistryAccess
