#include "device/link/SerialPortManager.h"

#include "common/platform/SerialSettings.h"
#include "common/platform/Sleep.h"
#include "kernel/Locks.h"
#include "kernel/Log.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

using namespace nSerialFrame;

constexpr int kTransmitBytes = kHeaderBytes + kMaxTransmitPayload;
constexpr int kReceiveBytes = kHeaderBytes + kReceiveAreaBytes;
constexpr int kCoefficientFixedBytes = 13; // address, frequency, width, gain, type, option, flags
constexpr int kParameterBytes = 20;
constexpr int kPairBytes = 8;
constexpr int kVersionBytes = 2;
constexpr int kStatusBytes = 1;

/// Errors that mean the device has gone rather than that one transfer failed.
/// A pseudo-terminal whose far end closed reads as end-of-file over and over,
/// which QSerialPort reports as a read error each time its notifier fires.
bool MeansDeviceLost(cSerialPort::eSerialError error)
{
    return error == cSerialPort::SERIAL_RESOURCE_ERROR || error == cSerialPort::SERIAL_READ_ERROR;
}

bool IsFrameStart(const UBYTE* bytes)
{
    return bytes[0] == kStartByte0 && bytes[1] == kStartByte1 && bytes[2] == kStartByte2;
}

/// How many of the last bytes of `bytes` could begin a frame start whose
/// remaining bytes have not arrived yet.
int PartialStartBytes(const UBYTE* bytes, int count)
{
    if (count >= 2 && bytes[count - 2] == kStartByte0 && bytes[count - 1] == kStartByte1) {
        return 2;
    }
    return count >= 1 && bytes[count - 1] == kStartByte0 ? 1 : 0;
}

UWORD WordAt(const UBYTE* bytes, int index)
{
    return qFromLittleEndian<quint16>(bytes + 2 * index);
}

sFilter DecodeFilter(const UBYTE* record)
{
    return {WordAt(record, 0), WordAt(record, 1), WordAt(record, 2),
            WordAt(record, 3), WordAt(record, 4), WordAt(record, 5)};
}

} // namespace

cSerialPortManager::cSerialPortManager(const tSerialPortFactory& portFactory,
                                       std::shared_ptr<const cSerialPortEnumerator> enumerator,
                                       QObject* parent)
    : QObject(parent)
    , mEnumerator(std::move(enumerator))
    , mTransmit(kTransmitBytes, 0)
    , mReceive(kReceiveBytes, 0)
{
    if (portFactory) {
        std::unique_ptr<cSerialPort> port = portFactory();
        if (port) {
            // A child, so the port follows the manager onto the tick thread
            // and always signals on the manager's own thread.
            port->setParent(this);
            mPort = port.release();
            connect(mPort, &cSerialPort::errorOccurred, this, &cSerialPortManager::OnPortError,
                    Qt::DirectConnection);
        }
    }
    if (!mPort) {
        LOG_ERROR("No serial port could be made; the device link stays closed");
    }
    mTransmit[0] = kStartByte0;
    mTransmit[1] = kStartByte1;
    mTransmit[2] = kStartByte2;
    // The list is not read here: listing the system's ports takes tens of
    // milliseconds, and the first request for the names lists them on the
    // thread that asks.
}

cSerialPortManager::~cSerialPortManager()
{
    ClosePort();
}

void cSerialPortManager::RefreshPortList()
{
    // Listing the system's ports is slow; only the swap is under the lock, so
    // the tick thread never waits for a listing and never sees half a list.
    QList<sSerialPortInfo> ports = mEnumerator ? mEnumerator->narloPorts() : QList<sSerialPortInfo>();
    cMutexLocker lock(mLock);
    mPortList.swap(ports);
}

QList<sSerialPortInfo> cSerialPortManager::GetPortList() const
{
    cMutexLocker lock(mLock);
    return mPortList;
}

