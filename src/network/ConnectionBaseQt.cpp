#include "network/ConnectionBaseQt.h"

#include "kernel/Log.h"
#include "kernel/Message.h"
#include "network/RegistryAccess.h"

#include <QWaitCondition>

#include <algorithm>
#include <cstring>
#include <utility>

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

// Links whose wake a transmitting link thread has taken over. Waking a
// sleeping thread costs the waker a system call that takes longer than
// queuing a frame: a thread posting to many links in turn would spend most of
// its time waking them, one frame each. While some link thread is
// transmitting, the wake is left to it, for when its write is done; the
// poster goes on, and each link gathers more frames per wake. That thread
// writes the relayed links' frames itself where it can, which spares each of
// them a sleep and a wake as well.
// The wakes are sent without the mutex, so posters never wait for them; a
// link being destroyed leaves the list and waits until no wakes are being
// sent, so none reaches it once it is gone.
struct sWakeRelay {
    QMutex mutex;
    QWaitCondition wakesSent;
    int transmitting = 0;                    // guarded by mutex
    int sendingWakes = 0;                    // guarded by mutex
    std::vector<cConnectionBaseQt*> waiting; // guarded by mutex
};

// Never destroyed: a link may outlive the static objects at exit.
sWakeRelay& WakeRelay()
{
    static sWakeRelay* const relay = new sWakeRelay;
    return *relay;
}

} // namespace

cConnectionBaseQt::cConnectionBaseQt(UWORD connectionId)
{
    mConnectionId = connectionId;
    // Queued even when emitted on the link's own thread: a burst of frames
    // queued back to back costs one Transmit.
    connect(this, &cConnectionBaseQt::Send, this, &cConnectionBaseQt::RunTransmit, Qt::QueuedConnection);
}

cConnectionBaseQt::~cConnectionBaseQt()
{
    DiscardQueue();
    LeaveWakeRelay();
}

void cConnectionBaseQt::LeaveWakeRelay()
{
    sWakeRelay& relay = WakeRelay();
    cMutexLocker lock(relay.mutex);
    relay.waiting.erase(std::remove(relay.waiting.begin(), relay.waiting.end(), this), relay.waiting.end());
    while (relay.sendingWakes > 0) {
        WaitOnCondition(relay.wakesSent, relay.mutex);
    }
}

void cConnectionBaseQt::RequestTransmit()
{
    sWakeRelay& relay = WakeRelay();
    {
        cSpinningLocker lock(relay.mutex);
        if (relay.transmitting > 0) {
            relay.waiting.push_back(this);
            return;
        }
    }
    emit Send();
}

void cConnectionBaseQt::RunTransmit()
{
    sWakeRelay& relay = WakeRelay();
    {
        cSpinningLocker lock(relay.mutex);
        ++relay.transmitting;
    }
    Transmit();
    {
        cSpinningLocker lock(relay.mutex);
        --relay.transmitting;
        if (relay.waiting.empty()) {
            return;
        }
        mRelayedWakes.swap(relay.waiting);
        ++relay.sendingWakes;
    }
    for (cConnectionBaseQt* link : mRelayedWakes) {
        if (!link->TransmitFromOtherThread()) {
            emit link->Send();
        }
    }
    mRelayedWakes.clear();
    cSpinningLocker lock(relay.mutex);
    if (--relay.sendingWakes == 0) {
        relay.wakesSent.wakeAll();
    }
}

void cConnectionBaseQt::SendMessage(const cZVNetMessage* message, bool asV2)
{
    if (message == nullptr) {
        return;
    }
    const ULONG overhead = asV2 ? V2_FRAME_OVERHEAD : V1_FRAME_OVERHEAD;
    QueueFrame(message->GetLength() + overhead, [message, asV2](UBYTE* out) {
        if (asV2) {
            PackZVNetMessageV2(*message, out);
        } else {
            PackZVNetMessage(*message, out);
        }
    });
}

void cConnectionBaseQt::SendUtilMessage(const UBYTE* data, int length)
{
    if (length < 0 || length > MAX_MESSAGE_LENGTH || (data == nullptr && length > 0)) {
        LOG_ERROR("Utility message of %d bytes refused on connection %d", length, int(mConnectionId));
        return;
    }
    const UWORD dataLength = UWORD(length);
    QueueFrame(dataLength + UTIL_FRAME_OVERHEAD, [data, dataLength](UBYTE* out) { WriteUtilFrame(data, dataLength, out); });
}

QByteArray cConnectionBaseQt::MakeByeFrame()
{
    return MakeUtilFrame(kByePayload, sizeof kByePayload);
}

