#pragma once

#include "support/KernelFixture.h"

#include <functional>
#include <memory>

class cSyscallThread;
class cFlushEnd;
class cFlushRelay;

/// The kernel with its real delivery thread, for integration tests of objects
/// that the GUI thread and the delivery thread share. Make the links first,
/// while the test thread still delivers (Kernel().Pump()), then Start; from
/// then on post ticks and messages from the test thread and wait for their
/// effects, with a bound.
/// Threading: test thread.
class cDeliveryFixture {
public:
    cDeliveryFixture();
    ~cDeliveryFixture();
    cDeliveryFixture(const cDeliveryFixture&) = delete;
    cDeliveryFixture& operator=(const cDeliveryFixture&) = delete;

    cKernelFixture& Kernel() { return *mKernel; }
    /// Starts the delivery thread.
    void Start();
    /// Stops and joins it; safe to call twice.
    void Stop();
    /// Queues M_REG_TICK for the delivery thread.
    static void PostTick();
    /// Waits until every message queued before the call has been delivered,
    /// and every message that their handlers queued in turn. False when that
    /// took longer than `timeoutMs`.
    [[nodiscard]] bool Flush(int timeoutMs);
    /// Runs `read` under the registry lock, where the delivery thread's
    /// writes are visible.
    static void Locked(const std::function<void()>& read);

private:
    std::unique_ptr<cKernelFixture> mKernel;
    std::unique_ptr<cFlushEnd> mEnd;
    std::unique_ptr<cFlushRelay> mRelay;
    std::unique_ptr<cSyscallThread> mThread;
};
