// Feeds arbitrary bytes to the frame parser in arbitrary chunks and checks
// that the chunking never changes what is delivered.
//   fuzz_framing -close_fd_mask=1 [corpus dir]   (mask 1 hides the parser's log lines)

#include "kernel/ConnectionBase.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Folds everything delivered into one number; equal streams of frames give
// equal digests.
class cDigestConnection : public cConnectionBase {
public:
    void Feed(const UBYTE* data, std::size_t length, std::size_t chunk)
    {
        for (std::size_t start = 0; start < length; start += chunk) {
            MessageReceived(data + start, ULONG(length - start < chunk ? length - start : chunk));
        }
    }
    std::uint64_t Digest() const { return mDigest ^ (std::uint64_t(mSkippedBytes) << 48) ^ mReceivedFrames; }

protected:
    void ZVNetMessageReceived(cZVNetMessage& message) override
    {
        Mix(message.mConnectionId);
        Mix(message.mDestination);
        Mix(message.mSource);
        Mix(message.mMethod);
        Mix(message.GetLength());
        for (ZV_NET_DATA_SCALE i = 0; i < message.GetLength(); ++i) {
            Mix(message.GetData()[i]);
        }
    }
    void UtilMessageReceived(const UBYTE*, UWORD) override {}
    void UtilFrameReceived(UBYTE* data, UWORD length) override
    {
        Mix(0x10000u + length);
        for (UWORD i = 0; i < length; ++i) {
            Mix(data[i]);
        }
    }

private:
    void Mix(std::uint64_t value) { mDigest = (mDigest ^ value) * 0x100000001B3ull; }

    std::uint64_t mDigest = 0xCBF29CE484222325ull;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    // The first byte picks the chunk size of the second pass.
    const std::size_t chunk = std::size_t(data[0]) + 1;
    cDigestConnection whole;
    cDigestConnection chunked;
    whole.Feed(data + 1, size - 1, size);
    chunked.Feed(data + 1, size - 1, chunk);
    if (whole.Digest() != chunked.Digest()) {
        std::abort();
    }
    return 0;
}