bool cSerialPortManager::AutoConnectPort(const char* name)
{
    if (!mPort) {
        return false;
    }
    // Errors stick until cleared; one left by an earlier write must not be
    // reported as the reason this open failed.
    mPort->clearError();
    const std::optional<sSerialPortInfo> chosen = FindListedPort(name);
    if (!chosen) {
        return false;
    }
    if (mPort->isOpen()) {
        // The full close: what the old device told must not pass for the new one's.
        ClosePort();
    }
    sSerialSettings settings;
    settings.portName = chosen->systemLocation;
    if (!mPort->open(settings)) {
        LOG_TRACE("Failed opening port");
        return false;
    }
    LOG_TRACE("Succeeded opening port");
    mDeviceLost = false;
    mPort->clear();
    mPortName = chosen->portName;
    cMutexLocker lock(mLock);
    mPortOpen = true;
    return true;
}

std::optional<sSerialPortInfo> cSerialPortManager::FindListedPort(const char* name)
{
    const auto find = [name](const QList<sSerialPortInfo>& ports) -> std::optional<sSerialPortInfo> {
        const auto port = std::find_if(ports.begin(), ports.end(), [name](const sSerialPortInfo& listed) {
            return name == nullptr || listed.portName == QString::fromUtf8(name);
        });
        return port == ports.end() ? std::nullopt : std::optional<sSerialPortInfo>(*port);
    };
    if (std::optional<sSerialPortInfo> port = find(GetPortList())) {
        return port;
    }
    // Nobody has asked for the names yet (a connect request from another
    // node), or the device arrived since: list the ports once more.
    RefreshPortList();
    return find(GetPortList());
}

void cSerialPortManager::ClosePort()
{
    if (IsPortOpen()) {
        if (ErrorCheck()) {
            mPort->clear();
        } else {
            mPort->waitForBytesWritten(kWriteTimeoutMs);
        }
        mPort->close();
    }
    ForgetDevice();
}

void cSerialPortManager::ForgetDevice()
{
    mDeviceLost = false;
    mReceived = 0;
    mOutOfStep = false;
    mMeterPollOutstanding = false;
    mSyncReplyOutstanding = false;
    mMissCount = 0;
    cMutexLocker lock(mLock);
    mPortOpen = false;
    mVersion.clear();
    mStripSyncReceived = false;
    mDelaySyncReceived = false;
    mFilterSyncCount = 0;
}

bool cSerialPortManager::IsPortOpen() const
{
    return mPort && mPort->isOpen();
}

void cSerialPortManager::WriteToPort(const char* data, int length)
{
    // To a lost device each write would only fail again, after a wait.
    if (!IsPortOpen() || mDeviceLost) {
        return;
    }
    const qint64 written = mPort->write(data, length);
    mPort->waitForBytesWritten(kWriteTimeoutMs);
    if (written == -1) {
        LOG_ERROR("Failed to write to port");
        ErrorCheck();
    } else if (written < length) {
        LOG_ERROR("Failed to write all requested data to port");
    }
    mPort->flush();
    SleepMs(kPauseAfterWriteMs);
}

int cSerialPortManager::ReadFromPort(char* buffer, int length)
{
    const qint64 read = mPort ? mPort->read(buffer, length) : -1;
    if (read == -1) {
        LOG_ERROR("Error reading from port");
    }
    return int(read);
}

bool cSerialPortManager::ErrorCheck()
{
    const cSerialPort::eSerialError error = GetError();
    if (error == cSerialPort::SERIAL_NO_ERROR) {
        return false;
    }
    LOG_ERROR("Serial error occurred: %d", int(error));
    return true;
}

void cSerialPortManager::OnPortError(cSerialPort::eSerialError error)
{
    // A hung-up port may report the same error thousands of times a second
    // until it is closed: log the first only.
    if (mDeviceLost || !MeansDeviceLost(error) || !IsPortOpen()) {
        return;
    }
    mDeviceLost = true;
    // No error text: a hung-up terminal leaves a stale one.
    LOG_ERROR("Device on port %s lost (serial error %d)", qUtf8Printable(mPortName), int(error));
}

cSerialPort::eSerialError cSerialPortManager::GetError() const
{
    return mPort ? mPort->error() : cSerialPort::SERIAL_DEVICE_NOT_FOUND_ERROR;
}

void cSerialPortManager::SendFrame(eSerialCommand command, int payloadLength)
{
    mTransmit[3] = command;
    qToLittleEndian<quint32>(quint32(payloadLength), mTransmit.data() + 4);
    WriteToPort(reinterpret_cast<const char*>(mTransmit.data()), kHeaderBytes + payloadLength);
}

