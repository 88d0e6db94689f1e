/*
 * Checks the serial port manager against the fixture's fake port: each test triggers a send or
 * feeds reply bytes built by the helpers below, then compares the bytes written, the blocks the
 * manager filed and the exact log lines. The expected hex rows show the frame layout: a5 a5, a
 * zero byte and the command byte, then the payload length as a little-endian 32-bit value, then
 * the payload. Replies are parsed one frame per ProcessReceived call. Tests that must control how
 * far parsing goes therefore feed the port directly and call ProcessReceived themselves.
 */
#include "device/SerialPortManagerTest.h"

#include "support/LogCapture.h"
#include "support/SerialLinkFixture.h"

#include <QTest>
#include <QtEndian>

#include <functional>

namespace {

using tSend = std::function<void(cSerialPortManager&)>;

// Builds expected frames from readable hex; adjacent literals in the rows join into one string, so
// each field can stand apart.
QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// Packs each word as two little-endian bytes, so Words({0x1234}) gives 34 12, matching the 16-bit
// fields in the expected frames.
QByteArray Words(std::initializer_list<quint16> words)
{
    QByteArray bytes;
    for (quint16 word : words) {
        char raw[2];
        qToLittleEndian<quint16>(word, raw);
        bytes.append(raw, 2);
    }
    return bytes;
}

// Packs each value as four little-endian bytes, so Longs({96000}) gives 00 77 01 00.
QByteArray Longs(std::initializer_list<quint32> values)
{
    QByteArray bytes;
    for (quint32 value : values) {
        char raw[4];
        qToLittleEndian<quint32>(value, raw);
        bytes.append(raw, 4);
    }
    return bytes;
}

QByteArray VersionReply(quint8 major, quint8 minor)
{
    // The version payload is two bytes, major then minor, the minimum the short-reply rows
    // require.
    return ReplyFrame(SERIAL_CMD_VERSION, QByteArray(1, char(major)) + QByteArray(1, char(minor)));
}

/// `count` filter records, record i carrying i + first in every word.
QByteArray FilterRecords(int first, int count)
{
    // Each record is six words, 12 bytes, so FilterRecords(0, 36) gives 432 bytes.
    QByteArray bytes;
    for (int i = first; i < first + count; ++i) {
        const quint16 v = quint16(i);
        bytes += Words({v, quint16(v + 100), quint16(v + 200), quint16(v + 300), quint16(v + 400), quint16(v + 500)});
    }
    return bytes;
}

// Checks field order against FilterRecords: frequency, width, gain, type, option, flags. Because
// the index itself is compared, it only holds for records that started at 0 and sit at their own
// index.
void VerifyFilterRecords(const tFilterSyncArray& records)
{
    for (int i = 0; i < kFilterSyncRecords; ++i) {
        const sFilter& record = records[size_t(i)];
        QCOMPARE(record.frequency, quint16(i));
        QCOMPARE(record.width, quint16(i + 100));
        QCOMPARE(record.gain, quint16(i + 200));
        QCOMPARE(record.type, quint16(i + 300));
        QCOMPARE(record.option, quint16(i + 400));
        QCOMPARE(record.flags, quint16(i + 500));
    }
}

// The last value is the largest positive long and goes out as ff ff ff 7f.
const SLONG kCoefficients[] = {0x40000000, -1, 2, -3, 0x7FFFFFFF};

} // namespace

// Lets the std::function type be a test-data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(tSend)

