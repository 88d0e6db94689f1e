/*
 * Runs the device link one tick at a time and takes work from other threads. Each Process first
 * ends a link whose device has gone, then handles the pending connect or disconnect request. On an
 * open port it then sends a requested meter poll, handles one received reply and steps the state.
 * PORT_OPEN waits for the version reply; GETTING_SYNC asks for strip, delay and filter sync data
 * in turn; CONNECTED and DISCONNECTING write at most one frame per queue. Other threads hand in
 * work through the request under mRequestLock, the send queues under mQueueLock, and atomic flags;
 * only Process drives port traffic.
 */
#include "device/link/SerialInterface.h"

#include "device/link/SerialPortManager.h"
#include "kernel/Log.h"

#include <QObject>

#include <algorithm>
#include <functional>
#include <utility>

cSerialInterface::cSerialInterface(QObject* owner, const tSerialPortFactory& portFactory,
                                   std::shared_ptr<const cSerialPortEnumerator> enumerator, int versionTimeoutTicks)
    : mManager(std::make_unique<cSerialPortManager>(portFactory, std::move(enumerator)))
    , mVersionTimeoutTicks(std::max(versionTimeoutTicks, 1))
{
    if (owner) {
        // The port answers on its thread's event loop: it must live where Process runs.
        mManager->moveToThread(owner->thread());
    }
}

cSerialInterface::~cSerialInterface() = default;

void cSerialInterface::Process()
{
    // Acted on before any request: a lost port is closed first, and a connect
    // that arrived meanwhile then opens afresh.
    if (mManager->IsPortOpen() && mManager->IsDeviceLost()) {
        // Closed without a disconnect frame: a write to a lost device would only fail.
        EndLink(ERROR_EVENT_DEVICE_NOT_FOUND);
    }
    HandleRequest();
    // A DISCONNECTING link still gets past here, so its queues keep draining.
    if (!mManager->IsPortOpen() || GetState() == NOT_CONNECTED) {
        return;
    }
    // The exchange consumes the request, so several PollMeters calls between ticks send a single
    // poll.
    if (mMeterPollRequested.exchange(false)) {
        mManager->PollMeters();
    }
    // Read before the state step, so a version or sync reply that arrives this tick is acted on in
    // the same tick. Each call handles at most one reply.
    mManager->ProcessReceived();
    StepByState();
}

void cSerialInterface::SetState(eConnectionState state)
{
    mState.store(state);
}

eConnectionState cSerialInterface::GetState() const
{
    return eConnectionState(mState.load());
}

void cSerialInterface::RequestConnection(bool connect, const char* portName)
{
    cMutexLocker lock(mRequestLock);
    mRequest.connect = connect;
    // Copied, so the caller's buffer need not outlive the call; a null name becomes nullopt,
    // meaning the first listed device.
    mRequest.portName = portName ? std::optional<QByteArray>(QByteArray(portName)) : std::nullopt;
    // Each request gets a fresh serial, which FinishRequest compares with the one it took.
    mRequest.serial = ++mRequestSerial;
    mPending = true;
}

std::optional<cSerialInterface::sRequest> cSerialInterface::PendingRequest() const
{
    cMutexLocker lock(mRequestLock);
    // A copy, so the request is handled without holding the lock.
    return mPending ? std::optional<sRequest>(mRequest) : std::nullopt;
}

void cSerialInterface::FinishRequest(quint64 serial)
{
    // A request that arrived while this one was handled stays pending.
    cMutexLocker lock(mRequestLock);
    // Example: request 5 is taken; request 6 arrives while port 5 is opening; FinishRequest(5)
    // sees serial 6 and leaves it pending for the next tick.
    if (mRequest.serial == serial) {
        mPending = false;
    }
}

void cSerialInterface::HandleRequest()
{
    const std::optional<sRequest> request = PendingRequest();
    if (!request) {
        return;
    }
    if (request->connect) {
        Connect(*request);
    } else if (!Disconnect()) {
        // Enqueue refuses entries outside CONNECTED, so the queues only shrink while
        // DISCONNECTING, and a later tick's Disconnect succeeds.
        return; // entries still drain; the request stays pending
    }
    FinishRequest(request->serial);
}

void cSerialInterface::Connect(const sRequest& request)
{
    if (mManager->AutoConnectPort(request.portName ? request.portName->constData() : nullptr)) {
        SetState(PORT_OPEN);
        // The version wait counts from this tick; the same Process then makes the first
        // StepPortOpen call.
        mVersionWaitTicks = 0;
        mManager->SendVersionRequest();
        return;
    }
    ReportOpenError();
    // Opening another port closes the one in use first; if the new one then
    // fails, nothing is open and the link must not go on claiming a connection.
    if (!mManager->IsPortOpen()) {
        SetState(NOT_CONNECTED);
    }
}

