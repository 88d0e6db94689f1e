// Feeds arbitrary bytes to a link's receiving end, as a peer on port 51321
// would send them, and delivers what they make to the kernel's net objects:
// the registry, the system builder and a net object with parameters and
// listeners. The sanitizers turn any overrun into a crash; the kernel is
// built afresh for every input, so handles and state depend on it alone.
//   fuzz_netobjects -close_fd_mask=1 fuzz/corpus/netobjects   (mask 1 hides the log)

#include "fuzz/FuzzLink.h"

#include "kernel/NetObject.h"
#include "kernel/Syscall.h"


#include <cstdint>
#include <memory>

namespace {

constexpr UWORD kLinkId = 1;
constexpr int kTickRounds = 3;

/// Passes every parameter change on to its listeners and tells new listeners
/// the last value, as the device units do.
class cEchoObject : public cNetObject {
public:
    cEchoObject()
        : cNetObject("Echo", 4, true, true)
    {
    }
    ~cEchoObject() override { RemoveFromNetwork(); }

    void EntrypointMessage(cZVNetMessage& message) override
    {
        if (message.mMethod >= PARAMETER_BASE && message.mMethod < PARAMETER_BASE + GetNumberOfParameters()) {
            mLast = message;
            SendToInformList(message);
            return;
        }
        cNetObject::EntrypointMessage(message);
    }
    void UpdateNewObject(UWORD connectionId, ZV_NET_DATA_SCALE handle, ZV_NET_DATA_SCALE destinationMethod,
                         ZV_NET_DATA_SCALE) override
    {
        cZVNetMessage value = mLast;
        value.mConnectionId = connectionId;
        value.mDestination = handle;
        value.mSource = mHandle;
        value.mMethod = destinationMethod;
        PostZVNetMessage(value);
    }
    void ActionTick() override {}
    void ActionTock() override {}

private:
    cZVNetMessage mLast;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InitialiseKernelForInput();
    {
        const auto echo = std::make_unique<cEchoObject>();
        cFuzzLink link(kLinkId);
        link.Feed(data, size);
        DeliverWithTicks(kTickRounds);
    }
    ShutdownZVNet();
    return 0;
}
