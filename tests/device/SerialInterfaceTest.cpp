/*
 * Tests cSerialInterface against the simulated port, port enumerator and device held by
 * sLinkFixture. Nothing moves until Tick advances the link, and one tick may open the port, read
 * replies, write at most one frame from each queue, or close. Tests queue coefficient records,
 * parameters and pairs, then inspect the raw bytes written or the frames the simulated device
 * received. The link passes through NOT_CONNECTED, PORT_OPEN, CONNECTED, DISCONNECTING and
 * NO_REPLY, and a failure leaves an error event that TakeErrorEvent hands out once. The last test
 * calls Process from a second thread while this one rewrites records under the record lock.
 */
#include "device/SerialInterfaceTest.h"

#include "support/FunctionThread.h"
#include "support/LogCapture.h"
#include "support/SerialLinkFixture.h"

#include <QTest>
#include <QtEndian>

#include <atomic>

namespace {

QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// kVersionRequest is the whole frame the link writes right after opening a port; kDisconnect is
// the frame written as a drained link closes.
const QByteArray kVersionRequest = Hex("a5a5000000000000");
const QByteArray kDisconnect = Hex("a5a5000f00000000");

/// A unit's outgoing coefficient record.
struct sRecord {
    // Five SLONGs, 20 bytes.
    SLONG values[5] = {0x40000000, 0, 0, 0, 0};
};

void QueueRecord(cSerialInterface& serial, SLONG address, const sRecord& record, UWORD frequency = 0x1234)
{
    // The queue keeps the record's address, not its values. The record must therefore live until
    // its frame is built or DropCoefficients forgets it, and later changes show up in the frame.
    serial.QueueCoefficients(address, record.values, sizeof record.values, frequency, 0x0506, 0xFF00, 3, 2, 0x81);
}

QList<qint32> PairAddresses(const QList<sSimFrame>& frames)
{
    QList<qint32> addresses;
    for (const sSimFrame& frame : frames) {
        // Each pair payload starts with its address as a little-endian 32-bit word.
        addresses.append(qFromLittleEndian<qint32>(frame.payload.constData()));
    }
    return addresses;
}

} // namespace

// Registers the enum with Qt's meta-type system so QTest data columns can hold it.
Q_DECLARE_METATYPE(cSerialPort::eSerialError)

void cSerialInterfaceTest::connect_opensThePortAndAsksForTheVersion()
{
    sLinkFixture link;
    // A non-answering device leaves the link waiting in PORT_OPEN.
    link.answering = false;
    QCOMPARE(link.serial->GetState(), NOT_CONNECTED);

    link.serial->RequestConnection(true, "ttyACM1");
    // One tick both opens the port and writes the version request.
    link.Tick();

    QCOMPARE(link.serial->GetState(), PORT_OPEN);
    QCOMPARE(link.port->settings().portName, QStringLiteral("/dev/ttyACM1"));
    // The link opens the port at 921600 baud.
    QCOMPARE(link.port->settings().baudRate, 921600);
    QCOMPARE(link.TakeWritten().toHex(), kVersionRequest.toHex());

    // Within the version time-out the link waits for the answer.
    link.Tick(5);
    QCOMPARE(link.serial->GetState(), PORT_OPEN);
    // The version request is not repeated while waiting.
    QVERIFY(link.TakeWritten().isEmpty());
}

void cSerialInterfaceTest::versionReply_connectsAndFlushesInTheSameTick()
{
    sLinkFixture link;
    QVERIFY(link.Connect());
    // This pair, queued while connected, must survive the reopen below.
    link.serial->QueuePair(2, 96);
    // Reopening keeps the waiting entry for the new connection.
    link.answering = false;
    link.serial->RequestConnection(true, "ttyACM0");
    link.Tick();
    QCOMPARE(link.serial->GetState(), PORT_OPEN);
    QCOMPARE(link.TakeWritten().toHex(), kVersionRequest.toHex());

    link.port->feed(ReplyFrame(SERIAL_CMD_VERSION, Hex("0309")));
    // The tick that reads the version reply also connects and, in the same pass, writes the
    // waiting pair.
    link.Tick();

    QCOMPARE(link.serial->GetState(), CONNECTED);
    QCOMPARE(link.serial->GetVersionString(), QByteArray("V3.9"));
    QCOMPARE(link.TakeWritten().toHex(), Hex("a5a5000808000000" "02000000" "60000000").toHex());
}