bool cSerialInterface::Disconnect()
{
    // A closed port has no reason to wait for the queues; the disconnect frame below is then
    // skipped by the manager's write, which ignores a closed port.
    if (mManager->IsPortOpen() && QueuesHoldEntries()) {
        SetState(DISCONNECTING);
        return false;
    }
    // The disconnect frame goes out before the close, while the port can still carry it.
    mManager->SendDisconnect();
    mManager->ClosePort();
    SetState(NOT_CONNECTED);
    return true;
}

void cSerialInterface::ReportOpenError()
{
    switch (mManager->GetError()) {
    case cSerialPort::SERIAL_DEVICE_NOT_FOUND_ERROR:
        mErrorEvent.store(ERROR_EVENT_DEVICE_NOT_FOUND);
        break;
    case cSerialPort::SERIAL_PERMISSION_ERROR:
    case cSerialPort::SERIAL_OPEN_ERROR:
        mErrorEvent.store(ERROR_EVENT_CONNECTION_FAILED_DEVICE_IN_USE);
        break;
    case cSerialPort::SERIAL_TIMEOUT_ERROR:
        mErrorEvent.store(ERROR_EVENT_TIMEOUT_ERROR);
        break;
    default:
        break; // no event the user interface knows; the last one stands
    }
}

void cSerialInterface::EndLink(eSerialErrorEvent event)
{
    mManager->ClosePort();
    // The event first: a reader that sees the link closed also sees why.
    mErrorEvent.store(event);
    SetState(NOT_CONNECTED);
}

void cSerialInterface::StepPortOpen()
{
    // Once the version reply has arrived, the link becomes CONNECTED and flushes in the same tick.
    if (mManager->HasVersion()) {
        SetState(CONNECTED);
        Flush();
    } else if (++mVersionWaitTicks >= mVersionTimeoutTicks) {
        // Left open, the port would claim a device that may not be there.
        LOG_ERROR("No version reply from port %s within %d ticks; the port is closed",
                  qUtf8Printable(mManager->GetPortName()), mVersionTimeoutTicks);
        EndLink(ERROR_EVENT_TIMEOUT_ERROR);
    }
}

void cSerialInterface::StepByState()
{
    switch (GetState()) {
    case PORT_OPEN:
        StepPortOpen();
        break;
    case CONNECTED:
        // The miss count comes from unanswered meter polls; in NO_REPLY nothing is flushed and
        // queued entries wait.
        if (mManager->GetMissCount() >= kNoReplyMisses) {
            SetState(NO_REPLY);
        } else {
            Flush();
        }
        break;
    case GETTING_SYNC:
        StepSync();
        break;
    case DISCONNECTING:
        Flush();
        break;
    case NOT_CONNECTED:
    case SYNCING:
    case NO_REPLY:
        break;
    }
}

void cSerialInterface::StepSync()
{
    // Only one sync request is outstanding at a time; the manager clears the flag when the reply,
    // or the last filter record, arrives.
    if (mManager->IsSyncReplyOutstanding()) {
        return;
    }
    // Strip first, then delay, then filter. Each branch sends only when the previous data is in,
    // and all three in place move the link to SYNCING.
    if (!mManager->IsStripSyncReceived()) {
        mManager->SendStripSyncRequest();
    } else if (!mManager->IsDelaySyncReceived()) {
        mManager->SendDelaySyncRequest();
    } else if (mManager->IsFilterSyncComplete()) {
        SetState(SYNCING);
    } else {
        mManager->SendFilterSyncRequest();
    }
}

void cSerialInterface::Flush()
{
    sFlushBatch batch;
    {
        // Records are read under the lock their units write them under; the
        // port is written after it is released, so a slow write never holds
        // up a unit on the delivery thread.
        cMutexLocker lock(mQueueLock);
        if (!mCoefficientQueue.empty()) {
            batch.coefficients = mCoefficientQueue.front();
            mCoefficientQueue.pop_front();
            // The record is copied while its unit cannot rewrite it. The values sent after the
            // unlock are one consistent set: a 20-byte record gives 5 coefficients.
            std::copy_n(batch.coefficients->record, batch.coefficients->length / 4, batch.values);
        }
        if (!mParameterQueue.empty()) {
            batch.parameter = mParameterQueue.front();
            mParameterQueue.pop_front();
        }
        if (!mPairQueue.empty()) {
            batch.pair = mPairQueue.front();
            mPairQueue.pop_front();
        }
    }
    // Coefficients, then parameter, then pair: at most three frames per tick.
    if (const auto& entry = batch.coefficients) {
        mManager->SendCoefficients(entry->address, batch.values, entry->length / 4, entry->frequency, entry->width,
                                   entry->gain, entry->type, entry->option, entry->flags);
    }
    if (const auto& entry = batch.parameter) {
        mManager->SendParameter(entry->address, entry->value, entry->gain, entry->polarity, entry->mute);
    }
    if (const auto& entry = batch.pair) {
        mManager->SendPair(entry->address, entry->value);
    }
}

