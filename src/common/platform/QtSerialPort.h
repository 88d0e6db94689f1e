#pragma once

#include "common/platform/SerialPort.h"

class QSerialPort;

/// The real serial port, on QSerialPort. Input arrives through the owner
/// thread's event loop (QSerialPort reads on a socket notifier), so
/// bytesAvailable() grows only while that thread runs events between calls.
/// Threading: owner thread; moves with its parent (the QSerialPort is a child).
class cQtSerialPort : public cSerialPort {
    Q_OBJECT
public:
    explicit cQtSerialPort(QObject* parent = nullptr);
    ~cQtSerialPort() override;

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

private:
    void onPortError(int qtError);
    /// Records an error raised here rather than by QSerialPort.
    void raise(eSerialError error, const QString& text);

    QSerialPort* mPort = nullptr;
    eSerialError mError = SERIAL_NO_ERROR;
    QString mErrorString;
};

/// The product's port factory: each call makes a new, closed cQtSerialPort.
tSerialPortFactory QtSerialPortFactory();
