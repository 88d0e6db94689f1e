#pragma once

#include "kernel/Types.h"

class cMessageHook;
class cRegistryRouter;
class cSystemBuilder;
class cZVNetMessage;

/// The kernel's process-wide functions: its life, its running flag, the
/// registry lock and the two ways to send a message.
/// Threading: the life functions on the main thread; the rest on any thread.

/// The registry and router; null outside InitialiseZVNet ... ShutdownZVNet.
extern cRegistryRouter* gRegistryRouter;
/// The system builder; null outside InitialiseZVNet ... ShutdownZVNet.
extern cSystemBuilder* gSystemBuilder;

/// Creates the registry and, when asked, the system builder "ZVNet System
/// Builder"; then EnsureNetworkConnection, whose result it returns.
void* InitialiseZVNet(int connectionLostAction, bool createSystemBuilder);
/// Deletes the system builder, then the registry.
void ShutdownZVNet();
/// Installs a builder (the kernel then owns it) unless one is set.
void SetSystemBuilder(cSystemBuilder* builder);

bool IsSystemRunning();
/// While set, the action tick posts M_REG_TICK.
void SetSystemRunning(bool running);

/// The object-network lock for every thread but the delivery thread.
void LockRegistry();
void UnlockRegistry();
ULONG GetNumberOfBufferedMessages();

/// Sends a message: the hook may consume it; connection 0 is queued locally,
/// any other goes to the network transport. The message stays the caller's.
void PostZVNetMessage(cZVNetMessage& message);
/// As PostZVNetMessage for datagram listeners, without the hook.
void PostZVNetDatagram(cZVNetMessage& message);
/// Installs (or with null removes) the hook; the caller keeps ownership.
void SetMessageHook(cMessageHook* hook);
