/*
 * Appends a text print-out of the messages waiting in the router's buffer to a size-capped file.
 * MesspoolsText copies each buffered message's header under the buffer mutex. Outside that mutex
 * it turns method numbers and handles into readable text, framed by a start and end line carrying
 * the same timestamp. PrintMesspools builds that text while holding the registry mutex, which the
 * handle look-ups need; taking the buffer mutex inside it keeps the registry-then-buffer lock
 * order. The two setters change the limit and the path under the same registry mutex.
 */
#include "kernel/RegistryRouter.h"

#include "kernel/Log.h"
#include "kernel/NetObject.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

// The "Messpools.txt" print-out, kept apart from the routing code.

namespace {

// Only the header fields the print-out shows, copied so that names can be looked up after the
// buffer mutex is released.
struct sBufferedHeader {
    UWORD mConnectionId = 0;
    ZV_NET_DATA_SCALE mMethod = 0;
    ZV_NET_DATA_SCALE mLength = 0;
    ZV_NET_DATA_SCALE mSource = 0;
    ZV_NET_DATA_SCALE mDestination = 0;
};

std::string TimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct rather than a shared static one, so concurrent callers
    // do not clash.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%H:%M:%S %d/%m/%Y", &local);
    return text;
}

std::string MethodText(ZV_NET_DATA_SCALE method, int& adjusted)
{
    // The PARAMETER_BASE test comes first, so a method at or above both bases counts as a
    // parameter method.
    if (method >= PARAMETER_BASE) {
        adjusted = method - PARAMETER_BASE;
        return "PARAMETER_BASE method";
    }
    // The offset from the base that applies, or the raw method when it is below
    // NON_PARAMETER_BASE; NON_PARAMETER_BASE + 5, being under PARAMETER_BASE, gives 5.
    adjusted = method >= NON_PARAMETER_BASE ? method - NON_PARAMETER_BASE : method;
    if (method >= NON_PARAMETER_BASE) {
        return "NON_PARAMETER_BASE method";
    }
    if (const char* name = FrameworkMethodName(method)) {
        return std::string("Is: ") + name;
    }
    return "unspecified base method";
}

} // namespace

void cRegistryRouter::SetMesspoolsFileLimit(std::size_t bytes)
{
    cRecursiveLocker lock(mRegistryMutex);
    mMesspoolsFileLimit = bytes;
}

void cRegistryRouter::SetMesspoolsFile(const std::string& path)
{
    cRecursiveLocker lock(mRegistryMutex);
    mMesspoolsFile = path;
}

// Composed before the file is touched, so a print-out either fits whole
// under the limit or is not written at all.
void cRegistryRouter::PrintMesspools()
{
    cRecursiveLocker lock(mRegistryMutex);
    const std::string text = MesspoolsText();
    std::FILE* file = std::fopen(mMesspoolsFile.c_str(), "a");
    if (!file) {
        LOG_ERROR("Could not open Messpools.txt for writing");
        return;
    }
    // A failed seek or tell yields -1, which the next check treats as a full file.
    const long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
    // With a 4194304-byte limit, a 4194000-byte file and 500 bytes of text, 4194500 exceeds the
    // limit and nothing is written.
    if (size < 0 || std::size_t(size) + text.size() > mMesspoolsFileLimit) {
        // Set once and never cleared, so only the first dropped print-out is logged.
        if (!mMesspoolsFullReported) {
            mMesspoolsFullReported = true;
            LOG_ERROR("Messpools.txt has reached its limit of %lu bytes: print-outs are dropped",
                      static_cast<unsigned long>(mMesspoolsFileLimit));
        }
    } else {
        std::fwrite(text.data(), 1, text.size(), file);
    }
    std::fclose(file);
}

std::string cRegistryRouter::MesspoolsText()
{
    // A snapshot of the headers: once the buffer mutex is released the
    // messages themselves may be delivered and reused by other threads.
    std::vector<sBufferedHeader> snapshot;
    {
        cMutexLocker lock(mBufferMutex);
        snapshot.reserve(mBuffer.Size());
        for (std::size_t i = 0; i < mBuffer.Size(); ++i) {
            const cZVNetMessage* message = mBuffer.At(i);
            snapshot.push_back(sBufferedHeader{message->mConnectionId, message->mMethod, message->GetLength(),
                                               message->mSource, message->mDestination});
        }
    }
    const auto handleText = [this](ZV_NET_DATA_SCALE handle) -> std::string {
        // Handle 0 is the registry; ObjectAt returns null for anything else without an object.
        if (handle > MAX_HANDLES) {
            return "INVALID_HANDLE";
        }
        if (handle == REGISTRY_HANDLE) {
            return "Registry";
        }
        if (const cNetObject* object = ObjectAt(handle)) {
            return object->GetName();
        }
        return "NULL Object - Handle " + std::to_string(handle);
    };
    const std::string time = TimeText();
    std::string text = "-------------------Messpools Printout: " + time + "\n";
    for (const sBufferedHeader& header : snapshot) {
        int adjusted = 0;
        const std::string method = MethodText(header.mMethod, adjusted);
        // A remote source's handle belongs to another node's table, so it is printed as a number
        // rather than looked up here.
        const std::string source = header.mConnectionId != LOCAL_CONNECTION_ID
                                       ? "Remote Object - Handle " + std::to_string(header.mSource)
                                       : handleText(header.mSource);
        const std::string destination = handleText(header.mDestination);
        // Names are at most 63 characters, so a line always fits.
        char line[512];
        std::snprintf(line, sizeof line,
                      "Message - Connection ID: %d   RawMethod: %d  Adjusted: %d  %s   Length: %d   Source: \"%s\"   "
                      "Destination: \"%s\"\n",
                      header.mConnectionId, header.mMethod, adjusted, method.c_str(), header.mLength, source.c_str(),
                      destination.c_str());
        text += line;
    }
    text += "----------------------------------End: " + time + "\n";
    return text;
}