void cSerialInterfaceTest::entries_areDroppedUntilConnected()
{
    sLinkFixture link;
    const sRecord record;
    link.answering = false;
    // Queued before any connection.
    link.serial->QueuePair(1, 1);
    link.serial->RequestConnection(true, "ttyACM0");
    link.Tick();
    QCOMPARE(link.serial->GetState(), PORT_OPEN);
    // Queued while the port is open but not yet connected, as are the two entries after it.
    QueueRecord(*link.serial, 0x0100, record);
    link.serial->QueueParameter(0, 1, 2, 0, 0);
    link.serial->QueuePair(2, 2);
    // Discards the version request so only later writes are checked.
    link.TakeWritten();

    link.port->feed(ReplyFrame(SERIAL_CMD_VERSION, Hex("0100")));
    link.Tick(3);

    QCOMPARE(link.serial->GetState(), CONNECTED);
    // Nothing queued before CONNECTED reaches the wire, even over three ticks after connecting.
    QVERIFY(link.TakeWritten().isEmpty());
}

void cSerialInterfaceTest::flush_writesByteExactFrames()
{
    sLinkFixture link;
    QVERIFY(link.Connect());
    sRecord record;
    // -1 and the largest SLONG check that signed values go out as raw little-endian bytes.
    record.values[1] = -1;
    record.values[4] = 0x7FFFFFFF;
    QueueRecord(*link.serial, 0x0105, record);
    link.serial->QueueParameter(3, -1, 0xFF00, 1, 0);
    link.serial->QueuePair(2, 96);

    link.Tick();

    // All three queues flush in one tick as one frame each: coefficients, then parameter, then
    // pair.
    QCOMPARE(link.TakeWritten().toHex(),
             Hex("a5a5000221000000" "05010000" "00000040" "ffffffff" "00000000" "00000000" "ffffff7f"
                 "3412" "0605" "00ff" "03" "02" "81"
                 "a5a5000614000000" "03000000" "ffffffff" "00ff0000" "01000000" "00000000"
                 "a5a5000808000000" "02000000" "60000000").toHex());
    // The simulated device accepted every frame.
    QCOMPARE(link.device.framesRefused(), 0);
}

void cSerialInterfaceTest::flush_writesOneFramePerQueuePerTick()
{
    sLinkFixture link;
    QVERIFY(link.Connect());
    const sRecord first;
    const sRecord second;
    QueueRecord(*link.serial, 0x0100, first);
    QueueRecord(*link.serial, 0x0200, second);
    link.serial->QueueParameter(0, 1, 2, 0, 0);

    // First tick: one coefficient frame and the only parameter frame.
    link.Tick();
    QCOMPARE(link.Received(SERIAL_CMD_COEFFICIENTS).size(), 1);
    QCOMPARE(link.Received(SERIAL_CMD_PARAMETER).size(), 1);

    // Second tick: the second record; the parameter queue is already empty.
    link.Tick();
    QCOMPARE(link.Received(SERIAL_CMD_COEFFICIENTS).size(), 2);
    QCOMPARE(link.Received(SERIAL_CMD_PARAMETER).size(), 1);

    link.Tick();
    // The third tick adds nothing: three frames in all.
    QCOMPARE(link.received.size(), 3);
}

void cSerialInterfaceTest::queue_replacesOnlyTheNewestEntryOfAnAddress_data()
{
    QTest::addColumn<QList<qint32>>("queued");
    QTest::addColumn<QList<qint32>>("sent");
    // Only an entry at the end of the queue with the same address is replaced. {4, 4} sends 4
    // once, {4, 5, 4} keeps all three because 5 stands between, and {4, 5, 5, 5} folds the three
    // 5s into one.
    QTest::newRow("one address twice") << QList<qint32> {4, 4} << QList<qint32> {4};
    QTest::newRow("two addresses") << QList<qint32> {4, 5} << QList<qint32> {4, 5};
    QTest::newRow("alternating") << QList<qint32> {4, 5, 4} << QList<qint32> {4, 5, 4};
    QTest::newRow("burst after another") << QList<qint32> {4, 5, 5, 5} << QList<qint32> {4, 5};
}

