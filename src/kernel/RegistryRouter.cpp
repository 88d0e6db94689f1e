#include "kernel/RegistryRouter.h"

#include "kernel/Log.h"
#include "kernel/NetObject.h"
#include "kernel/NetObjectHashMap.h"
#include "kernel/NetworkBridge.h"
#include "kernel/Syscall.h"
#include "kernel/SystemBuilder.h"
#include "kernel/ZVNetMessagePool.h"

#include <array>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kMaxNameLength = 63;

// An empty answer from the registry to the object that asked.
void FillFindAnswer(cZVNetMessage& answer, ZV_NET_DATA_SCALE method, const cZVNetMessage& request)
{
    answer.mConnectionId = request.mConnectionId;
    answer.mDestination = request.mSource;
    answer.mSource = REGISTRY_HANDLE;
    answer.mMethod = method;
    answer.SetLength(0);
}

// Sends a "host/name" look-up on to the host's registry, the name cut after
// the host's hostLength characters and the slash; the remote registry answers
// the asking object directly. Opening the link may take seconds: the delivery
// thread does not wait for it, so the request goes on (or is failed) from the
// transport's thread once the attempt ends.
void ForwardFindObject(const cZVNetMessage& request, std::size_t hostLength)
{
    const char* name = request.GetString(0);
    const std::string host(name, hostLength);
    const std::size_t restSize = std::strlen(name + hostLength + 1) + 1;
    cZVNetMessage forward = request;
    std::memmove(forward.GetData(), name + hostLength + 1, restSize);
    forward.SetLength(ZV_NET_DATA_SCALE(restSize));
    RequestConnectionToHost(host.c_str(), [forward](UWORD connectionId) mutable {
        if (connectionId == INVALID_CONNECTION_ID) {
            cZVNetMessage answer;
            FillFindAnswer(answer, M_REPLY_FAIL, forward);
            PostZVNetMessage(answer);
            return;
        }
        forward.mConnectionId = connectionId;
        SendZVNetMessageToConnection(&forward);
    });
}

} // namespace

cRegistryRouter::cRegistryRouter()
    : cRegistryRouter(nullptr)
{
}

cRegistryRouter::cRegistryRouter(std::unique_ptr<cZVNetMessagePool> pools)
    : mNameMap(std::make_unique<cNetObjectHashMap>())
    // From calloc: a run names a few hundred of its 45000 handles, and the
    // system's zeroed pages cost no memory until a name is written.
    , mNames(static_cast<tName*>(std::calloc(MAX_HANDLES, sizeof(tName))))
    , mObjects(std::make_unique<cNetObject*[]>(MAX_HANDLES))
    , mRing(std::make_unique<ZV_NET_DATA_SCALE[]>(MAX_HANDLES))
    , mHandleOut(std::make_unique<bool[]>(MAX_HANDLES))
    , mPools(pools ? std::move(pools) : std::make_unique<cZVNetMessagePool>())
{
    for (ULONG i = 0; i < MAX_HANDLES; ++i) {
        mRing[i] = ZV_NET_DATA_SCALE(i + 1);
    }
}

cRegistryRouter::~cRegistryRouter()
{
    cMutexLocker lock(mBufferMutex);
    while (cZVNetMessage* message = mBuffer.PopFront()) {
        mPools->ReturnZVNetMessage(message);
    }
}

cNetObject* cRegistryRouter::ObjectAt(ZV_NET_DATA_SCALE handle) const
{
    // Handles above the table (0xFFFF sources, handles from network frames)
    // and handle 0 (the registry itself) have no entry.
    return handle >= 1 && handle <= MAX_HANDLES ? mObjects[handle - 1] : nullptr;
}

ZV_NET_DATA_SCALE cRegistryRouter::TakeHandle()
{
    cRecursiveLocker lock(mRegistryMutex);
    const ULONG next = (mSlotsHead + 1) % MAX_HANDLES;
    if (next == mRingTail) {
        LOG_ERROR("Not enough handles available! *mSlotsHead = %d", mRing[mSlotsHead]);
        return INVALID_HANDLE;
    }
    const ZV_NET_DATA_SCALE handle = mRing[mSlotsHead];
    mSlotsHead = next;
    mHandleOut[handle - 1] = true;
    return handle;
}

void cRegistryRouter::ReleaseHandle(ZV_NET_DATA_SCALE handle)
{
    cRecursiveLocker lock(mRegistryMutex);
    // Writing at the tail with no handle out would overwrite a handle not yet
    // given out; a handle that is not out would be handed out twice.
    if (mRingTail == mSlotsHead) {
        LOG_ERROR("There are no used handles to release!");
        return;
    }
    if (handle < 1 || handle > MAX_HANDLES || !mHandleOut[handle - 1]) {
        LOG_ERROR("Handle %d is not in use and cannot be released", handle);
        return;
    }
    mHandleOut[handle - 1] = false;
    mRing[mRingTail] = handle;
    mRingTail = (mRingTail + 1) % MAX_HANDLES;
}

