#pragma once

#include "kernel/Types.h"

#include <cstddef>
#include <functional>

/// A request to link (or unlink) parameter SourceParam of the object named by
/// mSourcePath to the object named by mDestinationPath, which then receives
/// every change under method DestParam. A path is an object name, or a host
/// name, a slash and an object name. Handed to
/// cSystemBuilder::AddLinkCommandToList, which copies it.
/// Threading: a value type.
struct sParameterLinkingCommand {
    static constexpr std::size_t kPathSize = 128;
    /// Called instead of retrying when an object is not found.
    using tNotFoundCallback =
        std::function<void(sParameterLinkingCommand* command, UWORD connectionId, ZV_NET_DATA_SCALE handle)>;

    /// Copy a path in; false (logged, the path left empty) when it is longer
    /// than 127 characters or null.
    [[nodiscard]] bool SetSourcePath(const char* path);
    [[nodiscard]] bool SetDestinationPath(const char* path);
    /// Whether both paths are NUL-terminated inside their fields.
    bool PathsFit() const;

    UWORD SourceParam = 0;
    UWORD DestParam = 0;
    char mSourcePath[kPathSize] = {};
    char mDestinationPath[kPathSize] = {};
    bool DataGram = false;
    bool Sync = false;
    bool Remove = false;
    bool Bidirect = false;
    UBYTE mReserved[8] = {};
    tNotFoundCallback NotFoundCallback;
};

/// Copies `path` into a field of kPathSize bytes; false (logged, field left
/// empty) when it does not fit.
[[nodiscard]] bool CopyLinkPath(char (&field)[sParameterLinkingCommand::kPathSize], const char* path);

/// One end of a parameter link: an object path and a parameter method.
struct sLinkEnd {
    const char* mPath = nullptr;
    ZV_NET_DATA_SCALE mParameter = 0;
};

/// Queues with the system builder a link from `source` to `destination` (no
/// datagram). Logs and queues nothing without a builder, or when a path is
/// missing (an unbound driver has no name) or does not fit.
void QueueParameterLink(const sLinkEnd& source, const sLinkEnd& destination, bool remove, bool sync, bool bidirect);
