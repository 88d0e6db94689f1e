#pragma once

#include "kernel/Syscall.h"
#include "kernel/Types.h"

class cMessageBatch;

/// The transport's calls into the kernel's registry, each a no-op while the
/// kernel is not initialised (a link may outlive it at shutdown, and tests
/// run links without it).
/// Threading: any thread.
namespace nRegistryAccess {

/// Copies the messages received from a link into the registry's buffer for
/// the delivery thread, in order, with one wake of that thread.
void QueueReceivedMessages(const cMessageBatch& batch);
/// Every net object forgets the listeners and delete-list entries of a link.
/// The caller holds the registry lock.
void RemoveConnectionFromObjects(UWORD connectionId, bool lostComms);

} // namespace nRegistryAccess

/// Holds the registry lock for a scope: the first lock of the transport's
/// lock order (registry, connection manager, a link's TCP/UDP mutex, its
/// transmit queue).
/// Threading: any thread; the delivery thread holds it already and takes it
/// again (it is recursive).
class cRegistryLocker {
public:
    cRegistryLocker() { LockRegistry(); }
    ~cRegistryLocker() { UnlockRegistry(); }
    cRegistryLocker(const cRegistryLocker&) = delete;
    cRegistryLocker& operator=(const cRegistryLocker&) = delete;
};
