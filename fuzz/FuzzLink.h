#pragma once

#include "network/ConnectionBaseQt.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

/// The receiving end of a link without a socket: bytes fed to it are parsed
/// and queued for delivery exactly as a TCP link queues them (stamped with
/// its connection id, inform-list requests pointed back over it). Nothing is
/// ever sent from it; utility frames are dropped.
/// Threading: one thread.
class cFuzzLink : public cConnectionBaseQt {
public:
    explicit cFuzzLink(UWORD connectionId);

    void Feed(const std::uint8_t* data, std::size_t size);
    /// Sees every message before it is stamped and queued.
    void SetObserver(std::function<void(const cZVNetMessage&)> observer) { mObserver = std::move(observer); }

    void Transmit() override {}

protected:
    void ZVNetMessageReceived(cZVNetMessage& message) override;
    void UtilMessageReceived(const UBYTE*, UWORD) override {}
    void UtilFrameReceived(UBYTE*, UWORD) override {}

private:
    std::function<void(const cZVNetMessage&)> mObserver;
};

/// The run's own folder, removed when the run ends: temporary files go there
/// from the first call on (TMPDIR). Files are kept out of the folder the run
/// was started in, where libFuzzer reads its corpus and leaves its findings.
const QString& RunFolder();
/// A program that links this one gets its LLVMFuzzerInitialize from here:
/// it makes the QCoreApplication and the run's folder.

/// Brings the kernel up for one input, with the message-pool print-out in
/// the run's folder.
void InitialiseKernelForInput();

/// Delivers the registry's buffer, then `rounds` times posts a local tick,
/// runs `tick` (the program's own tick work) and delivers again.
void DeliverWithTicks(int rounds, const std::function<void()>& tick = {});