void cRegistryRouter::RegisterNetworkObject(cNetObject* object, const char* name)
{
    if (!object) {
        return;
    }
    const char* text = name ? name : "";
    cRecursiveLocker lock(mRegistryMutex);
    const std::size_t length = std::strlen(text);
    if (length > kMaxNameLength) {
        LOG_ERROR("ObjectName length too long: %d", int(length));
        LOG_ERROR("Name: \"%s\"", text);
        return;
    }
    const ZV_NET_DATA_SCALE handle = TakeHandle();
    if (handle == INVALID_HANDLE) {
        LOG_ERROR("Registry is full - Handle = %d", handle);
        return;
    }
    char* entry = mNames[handle - 1].data();
    std::memcpy(entry, text, length + 1);
    if (!mNameMap->Insert(entry, object)) {
        ReleaseHandle(handle);
        LOG_ERROR("Net object name is not unique, %s", text);
        return;
    }
    object->SetRegistration(entry, handle);
    mObjects[handle - 1] = object;
}

void cRegistryRouter::UnregisterNetworkObject(cNetObject* object)
{
    if (!object) {
        return;
    }
    cRecursiveLocker lock(mRegistryMutex);
    mTickList.Remove(object);
    mTockList.Remove(object);
    if (object->GetName() && mNameMap->Find(object->GetName()) == object) {
        mNameMap->Remove(object->GetName());
    }
    const ZV_NET_DATA_SCALE handle = object->GetHandle();
    if (handle != INVALID_HANDLE && ObjectAt(handle) == object) {
        mObjects[handle - 1] = nullptr;
        ReleaseHandle(handle);
    }
}

ZV_NET_DATA_SCALE cRegistryRouter::FindObjectHandle(const char* name)
{
    if (!name) {
        return INVALID_HANDLE;
    }
    cRecursiveLocker lock(mRegistryMutex);
    const cNetObject* object = mNameMap->Find(name);
    return object ? object->GetHandle() : INVALID_HANDLE;
}

const char* cRegistryRouter::GetObjectName(ZV_NET_DATA_SCALE handle)
{
    if (handle < 1 || handle > MAX_HANDLES) {
        LOG_ERROR("Invalid Handle %d", handle);
        return nullptr;
    }
    cRecursiveLocker lock(mRegistryMutex);
    return mNames[handle - 1].data();
}

void cRegistryRouter::AddObjectToTickList(cNetObject* object)
{
    cRecursiveLocker lock(mRegistryMutex);
    mTickList.Append(object);
}

void cRegistryRouter::AddObjectToTockList(cNetObject* object)
{
    cRecursiveLocker lock(mRegistryMutex);
    mTockList.Append(object);
}

void cRegistryRouter::RemoveConnectionFromObjects(UWORD connectionId, bool lostComms)
{
    cRecursiveLocker lock(mRegistryMutex);
    for (ZV_NET_DATA_SCALE handle = 1; handle <= MAX_HANDLES; ++handle) {
        if (cNetObject* object = ObjectAt(handle)) {
            object->ConnectionLost(connectionId, lostComms);
        }
    }
}

void cRegistryRouter::AddToBuffer(const cZVNetMessage& message, bool atFront)
{
    cMutexLocker lock(mBufferMutex);
    AddToBufferLocked(message, atFront);
}

cZVNetMessage* cRegistryRouter::TakeFromPoolsLocked(const cZVNetMessage& message)
{
    cZVNetMessage* copy = mPools->GetZVNetMessage(message.GetLength());
    if (!copy && !mPoolsFullReported) {
        // Reported later by the delivery thread: naming the objects needs
        // the registry mutex, which a queuing thread may not take.
        mPoolsFullReported = true;
        mPoolsFullReportPending = true;
        mPoolsFullReport = sPoolsFullReport{message.GetLength(), message.mConnectionId, message.mSource,
                                            message.mDestination, message.mMethod};
    }
    return copy;
}

void cRegistryRouter::AddToBufferLocked(const cZVNetMessage& message, bool atFront)
{
    cZVNetMessage* copy = TakeFromPoolsLocked(message);
    if (!copy) {
        return;
    }
    *copy = message;
    if (atFront) {
        mBuffer.PushFront(copy);
    } else {
        mBuffer.PushBack(copy);
    }
}

void cRegistryRouter::AddMessageToMessageBuffer(const cZVNetMessage& message)
{
    AddToBuffer(message, false);
}

void cRegistryRouter::AddMessageToStartOfMessageBuffer(const cZVNetMessage& message)
{
    AddToBuffer(message, true);
}

