#pragma once

#include "kernel/ConnectionBase.h"
#include "network/NetworkTypes.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>

#include <atomic>
#include <deque>
#include <memory>

class cZVNetMessage;

/// What the TCP and UDP halves of a link share: a transmit queue that any
/// thread may fill and only the link's own thread drains, the frames built
/// into it, and the hand-over of received messages to the registry.
/// The backlog (queued bytes and bytes the socket has still to write) is
/// bounded: a frame beyond the bound is dropped and SendBacklogExceeded is
/// emitted once, so the link can be closed.
/// Threading: lives on the link's thread; SendMessage and SendUtilMessage on
/// any thread (they only queue, guarded by mQueueMutex).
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
    /// A buffer went into an empty queue; queued to Transmit on the link's thread.
    void Send();
    /// The backlog bound refused a frame; emitted once, on the queuing thread.
    void SendBacklogExceeded();

public slots:
    /// Writes the queue in the half's own way; runs on the link's thread.
    virtual void Transmit() = 0;

protected:
    /// Stamps the link's connection id and queues the message for the
    /// delivery thread; shared by both halves.
    void ZVNetMessageReceived(cZVNetMessage& message) override;

    /// Appends a buffer within the backlog bound; the first buffer into an
    /// empty queue emits Send.
    void QueueBuffer(QByteArray buffer);
    /// Takes every queued buffer, oldest first, leaving the queue empty: the
    /// caller writes them without holding the queue mutex. They count in the
    /// backlog until the caller reports them written with TransmitDone.
    std::deque<QByteArray> TakeTransmitQueue();
    /// Puts buffers that could not be written back in front of the queue.
    void RequeueUnwritten(std::deque<QByteArray> buffers);
    /// Taken buffers of writtenBytes have gone to the socket, which still has
    /// unsentBytes of its own to write.
    void TransmitDone(qint64 writtenBytes, qint64 unsentBytes);
    /// Drops every queued buffer.
    void DiscardQueue();
    /// Whether the link has been removed (any thread; see SetDetachedFlag).
    bool IsDetached() const;

    QMutex mQueueMutex;
    std::deque<QByteArray> mTransmitQueue; // guarded by mQueueMutex

private:
    qint64 mSendBacklogLimit = sNetworkLimits{}.sendBacklogBytes;
    // Queued or taken and not yet written, and what the socket holds.
    qint64 mBacklogBytes = 0; // guarded by mQueueMutex
    qint64 mUnsentBytes = 0;  // guarded by mQueueMutex
    // Set once by a queuing thread; a single flag with no data behind it.
    std::atomic<bool> mBacklogExceeded{false};
    std::shared_ptr<const std::atomic<bool>> mDetached;
};
