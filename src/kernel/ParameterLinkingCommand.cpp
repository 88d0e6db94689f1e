#include "kernel/ParameterLinkingCommand.h"

#include "kernel/Log.h"

#include <cstring>

bool CopyLinkPath(char (&field)[sParameterLinkingCommand::kPathSize], const char* path)
{
    field[0] = '\0';
    if (!path) {
        LOG_ERROR("Link path missing");
        return false;
    }
    const std::size_t length = std::strlen(path);
    if (length >= sParameterLinkingCommand::kPathSize) {
        // Cut, it would name another object; refused instead.
        LOG_ERROR("Link path too long (%d characters): \"%.60s...\"", int(length), path);
        return false;
    }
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
    return std::memchr(mSourcePath, '\0', kPathSize) != nullptr &&
           std::memchr(mDestinationPath, '\0', kPathSize) != nullptr;
}