void cSerialInterfaceTest::queue_replacesOnlyTheNewestEntryOfAnAddress()
{
    QFETCH(QList<qint32>, queued);
    QFETCH(QList<qint32>, sent);
    sLinkFixture link;
    QVERIFY(link.Connect());
    for (int i = 0; i < queued.size(); ++i) {
        // Values 100, 101, … mark the order of queuing.
        link.serial->QueuePair(queued[i], 100 + i);
    }

    // One tick per entry plus a spare drains the queue however entries were merged.
    link.Tick(queued.size() + 1);

    const QList<sSimFrame> frames = link.Received(SERIAL_CMD_PAIR);
    // For {4, 5, 5, 5}, the last frame is address 5 carrying 103, the value from the fourth call.
    QCOMPARE(PairAddresses(frames), sent);
    // The replacing entry carries the latest value.
    QCOMPARE(qFromLittleEndian<qint32>(frames.last().payload.constData() + 4), 100 + queued.size() - 1);
}

void cSerialInterfaceTest::coefficientRecord_isReadWhenTheFrameIsBuilt()
{
    sLinkFixture link;
    QVERIFY(link.Connect());
    sRecord record;
    QueueRecord(*link.serial, 0x0203, record, 0x1111);
    {
        // The record lock is held while rewriting a record the link may read; the new values are
        // set after queueing.
        cSerialInterface::cRecordLocker lock(*link.serial);
        record.values[0] = 0x20000000;
        record.values[3] = -5;
    }

    // The frame is built now, from the values as they stand.
    link.Tick();

    const auto& sets = link.device.coefficients();
    QCOMPARE(int(sets.size()), 1);
    const cDeviceSim::sCoefficientSet& set = sets.at(0x0203);
    QCOMPARE(set.coefficients, (std::vector<qint32> {0x20000000, 0, 0, -5, 0}));
    // The frequency passed at queue time reaches the device unchanged.
    QCOMPARE(set.frequency, quint16(0x1111));
    QCOMPARE(link.Received(SERIAL_CMD_COEFFICIENTS).size(), 1);
}

void cSerialInterfaceTest::coefficientRecord_withBadLengthIsRefused_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("nullRecord");
    // 21 and 255 are not multiples of 4; a null record is refused even at a valid 20.
    QTest::newRow("not a multiple of 4") << 21 << false;
    QTest::newRow("odd and long") << 255 << false;
    QTest::newRow("no record") << 20 << true;
}

void cSerialInterfaceTest::coefficientRecord_withBadLengthIsRefused()
{
    QFETCH(int, length);
    QFETCH(bool, nullRecord);
    sLinkFixture link;
    QVERIFY(link.Connect());
    // 64 zero values, 256 bytes, so even a length of 255 stays inside the array.
    const SLONG values[64] = {};
    cLogCapture log;

    link.serial->QueueCoefficients(0x0100, nullRecord ? nullptr : values, UBYTE(length), 0, 0, 0, 0, 0, 0);
    link.Tick();

    // One log line naming the byte count and address, and no frame written.
    QCOMPARE(log.Count(QStringLiteral("bytes at")), 1);
    QVERIFY(link.TakeWritten().isEmpty());
}

void cSerialInterfaceTest::dropCoefficients_forgetsOnlyThoseRecords()
{
    // A unit going away takes its waiting frames with it: they would be
    // built from its freed records.
    sLinkFixture link;
    QVERIFY(link.Connect());
    sRecord leaving;
    sRecord staying;
    staying.values[0] = 0x10000000;
    // Two entries point at leaving's record and one at staying's.
    QueueRecord(*link.serial, 0x100, leaving);
    QueueRecord(*link.serial, 0x200, staying);
    QueueRecord(*link.serial, 0x101, leaving);

    // Removes every waiting entry built from this record, whatever its address.
    link.serial->DropCoefficients(leaving.values, 5);
    link.Tick(3);

    const QList<sSimFrame> frames = link.Received(SERIAL_CMD_COEFFICIENTS);
    QCOMPARE(frames.size(), 1);
    // The surviving frame is address 0x200 carrying staying's first value.
    QCOMPARE(qFromLittleEndian<qint32>(frames[0].payload.constData()), qint32(0x200));
    QCOMPARE(qFromLittleEndian<qint32>(frames[0].payload.constData() + 4), qint32(0x10000000));
}

