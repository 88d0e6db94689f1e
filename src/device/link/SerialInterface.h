#pragma once

#include "common/platform/SerialPort.h"
#include "common/platform/SerialPortEnumerator.h"
#include "device/link/SerialProtocol.h"
#include "kernel/Locks.h"

#include <QByteArray>
#include <QMutex>
#include <QStringList>

#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>

class QObject;
class cSerialPortManager;

/// The program's side of the device link: keeps the link state, runs the link
/// once per tick, and holds the three send queues through which the units send
/// their changes (coefficient sets, strip parameters, delay pairs). An entry is
/// taken only while the link is CONNECTED and replaces the newest waiting entry
/// of the same address; each tick writes at most one frame per queue.
///
/// The link ends by itself, port closed and NOT_CONNECTED, in two cases the
/// user must hear of: the device goes away while the port is open (error event
/// ERROR_EVENT_DEVICE_NOT_FOUND), or it leaves the version request unanswered
/// for the version time-out (ERROR_EVENT_TIMEOUT_ERROR).
///
/// A queued coefficient entry points at its unit's record, which is read when
/// the frame is built. A unit rewrites that record only while it holds a
/// cRecordLocker, so a frame never carries half old and half new coefficients.
/// Threading: Process on the port's thread (the action-tick thread); every
/// other operation from any thread (the delivery thread in the product): the
/// queues are guarded by mQueueLock, the request by mRequestLock, the state and
/// the error event are atomic.
class cSerialInterface {
public:
    /// Held by a unit while it writes a coefficient record it may have queued;
    /// the flush reads records under the same lock. Release it before calling
    /// QueueCoefficients: the lock is not recursive.
    class cRecordLocker {
    public:
        explicit cRecordLocker(cSerialInterface& serial) : mLocker(serial.mQueueLock) {}

    private:
        cMutexLocker mLocker;
    };

    /// Most coefficients one entry can carry (a 252-byte record).
    static constexpr int kMaxCoefficients = 63;
    /// Misses of the meter poll that end in NO_REPLY.
    static constexpr int kNoReplyMisses = 10;
    /// Ticks, the opening one included, that a device has to answer the
    /// version request (3 s at the 20 ms tick); a healthy device needs one or two.
    static constexpr int kVersionTimeoutTicks = 150;

    /// Makes the port manager with a port from `portFactory` and the ports of
    /// `enumerator`, and moves it to `owner`'s thread (the action-tick driver's
    /// in the product; with a null owner it stays on the calling thread).
    /// `versionTimeoutTicks` (at least 1) bounds the wait for the version reply.
    cSerialInterface(QObject* owner, const tSerialPortFactory& portFactory,
                     std::shared_ptr<const cSerialPortEnumerator> enumerator,
                     int versionTimeoutTicks = kVersionTimeoutTicks);
    /// Closes the port without a disconnect frame. Call after the owner's
    /// thread has stopped.
    ~cSerialInterface();
    cSerialInterface(const cSerialInterface&) = delete;
    cSerialInterface& operator=(const cSerialInterface&) = delete;

    /// One step of the link; once per tick on the port's thread.
    void Process();

    /// Asks the next Process to open `portName` (UTF-8; null: the first listed
    /// device) or to disconnect; a later request before that tick replaces it.
    void RequestConnection(bool connect, const char* portName);
    /// The error event of the last failed or lost connection (eSerialErrorEvent), then 0.
    int TakeErrorEvent();
    eConnectionState GetState() const;
    /// The device's version text ("V1.0"), empty when there is none. A copy.
    QByteArray GetVersionString() const;
    /// Refreshes the list of device ports and returns their names in order.
    QStringList GetPortNames();

    /// Queues a command 2 frame. `record` holds `length` bytes (a multiple of
    /// 4, at most 252) of signed 32-bit coefficients; it is read when the frame
    /// is built, so it must outlive the entry and be written only under a
    /// cRecordLocker.
    void QueueCoefficients(SLONG address, const SLONG* record, UBYTE length, UWORD frequency, UWORD width,
                           UWORD gain, UBYTE type, UBYTE option, UBYTE flags);
    /// Drops every waiting coefficient entry whose record lies among the
    /// `count` coefficients from `first`. A unit calls it before its records
    /// are freed, so no frame is built from freed memory.
    void DropCoefficients(const SLONG* first, std::size_t count);
    /// Queues a command 6 frame (a channel strip).
    void QueueParameter(SLONG address, SLONG value, UWORD gain, UBYTE polarity, UBYTE mute);
    /// Queues a command 8 frame (a delay in samples).
    void QueuePair(SLONG address, SLONG value);