void cSerialPortManager::PutULONG(int payloadOffset, ULONG value)
{
    qToLittleEndian<quint32>(value, mTransmit.data() + kHeaderBytes + payloadOffset);
}

void cSerialPortManager::PutUWORD(int payloadOffset, UWORD value)
{
    qToLittleEndian<quint16>(value, mTransmit.data() + kHeaderBytes + payloadOffset);
}

void cSerialPortManager::PutUBYTE(int payloadOffset, UBYTE value)
{
    mTransmit[size_t(kHeaderBytes + payloadOffset)] = value;
}

void cSerialPortManager::SendVersionRequest()
{
    SendFrame(SERIAL_CMD_VERSION, 0);
}

void cSerialPortManager::SendCommand1()
{
    SendFrame(SERIAL_CMD_STATUS, 0);
}

void cSerialPortManager::SendCoefficients(SLONG address, const SLONG* coefficients, int count, UWORD frequency,
                                          UWORD width, UWORD gain, UBYTE type, UBYTE option, UBYTE flags)
{
    const int maxCount = (kMaxTransmitPayload - kCoefficientFixedBytes) / 4;
    if (count < 0 || count > maxCount || (count > 0 && !coefficients)) {
        LOG_ERROR("Coefficient frame for address 0x%X with %d coefficients not sent", unsigned(address), count);
        return;
    }
    int offset = 0;
    PutULONG(offset, ULONG(address));
    offset += 4;
    for (int i = 0; i < count; ++i, offset += 4) {
        PutULONG(offset, ULONG(coefficients[i]));
    }
    PutUWORD(offset, frequency);
    PutUWORD(offset + 2, width);
    PutUWORD(offset + 4, gain);
    PutUBYTE(offset + 6, type);
    PutUBYTE(offset + 7, option);
    PutUBYTE(offset + 8, flags);
    SendFrame(SERIAL_CMD_COEFFICIENTS, offset + 9);
}

void cSerialPortManager::SendCommand2Pair(SLONG first, SLONG second)
{
    PutULONG(0, ULONG(first));
    PutULONG(4, ULONG(second));
    SendFrame(SERIAL_CMD_COEFFICIENTS, kPairBytes);
}

void cSerialPortManager::SendSyncRequest(eSerialCommand command)
{
    SendFrame(command, 0);
    mSyncReplyOutstanding = true;
}

void cSerialPortManager::SendFilterSyncRequest()
{
    SendSyncRequest(SERIAL_CMD_FILTER_SYNC);
}

void cSerialPortManager::SendStripSyncRequest()
{
    SendSyncRequest(SERIAL_CMD_STRIP_SYNC);
}

void cSerialPortManager::SendDelaySyncRequest()
{
    SendSyncRequest(SERIAL_CMD_DELAY_SYNC);
}

void cSerialPortManager::PollMeters()
{
    if (!IsPortOpen()) {
        return;
    }
    if (!mMeterPollOutstanding) {
        SendFrame(SERIAL_CMD_METERS, 0);
        mMeterPollOutstanding = true;
        return;
    }
    const bool missed = mPollCounter > kPollsBeforeMiss;
    ++mPollCounter;
    if (missed) {
        mMeterPollOutstanding = false;
        mPollCounter = 0;
        mMissCount = std::min<UBYTE>(UBYTE(mMissCount + 1), kMaxMissCount);
    }
}

void cSerialPortManager::SendParameter(SLONG address, SLONG value, UWORD gain, UBYTE polarity, UBYTE mute)
{
    // The device takes the three narrow fields widened to 32 bits each.
    PutULONG(0, ULONG(address));
    PutULONG(4, ULONG(value));
    PutULONG(8, gain);
    PutULONG(12, polarity);
    PutULONG(16, mute);
    SendFrame(SERIAL_CMD_PARAMETER, kParameterBytes);
}

void cSerialPortManager::SendPair(SLONG address, SLONG value)
{
    PutULONG(0, ULONG(address));
    PutULONG(4, ULONG(value));
    SendFrame(SERIAL_CMD_PAIR, kPairBytes);
}

void cSerialPortManager::SendCommand14AndClose()
{
    if (IsPortOpen()) {
        mPort->clear();
    }
    SendFrame(SERIAL_CMD_CLOSE, 0);
    ClosePort();
}

void cSerialPortManager::SendDisconnect()
{
    SendFrame(SERIAL_CMD_DISCONNECT, 0);
}