void cSerialPortManagerTest::sendOperations_writeByteExactFrames_data()
{
    QTest::addColumn<tSend>("send");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("0 version request") << tSend([](cSerialPortManager& m) { m.SendVersionRequest(); })
                                       << Hex("a5a5000000000000");
    QTest::newRow("1 status request") << tSend([](cSerialPortManager& m) { m.SendCommand1(); })
                                      << Hex("a5a5000100000000");
    QTest::newRow("2 coefficients") << tSend([](cSerialPortManager& m) {
        // The payload is 0x21 = 33 bytes. It holds the address 0x0102 as four bytes, then five
        // longs (20 bytes), then frequency, width and gain as words (6 bytes), then type, option
        // and flags as one byte each (3 bytes).
        m.SendCoefficients(0x0102, kCoefficients, 5, 0x1234, 0x0500, 0x8000, 3, 4, 0x81);
    }) << Hex("a5a5000221000000" "02010000" "00000040" "ffffffff" "02000000" "fdffffff" "ffffff7f"
              "3412" "0005" "0080" "03" "04" "81");
    // This uses the same command 2, but the payload is only 8 bytes: two signed longs, with -7
    // going out as f9 ff ff ff.
    QTest::newRow("2 short form") << tSend([](cSerialPortManager& m) { m.SendCommand2Pair(7, -7); })
                                  << Hex("a5a5000208000000" "07000000" "f9ffffff");
    QTest::newRow("3 filter sync request") << tSend([](cSerialPortManager& m) { m.SendFilterSyncRequest(); })
                                           << Hex("a5a5000300000000");
    QTest::newRow("4 meter request") << tSend([](cSerialPortManager& m) { m.PollMeters(); })
                                     << Hex("a5a5000400000000");
    // The payload is 20 bytes of five 32-bit fields; gain 0x8100 is widened to four bytes as 00 81
    // 00 00.
    QTest::newRow("6 parameter") << tSend([](cSerialPortManager& m) { m.SendParameter(3, -2, 0x8100, 1, 0); })
                                 << Hex("a5a5000614000000" "03000000" "feffffff" "00810000" "01000000" "00000000");
    // With every field at its largest, none may be cut short or sign-extended: 0xFFFF stays ff ff
    // 00 00 and 0xFF becomes ff 00 00 00.
    QTest::newRow("6 parameter, all bits") << tSend([](cSerialPortManager& m) { m.SendParameter(7, 0x7FFFFFFF, 0xFFFF, 0xFF, 0xFF); })
                                           << Hex("a5a5000614000000" "07000000" "ffffff7f" "ffff0000" "ff000000" "ff000000");
    QTest::newRow("7 strip sync request") << tSend([](cSerialPortManager& m) { m.SendStripSyncRequest(); })
                                          << Hex("a5a5000700000000");
    // 96000 is 0x00017700, written low byte first.
    QTest::newRow("8 pair") << tSend([](cSerialPortManager& m) { m.SendPair(5, 96000); })
                            << Hex("a5a5000808000000" "05000000" "00770100");
    QTest::newRow("9 delay sync request") << tSend([](cSerialPortManager& m) { m.SendDelaySyncRequest(); })
                                          << Hex("a5a5000900000000");
    QTest::newRow("14 close") << tSend([](cSerialPortManager& m) { m.SendCommand14AndClose(); })
                              << Hex("a5a5000e00000000");
    QTest::newRow("15 disconnect") << tSend([](cSerialPortManager& m) { m.SendDisconnect(); })
                                   << Hex("a5a5000f00000000");
}

void cSerialPortManagerTest::sendOperations_writeByteExactFrames()
{
    // Each row runs on a freshly built fixture, so frames from different rows never mix.
    QFETCH(tSend, send);
    QFETCH(QByteArray, frame);
    sManagerFixture link;
    QVERIFY(link.manager->IsPortOpen());

    send(*link.manager);

    // Comparing as hex makes a failing row print readable bytes.
    QCOMPARE(link.TakeWritten().toHex(), frame.toHex());
    // Each send must have waited for its bytes with the manager's own write timeout.
    QCOMPARE(link.port->lastWaitTimeoutMs(), cSerialPortManager::kWriteTimeoutMs);
}

void cSerialPortManagerTest::closedPort_writesNothing()
{
    sManagerFixture link;
    // After closing, sends are dropped: nothing reaches the fake port.
    link.manager->ClosePort();

    link.manager->SendVersionRequest();
    link.manager->SendPair(1, 2);

    QVERIFY(link.port->written().isEmpty());
}