void cSerialInterfaceTest::disconnect_drainsTheQueuesFirst()
{
    sLinkFixture link;
    QVERIFY(link.Connect());
    const sRecord records[3];
    for (int slot = 0; slot < 3; ++slot) {
        // (slot + 2) << 8 gives addresses 0x200, 0x300 and 0x400.
        QueueRecord(*link.serial, (slot + 2) << 8, records[slot]);
    }

    link.serial->RequestConnection(false, "");
    for (int tick = 1; tick <= 3; ++tick) {
        link.Tick();
        // Each draining tick writes one coefficient frame and keeps the port open.
        QCOMPARE(link.serial->GetState(), DISCONNECTING);
        QCOMPARE(link.Received(SERIAL_CMD_COEFFICIENTS).size(), tick);
        // Nothing new is taken while draining.
        link.serial->QueuePair(1, tick);
    }
    // After three draining ticks no disconnect frame has gone out yet.
    QCOMPARE(link.Received(SERIAL_CMD_DISCONNECT).size(), 0);
    QVERIFY(link.port->isOpen());

    // Fourth tick: the queues are empty, so the disconnect frame goes out and the port closes.
    link.Tick();

    QCOMPARE(link.serial->GetState(), NOT_CONNECTED);
    QVERIFY(!link.port->isOpen());
    QVERIFY(link.TakeWritten().endsWith(kDisconnect));
    QCOMPARE(link.Received(SERIAL_CMD_DISCONNECT).size(), 1);
    // The pairs queued while draining were never sent.
    QCOMPARE(link.Received(SERIAL_CMD_PAIR).size(), 0);
    // Closing clears the version string.
    QVERIFY(link.serial->GetVersionString().isEmpty());
}

void cSerialInterfaceTest::disconnect_withEmptyQueuesClosesAtOnce()
{
    sLinkFixture link;
    QVERIFY(link.Connect());

    link.serial->RequestConnection(false, "");
    // With nothing to drain, one tick writes only the disconnect frame and closes.
    link.Tick();

    QCOMPARE(link.serial->GetState(), NOT_CONNECTED);
    QCOMPARE(link.TakeWritten().toHex(), kDisconnect.toHex());
    QVERIFY(!link.port->isOpen());
    link.Tick(3);
    // Later ticks write nothing.
    QVERIFY(link.TakeWritten().isEmpty());
}

void cSerialInterfaceTest::failedOpen_setsTheErrorEvent_data()
{
    QTest::addColumn<cSerialPort::eSerialError>("error");
    QTest::addColumn<int>("event");
    // Permission and open errors both count as device in use; a resource error gives no event at
    // all.
    QTest::newRow("device not found") << cSerialPort::SERIAL_DEVICE_NOT_FOUND_ERROR << int(ERROR_EVENT_DEVICE_NOT_FOUND);
    QTest::newRow("permission: in use") << cSerialPort::SERIAL_PERMISSION_ERROR << int(ERROR_EVENT_CONNECTION_FAILED_DEVICE_IN_USE);
    QTest::newRow("open error: in use") << cSerialPort::SERIAL_OPEN_ERROR << int(ERROR_EVENT_CONNECTION_FAILED_DEVICE_IN_USE);
    QTest::newRow("timeout") << cSerialPort::SERIAL_TIMEOUT_ERROR << int(ERROR_EVENT_TIMEOUT_ERROR);
    QTest::newRow("other error: no event") << cSerialPort::SERIAL_RESOURCE_ERROR << int(ERROR_EVENT_NONE);
}

void cSerialInterfaceTest::failedOpen_setsTheErrorEvent()
{
    QFETCH(cSerialPort::eSerialError, error);
    QFETCH(int, event);
    sLinkFixture link;
    link.port->failNextOpen(error);

    link.serial->RequestConnection(true, "ttyACM0");
    link.Tick();

    QCOMPARE(link.serial->GetState(), NOT_CONNECTED);
    // The event is taken once; the second call finds none.
    QCOMPARE(link.serial->TakeErrorEvent(), event);
    QCOMPARE(link.serial->TakeErrorEvent(), int(ERROR_EVENT_NONE));
    // The request is done: the next tick does not try again.
    link.Tick();
    // openCount stays 0 and nothing is written: the failed request is not retried.
    QCOMPARE(link.port->openCount(), 0);
    QVERIFY(link.port->written().isEmpty());
}

