#pragma once

#include "kernel/ConnectionBase.h"
#include "kernel/Locks.h"
#include "kernel/MessageBatch.h"
#include "network/NetworkTypes.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>

#include <atomic>
#include <memory>
#include <vector>

class cZVNetMessage;

/// What the TCP and UDP halves of a link share: a transmit queue that any
/// thread may fill and only the link's own thread drains, the frames built
/// into it, and the hand-over of received messages to the registry.
/// Frames are packed back to back into one buffer, so a burst costs no
/// allocation per frame and the TCP half writes it at once; received
/// messages go to the registry a read at a time, with one wake of the
/// delivery thread.
/// A frame queued while some link's thread is transmitting leaves the wake
/// of its own link's thread to that one, which, once its Transmit is done,
/// writes that link's frames itself where the half allows it
/// (TransmitFromOtherThread) and wakes its thread otherwise: a thread posting
/// to many links in turn does not pay a wake per frame, and a burst over many
/// links does not pay a sleep and a wake of each link's thread.
/// The backlog (queued bytes and bytes the socket has still to write) is
/// bounded: a frame beyond the bound is dropped and SendBacklogExceeded is
/// emitted once, so the link can be closed.
/// Threading: lives on the link's thread; SendMessage and SendUtilMessage on
/// any thread (they only queue, guarded by mQueueMutex). Destroying a half
/// waits while another link's thread is sending wakes or writing relayed
/// frames.
class cConnectionBaseQt : public QObject, public cConnectionBase {
    Q_OBJECT
public:
    explicit cConnectionBaseQt(UWORD connectionId);
    ~cConnectionBaseQt() override;

    /// Packs a copy of message as a V2 frame when asV2, else V1, and queues it.
    void SendMessage(const cZVNetMessage* message, bool asV2);
    /// Queues the utility frame around data; over 0xFFFF bytes is refused.
    void SendUtilMessage(const UBYTE* data, int length);

    /// Set by the link's worker before the half is shared with other threads.
    void SetSendBacklogLimit(qint64 bytes) { mSendBacklogLimit = bytes; }
    /// Frames received once this flag is set are dropped: the link has been
    /// removed and its id may already name another link. Set before sharing.
    void SetDetachedFlag(std::shared_ptr<const std::atomic<bool>> detached) { mDetached = std::move(detached); }

    /// The utility frame carrying "BYE", which closes a TCP link.
    static QByteArray MakeByeFrame();
    /// The utility frame around length bytes of data.
    static QByteArray MakeUtilFrame(const UBYTE* data, UWORD length);

signals:
    /// A buffer went into an empty queue; queued to RunTransmit on the link's thread.
    void Send();
    /// The backlog bound refused a frame; emitted once, on the queuing thread.
    void SendBacklogExceeded();

public slots:
    /// Writes the queue in the half's own way; runs on the link's thread.
    virtual void Transmit() = 0;

private slots:
    /// Transmit, as a wake of the link's thread runs it, then the wakes that
    /// other links left for it (see RequestTransmit).
    void RunTransmit();

protected:
    /// Queued frames, packed back to back in queuing order, with the size of
    /// each (the UDP half sends each as a datagram of its own).
    struct sFrameQueue {
        std::vector<UBYTE> bytes;
        std::vector<ULONG> frameSizes;

        bool Empty() const { return frameSizes.empty(); }
        /// Keeps the capacity, so the next burst allocates nothing.
        void Clear();
    };

    /// Writes the queue on the calling thread, which is not the half's own,
    /// in place of the wake of the half's thread; false when it cannot (the
    /// caller then wakes the half's thread as before). Called only while the
    /// caller holds the half's pending Transmit (see RequestTransmit).
    virtual bool TransmitFromOtherThread() { return false; }
    /// Leaves the wake relay and waits until no thread is sending wakes or
    /// writing for relayed links: a half calls it first thing in its
    /// destructor, before anything TransmitFromOtherThread uses is gone.
    void LeaveWakeRelay();
    /// Stamps the link's connection id and gathers the message for the
    /// registry; shared by both halves.
    void ZVNetMessageReceived(cZVNetMessage& message) override;
    /// Parses received bytes and hands the messages they complete to the
    /// registry together.
    void ReceiveBytes(const UBYTE* data, ULONG length);
    /// Hands the messages gathered so far to the registry.
    void FlushReceived();

