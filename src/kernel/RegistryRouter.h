#pragma once

#include "kernel/Locks.h"
#include "kernel/Message.h"
#include "kernel/MessageBatch.h"
#include "kernel/MessageRing.h"
#include "kernel/NetObjectList.h"
#include "kernel/Types.h"

#include <QMutex>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

class cNetObject;
class cNetObjectHashMap;
class cZVNetMessagePool;

/// The process's one registry and message router: hands out handles (1 to
/// 45000), keeps object names unique and findable, holds the tick and tock
/// lists, buffers every local message in pooled copies and delivers them to
/// their destinations, and answers the framework methods sent to handle 0.
/// Lock order: registry mutex, then buffer mutex, then the delivery wake mutex;
/// the buffer mutex is never held while a message is delivered.
/// Threading: any thread; tables and deliveries guarded by the registry mutex,
/// the buffer and the pools by the buffer mutex.
class cRegistryRouter {
public:
    /// A peer may ask for a print-out with every frame it sends: the file
    /// stops growing here.
    static constexpr std::size_t kMesspoolsFileLimitBytes = 4 * 1024 * 1024;

    /// With the standard pool set.
    cRegistryRouter();
    /// With the given pool set (null: the standard one).
    explicit cRegistryRouter(std::unique_ptr<cZVNetMessagePool> pools);
    virtual ~cRegistryRouter();
    cRegistryRouter(const cRegistryRouter&) = delete;
    cRegistryRouter& operator=(const cRegistryRouter&) = delete;

    /// Gives the object a handle and its name; refused (logged) when the name
    /// is longer than 63 characters, not unique, or no handle is left.
    void RegisterNetworkObject(cNetObject* object, const char* name);
    void UnregisterNetworkObject(cNetObject* object);
    /// Next free handle, 0xFFFF (logged) when only the ring's spare slot is left.
    ZV_NET_DATA_SCALE TakeHandle();
    /// Gives a handle back; a handle that is not out is logged and dropped.
    void ReleaseHandle(ZV_NET_DATA_SCALE handle);
    /// Handle of the local object of that name, 0xFFFF when none.
    ZV_NET_DATA_SCALE FindObjectHandle(const char* name);
    /// The name-table entry of a handle from 1 to 45000; null (logged) otherwise.
    const char* GetObjectName(ZV_NET_DATA_SCALE handle);
    void AddObjectToTickList(cNetObject* object);
    void AddObjectToTockList(cNetObject* object);
    /// ConnectionLost of every registered object, in handle order.
    void RemoveConnectionFromObjects(UWORD connectionId, bool lostComms);

    /// Buffers a copy and wakes the delivery thread. Any thread.
    void QueueMessage(const cZVNetMessage& message);
    /// Buffers copies of every message of the batch, in order, and wakes the
    /// delivery thread once. Any thread.
    void QueueMessages(const cMessageBatch& batch);
    /// As QueueMessage, but the copy goes to the front of the buffer.
    void QueueMessageAtStart(const cZVNetMessage& message);
    void AddMessageToMessageBuffer(const cZVNetMessage& message);
    void AddMessageToStartOfMessageBuffer(const cZVNetMessage& message);
    ULONG GetNumberOfBufferedMessages();
    void SetProcessingEnabled(bool enabled);
    /// Whether ProcessMessageBuffer would deliver something now.
    bool HasDeliverableMessages();

    /// Delivers buffered messages, oldest first, until the buffer is empty or
    /// processing is disabled; messages queued meanwhile are delivered too.
    /// Run by the delivery thread (tests call it directly).
    void ProcessMessageBuffer();
    /// Delivers one message under the registry mutex; a destination without an
    /// object drops it silently.
    void DeliverMessage(cZVNetMessage& message);
    /// The framework methods sent to handle 0.
    void EntrypointMessage(cZVNetMessage& message);
    /// Appends the buffered messages to "Messpools.txt" in the working folder;
    /// a print-out that would take the file past its limit is dropped (the
    /// first one logged).
    void PrintMesspools();
    /// The size "Messpools.txt" may reach; tests lower it.
    void SetMesspoolsFileLimit(std::size_t bytes);
    /// Where the print-out goes instead of the working folder (fuzz runs
    /// keep every file in a folder of their own).
    void SetMesspoolsFile(const std::string& path);
    void PrintRegistry() {}

    /// Blocks the delivery thread until a message can be delivered, `running`
    /// turns false (after WakeDeliveryThread) or a wake arrives.
    void WaitForMessages(const std::atomic<bool>& running);
    /// Wakes WaitForMessages. Any thread; cheap when nobody waits.
    void WakeDeliveryThread();

