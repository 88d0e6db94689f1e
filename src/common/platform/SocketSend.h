#pragma once

#include <QtGlobal>

/// Hands up to `size` bytes to the connected stream socket `descriptor`
/// without blocking and without a signal on a closed connection: how many
/// the system took, 0 when it took none (a full buffer, or an error the
/// socket's owner learns of on its next write).
/// Threading: the thread that owns the socket.
qint64 SendWithoutBlocking(qintptr descriptor, const char* bytes, qint64 size);