QByteArray cConnectionBaseQt::MakeUtilFrame(const UBYTE* data, UWORD length)
{
    QByteArray frame(int(length + UTIL_FRAME_OVERHEAD), Qt::Uninitialized);
    WriteUtilFrame(data, length, reinterpret_cast<UBYTE*>(frame.data()));
    return frame;
}

void cConnectionBaseQt::WriteUtilFrame(const UBYTE* data, UWORD length, UBYTE* out)
{
    out[0] = UTIL_FRAME_START;
    out[1] = UBYTE(length >> 8);
    out[2] = UBYTE(length);
    if (length > 0) {
        std::memcpy(out + 3, data, length);
    }
    out[3 + length] = UTIL_FRAME_END;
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
    mReceived.Take(message);
    if (mReceived.Full()) {
        FlushReceived();
    }
}

void cConnectionBaseQt::ReceiveBytes(const UBYTE* data, ULONG length)
{
    MessageReceived(data, length);
    FlushReceived();
}

void cConnectionBaseQt::FlushReceived()
{
    nRegistryAccess::QueueReceivedMessages(mReceived);
    mReceived.Clear();
}

void cConnectionBaseQt::sFrameQueue::Clear()
{
    bytes.clear();
    frameSizes.clear();
}

// A peer that never reads would otherwise make the node hold every answer
// it was ever sent.
UBYTE* cConnectionBaseQt::AppendFrameLocked(ULONG size)
{
    if (mBacklogBytes + mUnsentBytes + qint64(size) > mSendBacklogLimit) {
        return nullptr;
    }
    mBacklogBytes += size;
    const std::size_t start = mTransmitQueue.bytes.size();
    mTransmitQueue.bytes.resize(start + size);
    mTransmitQueue.frameSizes.push_back(size);
    return mTransmitQueue.bytes.data() + start;
}

void cConnectionBaseQt::ReportBacklogExceeded()
{
    if (!mBacklogExceeded.exchange(true)) {
        emit SendBacklogExceeded();
    }
}

// Producers never wait for a socket write: the queue is swapped out and
// written without the mutex. Frames queued meanwhile wait for TransmitDone.
bool cConnectionBaseQt::TakeTransmitQueue(sFrameQueue& taken, bool onlyIfUnbuffered)
{
    taken.Clear();
    cSpinningLocker lock(mQueueMutex);
    if (onlyIfUnbuffered && mUnsentBytes > 0) {
        return false;
    }
    std::swap(taken, mTransmitQueue);
    return true;
}

void cConnectionBaseQt::RequeueUnwritten(const sFrameQueue& taken, ULONG writtenBytes, qint64 unsentBytes)
{
    std::vector<ULONG> unwrittenSizes;
    ULONG frameEnd = 0;
    for (ULONG size : taken.frameSizes) {
        frameEnd += size;
        if (frameEnd > writtenBytes) {
            unwrittenSizes.push_back(std::min(size, frameEnd - writtenBytes));
        }
    }
    cSpinningLocker lock(mQueueMutex);
    mTransmitQueue.bytes.insert(mTransmitQueue.bytes.begin(), taken.bytes.begin() + writtenBytes, taken.bytes.end());
    mTransmitQueue.frameSizes.insert(mTransmitQueue.frameSizes.begin(), unwrittenSizes.begin(), unwrittenSizes.end());
    mBacklogBytes -= writtenBytes;
    mUnsentBytes = unsentBytes;
}

void cConnectionBaseQt::TransmitDone(qint64 writtenBytes, qint64 unsentBytes)
{
    bool more = false;
    {
        cSpinningLocker lock(mQueueMutex);
        mBacklogBytes -= writtenBytes;
        mUnsentBytes = unsentBytes;
        more = !mTransmitQueue.Empty();
        mTransmitDue = more;
    }
    // Queued, so the event loop runs (and reads) between two writes.
    if (more) {
        emit Send();
    }
}

void cConnectionBaseQt::SetUnsentBytes(qint64 unsentBytes)
{
    cSpinningLocker lock(mQueueMutex);
    mUnsentBytes = unsentBytes;
}

void cConnectionBaseQt::DiscardQueue()
{
    cSpinningLocker lock(mQueueMutex);
    mTransmitQueue.Clear();
    mBacklogBytes = 0;
}

// Relaxed: the flag guards no data; a frame parsed just as it is set is one
// the link received before its removal.
bool cConnectionBaseQt::IsDetached() const
{
    return mDetached && mDetached->load(std::memory_order_relaxed);
}