    /// The units have taken over the device's settings: the link becomes
    /// CONNECTED. Ignored while NOT_CONNECTED: a closed port is never CONNECTED.
    void SetSyncDone();
    /// Asks the next Process for a meter poll (the port is only touched on its thread).
    void PollMeters();

    /// The latest peaks while the port is open.
    std::optional<tMeterBlock> GetMeterData() const;
    /// Whether the device's strip, delay and filter sync data have all arrived
    /// since the port was opened: only then may the units take them over.
    bool HasSyncData() const;
    /// The 36 filter records once the filter sync is complete.
    std::optional<tFilterSyncArray> GetFilterSyncData() const;
    /// Strip records once the strip sync has been received since the port opened.
    std::optional<tStripSyncBlock> GetControlStripSyncData() const;
    /// Delays in samples once the delay sync has been received since the port opened.
    std::optional<tDelaySyncBlock> GetDelaySyncData() const;

private:
    struct sRequest {
        bool connect = false;
        std::optional<QByteArray> portName; ///< none: the first listed device
        quint64 serial = 0;                 ///< tells a replaced request from the one taken
    };
    struct sCoefficientEntry {
        SLONG address = 0;
        const SLONG* record = nullptr;
        UBYTE length = 0;
        UWORD frequency = 0;
        UWORD width = 0;
        UWORD gain = 0;
        UBYTE type = 0;
        UBYTE option = 0;
        UBYTE flags = 0;
    };
    struct sParameterEntry {
        SLONG address = 0;
        SLONG value = 0;
        UWORD gain = 0;
        UBYTE polarity = 0;
        UBYTE mute = 0;
    };
    struct sPairEntry {
        SLONG address = 0;
        SLONG value = 0;
    };
    /// What one flush writes, copied out of the queues under the lock.
    struct sFlushBatch {
        std::optional<sCoefficientEntry> coefficients;
        SLONG values[kMaxCoefficients] = {};
        std::optional<sParameterEntry> parameter;
        std::optional<sPairEntry> pair;
    };

    void SetState(eConnectionState state);
    std::optional<sRequest> PendingRequest() const;
    void FinishRequest(quint64 serial);
    void HandleRequest();
    void Connect(const sRequest& request);
    bool Disconnect();
    void ReportOpenError();
    /// Closes the port without a disconnect frame and reports `event`.
    void EndLink(eSerialErrorEvent event);
    void StepPortOpen();
    void StepByState();
    void StepSync();
    void Flush();
    bool QueuesHoldEntries() const;
    template <typename tEntry>
    void Enqueue(std::deque<tEntry>& queue, const tEntry& entry);

    std::unique_ptr<cSerialPortManager> mManager;
    const int mVersionTimeoutTicks;
    int mVersionWaitTicks = 0; // tick thread only: ticks since the port opened

    mutable QMutex mRequestLock;
    sRequest mRequest;        // guarded by mRequestLock
    bool mPending = false;    // guarded by mRequestLock
    quint64 mRequestSerial = 0; // guarded by mRequestLock

    // Written on the tick thread (and by SetSyncDone), read everywhere; plain
    // sequentially consistent atomics: nothing else is published through them.
    std::atomic<int> mState {NOT_CONNECTED};
    std::atomic<int> mErrorEvent {ERROR_EVENT_NONE};
    std::atomic<bool> mMeterPollRequested {false};

    mutable QMutex mQueueLock;
    std::deque<sCoefficientEntry> mCoefficientQueue; // guarded by mQueueLock
    std::deque<sParameterEntry> mParameterQueue;     // guarded by mQueueLock
    std::deque<sPairEntry> mPairQueue;               // guarded by mQueueLock
};