    /// Queues a frame of `size` bytes that pack(out) writes, within the
    /// backlog bound; emits Send unless a Transmit is already due.
    template <typename tPack>
    void QueueFrame(ULONG size, tPack pack);
    /// Swaps every queued frame into `taken` (cleared first), leaving the
    /// queue empty: the caller writes them without holding the queue mutex.
    /// They count in the backlog until the caller reports them with
    /// TransmitDone. With onlyIfUnbuffered, only while the socket holds
    /// nothing of its own, so bytes written now cannot overtake older ones;
    /// false (nothing taken) otherwise.
    bool TakeTransmitQueue(sFrameQueue& taken, bool onlyIfUnbuffered = false);
    /// The socket refused the bytes of `taken` from `writtenBytes` on: they go
    /// back in front of the queue, which is not written again (no Send).
    void RequeueUnwritten(const sFrameQueue& taken, ULONG writtenBytes, qint64 unsentBytes);
    /// Taken bytes of writtenBytes have gone to the socket, which still has
    /// unsentBytes of its own to write. Frames queued meanwhile get the next
    /// Transmit (Send); otherwise the next frame queued asks for it.
    void TransmitDone(qint64 writtenBytes, qint64 unsentBytes);
    /// The socket wrote some of what it held.
    void SetUnsentBytes(qint64 unsentBytes);
    /// Drops every queued frame.
    void DiscardQueue();
    /// Whether the link has been removed (any thread; see SetDetachedFlag).
    bool IsDetached() const;

    QMutex mQueueMutex;
    sFrameQueue mTransmitQueue; // guarded by mQueueMutex

private:
    /// Makes room for a frame of `size` bytes at the end of the queue and
    /// returns where it goes; null when the backlog bound refuses it. The
    /// caller holds mQueueMutex.
    UBYTE* AppendFrameLocked(ULONG size);
    /// Emits SendBacklogExceeded the first time a frame is refused.
    void ReportBacklogExceeded();
    /// Wakes the link's thread for a Transmit, or leaves the wake to a link
    /// thread that is transmitting now.
    void RequestTransmit();
    static void WriteUtilFrame(const UBYTE* data, UWORD length, UBYTE* out);

    qint64 mSendBacklogLimit = sNetworkLimits{}.sendBacklogBytes;
    // Queued or taken and not yet written, and what the socket holds.
    qint64 mBacklogBytes = 0; // guarded by mQueueMutex
    qint64 mUnsentBytes = 0;  // guarded by mQueueMutex
    // Send has been emitted and its Transmit has not finished: producers
    // need not emit it again. One wake of the link's thread serves every
    // frame queued until then.
    bool mTransmitDue = false; // guarded by mQueueMutex
    // Set once by a queuing thread; a single flag with no data behind it.
    std::atomic<bool> mBacklogExceeded{false};
    std::shared_ptr<const std::atomic<bool>> mDetached;
    cMessageBatch mReceived; // the link's thread only
    // Links whose wakes this link's thread sends after its Transmit; kept to
    // reuse the capacity. The link's thread only.
    std::vector<cConnectionBaseQt*> mRelayedWakes;
};

template <typename tPack>
void cConnectionBaseQt::QueueFrame(ULONG size, tPack pack)
{
    bool wake = false;
    bool refused = false;
    {
        cSpinningLocker lock(mQueueMutex);
        UBYTE* out = AppendFrameLocked(size);
        refused = out == nullptr;
        if (!refused) {
            pack(out);
            wake = !mTransmitDue;
            mTransmitDue = true;
        }
    }
    if (refused) {
        ReportBacklogExceeded();
    }
    if (wake) {
        RequestTransmit();
    }
}