    QRecursiveMutex& RegistryMutex() { return mRegistryMutex; }
    /// For inspection under the registry mutex.
    const cNetObjectHashMap& GetNameMap() const { return *mNameMap; }

private:
    using tName = std::array<char, 64>;
    static constexpr int kDeliveriesPerRegistryLock = 64;
    struct sFreeNames {
        void operator()(tName* names) const { std::free(names); }
    };
    struct sPoolsFullReport {
        ZV_NET_DATA_SCALE mLength = 0;
        UWORD mConnectionId = 0;
        ZV_NET_DATA_SCALE mSource = 0;
        ZV_NET_DATA_SCALE mDestination = 0;
        ZV_NET_DATA_SCALE mMethod = 0;
    };

    /// The object of a handle from 1 to 45000, else null.
    cNetObject* ObjectAt(ZV_NET_DATA_SCALE handle) const;
    void AddToBuffer(const cZVNetMessage& message, bool atFront);
    /// DeliverMessage for a caller that holds the registry mutex.
    void DeliverLocked(cZVNetMessage& message);
    /// The caller holds mBufferMutex.
    void AddToBufferLocked(const cZVNetMessage& message, bool atFront);
    /// A message from the pools able to hold message's bytes (not yet
    /// copied); null when they are full, noted for ReportPoolsFullIfPending.
    /// The caller holds mBufferMutex.
    cZVNetMessage* TakeFromPoolsLocked(const cZVNetMessage& message);
    /// Runs section under mBufferMutex, marked as a batch hand-over.
    template <typename tSection>
    void WithBufferForHandOver(tSection section);
    /// Returns `delivered` (when not null) to the pools and takes the next
    /// message; null when the buffer is empty or processing is disabled.
    cZVNetMessage* TakeNextMessage(cZVNetMessage* delivered);
    void HandleFindObject(cZVNetMessage& request);
    void AnswerFindObject(ZV_NET_DATA_SCALE method, const cZVNetMessage& request, ZV_NET_DATA_SCALE handle);
    void ReportPoolsFullIfPending();
    /// The print-out's text for a snapshot of the buffered headers.
    std::string MesspoolsText();
    /// Ticks come from this node's tick driver only; another node's would
    /// drive the tick list and the tick flow control from outside.
    bool IsForeignTick(const cZVNetMessage& message);

    QRecursiveMutex mRegistryMutex;
    // Plain: nothing done under it takes it again.
    QMutex mBufferMutex;
    std::unique_ptr<cNetObjectHashMap> mNameMap;    // guarded by mRegistryMutex
    std::unique_ptr<tName[], sFreeNames> mNames;    // guarded by mRegistryMutex
    std::unique_ptr<cNetObject*[]> mObjects;        // guarded by mRegistryMutex
    std::unique_ptr<ZV_NET_DATA_SCALE[]> mRing;     // guarded by mRegistryMutex
    std::unique_ptr<bool[]> mHandleOut;             // guarded by mRegistryMutex
    ULONG mSlotsHead = 0;                           // guarded by mRegistryMutex
    ULONG mRingTail = 0;                            // guarded by mRegistryMutex
    cNetObjectList mTickList;                       // guarded by mRegistryMutex
    cNetObjectList mTockList;                       // guarded by mRegistryMutex
    cZVNetMessage mRegistryMessage;                 // guarded by mRegistryMutex
    std::size_t mMesspoolsFileLimit = kMesspoolsFileLimitBytes; // guarded by mRegistryMutex
    std::string mMesspoolsFile = "Messpools.txt";               // guarded by mRegistryMutex
    bool mMesspoolsFullReported = false;            // guarded by mRegistryMutex
    bool mForeignTickReported = false;              // guarded by mRegistryMutex
    cMessageRing mBuffer;                           // guarded by mBufferMutex
    std::unique_ptr<cZVNetMessagePool> mPools;      // guarded by mBufferMutex
    bool mProcessingEnabled = true;                 // guarded by mBufferMutex
    bool mPoolsFullReported = false;                // guarded by mBufferMutex
    bool mPoolsFullReportPending = false;           // guarded by mBufferMutex
    sPoolsFullReport mPoolsFullReport;              // guarded by mBufferMutex

    // The standard pair rather than Qt's: QWaitCondition wakes while holding
    // a mutex of its own that the woken thread must take next, so each wake
    // of the delivery thread tended to cost it a second sleep and wake.
    std::mutex mWakeMutex;
    std::condition_variable mWakeCondition;
    // Set by the delivery thread under mWakeMutex before it checks for work;
    // producers read it after queuing. Both sides sequentially consistent, so
    // either the waiter sees the new message or the producer sees the waiter.
    std::atomic<bool> mDeliveryWaiting{false};
    // Set while a link hands a batch over under mBufferMutex: the delivery
    // thread then spins for the mutex rather than sleeping.
    std::atomic<bool> mBatchHandOver{false};
};