void cSerialInterfaceTest::absentPort_failsWithoutErrorEvent()
{
    sLinkFixture link;
    QVERIFY(link.Connect());
    // An error left behind by a failed write sticks on the port ...
    link.port->failNextWrite();
    link.serial->QueuePair(1, 1);
    link.Tick();
    // The failed write leaves SERIAL_WRITE_ERROR on the port while the link stays connected.
    QCOMPARE(link.port->error(), cSerialPort::SERIAL_WRITE_ERROR);

    // ... and must not pass for the reason a later connect failed.
    link.serial->RequestConnection(true, "ttyUSB9");
    // "ttyUSB9" is not among the enumerated ports.
    link.Tick();

    // No event is raised, and the state stays CONNECTED with the port open.
    QCOMPARE(link.serial->TakeErrorEvent(), int(ERROR_EVENT_NONE));
    QCOMPARE(link.serial->GetState(), CONNECTED);
    QVERIFY(link.port->isOpen());
}

void cSerialInterfaceTest::failedReopen_leavesTheLinkNotConnected()
{
    sLinkFixture link;
    QVERIFY(link.Connect());
    // The reopen below closes the current port and then fails to open the new one.
    link.port->failNextOpen(cSerialPort::SERIAL_PERMISSION_ERROR);

    link.serial->RequestConnection(true, "ttyACM1");
    link.Tick();

    QVERIFY(!link.port->isOpen());
    QCOMPARE(link.serial->GetState(), NOT_CONNECTED);
    // A permission error counts as device in use.
    QCOMPARE(link.serial->TakeErrorEvent(), int(ERROR_EVENT_CONNECTION_FAILED_DEVICE_IN_USE));
    link.serial->QueuePair(1, 1);
    // The version string was cleared along with the closed link.
    QVERIFY(link.serial->GetVersionString().isEmpty());
}

void cSerialInterfaceTest::reconnect_waitsForTheNewVersionReply()
{
    sLinkFixture link;
    QVERIFY(link.Connect());
    link.answering = false;

    link.serial->RequestConnection(true, "ttyACM1");
    // With a silent device, the reopened link waits in PORT_OPEN and the old version is gone.
    link.Tick(3);

    QCOMPARE(link.serial->GetState(), PORT_OPEN);
    QVERIFY(link.serial->GetVersionString().isEmpty());
}

void cSerialInterfaceTest::versionWait_isBoundedInTicks_data()
{
    QTest::addColumn<bool>("replies");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("event");
    QTest::newRow("reply on the last tick") << true << int(CONNECTED) << int(ERROR_EVENT_NONE);
    QTest::newRow("no reply") << false << int(NOT_CONNECTED) << int(ERROR_EVENT_TIMEOUT_ERROR);
}

void cSerialInterfaceTest::versionWait_isBoundedInTicks()
{
    QFETCH(bool, replies);
    QFETCH(int, state);
    QFETCH(int, event);
    // The wait counts the tick that opens the port.
    constexpr int kWaitTicks = 5;
    // A fixture with a five-tick version wait.
    sLinkFixture link(kWaitTicks);
    link.answering = false;
    link.serial->RequestConnection(true, "ttyACM0");
    // Four ticks, the first of them opening the port, stay inside the wait.
    link.Tick(kWaitTicks - 1);
    QCOMPARE(link.serial->GetState(), PORT_OPEN);

    if (replies) {
        link.port->feed(ReplyFrame(SERIAL_CMD_VERSION, Hex("0100")));
    }
    // The fifth tick is the last of the wait. A reply read on it still connects; without one the
    // link times out, closes the port and sets the timeout event.
    link.Tick();

    QCOMPARE(int(link.serial->GetState()), state);
    QCOMPARE(link.serial->TakeErrorEvent(), event);
    QCOMPARE(link.port->isOpen(), state != NOT_CONNECTED);
    // The version request only: a device that never answered gets no disconnect.
    QCOMPARE(link.TakeWritten().toHex(), kVersionRequest.toHex());

    // Each open waits afresh.
    link.serial->RequestConnection(true, "ttyACM1");
    // The count restarts with the new open: four ticks later the port is still open.
    link.Tick(kWaitTicks - 1);
    QCOMPARE(link.serial->GetState(), PORT_OPEN);
}