void cSerialPortManager::ProcessReceived()
{
    if (!IsPortOpen()) {
        return;
    }
    TopUpReceiveBuffer();
    const int replyBytes = NextReplyBytes();
    if (replyBytes == 0) {
        return;
    }
    mOutOfStep = false;
    Dispatch(mReceive[3], mReceive.data() + kHeaderBytes, replyBytes - kHeaderBytes);
    DiscardReceived(replyBytes);
}

void cSerialPortManager::TopUpReceiveBuffer()
{
    const qint64 waiting = mPort->bytesAvailable();
    const int room = kReceiveBytes - mReceived;
    if (waiting <= 0 || room == 0) {
        return;
    }
    const int wanted = int(std::min<qint64>(waiting, room));
    const int read = ReadFromPort(reinterpret_cast<char*>(mReceive.data()) + mReceived, wanted);
    // A port never hands out more than asked; the bound keeps a faulty one
    // from moving the fill level past the buffer.
    mReceived += std::clamp(read, 0, wanted);
}

int cSerialPortManager::NextReplyBytes()
{
    // Each pass either finds a whole reply, waits for more bytes, or drops at
    // least one byte, so the loop ends within one buffer's worth of passes.
    while (AlignToFrameStart()) {
        const quint32 length = qFromLittleEndian<quint32>(mReceive.data() + 4);
        // Compared as unsigned: a length near 2^32 neither wraps nor turns negative.
        if (length > quint32(kReceiveAreaBytes)) {
            LOG_ERROR("Reply %u from port %s declares %u payload bytes, more than the %d-byte receive area; skipped",
                      unsigned(mReceive[3]), qUtf8Printable(mPortName), unsigned(length), kReceiveAreaBytes);
            mOutOfStep = true;
            // Past this start only: the next frame may begin inside the bad header.
            DiscardReceived(1);
            continue;
        }
        const int replyBytes = kHeaderBytes + int(length);
        return mReceived >= replyBytes ? replyBytes : 0;
    }
    return 0;
}

bool cSerialPortManager::AlignToFrameStart()
{
    int start = 0;
    while (start + 3 <= mReceived && !IsFrameStart(mReceive.data() + start)) {
        ++start;
    }
    if (start + 3 > mReceived) {
        // No start in the buffer: keep only what may be the beginning of one.
        start = mReceived - PartialStartBytes(mReceive.data(), mReceived);
    }
    if (start > 0) {
        NoteOutOfStep();
        DiscardReceived(start);
    }
    return mReceived >= kHeaderBytes;
}

void cSerialPortManager::NoteOutOfStep()
{
    if (!mOutOfStep) {
        LOG_ERROR("Reply stream from port %s out of step; skipping to the next frame start", qUtf8Printable(mPortName));
        mOutOfStep = true;
    }
}

void cSerialPortManager::DiscardReceived(int count)
{
    const int kept = mReceived - count;
    std::memmove(mReceive.data(), mReceive.data() + count, size_t(kept));
    mReceived = kept;
}

bool cSerialPortManager::HasPayload(UBYTE command, int length, int needed) const
{
    if (length >= needed) {
        return true;
    }
    LOG_ERROR("Reply %u from port %s carries %d payload bytes, fewer than the %d it needs; ignored",
              unsigned(command), qUtf8Printable(mPortName), length, needed);
    return false;
}