void cSerialPortManagerTest::autoConnect_opensTheChosenListedPort_data()
{
    // The null flag is kept apart from the name because a null pointer and an empty string differ:
    // null picks the first listed port, while "" matches none and fails.
    QTest::addColumn<bool>("nullName");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("location");
    QTest::newRow("no name: first listed") << true << QByteArray() << true << QStringLiteral("/dev/ttyACM0");
    QTest::newRow("second by name") << false << QByteArray("ttyACM1") << true << QStringLiteral("/dev/ttyACM1");
    QTest::newRow("not listed") << false << QByteArray("ttyACM7") << false << QString();
    QTest::newRow("empty name") << false << QByteArray("") << false << QString();
}

void cSerialPortManagerTest::autoConnect_opensTheChosenListedPort()
{
    QFETCH(bool, nullName);
    QFETCH(QByteArray, name);
    QFETCH(bool, opened);
    QFETCH(QString, location);
    sSimDevice device;
    cSerialPortManager manager(device.Factory(), device.ports);

    // Names are given without the /dev/ prefix, yet the opened port's settings carry the full
    // location.
    QCOMPARE(manager.AutoConnectPort(nullName ? nullptr : name.constData()), opened);

    QCOMPARE(manager.IsPortOpen(), opened);
    // Failing to find a listed name sets no port error.
    QCOMPARE(manager.GetError(), cSerialPort::SERIAL_NO_ERROR);
    if (opened) {
        const sSerialSettings settings = device.port->settings();
        QCOMPARE(settings.portName, location);
        // The port must open at 921600 baud, 8 data bits, no parity, one stop bit and no flow
        // control.
        QCOMPARE(settings.baudRate, 921600);
        QCOMPARE(settings.dataBits, 8);
        QCOMPARE(settings.parity, sSerialSettings::NO_PARITY);
        QCOMPARE(settings.stopBits, sSerialSettings::ONE_STOP_BIT);
        QCOMPARE(settings.flowControl, sSerialSettings::NO_FLOW_CONTROL);
    }
}

void cSerialPortManagerTest::portList_isListedOnlyWhenAskedFor()
{
    sSimDevice device;
    cSerialPortManager manager(device.Factory(), device.ports);
    // Building the manager lists no ports.
    QCOMPARE(device.ports->listings(), 0);

    manager.RefreshPortList();
    // ttyACM1 is already in the listing RefreshPortList made, so connecting by name lists nothing
    // more and the count stays 1.
    QVERIFY(manager.AutoConnectPort("ttyACM1"));

    QCOMPARE(device.ports->listings(), 1);
}

void cSerialPortManagerTest::autoConnect_listsAgainForAPortArrivedSinceTheLastListing()
{
    sSimDevice device;
    cSerialPortManager manager(device.Factory(), device.ports);
    device.ports->setPorts({cManualSerialPortEnumerator::narloPort(QStringLiteral("ttyACM0"))});
    manager.RefreshPortList();
    // ttyACM5 appears only after the last listing.
    device.ports->setPorts({cManualSerialPortEnumerator::narloPort(QStringLiteral("ttyACM0")),
                            cManualSerialPortEnumerator::narloPort(QStringLiteral("ttyACM5"))});

    // The name is missing from the held list, so AutoConnectPort lists again and finds it; the
    // refreshed two-port list is kept.
    QVERIFY(manager.AutoConnectPort("ttyACM5"));

    QCOMPARE(device.port->settings().portName, QStringLiteral("/dev/ttyACM5"));
    QCOMPARE(manager.GetPortList().size(), 2);
}

void cSerialPortManagerTest::versionReply_givesVersionText_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("1.0") << 1 << 0 << QByteArray("V1.0");
    QTest::newRow("2.10") << 2 << 10 << QByteArray("V2.10");
    // Version bytes are read unsigned, so 255 prints as 255. Numbers also print without padding,
    // so minor 10 gives "V2.10".
    QTest::newRow("largest") << 255 << 255 << QByteArray("V255.255");
}

