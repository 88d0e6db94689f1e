#pragma once

#include "common/platform/SerialPort.h"
#include "common/platform/SerialPortEnumerator.h"
#include "device/link/SerialProtocol.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

/// Owns the device's serial port: finds the device among the system's ports by
/// its USB identity, opens it with the link's settings (921600 baud, 8N1, no
/// flow control), writes frames built in its transmit buffer, takes in one
/// reply per call and files the reply's data for the serial interface and the
/// units.
///
/// Replies are reassembled in a receive buffer of one header plus the 528-byte
/// receive area: each call tops the buffer up with what has arrived, skips
/// bytes up to the next A5 A5 00 frame start, refuses a header whose length
/// exceeds the receive area (skipping past its start to find the next one) and
/// hands on a reply only once all its bytes are in. So a reply split across
/// reads waits for its rest, and garbage or a corrupt header costs only the
/// bytes up to the next frame start.
///
/// Filter sync: one request is answered with all 36 records in as many replies
/// as the device likes; each reply's whole 12-byte records are stored after
/// the ones already held, records past the 36th are dropped, and the reply that
/// brings in the 36th record completes the sync and clears the outstanding
/// sync reply.
///
/// A device that goes away while the port is open (unplugged, or the far end
/// of a pseudo-terminal closed) shows as a resource or read error on the port;
/// from then on IsDeviceLost() holds and nothing more is written, until the
/// port is closed or opened again.
/// Threading: owner thread (the action-tick thread in the product) for every
/// port operation and ProcessReceived; RefreshPortList, GetPortList and the
/// getters of received data from any thread; guarded by mLock.
class cSerialPortManager : public QObject {
    Q_OBJECT
public:
    static constexpr int kWriteTimeoutMs = 5000;
    static constexpr int kPauseAfterWriteMs = 1;
    /// Misses after which the link gives up on the meter poll.
    static constexpr UBYTE kMaxMissCount = 10;
    /// Polls that may pass unanswered before one counts as missed.
    static constexpr int kPollsBeforeMiss = 50;

    /// The port comes from `portFactory` (made now, opened on connect); the
    /// port list from `enumerator`, filtered to Narlo devices.
    cSerialPortManager(const tSerialPortFactory& portFactory,
                       std::shared_ptr<const cSerialPortEnumerator> enumerator,
                       QObject* parent = nullptr);
    ~cSerialPortManager() override;

    /// Replaces the port list with the Narlo devices listed now. Any thread.
    void RefreshPortList();
    /// The port list of the last refresh, in the system's order. Any thread.
    QList<sSerialPortInfo> GetPortList() const;

    /// Opens the listed port named `name` (UTF-8), or the first listed port
    /// when `name` is null; an open port is closed first. A port missing from
    /// the list is looked for once more in a fresh listing. False when no such
    /// port is listed or the open fails (GetError() then tells why).
    [[nodiscard]] bool AutoConnectPort(const char* name);
    /// Drains (or, after an error, discards) pending output, closes the port
    /// and forgets everything the device told.
    void ClosePort();
    bool IsPortOpen() const;
    /// The open port reported that its device is gone. Owner thread.
    bool IsDeviceLost() const { return mDeviceLost; }
    /// Name of the port opened last (empty before any). Owner thread.
    QString GetPortName() const { return mPortName; }
    /// Writes and waits up to kWriteTimeoutMs for the bytes to leave, then
    /// pauses kPauseAfterWriteMs; nothing happens while the port is closed or
    /// its device is lost.
    void WriteToPort(const char* data, int length);
    /// One read of at most `length` bytes; -1 on a read error (logged).
    int ReadFromPort(char* buffer, int length);
    /// True, and logged, when the port reports an error.
    bool ErrorCheck();
    cSerialPort::eSerialError GetError() const;

