/*
 * Exercises the scripted serial port: one-shot open and write failures, unplugging and plugging
 * in, bytes fed to an open port, and bytes fed while closed. Each test builds its own
 * cSimSerialPort and opens it with Settings. Results are checked through return values, error()
 * and QSignalSpy counts on errorOccurred and readyRead.
 */
#include "platform/SimSerialPortTest.h"

#include "support/SimSerialPort.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Only the port name is set; every other field keeps its default.
sSerialSettings Settings()
{
    sSerialSettings settings;
    settings.portName = QStringLiteral("/dev/ttyACM0");
    return settings;
}

} // namespace

void cSimSerialPortTest::failNextOpen_failsOnceWithTheScriptedError_data()
{
    // Three scripted errors, each of which must fail only the next open.
    QTest::addColumn<cSerialPort::eSerialError>("error");
    QTest::newRow("device not found") << cSerialPort::SERIAL_DEVICE_NOT_FOUND_ERROR;
    QTest::newRow("device in use") << cSerialPort::SERIAL_PERMISSION_ERROR;
    QTest::newRow("timeout") << cSerialPort::SERIAL_TIMEOUT_ERROR;
}

void cSimSerialPortTest::failNextOpen_failsOnceWithTheScriptedError()
{
    QFETCH(cSerialPort::eSerialError, error);
    cSimSerialPort port;
    QSignalSpy errors(&port, &cSerialPort::errorOccurred);
    QVERIFY(errors.isValid());
    port.failNextOpen(error);

    // The first open uses up the scripted failure: the port stays closed, error() reports it, and
    // exactly one errorOccurred carries the same value.
    QVERIFY(!port.open(Settings()));
    QVERIFY(!port.isOpen());
    QCOMPARE(port.error(), error);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).value<cSerialPort::eSerialError>(), error);

    // The second open succeeds, resets the error to SERIAL_NO_ERROR and keeps the settings it was
    // given.
    QVERIFY(port.open(Settings()));
    QCOMPARE(port.error(), cSerialPort::SERIAL_NO_ERROR);
    QCOMPARE(port.settings().portName, QStringLiteral("/dev/ttyACM0"));
    QCOMPARE(port.settings().baudRate, 921600);
}

void cSimSerialPortTest::failNextWrite_losesOneWriteOnly()
{
    cSimSerialPort port;
    QVERIFY(port.open(Settings()));
    port.failNextWrite();

    // The failed write returns -1 and records nothing, so written() later holds only "cd".
    QCOMPARE(port.write("ab", 2), qint64(-1));
    QCOMPARE(port.error(), cSerialPort::SERIAL_WRITE_ERROR);
    QCOMPARE(port.write("cd", 2), qint64(2));
    QCOMPARE(port.written(), QByteArray("cd"));
}

void cSimSerialPortTest::unplug_failsIoUntilPluggedIn()
{
    cSimSerialPort port;
    QSignalSpy errors(&port, &cSerialPort::errorOccurred);
    QVERIFY(port.open(Settings()));
    port.feed("xy");

    // Unplugging an open port emits one resource error and discards the fed bytes; reads and
    // writes then return -1.
    port.unplug();

    QCOMPARE(errors.count(), 1);
    QCOMPARE(port.error(), cSerialPort::SERIAL_RESOURCE_ERROR);
    QCOMPARE(port.bytesAvailable(), qint64(0));
    QCOMPARE(port.write("a", 1), qint64(-1));
    char byte = 0;
    QCOMPARE(port.read(&byte, 1), qint64(-1));
    // Reopening while unplugged fails with device not found. After plugIn it opens, and openCount
    // is 2 because only the successful opens count.
    port.close();
    QVERIFY(!port.open(Settings()));
    QCOMPARE(port.error(), cSerialPort::SERIAL_DEVICE_NOT_FOUND_ERROR);

    port.plugIn();
    QVERIFY(port.open(Settings()));
    QCOMPARE(port.openCount(), 2);
}

void cSimSerialPortTest::feed_arrivesAtOnceAndReadsInPieces()
{
    cSimSerialPort port;
    QSignalSpy ready(&port, &cSerialPort::readyRead);
    QVERIFY(port.open(Settings()));

    // Four bytes arrive in one feed, giving one readyRead; each read takes at most what is asked:
    // 3, then the remaining 1, then 0 once empty.
    port.feed(QByteArray::fromHex("a5a50000"));

    QCOMPARE(ready.count(), 1);
    QCOMPARE(port.bytesAvailable(), qint64(4));
    char buffer[8] = {};
    QCOMPARE(port.read(buffer, 3), qint64(3));
    QCOMPARE(QByteArray(buffer, 3), QByteArray::fromHex("a5a500"));
    QCOMPARE(port.read(buffer, 8), qint64(1));
    QCOMPARE(port.read(buffer, 8), qint64(0));
}

void cSimSerialPortTest::feed_whileClosed_isLost()
{
    cSimSerialPort port;
    QSignalSpy ready(&port, &cSerialPort::readyRead);
    // Bytes fed before open are dropped: after opening none are available and no readyRead was
    // emitted.
    port.feed("lost");
    QVERIFY(port.open(Settings()));
    QCOMPARE(port.bytesAvailable(), qint64(0));
    QCOMPARE(ready.count(), 0);
}
