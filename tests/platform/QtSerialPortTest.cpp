/*
 * Tests the Qt-backed serial port: error codes for a missing device, for a closed port and for a
 * second open, and a binary round trip with a pseudo-terminal in place of a device. Collect waits
 * on the source's readyRead between reads, with a bound on each wait. The same loop serves both
 * the terminal and the port because the read step is passed in.
 */
#include "platform/QtSerialPortTest.h"

#include "common/platform/PseudoTerminal.h"
#include "common/platform/QtSerialPort.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

// Failure bound for the pseudo-terminal round trips, never a pace.
constexpr int kWaitMs = 5000;

sSerialSettings Settings(const QString& portName)
{
    sSerialSettings settings;
    settings.portName = portName;
    return settings;
}

/// Collects bytes from `source` until `count` have arrived or the bound passes.
template <typename tSource, typename tRead>
QByteArray Collect(tSource* source, int count, tRead read)
{
    // tSource must have a readyRead signal. The read before the first wait picks up bytes that
    // arrived before the spy existed.
    QSignalSpy ready(source, &tSource::readyRead);
    QByteArray bytes = read();
    while (bytes.size() < count && ready.wait(kWaitMs)) {
        bytes += read();
    }
    return bytes;
}

QByteArray ReadPort(cSerialPort& port)
{
    QByteArray bytes(int(port.bytesAvailable()), '\0');
    bytes.resize(int(port.read(bytes.data(), bytes.size())));
    return bytes;
}

} // namespace

void cQtSerialPortTest::open_missingDevice_reportsDeviceNotFound()
{
    cQtSerialPort port;
    QSignalSpy errors(&port, &cSerialPort::errorOccurred);
    QVERIFY(errors.isValid());
    // The process id makes it unlikely that the path exists on the machine running the test.
    const QString missing = QStringLiteral("/dev/narlo-missing-%1").arg(QCoreApplication::applicationPid());

    QVERIFY(!port.open(Settings(missing)));

    QCOMPARE(port.error(), cSerialPort::SERIAL_DEVICE_NOT_FOUND_ERROR);
    QVERIFY(!port.errorString().isEmpty());
    // Exactly one errorOccurred signal is emitted, and it carries the same code that error()
    // reports.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).value<cSerialPort::eSerialError>(), cSerialPort::SERIAL_DEVICE_NOT_FOUND_ERROR);
}

void cQtSerialPortTest::io_whenClosed_failsWithNotOpen()
{
    cQtSerialPort port;
    char byte = 0;
    // Every call on a closed port fails: write and read return -1 with SERIAL_NOT_OPEN_ERROR, and
    // bytesAvailable returns 0.
    QCOMPARE(port.write("a", 1), qint64(-1));
    QCOMPARE(port.error(), cSerialPort::SERIAL_NOT_OPEN_ERROR);
    // Clearing the error here makes the next check show that read sets the error itself.
    port.clearError();
    QCOMPARE(port.read(&byte, 1), qint64(-1));
    QCOMPARE(port.error(), cSerialPort::SERIAL_NOT_OPEN_ERROR);
    QCOMPARE(port.bytesAvailable(), qint64(0));
}

void cQtSerialPortTest::open_pseudoTerminal_carriesBytesBothWays()
{
    cPseudoTerminal terminal;
    QVERIFY2(terminal.open(), qPrintable(terminal.errorString()));
    cQtSerialPort port;
    QVERIFY2(port.open(Settings(terminal.slavePath())), qPrintable(port.errorString()));

    const QByteArray request = QByteArray::fromHex("a5a5000000000000");
    QCOMPARE(port.write(request.constData(), request.size()), qint64(request.size()));
    QVERIFY(port.waitForBytesWritten(kWaitMs));
    QCOMPARE(Collect(&terminal, request.size(), [&] { return terminal.readAll(); }), request);

    // Binary bytes that a cooked terminal would translate or swallow.
    const QByteArray reply = QByteArray::fromHex("a5a50000020000000d0a03117f");
    QVERIFY(terminal.write(reply));
    // A match shows that these bytes pass through the port unchanged.
    QCOMPARE(Collect(&port, reply.size(), [&] { return ReadPort(port); }), reply);
    QCOMPARE(port.error(), cSerialPort::SERIAL_NO_ERROR);
}

void cQtSerialPortTest::open_twice_failsWithOpenError()
{
    cPseudoTerminal terminal;
    QVERIFY2(terminal.open(), qPrintable(terminal.errorString()));
    cQtSerialPort port;
    QVERIFY(port.open(Settings(terminal.slavePath())));
    // A second open on a port that is already open fails with SERIAL_OPEN_ERROR and leaves the
    // first open in place.
    QVERIFY(!port.open(Settings(terminal.slavePath())));
    QCOMPARE(port.error(), cSerialPort::SERIAL_OPEN_ERROR);
    QVERIFY(port.isOpen());
}