void cSerialInterfaceTest::portError_endsTheLinkOnlyWhenTheDeviceIsGone_data()
{
    QTest::addColumn<cSerialPort::eSerialError>("error");
    QTest::addColumn<bool>("ends");
    QTest::newRow("resource error: device gone") << cSerialPort::SERIAL_RESOURCE_ERROR << true;
    QTest::newRow("read error: line hung up") << cSerialPort::SERIAL_READ_ERROR << true;
    QTest::newRow("write error: one frame lost") << cSerialPort::SERIAL_WRITE_ERROR << false;
    QTest::newRow("write timeout") << cSerialPort::SERIAL_TIMEOUT_ERROR << false;
    QTest::newRow("parity error") << cSerialPort::SERIAL_PARITY_ERROR << false;
}

void cSerialInterfaceTest::portError_endsTheLinkOnlyWhenTheDeviceIsGone()
{
    QFETCH(cSerialPort::eSerialError, error);
    QFETCH(bool, ends);
    sLinkFixture link;
    QVERIFY(link.Connect());
    // A hung-up port repeats its error until it is closed.
    link.port->reportError(error);
    link.port->reportError(error);

    link.serial->QueuePair(1, 48);
    // A gone device ends the link on this first tick, before pair 1 is written; otherwise both
    // pairs go out, one per tick.
    link.Tick();
    link.serial->QueuePair(2, 96);
    link.Tick();

    QCOMPARE(link.serial->GetState(), ends ? NOT_CONNECTED : CONNECTED);
    QCOMPARE(link.port->isOpen(), !ends);
    // A gone device reports device not found; the other errors set no event.
    QCOMPARE(link.serial->TakeErrorEvent(), int(ends ? ERROR_EVENT_DEVICE_NOT_FOUND : ERROR_EVENT_NONE));
    // Nothing more goes to a lost device, not even a disconnect frame.
    QCOMPARE(PairAddresses(link.Received(SERIAL_CMD_PAIR)), ends ? QList<qint32>() : (QList<qint32> {1, 2}));
    QCOMPARE(link.Received(SERIAL_CMD_DISCONNECT).size(), 0);
}

void cSerialInterfaceTest::unplug_endsTheLinkAndAReplugConnectsAgain()
{
    sLinkFixture link;
    QVERIFY(link.Connect());
    // Unplugged while a disconnect still drains the queues.
    sRecord record;
    // Two records, so the disconnect still has one left after its first tick.
    QueueRecord(*link.serial, 0x0100, record);
    QueueRecord(*link.serial, 0x0101, record);
    link.serial->RequestConnection(false, "");
    // The first draining tick writes one record and leaves the state at DISCONNECTING.
    link.Tick();
    QCOMPARE(link.serial->GetState(), DISCONNECTING);
    link.TakeWritten();

    link.port->unplug();
    link.Tick();

    QCOMPARE(link.serial->GetState(), NOT_CONNECTED);
    QVERIFY(!link.port->isOpen());
    // The unplug ends the link with a device-not-found event.
    QCOMPARE(link.serial->TakeErrorEvent(), int(ERROR_EVENT_DEVICE_NOT_FOUND));
    // The disconnect is over with the link: later ticks open and write nothing.
    link.Tick(3);
    // Only the open made by Connect counts; the ended disconnect neither reopens nor sends its
    // frame.
    QCOMPARE(link.port->openCount(), 1);
    QVERIFY(link.TakeWritten().isEmpty());

    link.port->plugIn();
    link.serial->RequestConnection(true, "ttyACM0");
    // After plugging in, a new request connects in two ticks with no event.
    link.Tick(2);
    QCOMPARE(link.serial->GetState(), CONNECTED);
    QCOMPARE(link.serial->TakeErrorEvent(), int(ERROR_EVENT_NONE));
}

