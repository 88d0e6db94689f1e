#include "network/RegistryAccess.h"

// Placeholder until the registry lands in the kernel.
namespace nRegistryAccess {

void QueueReceivedMessage(const cZVNetMessage&) {}
void RemoveConnectionFromObjects(UWORD, bool) {}
void LockRegistry() {}
void UnlockRegistry() {}

} // namespace nRegistryAccess
