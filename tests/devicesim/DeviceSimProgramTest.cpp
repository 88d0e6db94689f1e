/*
 * Tests the device simulator as a separate program, reached through the real Qt serial port. Each
 * test starts the simulator with its options and opens the terminal path the simulator reports. It
 * then writes raw frames and checks the bytes that come back or the log lines the simulator
 * writes. cleanup stops the simulator after every test. A frame is a5 a5, a zero byte, the command
 * byte, a 4-byte little-endian length and then the payload.
 */
#include "devicesim/DeviceSimProgramTest.h"

#include "common/platform/QtSerialPort.h"
#include "common/platform/SerialPortEnumerator.h"
#include "common/platform/SimulatedPortEnumerator.h"
#include "support/BuiltProgram.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {

// Failure bound for every wait on the simulator, never a pace.
constexpr int kWaitMs = 5000;

QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(text);
}

QByteArray ReadPort(cSerialPort& port)
{
    QByteArray bytes(int(port.bytesAvailable()), '\0');
    // Shrinks the buffer to the number of bytes actually read, which can be fewer than were
    // reported as available.
    bytes.resize(int(port.read(bytes.data(), bytes.size())));
    return bytes;
}

/// Opens the simulator's terminal as the program opens the device.
std::unique_ptr<cSerialPort> OpenPort(const QString& path)
{
    // Opens the port with default settings apart from its name; an open that fails gives null,
    // which the tests check with QVERIFY.
    std::unique_ptr<cSerialPort> port = QtSerialPortFactory()();
    sSerialSettings settings;
    settings.portName = path;
    if (!port->open(settings)) {
        return nullptr;
    }
    return port;
}

bool WriteFrame(cSerialPort& port, const QByteArray& frame)
{
    // Succeeds only when the whole frame was accepted and flushed within kWaitMs.
    return port.write(frame.constData(), frame.size()) == frame.size() && port.waitForBytesWritten(kWaitMs);
}

/// Reads until `count` bytes have arrived (bounded); the reads' sizes go to `pieces`.
QByteArray Collect(cSerialPort& port, int count, QList<int>* pieces = nullptr)
{
    // Bytes may already have arrived while the request was being written, so
    // read before every wait rather than only after a readyRead.
    QSignalSpy ready(&port, &cSerialPort::readyRead);
    QByteArray bytes;
    for (;;) {
        const QByteArray piece = ReadPort(port);
        bytes += piece;
        if (pieces && !piece.isEmpty()) {
            pieces->append(piece.size());
        }
        // Stops once `count` bytes have arrived or no readyRead comes within kWaitMs. A short
        // result is returned as it is, so the comparison that follows reports what did arrive.
        if (bytes.size() >= count || !ready.wait(kWaitMs)) {
            return bytes;
        }
    }
}

} // namespace

void cDeviceSimProgramTest::cleanup()
{
    mSimulator.Stop();
}

void cDeviceSimProgramTest::versionRequest_isAnsweredThroughTheRealPort()
{
    const QString path = mSimulator.Start({QStringLiteral("--device-version"), QStringLiteral("3.14")});
    // The simulator must report a device node path; QVERIFY2 prints the path it did report when it
    // does not.
    QVERIFY2(path.startsWith(QStringLiteral("/dev/")), qPrintable(path));
    std::unique_ptr<cSerialPort> port = OpenPort(path);
    QVERIFY(port);

    QVERIFY(WriteFrame(*port, Hex("a5a5000000000000")));

    // The request is command 0 with no payload. The reply is command 0 with length 2 and payload
    // 03 0e, which is the 3 and 14 of "--device-version 3.14".
    QCOMPARE(Collect(*port, 10).toHex(), Hex("a5a5000002000000030e").toHex());
}

void cDeviceSimProgramTest::simulatedPortAlias_reachesTheSimulator()
{
    // What scripts/run.sh and the program do: list the printed path beside
    // the system's ports, then pick the device by its short name.
    const QString path = mSimulator.Start({});
    QVERIFY(!path.isEmpty());
    QString location;
    // Lists the system's ports together with the simulator's path under its alias.
    const cSimulatedPortEnumerator ports(std::make_shared<cQtSerialPortEnumerator>(), path);
    for (const sSerialPortInfo& listed : ports.narloPorts()) {
        // If several entries carry the alias, the last one wins.
        if (listed.portName == QLatin1String(cSimulatedPortEnumerator::kSimulatedPortAlias)) {
            location = listed.systemLocation;
        }
    }
    QCOMPARE(location, path);
    std::unique_ptr<cSerialPort> port = OpenPort(location);
    QVERIFY(port);

    QVERIFY(WriteFrame(*port, Hex("a5a5000000000000")));

    QCOMPARE(Collect(*port, 10).toHex(), Hex("a5a50000020000000100").toHex());
}

void cDeviceSimProgramTest::framesWritten_areLoggedAsTheyArrived()
{
    const QString path = mSimulator.Start({});
    std::unique_ptr<cSerialPort> port = OpenPort(path);
    QVERIFY(port);

    // A pair frame: command 8, length 8, then address 4 and value 0xc0 (192) as little-endian
    // 32-bit words; the second frame is command 15 with no payload.
    QVERIFY(WriteFrame(*port, Hex("a5a5000808000000" "04000000" "c0000000")));
    QVERIFY(WriteFrame(*port, Hex("a5a5000f00000000")));

    QCOMPARE(mSimulator.Lines(2), (QStringList{QStringLiteral("rx cmd=8 len=8 pair address=4 value=192"),
                                             QStringLiteral("rx cmd=15 len=0 disconnect")}));
    // Only the pair frame is answered, with an 8-byte command 8 frame that has length 0.
    QCOMPARE(Collect(*port, 8).toHex(), Hex("a5a5000800000000").toHex());
}

void cDeviceSimProgramTest::splitMode_deliversOneReplyInTwoReads()
{
    const QString path = mSimulator.Start({QStringLiteral("--misbehave"), QStringLiteral("split")});
    std::unique_ptr<cSerialPort> port = OpenPort(path);
    QVERIFY(port);

    QVERIFY(WriteFrame(*port, Hex("a5a5000000000000")));

    QList<int> pieces;
    QCOMPARE(Collect(*port, 10, &pieces).toHex(), Hex("a5a50000020000000100").toHex());
    // The 10-byte reply arrives as two reads of 5 bytes each.
    QCOMPARE(pieces, (QList<int>{5, 5}));
}

void cDeviceSimProgramTest::invalidOption_exitsWithUsageError()
{
    QProcess simulator;
    QVERIFY(StartBuiltProgram(simulator, QStringLiteral(NARLO_DEVICE_SIM_PATH),
                              {QStringLiteral("--misbehave"), QStringLiteral("sulky")}, kWaitMs));
    QVERIFY(simulator.waitForFinished(kWaitMs));
    // An unknown "--misbehave" value makes the simulator exit with code 2, and it writes nothing
    // to standard output.
    QCOMPARE(simulator.exitCode(), 2);
    QVERIFY(simulator.readAllStandardOutput().isEmpty());
}