void cSerialInterfaceTest::laterRequest_replacesAnEarlierOne()
{
    sLinkFixture link;
    link.serial->RequestConnection(true, "ttyACM0");
    // Both requests arrive before any tick, and only the last one, the disconnect, is acted on, so
    // the port never opens.
    link.serial->RequestConnection(false, "");

    link.Tick();
    QCOMPARE(link.port->openCount(), 0);
    QCOMPARE(link.serial->GetState(), NOT_CONNECTED);

    link.serial->RequestConnection(false, "");
    // In reverse order the connect wins and opens ttyACM1.
    link.serial->RequestConnection(true, "ttyACM1");
    link.Tick(2);
    QCOMPARE(link.serial->GetState(), CONNECTED);
    QCOMPARE(link.port->settings().portName, QStringLiteral("/dev/ttyACM1"));
}

void cSerialInterfaceTest::versionString_isACopy()
{
    sLinkFixture link;
    link.device.setVersion(12, 34);
    QVERIFY(link.Connect());
    // Returned by value, so the copy keeps its contents after the link clears its own.
    const QByteArray version = link.serial->GetVersionString();

    link.serial->RequestConnection(false, "");
    link.Tick();

    QCOMPARE(version, QByteArray("V12.34"));
    QVERIFY(link.serial->GetVersionString().isEmpty());
}

void cSerialInterfaceTest::portNames_listDevicesInOrder()
{
    sLinkFixture link;
    // The fixture enumerates ttyACM0 and ttyACM1 by default.
    QCOMPARE(link.serial->GetPortNames(), (QStringList {QStringLiteral("ttyACM0"), QStringLiteral("ttyACM1")}));

    sSerialPortInfo other = cManualSerialPortEnumerator::narloPort(QStringLiteral("ttyS0"));
    // A port with a different description is left out, so only ttyACM5 is listed.
    other.description = QStringLiteral("Another device");
    link.ports->setPorts({other, cManualSerialPortEnumerator::narloPort(QStringLiteral("ttyACM5"))});

    QCOMPARE(link.serial->GetPortNames(), QStringList {QStringLiteral("ttyACM5")});
    link.ports->setPorts({});
    // With no ports enumerated, the list is empty.
    QCOMPARE(link.serial->GetPortNames(), QStringList());
}

void cSerialInterfaceTest::syncDone_connectsOnlyAnOpenLink()
{
    sLinkFixture link;
    cLogCapture log;

    // Without an open port, SetSyncDone only logs.
    link.serial->SetSyncDone();

    QCOMPARE(link.serial->GetState(), NOT_CONNECTED);
    QCOMPARE(log.Count(QStringLiteral("ERROR: Sync done while the device link is not connected; ignored")), 1);

    link.answering = false;
    link.serial->RequestConnection(true, "ttyACM0");
    link.Tick();
    QCOMPARE(link.serial->GetState(), PORT_OPEN);
    // From PORT_OPEN, sync done connects without a version reply.
    link.serial->SetSyncDone();
    QCOMPARE(link.serial->GetState(), CONNECTED);
}

void cSerialInterfaceTest::syncData_heldOnlyOnceEveryBlockArrived()
{
    sLinkFixture link;
    QVERIFY(link.Connect());

    // The sync data stays incomplete after each of the replies except the last.
    for (const QByteArray& reply : SyncReplies()) {
        QVERIFY(!link.serial->HasSyncData());
        link.port->feed(reply);
        link.Tick();
    }
    QVERIFY(link.serial->HasSyncData());

    // Closing the port forgets what the device told.
    link.serial->RequestConnection(false, "");
    link.Tick();
    // Closing the port clears the sync data.
    QVERIFY(!link.serial->HasSyncData());
}

