/*
 * Tests the pseudo-terminal class against the serial port class opened on its slave path. The
 * cases are distinct slave paths, a write far larger than the terminal buffer, and traffic after
 * the port is closed and opened again. The collect helpers read whatever is available, then wait
 * on readyRead. They stop once enough bytes have come or a wait times out, so a short result shows
 * up as a failed comparison rather than a hang.
 */
#include "platform/PseudoTerminalTest.h"

#include "common/platform/PseudoTerminal.h"
#include "common/platform/QtSerialPort.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Failure bound for the round trips, never a pace.
constexpr int kWaitMs = 5000;

sSerialSettings Settings(const QString& portName)
{
    sSerialSettings settings;
    settings.portName = portName;
    return settings;
}

QByteArray ReadPort(cSerialPort& port)
{
    // Sizes the buffer to the bytes available, then trims it to the count that read returned.
    QByteArray bytes(int(port.bytesAvailable()), '\0');
    bytes.resize(int(port.read(bytes.data(), bytes.size())));
    return bytes;
}

QByteArray CollectFromPort(cSerialPort& port, int count)
{
    QSignalSpy ready(&port, &cSerialPort::readyRead);
    QByteArray bytes = ReadPort(port);
    // Reads once before the first wait, because bytes may already be there and readyRead would not
    // fire again for them.
    while (bytes.size() < count && ready.wait(kWaitMs)) {
        bytes += ReadPort(port);
    }
    return bytes;
}

QByteArray CollectFromTerminal(cPseudoTerminal& terminal, int count)
{
    QSignalSpy ready(&terminal, &cPseudoTerminal::readyRead);
    QByteArray bytes = terminal.readAll();
    while (bytes.size() < count && ready.wait(kWaitMs)) {
        bytes += terminal.readAll();
    }
    return bytes;
}

} // namespace

void cPseudoTerminalTest::open_givesADistinctSlavePath()
{
    cPseudoTerminal first;
    cPseudoTerminal second;
    QVERIFY2(first.open(), qPrintable(first.errorString()));
    QVERIFY2(second.open(), qPrintable(second.errorString()));
    QVERIFY(first.slavePath().startsWith(QStringLiteral("/dev/pts/")));
    QVERIFY(first.slavePath() != second.slavePath());
    // After close the slave path is empty and writes fail.
    first.close();
    QVERIFY(first.slavePath().isEmpty());
    QVERIFY(!first.write("x"));
}

void cPseudoTerminalTest::write_largerThanTheTerminalBuffer_arrivesWhole()
{
    cPseudoTerminal terminal;
    QVERIFY2(terminal.open(), qPrintable(terminal.errorString()));
    cQtSerialPort port;
    QVERIFY2(port.open(Settings(terminal.slavePath())), qPrintable(port.errorString()));
    QByteArray bytes;
    // Builds 256 KiB in which char(i * 7) walks through all 256 byte values every 256 steps,
    // because 7 is odd; for example, i = 37 gives 259, which wraps to 3.
    for (int i = 0; i < 256 * 1024; ++i) {
        bytes.append(char(i * 7));
    }

    QVERIFY(terminal.write(bytes));

    QCOMPARE(CollectFromPort(port, bytes.size()), bytes);
    // Once the port holds every byte, nothing may remain queued on the terminal side.
    QCOMPARE(terminal.bytesToWrite(), qint64(0));
}

void cPseudoTerminalTest::portClosedAndReopened_stillReachesTheTerminal()
{
    cPseudoTerminal terminal;
    QVERIFY2(terminal.open(), qPrintable(terminal.errorString()));
    cQtSerialPort port;
    QVERIFY(port.open(Settings(terminal.slavePath())));
    port.close();
    // The port is reopened on the same slave path and must still reach the terminal in both
    // directions.
    QVERIFY2(port.open(Settings(terminal.slavePath())), qPrintable(port.errorString()));

    QCOMPARE(port.write("\xA5\xA5", 2), qint64(2));
    QVERIFY(port.waitForBytesWritten(kWaitMs));
    QCOMPARE(CollectFromTerminal(terminal, 2), QByteArray("\xA5\xA5"));
    QVERIFY(terminal.write("ok"));
    QCOMPARE(CollectFromPort(port, 2), QByteArray("ok"));
}
