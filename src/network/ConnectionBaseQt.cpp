#include "network/ConnectionBaseQt.h"

#include "kernel/Locks.h"
#include "kernel/Log.h"
#include "kernel/Message.h"
#include "network/RegistryAccess.h"

#include <cstring>

namespace {

const UBYTE kByePayload[] = {'B', 'Y', 'E'};

// Payload bytes an inform-list request needs before its connection id may be
// rewritten: add carries connection, handle, two methods and two flag bytes;
// remove the same without the flags.
ZV_NET_DATA_SCALE RequiredInformListLength(ZV_NET_DATA_SCALE method)
{
    switch (method) {
    case M_OBJECT_ADD_TO_INFORM_LIST: return 10;
    case M_OBJECT_REMOVE_FROM_INFORM_LIST: return 8;
    default: return 0;
    }
}

} // namespace

cConnectionBaseQt::cConnectionBaseQt(UWORD connectionId)
{
    mConnectionId = connectionId;
    // Queued even when emitted on the link's own thread: a burst of frames
    // queued back to back costs one Transmit.
    connect(this, &cConnectionBaseQt::Send, this, &cConnectionBaseQt::Transmit, Qt::QueuedConnection);
}

cConnectionBaseQt::~cConnectionBaseQt()
{
    DiscardQueue();
}

void cConnectionBaseQt::SendMessage(const cZVNetMessage* message, bool asV2)
{
    if (message == nullptr) {
        return;
    }
    const ULONG overhead = asV2 ? V2_FRAME_OVERHEAD : V1_FRAME_OVERHEAD;
    QByteArray frame(int(message->GetLength() + overhead), Qt::Uninitialized);
    UBYTE* out = reinterpret_cast<UBYTE*>(frame.data());
    if (asV2) {
        PackZVNetMessageV2(*message, out);
    } else {
        PackZVNetMessage(*message, out);
    }
    QueueBuffer(std::move(frame));
}

void cConnectionBaseQt::SendUtilMessage(const UBYTE* data, int length)
{
    if (length < 0 || length > MAX_MESSAGE_LENGTH || (data == nullptr && length > 0)) {
        LOG_ERROR("Utility message of %d bytes refused on connection %d", length, int(mConnectionId));
        return;
    }
    QueueBuffer(MakeUtilFrame(data, UWORD(length)));
}

QByteArray cConnectionBaseQt::MakeByeFrame()
{
    return MakeUtilFrame(kByePayload, sizeof kByePayload);
}

QByteArray cConnectionBaseQt::MakeUtilFrame(const UBYTE* data, UWORD length)
{
    QByteArray frame(int(length + UTIL_FRAME_OVERHEAD), Qt::Uninitialized);
    UBYTE* out = reinterpret_cast<UBYTE*>(frame.data());
    out[0] = UTIL_FRAME_START;
    out[1] = UBYTE(length >> 8);
    out[2] = UBYTE(length);
    if (length > 0) {
        std::memcpy(out + 3, data, length);
    }
    out[3 + length] = UTIL_FRAME_END;
    return frame;
}

// The listener entry that an inform-list request creates must point back over
// this link, so its connection word is replaced by the link's own id. A
// request too short to hold that word and the rest is malformed: it is dropped.
void cConnectionBaseQt::ZVNetMessageReceived(cZVNetMessage& message)
{
    if (IsDetached()) {
        return;
    }
    message.mConnectionId = mConnectionId;
    const ZV_NET_DATA_SCALE required = RequiredInformListLength(message.mMethod);
    if (required > 0) {
        if (message.GetLength() < required) {
            LOG_ERROR("Inform-list request of %d bytes dropped, method %d, connection %d",
                      int(message.GetLength()), int(message.mMethod), int(mConnectionId));
            return;
        }
        message.SetUWORD(mConnectionId, 0);
    }
    nRegistryAccess::QueueReceivedMessage(message);
}

// A peer that never reads would otherwise make the node hold every answer
// it was ever sent.
void cConnectionBaseQt::QueueBuffer(QByteArray buffer)
{
    bool wasEmpty = false;
    bool refused = false;
    {
        cMutexLocker lock(mQueueMutex);
        refused = mBacklogBytes + mUnsentBytes + buffer.size() > mSendBacklogLimit;
        if (!refused) {
            mBacklogBytes += buffer.size();
            mTransmitQueue.push_back(std::move(buffer));
            wasEmpty = mTransmitQueue.size() == 1;
        }
    }
    if (refused && !mBacklogExceeded.exchange(true)) {
        emit SendBacklogExceeded();
    }
    if (wasEmpty) {
        emit Send();
    }
}

// Producers never wait for a socket write: the queue is swapped out and
// written without the mutex. A buffer queued meanwhile goes into an empty
// queue and asks for the next Transmit, which runs after this one.
std::deque<QByteArray> cConnectionBaseQt::TakeTransmitQueue()
{
    std::deque<QByteArray> buffers;
    cMutexLocker lock(mQueueMutex);
    buffers.swap(mTransmitQueue);
    return buffers;
}

void cConnectionBaseQt::RequeueUnwritten(std::deque<QByteArray> buffers)
{
    cMutexLocker lock(mQueueMutex);
    mTransmitQueue.insert(mTransmitQueue.begin(), std::make_move_iterator(buffers.begin()),
                          std::make_move_iterator(buffers.end()));
}

void cConnectionBaseQt::TransmitDone(qint64 writtenBytes, qint64 unsentBytes)
{
    cMutexLocker lock(mQueueMutex);
    mBacklogBytes -= writtenBytes;
    mUnsentBytes = unsentBytes;
}

void cConnectionBaseQt::DiscardQueue()
{
    cMutexLocker lock(mQueueMutex);
    mTransmitQueue.clear();
    mBacklogBytes = 0;
}

// Relaxed: the flag guards no data; a frame parsed just as it is set is one
// the link received before its removal.
bool cConnectionBaseQt::IsDetached() const
{
    return mDetached && mDetached->load(std::memory_order_relaxed);
}
