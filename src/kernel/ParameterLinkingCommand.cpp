/*
 * Builds parameter-link commands and queues them with the system builder. The path setters copy a
 * caller's string into a fixed 128-byte field through CopyLinkPath, which refuses a missing or
 * oversized path instead of cutting it. QueueParameterLink fills both paths, the parameters and
 * the flags, then hands the command to gSystemBuilder.
 */
#include "kernel/ParameterLinkingCommand.h"

#include "kernel/Log.h"
#include "kernel/Syscall.h"
#include "kernel/SystemBuilder.h"

#include <cstring>

bool CopyLinkPath(char (&field)[sParameterLinkingCommand::kPathSize], const char* path)
{
    // Cleared first, so every refusal below leaves an empty string rather than a stale path.
    field[0] = '\0';
    if (!path) {
        LOG_ERROR("Link path missing");
        return false;
    }
    const std::size_t length = std::strlen(path);
    // A 127-character path plus its terminator fills the 128 bytes exactly, while a 128-character
    // path is refused.
    if (length >= sParameterLinkingCommand::kPathSize) {
        // Cut, it would name another object; refused instead.
        LOG_ERROR("Link path too long (%d characters): \"%.60s...\"", int(length), path);
        return false;
    }
    // The length + 1 bytes include the terminating NUL.
    std::memcpy(field, path, length + 1);
    return true;
}

bool sParameterLinkingCommand::SetSourcePath(const char* path)
{
    return CopyLinkPath(mSourcePath, path);
}

bool sParameterLinkingCommand::SetDestinationPath(const char* path)
{
    return CopyLinkPath(mDestinationPath, path);
}

bool sParameterLinkingCommand::PathsFit() const
{
    // memchr is bounded to the field, so this never reads past an unterminated path.
    return std::memchr(mSourcePath, '\0', kPathSize) != nullptr &&
           std::memchr(mDestinationPath, '\0', kPathSize) != nullptr;
}

void QueueParameterLink(const sLinkEnd& source, const sLinkEnd& destination, bool remove, bool sync, bool bidirect)
{
    if (!gSystemBuilder) {
        LOG_ERROR("No system builder to link parameter 0x%X to parameter 0x%X", source.mParameter,
                  destination.mParameter);
        return;
    }
    sParameterLinkingCommand command;
    // The setters short-circuit, so a bad source path leaves the destination untouched, and the
    // command is dropped without being queued.
    if (!command.SetSourcePath(source.mPath) || !command.SetDestinationPath(destination.mPath)) {
        return;
    }
    command.SourceParam = source.mParameter;
    command.DestParam = destination.mParameter;
    command.Remove = remove;
    command.Sync = sync;
    // DataGram and the Bidirect field keep their default false; bidirect travels as a separate
    // argument.
    gSystemBuilder->AddLinkCommandToList(command, bidirect);
}