bool cSerialInterface::QueuesHoldEntries() const
{
    cMutexLocker lock(mQueueLock);
    return !mCoefficientQueue.empty() || !mParameterQueue.empty() || !mPairQueue.empty();
}

template <typename tEntry>
void cSerialInterface::Enqueue(std::deque<tEntry>& queue, const tEntry& entry)
{
    // Checked before the lock: an entry racing a state change is either
    // written by a later flush or kept for the next connection.
    if (GetState() != CONNECTED) {
        return;
    }
    cMutexLocker lock(mQueueLock);
    // Only the newest entry is replaced. With [A, B] waiting, a new B overwrites the last entry,
    // while a new A is appended to give [A, B, A], keeping the order of writes to different
    // addresses.
    if (!queue.empty() && queue.back().address == entry.address) {
        queue.back() = entry;
    } else {
        queue.push_back(entry);
    }
}

void cSerialInterface::QueueCoefficients(SLONG address, const SLONG* record, UBYTE length, UWORD frequency,
                                         UWORD width, UWORD gain, UBYTE type, UBYTE option, UBYTE flags)
{
    // The length must be a multiple of 4 and at most 252, and the record must be non-null when the
    // length is nonzero. A length of 0 with a null record passes as an entry with no coefficients;
    // 250 is refused.
    if (length % 4 != 0 || length / 4 > kMaxCoefficients || (length > 0 && !record)) {
        LOG_ERROR("Coefficient record of %u bytes at %p for address 0x%X refused", unsigned(length),
                  static_cast<const void*>(record), unsigned(address));
        return;
    }
    Enqueue(mCoefficientQueue, sCoefficientEntry {address, record, length, frequency, width, gain, type, option, flags});
}

void cSerialInterface::DropCoefficients(const SLONG* first, std::size_t count)
{
    // std::less: a total order even for pointers into different objects.
    const std::less<const SLONG*> before;
    cMutexLocker lock(mQueueLock);
    mCoefficientQueue.erase(std::remove_if(mCoefficientQueue.begin(), mCoefficientQueue.end(),
                                           [&](const sCoefficientEntry& entry) {
                                               // Half-open range: with count 4, records at first to
                                               // first + 3 are dropped, and one at first + 4 stays.
                                               return !before(entry.record, first) &&
                                                      before(entry.record, first + count);
                                           }),
                            mCoefficientQueue.end());
}

void cSerialInterface::QueueParameter(SLONG address, SLONG value, UWORD gain, UBYTE polarity, UBYTE mute)
{
    Enqueue(mParameterQueue, sParameterEntry {address, value, gain, polarity, mute});
}

void cSerialInterface::QueuePair(SLONG address, SLONG value)
{
    Enqueue(mPairQueue, sPairEntry {address, value});
}

int cSerialInterface::TakeErrorEvent()
{
    // Reads and resets in one step, so two readers never both get the same event.
    return mErrorEvent.exchange(ERROR_EVENT_NONE);
}

QByteArray cSerialInterface::GetVersionString() const
{
    return mManager->GetVersionString();
}

QStringList cSerialInterface::GetPortNames()
{
    // Refreshed on every call, so a device plugged in since the last call is listed; names keep
    // the enumerator's order.
    mManager->RefreshPortList();
    QStringList names;
    for (const sSerialPortInfo& port : mManager->GetPortList()) {
        names.append(port.portName);
    }
    return names;
}

void cSerialInterface::SetSyncDone()
{
    int state = mState.load();
    // On failure compare_exchange_weak reloads state, so a concurrent switch to NOT_CONNECTED
    // stops the loop; a spurious failure only retries.
    while (state != NOT_CONNECTED && !mState.compare_exchange_weak(state, CONNECTED)) {
    }
    // state holds the last value seen, so this is true only when the link was NOT_CONNECTED and
    // left unchanged.
    if (state == NOT_CONNECTED) {
        LOG_ERROR("Sync done while the device link is not connected; ignored");
    }
}

void cSerialInterface::PollMeters()
{
    mMeterPollRequested.store(true);
}

std::optional<tMeterBlock> cSerialInterface::GetMeterData() const
{
    return mManager->GetMeterData();
}

bool cSerialInterface::HasSyncData() const
{
    return mManager->IsStripSyncReceived() && mManager->IsDelaySyncReceived() && mManager->IsFilterSyncComplete();
}

std::optional<tFilterSyncArray> cSerialInterface::GetFilterSyncData() const
{
    return mManager->GetFilterSyncData();
}

std::optional<tStripSyncBlock> cSerialInterface::GetControlStripSyncData() const
{
    // The manager's getter returns its block whether or not data arrived; the flag, reset when the
    // port closes, decides.
    if (!mManager->IsStripSyncReceived()) {
        return std::nullopt;
    }
    return mManager->GetStripSyncData();
}

std::optional<tDelaySyncBlock> cSerialInterface::GetDelaySyncData() const
{
    if (!mManager->IsDelaySyncReceived()) {
        return std::nullopt;
    }
    return mManager->GetDelaySyncData();
}