void cSerialPortManagerTest::versionReply_givesVersionText()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QByteArray, text);
    sManagerFixture link;
    QVERIFY(!link.manager->HasVersion());

    link.Receive(VersionReply(quint8(major), quint8(minor)));

    QVERIFY(link.manager->HasVersion());
    QCOMPARE(link.manager->GetVersionString(), text);
}

void cSerialPortManagerTest::syncAndMeterReplies_areFiledInDeviceOrder()
{
    sManagerFixture link;
    // A sync request marks a reply outstanding until its reply is filed.
    link.manager->SendStripSyncRequest();
    QVERIFY(link.manager->IsSyncReplyOutstanding());

    QByteArray strip;
    for (quint16 channel = 0; channel < 8; ++channel) {
        // Each of the eight channels gives mute, gain and polarity words (48 bytes): odd channels
        // are muted, gain is 0x8000 plus the channel, and only channel 7 has polarity set.
        strip += Words({quint16(channel & 1), quint16(0x8000 + channel), quint16(channel == 7 ? 1 : 0)});
    }
    link.Receive(ReplyFrame(SERIAL_CMD_STRIP_SYNC, strip));
    QVERIFY(link.manager->IsStripSyncReceived());
    QVERIFY(!link.manager->IsSyncReplyOutstanding());
    const tStripSyncBlock strips = link.manager->GetStripSyncData();
    QCOMPARE(strips[1].mute, quint16(1));
    QCOMPARE(strips[6].gain, quint16(0x8006));
    QCOMPARE(strips[7].polarity, quint16(1));

    link.manager->SendDelaySyncRequest();
    // 0xFFFFFFFF reads back as -1, so delay values are signed 32-bit.
    link.Receive(ReplyFrame(SERIAL_CMD_DELAY_SYNC, Longs({0, 96, 0xFFFFFFFF, 4, 5, 96000})));
    QVERIFY(link.manager->IsDelaySyncReceived());
    QVERIFY(!link.manager->IsSyncReplyOutstanding());
    QCOMPARE(link.manager->GetDelaySyncData(), (tDelaySyncBlock {0, 96, -1, 4, 5, 96000}));

    // A meter reply is filed even though no poll was sent.
    link.Receive(ReplyFrame(SERIAL_CMD_METERS, Longs({1, 2, 3, 4, 5, 6, 7, 0x80000000})));
    QCOMPARE(link.manager->GetMeterData(), std::optional<tMeterBlock>(tMeterBlock {1, 2, 3, 4, 5, 6, 7, 0x80000000}));

    // The status reply carries a single byte.
    link.Receive(ReplyFrame(SERIAL_CMD_STATUS, Hex("2a")));
    QCOMPARE(link.manager->GetStatus(), UBYTE(0x2a));
}

void cSerialPortManagerTest::replies_areTakenOnePerCall()
{
    sManagerFixture link;
    link.port->feed(VersionReply(1, 0) + VersionReply(2, 0));

    // Both replies are already in the port, but one call parses only the first frame, so the
    // version reads V1.0 now and V2.0 after the next call.
    link.manager->ProcessReceived();
    QCOMPARE(link.manager->GetVersionString(), QByteArray("V1.0"));

    link.manager->ProcessReceived();
    QCOMPARE(link.manager->GetVersionString(), QByteArray("V2.0"));
}

void cSerialPortManagerTest::unusedReplies_areConsumedAndIgnored_data()
{
    QTest::addColumn<QByteArray>("reply");
    // Unknown commands, and acknowledgements of sent commands with or without payload, are all
    // frames the manager has no use for.
    QTest::newRow("command 12") << ReplyFrame(12, Hex("deadbe"));
    QTest::newRow("command 5") << ReplyFrame(5, Hex("01020304"));
    QTest::newRow("command 255, empty") << ReplyFrame(255, {});
    QTest::newRow("acknowledgement of 2") << ReplyFrame(SERIAL_CMD_COEFFICIENTS, {});
    QTest::newRow("acknowledgement of 6 with bytes") << ReplyFrame(SERIAL_CMD_PARAMETER, Hex("0102"));
}