void cRegistryRouter::QueueMessage(const cZVNetMessage& message)
{
    AddMessageToMessageBuffer(message);
    WakeDeliveryThread();
}

// Links hand their reads over side by side: a short spin beats a sleep, for
// them and for the delivery thread waiting on the section.
template <typename tSection>
void cRegistryRouter::WithBufferForHandOver(tSection section)
{
    cSpinningLocker lock(mBufferMutex);
    mBatchHandOver.store(true, std::memory_order_relaxed);
    section();
    mBatchHandOver.store(false, std::memory_order_relaxed);
}

// Copying a batch is the long part of handing it over, so it is done with
// the buffer mutex let go, between taking the copies from the pools and
// queuing them: the delivery thread keeps taking messages meanwhile instead
// of sleeping on the mutex. Another link's messages may be queued in between;
// this link's keep their order.
void cRegistryRouter::QueueMessages(const cMessageBatch& batch)
{
    if (batch.Empty()) {
        return;
    }
    const std::size_t count = batch.Size();
    // Not cleared: only the first count entries are written and read.
    std::array<cZVNetMessage*, cMessageBatch::kMaxMessages> copies;
    WithBufferForHandOver([&] {
        for (std::size_t i = 0; i < count; ++i) {
            copies[i] = TakeFromPoolsLocked(batch.At(i));
        }
    });
    for (std::size_t i = 0; i < count; ++i) {
        if (copies[i]) {
            *copies[i] = batch.At(i);
        }
    }
    WithBufferForHandOver([&] {
        for (std::size_t i = 0; i < count; ++i) {
            if (copies[i]) {
                mBuffer.PushBack(copies[i]);
            }
        }
    });
    WakeDeliveryThread();
}

void cRegistryRouter::QueueMessageAtStart(const cZVNetMessage& message)
{
    AddMessageToStartOfMessageBuffer(message);
    WakeDeliveryThread();
}

ULONG cRegistryRouter::GetNumberOfBufferedMessages()
{
    cMutexLocker lock(mBufferMutex);
    return ULONG(mBuffer.Size());
}

void cRegistryRouter::SetProcessingEnabled(bool enabled)
{
    cMutexLocker lock(mBufferMutex);
    mProcessingEnabled = enabled;
}

bool cRegistryRouter::HasDeliverableMessages()
{
    cMutexLocker lock(mBufferMutex);
    return mProcessingEnabled && !mBuffer.Empty();
}

// The registry mutex is held across a run of deliveries rather than taken
// afresh for each; the run is bounded so other threads still get their turn.
void cRegistryRouter::ProcessMessageBuffer()
{
    ReportPoolsFullIfPending();
    cZVNetMessage* message = TakeNextMessage(nullptr);
    while (message != nullptr) {
        cRecursiveLocker lock(mRegistryMutex);
        for (int run = 0; message != nullptr && run < kDeliveriesPerRegistryLock; ++run) {
            DeliverLocked(*message);
            message = TakeNextMessage(message);
        }
    }
    ReportPoolsFullIfPending();
}

// One buffer lock per message: the delivered one goes back to the pools and
// the next is taken, unless processing has been disabled meanwhile.
cZVNetMessage* cRegistryRouter::TakeNextMessage(cZVNetMessage* delivered)
{
    cSpinningLocker lock(mBufferMutex, &mBatchHandOver);
    if (delivered != nullptr) {
        mPools->ReturnZVNetMessage(delivered);
    }
    return mProcessingEnabled ? mBuffer.PopFront() : nullptr;
}

void cRegistryRouter::DeliverMessage(cZVNetMessage& message)
{
    cRecursiveLocker lock(mRegistryMutex);
    DeliverLocked(message);
}

void cRegistryRouter::DeliverLocked(cZVNetMessage& message)
{
    message.mReadIndex = 0;
    if (message.mDestination == REGISTRY_HANDLE) {
        EntrypointMessage(message);
    } else if (cNetObject* object = ObjectAt(message.mDestination)) {
        object->EntrypointMessage(message);
    }
}

void cRegistryRouter::EntrypointMessage(cZVNetMessage& message)
{
    cRecursiveLocker lock(mRegistryMutex);
    switch (message.mMethod) {
    case M_REG_TICK:
        if (IsForeignTick(message)) {
            break;
        }
        mTickList.ForEach([](cNetObject* object) { object->ActionTick(); });
        // Posted, not called: the tock runs after everything the ticks queued.
        mRegistryMessage.mConnectionId = LOCAL_CONNECTION_ID;
        mRegistryMessage.mDestination = REGISTRY_HANDLE;
        mRegistryMessage.mSource = REGISTRY_HANDLE;
        mRegistryMessage.mMethod = M_REG_TOCK;
        mRegistryMessage.SetLength(0);
        PostZVNetMessage(mRegistryMessage);
        break;
    case M_REG_FIND_OBJECT:
        HandleFindObject(message);
        break;
    case M_REG_TOCK:
        mTockList.ForEach([](cNetObject* object) { object->ActionTock(); });
        break;
    case M_TEST_PRINT_MESS_POOLS:
        PrintMesspools();
        break;
    case M_TEST_PRINT_REGISTRY:
    case M_REG_DO_WORK:
        break;
    default:
        LOG_ERROR("Reg EntrypointMessage unknown method 0x%X, Message->mSource = 0x%X, Message->mConnectionId = 0x%X",
                  message.mMethod, message.mSource, message.mConnectionId);
        break;
    }
}

