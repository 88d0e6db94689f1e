/*
 * Imitates a serial port in memory. Writes are kept in mWritten and handed to an optional hook,
 * which may answer by calling feed; fed bytes queue in mInput for read. Faults are set beforehand:
 * a one-shot failed open or write, or an unplug that fails I/O until plugIn. Each fault goes
 * through raise, which stores the error before emitting errorOccurred.
 */
#include "support/SimSerialPort.h"

#include <QMetaEnum>

#include <algorithm>
#include <cstring>
#include <utility>

cSimSerialPort::cSimSerialPort(QObject* parent)
    : cSerialPort(parent)
{
}

cSimSerialPort::~cSimSerialPort() = default;

bool cSimSerialPort::open(const sSerialSettings& settings)
{
    // A second open fails the way a busy port does.
    if (mOpen) {
        raise(SERIAL_OPEN_ERROR);
        return false;
    }
    if (mFailNextOpen != SERIAL_NO_ERROR) {
        // The failure is used up before it is reported, so only one open fails.
        const eSerialError error = std::exchange(mFailNextOpen, SERIAL_NO_ERROR);
        raise(error);
        return false;
    }
    if (mUnplugged) {
        raise(SERIAL_DEVICE_NOT_FOUND_ERROR);
        return false;
    }
    // A successful open clears any error left from earlier.
    mError = SERIAL_NO_ERROR;
    mOpen = true;
    mSettings = settings;
    ++mOpenCount;
    return true;
}

void cSimSerialPort::close()
{
    mOpen = false;
    // Unread input is dropped, but mWritten survives the close.
    mInput.clear();
}

bool cSimSerialPort::isOpen() const
{
    return mOpen;
}

qint64 cSimSerialPort::write(const char* data, qint64 length)
{
    if (!mOpen) {
        raise(SERIAL_NOT_OPEN_ERROR);
        return -1;
    }
    // Checks run in order: closed, then unplugged, then the scripted failure, so a write that
    // fails earlier leaves the scripted failure pending.
    if (mUnplugged) {
        raise(SERIAL_RESOURCE_ERROR);
        return -1;
    }
    if (std::exchange(mFailNextWrite, false)) {
        raise(SERIAL_WRITE_ERROR);
        return -1;
    }
    const QByteArray bytes(data, int(length));
    // Kept before the hook runs, so a hook that answers sees this write already in written(); a
    // reply fed from the hook emits readyRead while write is still running.
    mWritten.append(bytes);
    if (mWriteHook) {
        mWriteHook(bytes);
    }
    return length;
}

bool cSimSerialPort::waitForBytesWritten(int timeoutMs)
{
    // Only records the timeout; there is nothing to wait for.
    mLastWaitTimeoutMs = timeoutMs;
    return mOpen && !mUnplugged;
}

bool cSimSerialPort::flush()
{
    return mOpen && !mUnplugged;
}

qint64 cSimSerialPort::read(char* data, qint64 maxLength)
{
    if (!mOpen) {
        raise(SERIAL_NOT_OPEN_ERROR);
        return -1;
    }
    if (mUnplugged) {
        raise(SERIAL_RESOURCE_ERROR);
        return -1;
    }
    // A negative maxLength reads nothing; with 5 bytes queued and maxLength 3, 3 are copied and 2
    // stay.
    const int count = int(std::min<qint64>(std::max<qint64>(maxLength, 0), mInput.size()));
    std::memcpy(data, mInput.constData(), size_t(count));
    mInput.remove(0, count);
    return count;
}

qint64 cSimSerialPort::bytesAvailable() const
{
    return mInput.size();
}

bool cSimSerialPort::clear()
{
    mInput.clear();
    // The input is dropped even when closed, but only an open port reports success.
    return mOpen;
}

cSerialPort::eSerialError cSimSerialPort::error() const
{
    return mError;
}

QString cSimSerialPort::errorString() const
{
    if (mError == SERIAL_NO_ERROR) {
        return {};
    }
    // The text is the enum key name from the meta-object.
    return QString::fromLatin1(QMetaEnum::fromType<eSerialError>().valueToKey(mError));
}

void cSimSerialPort::clearError()
{
    mError = SERIAL_NO_ERROR;
}

void cSimSerialPort::feed(const QByteArray& bytes)
{
    // Empty input emits no readyRead.
    if (!mOpen || mUnplugged || bytes.isEmpty()) {
        return;
    }
    mInput.append(bytes);
    emit readyRead();
}

void cSimSerialPort::failNextOpen(eSerialError error)
{
    mFailNextOpen = error;
}

void cSimSerialPort::failNextWrite()
{
    mFailNextWrite = true;
}

void cSimSerialPort::unplug()
{
    mUnplugged = true;
    mInput.clear();
    // Input is always dropped, but the error is raised only for an open port.
    if (mOpen) {
        raise(SERIAL_RESOURCE_ERROR);
    }
}

void cSimSerialPort::plugIn()
{
    // Does not reopen or clear the error; the next open does that.
    mUnplugged = false;
}

void cSimSerialPort::raise(eSerialError error)
{
    // Set before emitting, so a handler that calls error() sees the new value.
    mError = error;
    emit errorOccurred(error);
}