void cSerialPortManagerTest::unusedReplies_areConsumedAndIgnored()
{
    QFETCH(QByteArray, reply);
    sManagerFixture link;
    cLogCapture log;
    link.port->feed(reply + VersionReply(4, 2));

    // The ignored frame uses up a whole call; only the second call reaches the version. The empty
    // log shows skipping them is not treated as an error.
    link.manager->ProcessReceived();
    QVERIFY(!link.manager->HasVersion());
    link.manager->ProcessReceived();

    QCOMPARE(link.manager->GetVersionString(), QByteArray("V4.2"));
    QVERIFY2(log.Lines().isEmpty(), qPrintable(log.Lines().join(QLatin1Char('\n'))));
}

void cSerialPortManagerTest::shortReply_isIgnoredAndLogged_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("length");
    // The needed column is the smallest payload each reply accepts: 2 for version, 1 for status,
    // 12 for one filter record, 32 for eight meter longs, 48 for the strip block and 24 for the
    // delay block.
    QTest::addColumn<int>("needed");
    QTest::newRow("version of 1 byte") << int(SERIAL_CMD_VERSION) << 1 << 2;
    QTest::newRow("status of 0 bytes") << int(SERIAL_CMD_STATUS) << 0 << 1;
    QTest::newRow("filter record of 11 bytes") << int(SERIAL_CMD_FILTER_SYNC) << 11 << 12;
    QTest::newRow("meters of 31 bytes") << int(SERIAL_CMD_METERS) << 31 << 32;
    QTest::newRow("strip block of 47 bytes") << int(SERIAL_CMD_STRIP_SYNC) << 47 << 48;
    QTest::newRow("delay block of 23 bytes") << int(SERIAL_CMD_DELAY_SYNC) << 23 << 24;
}

void cSerialPortManagerTest::shortReply_isIgnoredAndLogged()
{
    QFETCH(int, command);
    QFETCH(int, length);
    QFETCH(int, needed);
    sManagerFixture link;
    // A strip sync request is sent first, so the test shows that a short reply, even a strip one,
    // leaves the request outstanding.
    link.manager->SendStripSyncRequest();
    cLogCapture log;

    link.Receive(ReplyFrame(quint8(command), QByteArray(length, '\x11')));

    QCOMPARE(log.Count(QStringLiteral("ERROR: Reply %1 from port ttyACM0 carries %2 payload bytes, fewer than the %3 it needs; ignored")
                           .arg(command).arg(length).arg(needed)), 1);
    QVERIFY(!link.manager->HasVersion());
    QCOMPARE(link.manager->GetStatus(), UBYTE(0));
    // While the port is open, GetMeterData yields a block that stays zeroed until a meter reply is
    // filed.
    QCOMPARE(link.manager->GetMeterData(), std::optional<tMeterBlock>(tMeterBlock {}));
    QVERIFY(!link.manager->IsStripSyncReceived());
    QVERIFY(!link.manager->IsDelaySyncReceived());
    QVERIFY(link.manager->IsSyncReplyOutstanding());
}

void cSerialPortManagerTest::splitReply_waitsForItsRest_data()
{
    // The cuts fall across a 40-byte meter reply, made of an 8-byte header and 32 payload bytes. 1
    // splits the a5 pair, 3 stops before the command byte, 5 lands inside the length, 8 ends the
    // header, 20 lands inside the payload and 39 is one byte short.
    QTest::addColumn<int>("cut");
    QTest::newRow("inside the frame start") << 1;
    QTest::newRow("before the command") << 3;
    QTest::newRow("inside the length") << 5;
    QTest::newRow("after the header") << 8;
    QTest::newRow("inside the payload") << 20;
    QTest::newRow("one byte short") << 39;
}

