#pragma once

#include "kernel/ConnectionBase.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>

#include <deque>

class cZVNetMessage;

/// What the TCP and UDP halves of a link share: a transmit queue that any
/// thread may fill and only the link's own thread drains, the frames built
/// into it, and the hand-over of received messages to the registry.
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

    /// The utility frame carrying "BYE", which closes a TCP link.
    static QByteArray MakeByeFrame();
    /// The utility frame around length bytes of data.
    static QByteArray MakeUtilFrame(const UBYTE* data, UWORD length);

signals:
    /// A buffer went into an empty queue; queued to Transmit on the link's thread.
    void Send();

public slots:
    /// Writes the queue in the half's own way; runs on the link's thread.
    virtual void Transmit() = 0;

protected:
    /// Stamps the link's connection id and queues the message for the
    /// delivery thread; shared by both halves.
    void ZVNetMessageReceived(cZVNetMessage& message) override;

    /// Appends a buffer; the first buffer into an empty queue emits Send.
    void QueueBuffer(QByteArray buffer);
    /// Takes every queued buffer, oldest first, leaving the queue empty: the
    /// caller writes them without holding the queue mutex.
    std::deque<QByteArray> TakeTransmitQueue();
    /// Puts buffers that could not be written back in front of the queue.
    void RequeueUnwritten(std::deque<QByteArray> buffers);
    /// Drops every queued buffer.
    void DiscardQueue();

    QMutex mQueueMutex;
    std::deque<QByteArray> mTransmitQueue; // guarded by mQueueMutex
};
