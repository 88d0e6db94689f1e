/*
 * POSIX socket helpers: a send that never blocks or raises SIGPIPE and reports a plain byte count,
 * and close-on-exec duplication and closing of descriptors.
 */
#include "common/platform/SocketSend.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

qint64 SendWithoutBlocking(qintptr descriptor, const char* bytes, qint64 size)
{
    if (descriptor < 0 || size <= 0) {
        return 0;
    }
    const ssize_t count = ::send(int(descriptor), bytes, std::size_t(size), MSG_NOSIGNAL | MSG_DONTWAIT);
    // The send result -1 (any error, including a full buffer) and 0 are both reported as 0.
    return count > 0 ? qint64(count) : 0;
}

qintptr DuplicateDescriptor(qintptr descriptor)
{
    return descriptor < 0 ? -1 : qintptr(::fcntl(int(descriptor), F_DUPFD_CLOEXEC, 0));
}

void CloseDescriptor(qintptr descriptor)
{
    if (descriptor >= 0) {
        ::close(int(descriptor));
    }
}