void cSerialPortManagerTest::splitReply_waitsForItsRest()
{
    QFETCH(int, cut);
    sManagerFixture link;
    const QByteArray reply = ReplyFrame(SERIAL_CMD_METERS, Longs({9, 8, 7, 6, 5, 4, 3, 2}));
    QCOMPARE(reply.size(), 40);

    link.Receive(reply.left(cut));
    // A part frame files nothing and is held until its rest arrives.
    QCOMPARE(link.manager->GetMeterData(), std::optional<tMeterBlock>(tMeterBlock {}));
    link.Receive(reply.mid(cut));

    QCOMPARE(link.manager->GetMeterData(), std::optional<tMeterBlock>(tMeterBlock {9, 8, 7, 6, 5, 4, 3, 2}));
}

void cSerialPortManagerTest::garbageBeforeHeader_isSkippedAndLoggedOnce()
{
    sManagerFixture link;
    cLogCapture log;

    // Stray bytes that look like parts of a frame start, then a reply.
    link.Receive(Hex("00a513a5a5015a") + VersionReply(1, 0));

    QCOMPARE(link.manager->GetVersionString(), QByteArray("V1.0"));
    // Exactly one line: the whole run of stray bytes up to the real header is logged once, not
    // once per skipped byte.
    QCOMPARE(log.Lines().size(), 1);
    QCOMPARE(log.Count(QStringLiteral("ERROR: Reply stream from port ttyACM0 out of step; skipping to the next frame start")), 1);
}

void cSerialPortManagerTest::oversizedLength_isSkippedWithoutOverrun_data()
{
    QTest::addColumn<quint32>("length");
    // 528 is the receive area named in the log text, so 529 is the smallest oversized length. The
    // last two rows are negative when read as a signed int and must be refused all the same.
    QTest::newRow("one past the receive area") << quint32(529);
    QTest::newRow("64 KiB") << quint32(0x10000);
    QTest::newRow("INT_MAX") << quint32(0x7FFFFFFF);
    QTest::newRow("negative as int") << quint32(0x80000000);
    QTest::newRow("all bits") << quint32(0xFFFFFFFF);
}

void cSerialPortManagerTest::oversizedLength_isSkippedWithoutOverrun()
{
    QFETCH(quint32, length);
    sManagerFixture link;
    cLogCapture log;
    // A header that lies about its length, 600 bytes of its "payload", then a
    // good reply: the good reply must still be found.
    link.port->feed(ReplyFrame(SERIAL_CMD_METERS, QByteArray(600, '\x5a'), length) + VersionReply(3, 4));

    // Passing the 600 bytes may take several calls; the bound of ten turns a stuck parser into a
    // failure rather than a hang.
    for (int call = 0; call < 10 && !link.manager->HasVersion(); ++call) {
        link.manager->ProcessReceived();
    }

    QCOMPARE(link.manager->GetVersionString(), QByteArray("V3.4"));
    QCOMPARE(link.manager->GetMeterData(), std::optional<tMeterBlock>(tMeterBlock {}));
    QCOMPARE(log.Count(QStringLiteral("ERROR: Reply 4 from port ttyACM0 declares %1 payload bytes, more than the 528-byte receive area; skipped")
                           .arg(length)), 1);
    // Only the oversize line is logged; the bogus payload bytes skipped after it add no
    // out-of-step line.
    QCOMPARE(log.Lines().size(), 1);
}

void cSerialPortManagerTest::largestReply_fitsTheReceiveArea()
{
    sManagerFixture link;
    cLogCapture log;
    // A payload of exactly 528 bytes fills the receive area. The first call takes the whole frame,
    // its a5 filler included, and the second finds the version.
    link.port->feed(ReplyFrame(12, QByteArray(528, '\xa5')) + VersionReply(5, 6));

    link.manager->ProcessReceived();
    link.manager->ProcessReceived();

    QCOMPARE(link.manager->GetVersionString(), QByteArray("V5.6"));
    QVERIFY(log.Lines().isEmpty());
}