bool cRegistryRouter::IsForeignTick(const cZVNetMessage& message)
{
    if (message.mConnectionId == LOCAL_CONNECTION_ID) {
        return false;
    }
    if (!mForeignTickReported) {
        mForeignTickReported = true;
        LOG_ERROR("M_REG_TICK from connection %d ignored: only this node's tick driver ticks its objects",
                  message.mConnectionId);
    }
    return true;
}

void cRegistryRouter::AnswerFindObject(ZV_NET_DATA_SCALE method, const cZVNetMessage& request,
                                       ZV_NET_DATA_SCALE handle)
{
    FillFindAnswer(mRegistryMessage, method, request);
    if (method == M_REPLY_OK) {
        if (IsConnectionV2(request.mConnectionId)) {
            mRegistryMessage.AppendULONG(handle);
        } else {
            mRegistryMessage.AppendUWORD(handle);
        }
    }
    PostZVNetMessage(mRegistryMessage);
}

void cRegistryRouter::HandleFindObject(cZVNetMessage& request)
{
    if (!request.HasString(0)) {
        LOG_ERROR("M_REG_FIND_OBJECT without a terminated name, Length: %d, Source: 0x%X, ConnId: %d",
                  request.GetLength(), request.mSource, request.mConnectionId);
        AnswerFindObject(M_REPLY_FAIL, request, INVALID_HANDLE);
        return;
    }
    const char* name = request.GetString(0);
    if (const char* slash = std::strchr(name, '/')) {
        ForwardFindObject(request, std::size_t(slash - name));
        return;
    }
    const cNetObject* object = mNameMap->Find(name);
    if (object) {
        AnswerFindObject(M_REPLY_OK, request, object->GetHandle());
    } else {
        AnswerFindObject(M_REPLY_FAIL, request, INVALID_HANDLE);
    }
}

void cRegistryRouter::ReportPoolsFullIfPending()
{
    sPoolsFullReport report;
    {
        cMutexLocker lock(mBufferMutex);
        if (!mPoolsFullReportPending) {
            return;
        }
        mPoolsFullReportPending = false;
        report = mPoolsFullReport;
    }
    cRecursiveLocker lock(mRegistryMutex);
    LOG_ERROR("Message Pools Full, Length: %d,  CID:%d, S:%d, D:%d, M:%d", report.mLength, report.mConnectionId,
              report.mSource, report.mDestination, report.mMethod);
    if (const cNetObject* source = ObjectAt(report.mSource)) {
        LOG_ERROR("Possible Local Source = 0x%X :- \"%s\"", report.mSource, source->GetName());
    }
    if (const cNetObject* destination = ObjectAt(report.mDestination)) {
        LOG_ERROR("Possible Local Destination = 0x%X :- \"%s\"", report.mDestination, destination->GetName());
    }
    if (gSystemBuilder) {
        if (gSystemBuilder->IsBusy()) {
            LOG_ERROR("SysBuild is busy. Current link is:");
            gSystemBuilder->ReportCurrentLinkAsAnError();
        }
        LOG_ERROR("SysBuild LinkPerformance:-  Requested: %lu   Made: %lu   Queued: %lu",
                  static_cast<unsigned long>(gSystemBuilder->GetRequestedCount()),
                  static_cast<unsigned long>(gSystemBuilder->GetMadeCount()),
                  static_cast<unsigned long>(gSystemBuilder->GetQueuedCount()));
    }
}

void cRegistryRouter::WaitForMessages(const std::atomic<bool>& running)
{
    std::unique_lock<std::mutex> lock(mWakeMutex);
    mDeliveryWaiting.store(true);
    while (running.load() && !HasDeliverableMessages()) {
        mWakeCondition.wait(lock);
    }
    mDeliveryWaiting.store(false);
}

// Taking the mutex only orders this call after the waiter's check or after
// the start of its wait, so the wake cannot be lost; waking after letting go
// of it spares the woken thread from blocking at once on the mutex still
// held here, which would cost a second sleep and wake.
void cRegistryRouter::WakeDeliveryThread()
{
    if (!mDeliveryWaiting.load()) {
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(mWakeMutex);
    }
    mWakeCondition.notify_all();
}
