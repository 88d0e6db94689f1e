#pragma once

#include <QtGlobal>

/// Hands up to `size` bytes to the connected stream socket `descriptor`
/// without blocking and without a signal on a closed connection: how many
/// the system took, 0 when it took none (a full buffer, or an error the
/// socket's owner learns of on its next write).
/// Threading: any thread that may write the socket now.
qint64 SendWithoutBlocking(qintptr descriptor, const char* bytes, qint64 size);

/// A second descriptor for the socket `descriptor` names, so another thread
/// can write while the first may be closed by its owner; -1 on failure.
/// The socket is closed for the peer only once both are closed.
qintptr DuplicateDescriptor(qintptr descriptor);
/// Closes a descriptor from DuplicateDescriptor (-1 is ignored).
void CloseDescriptor(qintptr descriptor);