void cSerialPortManagerTest::filterSync_completesAt36Records_data()
{
    QTest::addColumn<int>("perReply");
    QTest::newRow("one record per reply") << 1;
    QTest::newRow("six records per reply") << 6;
    QTest::newRow("uneven: five per reply") << 5;
    // kFilterSyncRecords is 36, so these rows send 36, 6, 8 and 1 replies.
    QTest::newRow("all in one reply") << 36;
}

void cSerialPortManagerTest::filterSync_completesAt36Records()
{
    QFETCH(int, perReply);
    sManagerFixture link;
    link.manager->SendFilterSyncRequest();

    for (int first = 0; first < kFilterSyncRecords; first += perReply) {
        // Until the last record arrives, the sync is incomplete, no data is given and the request
        // stays outstanding.
        QVERIFY(!link.manager->IsFilterSyncComplete());
        QVERIFY(!link.manager->GetFilterSyncData());
        QVERIFY(link.manager->IsSyncReplyOutstanding());
        // std::min trims the last reply: with five per reply, first runs 0, 5, …, 35, and the
        // reply at 35 carries one record.
        link.Receive(ReplyFrame(SERIAL_CMD_FILTER_SYNC, FilterRecords(first, std::min(perReply, kFilterSyncRecords - first))));
    }

    QVERIFY(link.manager->IsFilterSyncComplete());
    QVERIFY(!link.manager->IsSyncReplyOutstanding());
    const std::optional<tFilterSyncArray> records = link.manager->GetFilterSyncData();
    QVERIFY(records);
    VerifyFilterRecords(*records);
}

void cSerialPortManagerTest::filterSync_dropsRecordsPast36()
{
    sManagerFixture link;
    link.manager->SendFilterSyncRequest();
    link.Receive(ReplyFrame(SERIAL_CMD_FILTER_SYNC, FilterRecords(0, 30)));
    // The log is captured only now, so the counts see just the overflowing replies.
    cLogCapture log;

    // With 30 held, this reply fills slots 30 to 35 and drops four records; the next reply is
    // dropped whole. VerifyFilterRecords then shows that records starting at 90 overwrote nothing.
    link.Receive(ReplyFrame(SERIAL_CMD_FILTER_SYNC, FilterRecords(30, 10)));
    link.Receive(ReplyFrame(SERIAL_CMD_FILTER_SYNC, FilterRecords(90, 6)));

    QCOMPARE(log.Count(QStringLiteral("ERROR: Filter-sync reply from port ttyACM0 brings 4 records past the 36 held; dropped")), 1);
    QCOMPARE(log.Count(QStringLiteral("brings 6 records past")), 1);
    const std::optional<tFilterSyncArray> records = link.manager->GetFilterSyncData();
    QVERIFY(records);
    VerifyFilterRecords(*records);
}

void cSerialPortManagerTest::filterSync_ignoresPartialRecord()
{
    sManagerFixture link;
    link.manager->SendFilterSyncRequest();

    // 35 whole records and half of one, then the last one.
    link.Receive(ReplyFrame(SERIAL_CMD_FILTER_SYNC, FilterRecords(0, 35) + FilterRecords(35, 1).left(6)));
    // The six trailing bytes, half of a 12-byte record, are not kept. The next reply's record 35
    // therefore lands at index 35 with its own values.
    QVERIFY(!link.manager->IsFilterSyncComplete());
    link.Receive(ReplyFrame(SERIAL_CMD_FILTER_SYNC, FilterRecords(35, 1)));

    const std::optional<tFilterSyncArray> records = link.manager->GetFilterSyncData();
    QVERIFY(records);
    VerifyFilterRecords(*records);
}

