#include "common/platform/SocketSend.h"

#include <sys/socket.h>

qint64 SendWithoutBlocking(qintptr descriptor, const char* bytes, qint64 size)
{
    if (descriptor < 0 || size <= 0) {
        return 0;
    }
    const ssize_t count = ::send(int(descriptor), bytes, std::size_t(size), MSG_NOSIGNAL | MSG_DONTWAIT);
    return count > 0 ? qint64(count) : 0;
}
