#pragma once

#include "common/platform/SerialSettings.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

/// A serial port as the device link uses it: open with fixed settings, blocking
/// writes bounded by a timeout, reads of whatever has arrived. Errors stick
/// until clearError() or the next successful open, like QSerialPort's, and each
/// new one is announced once through errorOccurred.
/// Threading: owner thread (the thread that opens it); not thread-safe.
class cSerialPort : public QObject {
    Q_OBJECT
public:
    /// Numbered as QSerialPort::SerialPortError, so a logged error number means
    /// the same whichever implementation produced it.
    enum eSerialError {
        SERIAL_NO_ERROR = 0,
        SERIAL_DEVICE_NOT_FOUND_ERROR = 1,
        SERIAL_PERMISSION_ERROR = 2,
        SERIAL_OPEN_ERROR = 3,
        SERIAL_PARITY_ERROR = 4,
        SERIAL_FRAMING_ERROR = 5,
        SERIAL_BREAK_CONDITION_ERROR = 6,
        SERIAL_WRITE_ERROR = 7,
        SERIAL_READ_ERROR = 8,
        SERIAL_RESOURCE_ERROR = 9,
        SERIAL_UNSUPPORTED_OPERATION_ERROR = 10,
        SERIAL_UNKNOWN_ERROR = 11,
        SERIAL_TIMEOUT_ERROR = 12,
        SERIAL_NOT_OPEN_ERROR = 13
    };
    Q_ENUM(eSerialError)

    explicit cSerialPort(QObject* parent = nullptr);
    ~cSerialPort() override;

    /// Opens settings.portName for reading and writing; false leaves the
    /// reason in error(). Opening an open port fails with SERIAL_OPEN_ERROR.
    [[nodiscard]] virtual bool open(const sSerialSettings& settings) = 0;
    /// Closes the port; unread input and unwritten output are discarded.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    /// Queues `length` bytes for sending; the count accepted, or -1.
    virtual qint64 write(const char* data, qint64 length) = 0;
    /// Blocks until queued output has left or `timeoutMs` passed; false on
    /// timeout (SERIAL_TIMEOUT_ERROR) or when nothing could be written.
    virtual bool waitForBytesWritten(int timeoutMs) = 0;
    /// Pushes queued output towards the device without blocking.
    virtual bool flush() = 0;
    /// Reads at most `maxLength` of the bytes that have arrived; the count
    /// read (0 when none waits), or -1 when the port cannot be read.
    virtual qint64 read(char* data, qint64 maxLength) = 0;
    virtual qint64 bytesAvailable() const = 0;
    /// Discards unread input and unsent output.
    virtual bool clear() = 0;

    virtual eSerialError error() const = 0;
    virtual QString errorString() const = 0;
    virtual void clearError() = 0;

signals:
    /// New bytes have arrived (queued through the owner thread's event loop).
    void readyRead();
    /// A new error; never emitted for SERIAL_NO_ERROR.
    void errorOccurred(cSerialPort::eSerialError error);
};

/// How whoever opens ports gets one: the product passes QtSerialPortFactory(),
/// tests a factory that makes an in-memory port.
using tSerialPortFactory = std::function<std::unique_ptr<cSerialPort>()>;