    void SendVersionRequest();
    void SendCommand1();
    /// Command 2: address, `count` coefficients, then the filter's settings.
    void SendCoefficients(SLONG address, const SLONG* coefficients, int count, UWORD frequency, UWORD width,
                          UWORD gain, UBYTE type, UBYTE option, UBYTE flags);
    /// Command 2 in its short form: two values.
    void SendCommand2Pair(SLONG first, SLONG second);
    void SendFilterSyncRequest();
    /// Sends a meter request unless one is outstanding; counts a miss when one
    /// has waited more than kPollsBeforeMiss polls.
    void PollMeters();
    void SendParameter(SLONG address, SLONG value, UWORD gain, UBYTE polarity, UBYTE mute);
    void SendStripSyncRequest();
    void SendPair(SLONG address, SLONG value);
    void SendDelaySyncRequest();
    /// Discards the port's buffers, sends command 14 and closes the port.
    void SendCommand14AndClose();
    void SendDisconnect();

    /// Takes in at most one reply and files its data.
    void ProcessReceived();

    // What the device told; any thread, except GetMissCount and
    // IsSyncReplyOutstanding (owner thread).
    bool HasVersion() const;
    /// "V<major>.<minor>", empty when no version reply came since the open.
    QByteArray GetVersionString() const;
    UBYTE GetStatus() const;
    /// The latest peaks while the port is open.
    std::optional<tMeterBlock> GetMeterData() const;
    bool IsFilterSyncComplete() const;
    /// All 36 records once the filter sync is complete.
    std::optional<tFilterSyncArray> GetFilterSyncData() const;
    /// Meaningful once IsStripSyncReceived().
    tStripSyncBlock GetStripSyncData() const;
    /// Meaningful once IsDelaySyncReceived().
    tDelaySyncBlock GetDelaySyncData() const;
    bool IsStripSyncReceived() const;
    bool IsDelaySyncReceived() const;
    bool IsSyncReplyOutstanding() const;
    UBYTE GetMissCount() const;

private:
    void OnPortError(cSerialPort::eSerialError error);
    std::optional<sSerialPortInfo> FindListedPort(const char* name);
    void SendFrame(eSerialCommand command, int payloadLength);
    void PutULONG(int payloadOffset, ULONG value);
    void PutUWORD(int payloadOffset, UWORD value);
    void PutUBYTE(int payloadOffset, UBYTE value);
    void SendSyncRequest(eSerialCommand command);
    void ForgetDevice();

    void TopUpReceiveBuffer();
    /// Bytes of the complete reply at the buffer's start, 0 while none is.
    int NextReplyBytes();
    bool AlignToFrameStart();
    void DiscardReceived(int count);
    void NoteOutOfStep();
    void Dispatch(UBYTE command, const UBYTE* payload, int length);
    bool HasPayload(UBYTE command, int length, int needed) const;
    void TakeFilterRecords(const UBYTE* payload, int length);

    cSerialPort* mPort = nullptr; // child; owner thread only
    std::shared_ptr<const cSerialPortEnumerator> mEnumerator;
    QString mPortName;            // owner thread only
    std::vector<UBYTE> mTransmit; // owner thread only
    std::vector<UBYTE> mReceive;  // owner thread only: one header and the receive area
    int mReceived = 0;            // owner thread only: bytes held in mReceive
    bool mOutOfStep = false;      // owner thread only: skipping towards a frame start
    bool mDeviceLost = false;     // owner thread only
    bool mMeterPollOutstanding = false; // owner thread only
    int mPollCounter = 0;               // owner thread only
    UBYTE mMissCount = 0;               // owner thread only
    bool mSyncReplyOutstanding = false; // owner thread only

    mutable QMutex mLock;
    QList<sSerialPortInfo> mPortList; // guarded by mLock
    bool mPortOpen = false;           // guarded by mLock
    QByteArray mVersion;              // guarded by mLock
    UBYTE mStatus = 0;                // guarded by mLock
    tMeterBlock mMeters {};           // guarded by mLock
    tFilterSyncArray mFilterSync {};  // guarded by mLock
    int mFilterSyncCount = 0;         // guarded by mLock
    tStripSyncBlock mStripSync {};    // guarded by mLock
    tDelaySyncBlock mDelaySync {};    // guarded by mLock
    bool mStripSyncReceived = false;  // guarded by mLock
    bool mDelaySyncReceived = false;  // guarded by mLock
};