void cSerialPortManagerTest::closePort_forgetsWhatTheDeviceTold()
{
    sManagerFixture link;
    QByteArray filters;
    link.Receive(VersionReply(1, 0));
    // Strip and delay replies are filed even without a sync request.
    link.Receive(ReplyFrame(SERIAL_CMD_STRIP_SYNC, QByteArray(48, '\1')));
    link.Receive(ReplyFrame(SERIAL_CMD_DELAY_SYNC, QByteArray(24, '\1')));
    link.Receive(ReplyFrame(SERIAL_CMD_FILTER_SYNC, FilterRecords(0, 36)));
    QVERIFY(link.manager->IsFilterSyncComplete());
    // Half a reply waits; it must not prefix the next connection's first reply.
    link.Receive(VersionReply(9, 9).left(5));

    // Closing clears the version, both sync flags, the filter records, the meter block and the
    // five pending bytes.
    link.manager->ClosePort();

    QVERIFY(!link.manager->IsPortOpen());
    QVERIFY(!link.manager->HasVersion());
    QVERIFY(link.manager->GetVersionString().isEmpty());
    QVERIFY(!link.manager->IsStripSyncReceived());
    QVERIFY(!link.manager->IsDelaySyncReceived());
    QVERIFY(!link.manager->IsFilterSyncComplete());
    // Once closed, GetMeterData is empty rather than a zeroed block.
    QVERIFY(!link.manager->GetMeterData());

    // The V2.0 reply can parse cleanly on the reopened port only if the pending half frame was
    // dropped.
    QVERIFY(link.manager->AutoConnectPort("ttyACM0"));
    link.Receive(VersionReply(2, 0));
    QCOMPARE(link.manager->GetVersionString(), QByteArray("V2.0"));
}

void cSerialPortManagerTest::writeFailure_isLoggedAndLosesTheFrame()
{
    sManagerFixture link;
    cLogCapture log;
    // Only the first write fails.
    link.port->failNextWrite();

    link.manager->SendPair(1, 2);
    link.manager->SendPair(3, 4);

    // One failed write gives two lines: the write failure and the error code the fake port
    // reports.
    QCOMPARE(log.Count(QStringLiteral("ERROR: Failed to write to port")), 1);
    QCOMPARE(log.Count(QStringLiteral("ERROR: Serial error occurred: 7")), 1);
    // The failed frame is not retried; only the pair (3, 4) was written.
    QCOMPARE(link.TakeWritten().toHex(), Hex("a5a5000808000000" "03000000" "04000000").toHex());
}

void cSerialPortManagerTest::pollMeters_countsMissesUpToTen()
{
    sManagerFixture link;
    // The meter request is the empty command-4 frame.
    const QByteArray request = Hex("a5a5000400000000");

    link.manager->PollMeters();
    QCOMPARE(link.TakeWritten(), request);
    // The outstanding poll counts as missed on the 52nd poll after it was sent.
    for (int poll = 0; poll < 51; ++poll) {
        link.manager->PollMeters();
    }
    QCOMPARE(link.manager->GetMissCount(), UBYTE(0));
    link.manager->PollMeters();
    QCOMPARE(link.manager->GetMissCount(), UBYTE(1));
    QVERIFY(link.TakeWritten().isEmpty());
    link.manager->PollMeters();
    QCOMPARE(link.TakeWritten(), request);

    // This covers twenty more full cycles, yet the count stops at 10.
    for (int poll = 0; poll < 20 * 53; ++poll) {
        link.manager->PollMeters();
    }
    QCOMPARE(link.manager->GetMissCount(), UBYTE(10));

    // Any meter reply resets the miss count and clears the outstanding poll, so the very next poll
    // sends a request.
    link.Receive(ReplyFrame(SERIAL_CMD_METERS, QByteArray(32, '\0')));
    QCOMPARE(link.manager->GetMissCount(), UBYTE(0));
    link.TakeWritten();
    link.manager->PollMeters();
    QCOMPARE(link.TakeWritten(), request);
}