void cSerialPortManager::Dispatch(UBYTE command, const UBYTE* payload, int length)
{
    switch (command) {
    case SERIAL_CMD_VERSION:
        if (HasPayload(command, length, kVersionBytes)) {
            const QByteArray version = QByteArray("V") + QByteArray::number(payload[0]) + '.' + QByteArray::number(payload[1]);
            cMutexLocker lock(mLock);
            mVersion = version;
        }
        break;
    case SERIAL_CMD_STATUS:
        if (HasPayload(command, length, kStatusBytes)) {
            cMutexLocker lock(mLock);
            mStatus = payload[0];
        }
        break;
    case SERIAL_CMD_FILTER_SYNC:
        if (HasPayload(command, length, kFilterRecordBytes)) {
            TakeFilterRecords(payload, length);
        }
        break;
    case SERIAL_CMD_METERS:
        if (HasPayload(command, length, kMeterBytes)) {
            {
                cMutexLocker lock(mLock);
                for (int i = 0; i < kMeterChannels; ++i) {
                    mMeters[size_t(i)] = qFromLittleEndian<quint32>(payload + 4 * i);
                }
            }
            mMeterPollOutstanding = false;
            mMissCount = 0;
        }
        break;
    case SERIAL_CMD_STRIP_SYNC:
        if (HasPayload(command, length, kStripSyncBytes)) {
            {
                cMutexLocker lock(mLock);
                for (int i = 0; i < kStripSyncChannels; ++i) {
                    mStripSync[size_t(i)] = {WordAt(payload, 3 * i), WordAt(payload, 3 * i + 1), WordAt(payload, 3 * i + 2)};
                }
                mStripSyncReceived = true;
            }
            mSyncReplyOutstanding = false;
        }
        break;
    case SERIAL_CMD_DELAY_SYNC:
        if (HasPayload(command, length, kDelaySyncBytes)) {
            {
                cMutexLocker lock(mLock);
                for (int i = 0; i < kDelaySyncChannels; ++i) {
                    mDelaySync[size_t(i)] = qFromLittleEndian<qint32>(payload + 4 * i);
                }
                mDelaySyncReceived = true;
            }
            mSyncReplyOutstanding = false;
        }
        break;
    default:
        // Acknowledgements of commands 2, 6 and 8 change nothing; command 5 and
        // every command above 9 mean nothing to this program.
        break;
    }
}

void cSerialPortManager::TakeFilterRecords(const UBYTE* payload, int length)
{
    const int records = length / kFilterRecordBytes;
    bool complete = false;
    int dropped = 0;
    {
        cMutexLocker lock(mLock);
        const int stored = std::min(records, kFilterSyncRecords - mFilterSyncCount);
        for (int i = 0; i < stored; ++i) {
            mFilterSync[size_t(mFilterSyncCount + i)] = DecodeFilter(payload + i * kFilterRecordBytes);
        }
        mFilterSyncCount += stored;
        dropped = records - stored;
        complete = mFilterSyncCount == kFilterSyncRecords;
    }
    if (dropped > 0) {
        LOG_ERROR("Filter-sync reply from port %s brings %d records past the %d held; dropped",
                  qUtf8Printable(mPortName), dropped, kFilterSyncRecords);
    }
    if (complete) {
        mSyncReplyOutstanding = false;
    }
}

bool cSerialPortManager::HasVersion() const
{
    cMutexLocker lock(mLock);
    return !mVersion.isEmpty();
}

QByteArray cSerialPortManager::GetVersionString() const
{
    cMutexLocker lock(mLock);
    return mVersion;
}

UBYTE cSerialPortManager::GetStatus() const
{
    cMutexLocker lock(mLock);
    return mStatus;
}

std::optional<tMeterBlock> cSerialPortManager::GetMeterData() const
{
    cMutexLocker lock(mLock);
    return mPortOpen ? std::optional<tMeterBlock>(mMeters) : std::nullopt;
}

bool cSerialPortManager::IsFilterSyncComplete() const
{
    cMutexLocker lock(mLock);
    return mFilterSyncCount == kFilterSyncRecords;
}

std::optional<tFilterSyncArray> cSerialPortManager::GetFilterSyncData() const
{
    cMutexLocker lock(mLock);
    return mFilterSyncCount == kFilterSyncRecords ? std::optional<tFilterSyncArray>(mFilterSync) : std::nullopt;
}

tStripSyncBlock cSerialPortManager::GetStripSyncData() const
{
    cMutexLocker lock(mLock);
    return mStripSync;
}

tDelaySyncBlock cSerialPortManager::GetDelaySyncData() const
{
    cMutexLocker lock(mLock);
    return mDelaySync;
}

bool cSerialPortManager::IsStripSyncReceived() const
{
    cMutexLocker lock(mLock);
    return mStripSyncReceived;
}

bool cSerialPortManager::IsDelaySyncReceived() const
{
    cMutexLocker lock(mLock);
    return mDelaySyncReceived;
}

bool cSerialPortManager::IsSyncReplyOutstanding() const
{
    return mSyncReplyOutstanding;
}

UBYTE cSerialPortManager::GetMissCount() const
{
    return mMissCount;
}