void cSerialInterfaceTest::meterPoll_unansweredTenTimes_endsInNoReply()
{
    sLinkFixture link;
    QVERIFY(link.Connect());
    // The simulated device stops answering anything.
    link.device.setMisbehaviour(cDeviceSim::SILENT);

    int ticks = 0;
    // A poll is requested every tick; the bound of 2000 only ends the loop if the link never
    // leaves CONNECTED.
    for (; ticks < 2000 && link.serial->GetState() == CONNECTED; ++ticks) {
        link.serial->PollMeters();
        link.Tick();
    }

    QCOMPARE(link.serial->GetState(), NO_REPLY);
    // Ten polls sent, each given up after 52 more.
    QCOMPARE(link.Received(SERIAL_CMD_METERS).size(), 10);
    // 10 × 53 = 530 ticks: each poll takes its send tick plus 52 waiting ticks, and calls made
    // while a poll waits send nothing new.
    QCOMPARE(ticks, 10 * 53);
    link.serial->QueuePair(1, 1);
    link.Tick();
    // In NO_REPLY, queued entries are not written.
    QCOMPARE(link.Received(SERIAL_CMD_PAIR).size(), 0);

    // Sync done brings the link back to CONNECTED.
    link.serial->SetSyncDone();
    QCOMPARE(link.serial->GetState(), CONNECTED);
}

void cSerialInterfaceTest::meterData_onlyWhileThePortIsOpen()
{
    sLinkFixture link;
    // No meter data before any port is open.
    QVERIFY(!link.serial->GetMeterData());
    QVERIFY(link.Connect());
    link.device.setMeters({1, 2, 3, 4, 5, 6, 7, 8});

    link.serial->PollMeters();
    // Two ticks: one writes the poll and the next reads the answer.
    link.Tick(2);

    QCOMPARE(link.serial->GetMeterData(), std::optional<tMeterBlock>(tMeterBlock {1, 2, 3, 4, 5, 6, 7, 8}));
    link.serial->RequestConnection(false, "");
    link.Tick();
    // Closing the port clears the meter data.
    QVERIFY(!link.serial->GetMeterData());
}

void cSerialInterfaceTest::unitsOnAnotherThread_neverSeeHalfWrittenRecords()
{
    // The tick thread runs the link while this thread plays the units: it
    // rewrites records under the record lock, queues them, asks for the port
    // list, the version and the error event. Every frame must carry a record
    // written whole; the thread sanitizer build watches the hand-overs.
    sLinkFixture link;
    QVERIFY(link.Connect());
    // The tick thread clears this flag when it stops, which ends the loop below.
    std::atomic<bool> running {true};
    // The tick thread runs until it has written kFrames coefficient frames;
    // the tick bound only ends a test whose other side never queues.
    constexpr int kFrames = 100;
    constexpr int kMaxTicks = 2000000;
    auto tick = std::make_unique<cFunctionThread>([&] {
        // The thread stops at kFrames coefficient frames received, or after kMaxTicks Process
        // calls if nothing is ever queued.
        for (int i = 0; i < kMaxTicks && link.device.framesReceived(SERIAL_CMD_COEFFICIENTS) < kFrames; ++i) {
            link.serial->Process();
        }
        running.store(false);
    });
    sRecord records[2];
    bool answersHeld = true;
    tick->start();

    for (SLONG round = 1; running.load(); ++round) {
        for (int slot = 0; slot < 2; ++slot) {
            {
                cSerialInterface::cRecordLocker lock(*link.serial);
                for (SLONG& value : records[slot].values) {
                    // Every field gets the same round number under the lock, so a frame that mixed
                    // two rounds would show unequal values.
                    value = round;
                }
            }
            // slot << 8 gives addresses 0 and 0x100.
            QueueRecord(*link.serial, slot << 8, records[slot]);
        }
        link.serial->QueueParameter(round % 8, round, 0, 0, 0);
        // No early return while the tick thread uses the fixture.
        answersHeld = answersHeld && link.serial->GetPortNames().size() == 2
            && link.serial->GetVersionString() == "V1.0" && link.serial->TakeErrorEvent() == 0
            && link.serial->GetState() == CONNECTED;
    }
    // The tick thread must have finished before the fixture's results are read.
    QVERIFY(tick->Join(60000));

    QVERIFY(answersHeld);
    const QList<sSimFrame> frames = link.Received(SERIAL_CMD_COEFFICIENTS);
    // Exactly kFrames, because the tick thread stops at that count.
    QCOMPARE(frames.size(), kFrames);
    for (const sSimFrame& frame : frames) {
        // Skips the four address bytes; all five values must equal the first.
        const qint32 first = qFromLittleEndian<qint32>(frame.payload.constData() + 4);
        for (int i = 1; i < 5; ++i) {
            QCOMPARE(qFromLittleEndian<qint32>(frame.payload.constData() + 4 + 4 * i), first);
        }
    }
}
