#pragma once

#include "common/platform/SerialPort.h"

#include <QByteArray>

#include <functional>

/// An in-memory serial port for tests. Bytes fed in arrive at once (readyRead
/// is emitted inside feed()), every byte written is kept, and faults are
/// scripted: the next open or write fails, or the device is unplugged.
/// Threading: the test thread.
class cSimSerialPort : public cSerialPort {
    Q_OBJECT
public:
    explicit cSimSerialPort(QObject* parent = nullptr);
    ~cSimSerialPort() override;

    [[nodiscard]] bool open(const sSerialSettings& settings) override;
    void close() override;
    bool isOpen() const override;
    qint64 write(const char* data, qint64 length) override;
    bool waitForBytesWritten(int timeoutMs) override;
    bool flush() override;
    qint64 read(char* data, qint64 maxLength) override;
    qint64 bytesAvailable() const override;
    bool clear() override;
    eSerialError error() const override;
    QString errorString() const override;
    void clearError() override;

    /// Delivers bytes from the device and emits readyRead. Like a real line,
    /// bytes fed while the port is closed or unplugged are lost.
    void feed(const QByteArray& bytes);
    /// Every byte written since construction or clearWritten().
    QByteArray written() const { return mWritten; }
    void clearWritten() { mWritten.clear(); }
    /// Called with the bytes of each successful write, after they are kept;
    /// a test may answer from it with feed() (e.g. from a simulated device).
    void setWriteHook(std::function<void(const QByteArray&)> hook) { mWriteHook = std::move(hook); }

    /// The next open fails with `error` (the port stays closed).
    void failNextOpen(eSerialError error = SERIAL_DEVICE_NOT_FOUND_ERROR);
    /// The next write returns -1 with SERIAL_WRITE_ERROR.
    void failNextWrite();
    /// The device goes away: SERIAL_RESOURCE_ERROR now, reads and writes fail
    /// while the port stays open, opens fail with SERIAL_DEVICE_NOT_FOUND_ERROR.
    void unplug();
    /// The device is back; a later open may succeed.
    void plugIn();
    /// Reports `error` as a port does when a transfer fails; nothing else changes.
    void reportError(eSerialError error) { raise(error); }

    /// Settings of the last successful open.
    sSerialSettings settings() const { return mSettings; }
    int openCount() const { return mOpenCount; }
    /// Timeout passed to the last waitForBytesWritten, -1 before any.
    int lastWaitTimeoutMs() const { return mLastWaitTimeoutMs; }

private:
    void raise(eSerialError error);

    bool mOpen = false;
    bool mUnplugged = false;
    bool mFailNextWrite = false;
    eSerialError mFailNextOpen = SERIAL_NO_ERROR;
    eSerialError mError = SERIAL_NO_ERROR;
    QByteArray mInput;
    QByteArray mWritten;
    sSerialSettings mSettings;
    int mOpenCount = 0;
    int mLastWaitTimeoutMs = -1;
    std::function<void(const QByteArray&)> mWriteHook;
};
