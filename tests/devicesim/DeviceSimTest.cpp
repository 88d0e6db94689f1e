/*
 * Drives cDeviceSim in-process. Each test feeds host frames as raw bytes to receive() and checks
 * the returned list of reply deliveries against exact hex, either joined or one delivery at a
 * time. Other tests read back the state the device keeps per address (coefficients, parameters,
 * pairs and filter records) and its counts of received, refused and discarded input. Each
 * data-driven test pairs a _data() slot that adds rows with a test slot that fetches them. The
 * frames follow the header layout the tests show: two 0xA5 bytes, a zero byte, the command byte,
 * then a 32-bit little-endian payload length.
 */
#include "devicesim/DeviceSimTest.h"

#include "device-sim/DeviceSim.h"

#include <QTest>

// Lets the misbehaviour enum sit in a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(cDeviceSim::eMisbehaviour)

namespace {

// Adjacent string literals are joined before this runs, so the groups in the constants below are
// only spacing.
QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// Concatenates the deliveries in order, so a test that cares only about the bytes ignores how the
// device split them. An empty list gives an empty array.
QByteArray Joined(const QList<QByteArray>& deliveries)
{
    QByteArray bytes;
    for (const QByteArray& delivery : deliveries) {
        bytes += delivery;
    }
    return bytes;
}

// Host frames as the program writes them.
const char* const kVersionRequest = "a5a5000000000000";
// Address 0x0105 (slot 1, side 5), record 0x40000000 0 0 0 0, frequency
// 0x1234, width 0x0506, gain 0xff00, type 3, option 2, flags 0x81.
const char* const kCoefficients =
    "a5a5000221000000" "05010000" "00000040" "00000000" "00000000" "00000000" "00000000"
    "3412" "0605" "00ff" "03" "02" "81";
// Channel 3: linear -1, gain 0xff00 widened, polarity 1, mute 0.
const char* const kParameter = "a5a5000614000000" "03000000" "ffffffff" "00ff0000" "01000000" "00000000";
// Delay channel 2: 96 samples.
const char* const kPair = "a5a5000808000000" "02000000" "60000000";
const char* const kDisconnect = "a5a5000f00000000";

// Builds a coefficient frame shaped like kCoefficients for any address and frequency. The payload
// length 0x21 is fixed, and the address and five record words are written little-endian one byte
// at a time. For example, address 0x705 gives 05 07 00 00 right after the header.
QByteArray CoefficientFrame(qint32 address, quint16 frequency)
{
    QByteArray frame = Hex("a5a5000221000000");
    // quint32(address) keeps a negative address's bits, so the shifts below emit its
    // two's-complement bytes.
    for (quint32 word : {quint32(address), 0x40000000u, 0u, 0u, 0u, 0u}) {
        for (int i = 0; i < 4; ++i) {
            frame.append(char(word >> (8 * i)));
        }
    }
    // Low byte first, the same order as the 3412 that kCoefficients uses for 0x1234.
    frame.append(char(frequency & 0xFF)).append(char(frequency >> 8));
    // Width 0 and gain 0 (two bytes each), then type 1, option 0 and flags 0 (one byte each).
    // These come back as the record checked in filterSync_reportsRecordsFromCoefficientFrames.
    frame.append(Hex("00000000" "010000"));
    return frame;
}

} // namespace

// Each row pairs one host frame with the exact bytes sent back. An empty reply means the frame is
// accepted but never answered: the test method still requires framesRefused to stay 0.
void cDeviceSimTest::request_isAnsweredByteExact_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("version") << Hex(kVersionRequest) << Hex("a5a50000020000000100");
    QTest::newRow("status") << Hex("a5a5000100000000") << Hex("a5a5000101000000" "00");
    QTest::newRow("coefficients") << Hex(kCoefficients) << Hex("a5a5000200000000");
    // An 8-byte coefficient payload is still acknowledged, unlike the 4-byte and 14-byte ones that
    // malformedFrame refuses.
    QTest::newRow("coefficients, short form") << Hex("a5a5000208000000" "0100000002000000") << Hex("a5a5000200000000");
    QTest::newRow("parameter") << Hex(kParameter) << Hex("a5a5000600000000");
    QTest::newRow("pair") << Hex(kPair) << Hex("a5a5000800000000");
    // Returns the eight values the test method sets, each as 4 little-endian bytes, so 0x80000000
    // becomes 00000080.
    QTest::newRow("meters")
        << Hex("a5a5000400000000")
        << Hex("a5a5000420000000" "00000080" "01000000" "02000000" "03000000" "04000000" "05000000" "06000000" "ffffffff");
    // With no pair frame received, the 0x18-byte (24-byte) delay block is all zero.
    QTest::newRow("delay sync, nothing set") << Hex("a5a5000900000000") << (Hex("a5a5000918000000") + QByteArray(24, '\0'));
    QTest::newRow("disconnect") << Hex(kDisconnect) << QByteArray();
    QTest::newRow("close") << Hex("a5a5000e00000000") << QByteArray();
    QTest::newRow("status reserved command 5") << Hex("a5a5000500000000") << QByteArray();
    QTest::newRow("unknown command 12") << Hex("a5a5000c02000000aabb") << QByteArray();
}

void cDeviceSimTest::request_isAnsweredByteExact()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    cDeviceSim device;
    // The meters are set on every row, but only the meters row reads them.
    device.setMeters({0x80000000u, 1, 2, 3, 4, 5, 6, 0xFFFFFFFFu});
    // Comparing as hex makes a failure print readable bytes.
    QCOMPARE(Joined(device.receive(request)).toHex(), reply.toHex());
    QCOMPARE(device.framesRefused(), 0);
}

// In each row the length field matches its payload, so the decoder hands over a whole frame. The
// payload size is one its command does not accept.
void cDeviceSimTest::malformedFrame_isRefusedWithoutAnswer_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("coefficients, 14 bytes") << Hex("a5a500020e000000" "0000000000000000000000000000");
    QTest::newRow("coefficients, 4 bytes") << Hex("a5a5000204000000" "00000000");
    QTest::newRow("parameter, 19 bytes") << Hex("a5a5000613000000" "00000000000000000000000000000000000000");
    QTest::newRow("pair, 4 bytes") << Hex("a5a5000804000000" "02000000");
}

// A refused frame gets no reply, counts once in framesRefused and leaves every store empty.
void cDeviceSimTest::malformedFrame_isRefusedWithoutAnswer()
{
    QFETCH(QByteArray, request);
    cDeviceSim device;
    QVERIFY(device.receive(request).isEmpty());
    QCOMPARE(device.framesRefused(), 1);
    QVERIFY(device.coefficients().empty());
    QVERIFY(device.parameters().empty());
    QVERIFY(device.pairs().empty());
}

// Four frames arrive in one receive(): coefficients, a parameter, and two pairs for channel 2. The
// second pair (0xc0 = 192) replaces the first one's 96, and framesReceived(8) counts both.
void cDeviceSimTest::frames_keepTheLastValuesPerAddress()
{
    cDeviceSim device;
    device.receive(Hex(kCoefficients) + Hex(kParameter) + Hex(kPair) + Hex("a5a5000808000000" "02000000" "c0000000"));

    QCOMPARE(int(device.coefficients().size()), 1);
    // Coefficients are keyed by the frame's 32-bit address, here 0x0105.
    const cDeviceSim::sCoefficientSet& set = device.coefficients().at(0x105);
    QCOMPARE(set.coefficients, (std::vector<qint32>{0x40000000, 0, 0, 0, 0}));
    QCOMPARE(set.frequency, quint16(0x1234));
    QCOMPARE(set.width, quint16(0x0506));
    QCOMPARE(set.gain, quint16(0xFF00));
    QCOMPARE(set.type, quint8(3));
    QCOMPARE(set.option, quint8(2));
    QCOMPARE(set.flags, quint8(0x81));
    const cDeviceSim::sParameterSet& parameter = device.parameters().at(3);
    QCOMPARE(parameter.value, -1);
    // The parameter frame's 4-byte gain field, 00ff0000, reads back as 0xFF00.
    QCOMPARE(parameter.gain, 0xFF00u);
    QCOMPARE(parameter.polarity, 1u);
    QCOMPARE(parameter.mute, 0u);
    QCOMPARE(device.pairs().at(2), 192);
    QCOMPARE(device.framesReceived(8), 2);
}

// Sends kMaxAddresses + 1 pair frames with distinct addresses. All but the last are stored and
// each is acknowledged with an 8-byte reply. The frame with one address too many is refused.
void cDeviceSimTest::addresses_areCappedAgainstFloods()
{
    cDeviceSim device;
    QByteArray flood;
    // Using <= gives exactly one address more than the cap.
    for (int address = 0; address <= cDeviceSim::kMaxAddresses; ++address) {
        flood += Hex("a5a5000808000000");
        for (int i = 0; i < 4; ++i) {
            // The address is written little-endian, one byte per shift.
            flood.append(char(address >> (8 * i)));
        }
        flood += Hex("01000000");
    }
    const QByteArray replies = Joined(device.receive(flood));
    QCOMPARE(int(device.pairs().size()), cDeviceSim::kMaxAddresses);
    QCOMPARE(device.framesRefused(), 1);
    QCOMPARE(replies.size(), cDeviceSim::kMaxAddresses * 8);
    // A known address still takes new values.
    device.receive(Hex("a5a5000808000000" "00000000" "07000000"));
    QCOMPARE(device.pairs().at(0), 7);
}

// Command 7 answers with 48 bytes. The expected block shows that each channel takes a 6-byte slot
// of three little-endian 16-bit fields: mute, gain, then polarity. The linear value does not
// appear. Channel 3 starts at 3 × 6 = 18, channel 7 at 7 × 6 = 42, and untouched slots stay zero.
void cDeviceSimTest::stripSync_reportsTheLastParameterFrames()
{
    cDeviceSim device;
    // Channel 7 muted at gain 0x8001, then channel 3 as in kParameter.
    device.receive(Hex("a5a5000614000000" "07000000" "00000000" "01800000" "00000000" "01000000") + Hex(kParameter));

    // Channel 3: mute 0, gain 0xFF00, polarity 1. Channel 7: mute 1, gain 0x8001, polarity 0.
    QByteArray block(48, '\0');
    block.replace(18, 6, Hex("0000" "00ff" "0100"));
    block.replace(42, 6, Hex("0100" "0180" "0000"));
    QCOMPARE(Joined(device.receive(Hex("a5a5000700000000"))).toHex(), (Hex("a5a5000730000000") + block).toHex());
}

// The 24-byte block holds six 4-byte values indexed by channel: 0x60 at index 2, -2 (feffffff) at
// index 5, and zero for the rest.
void cDeviceSimTest::delaySync_reportsTheLastPairFrames()
{
    cDeviceSim device;
    // Delay channel 9 is no device channel: kept, but not in the block.
    device.receive(Hex(kPair) + Hex("a5a5000808000000" "05000000" "feffffff") + Hex("a5a5000808000000" "09000000" "01000000"));
    QCOMPARE(Joined(device.receive(Hex("a5a5000900000000"))).toHex(),
             Hex("a5a5000918000000" "00000000" "00000000" "60000000" "00000000" "00000000" "feffffff").toHex());
}

// The address low byte picks LOW (sides 0, 1), MID (2, 3) or HIGH (4, 5), with the odd side being
// right; the next byte is the slot. Slots 0 and 1 map to the band's first two records on either
// side, and higher slots map to band records. For example, 0x503 is slot 5 on MID right, which is
// right band 3, record 19. Slots past a band's end, side bytes above 5 and negative addresses give
// -1.
void cDeviceSimTest::filterRecordIndex_followsTheHostLayout_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("index");
    QTest::newRow("LOW hpf, left") << 0x000 << 0;
    QTest::newRow("LOW hpf, right") << 0x001 << 0;
    QTest::newRow("LOW lpf") << 0x100 << 1;
    QTest::newRow("LOW left band 0") << 0x200 << 2;
    QTest::newRow("LOW left band 1") << 0x300 << 3;
    QTest::newRow("LOW right band 0") << 0x201 << 6;
    QTest::newRow("LOW right band 1") << 0x301 << 7;
    QTest::newRow("LOW slot 4") << 0x400 << -1;
    QTest::newRow("MID hpf") << 0x002 << 8;
    QTest::newRow("MID lpf, right") << 0x103 << 9;
    QTest::newRow("MID left band 0") << 0x202 << 10;
    QTest::newRow("MID left band 3") << 0x502 << 13;
    QTest::newRow("MID right band 0") << 0x203 << 16;
    QTest::newRow("MID right band 3") << 0x503 << 19;
    QTest::newRow("MID slot 6") << 0x602 << -1;
    QTest::newRow("HIGH hpf section 0") << 0x004 << 20;
    QTest::newRow("HIGH hpf section 1, right") << 0x105 << 21;
    QTest::newRow("HIGH left band 0") << 0x204 << 22;
    QTest::newRow("HIGH left band 5") << 0x704 << 27;
    QTest::newRow("HIGH right band 0") << 0x205 << 30;
    QTest::newRow("HIGH right band 5") << 0x705 << 35;
    QTest::newRow("HIGH slot 8") << 0x804 << -1;
    QTest::newRow("side byte 6") << 0x006 << -1;
    QTest::newRow("negative address") << -1 << -1;
}

void cDeviceSimTest::filterRecordIndex_followsTheHostLayout()
{
    QFETCH(int, address);
    QFETCH(int, index);
    QCOMPARE(cDeviceSim::filterRecordIndex(address), index);
}

// Address 0x105 fills record 21 and 0x705 fills record 35. Each record is 12 bytes: frequency,
// width, gain, type, option and flags, all as little-endian 16-bit values, with no coefficients.
// Records no frame reached stay zero, as record 0 shows.
void cDeviceSimTest::filterSync_reportsRecordsFromCoefficientFrames()
{
    cDeviceSim device;
    // All 36 records go in one frame, so the reply is one header followed by 0x1b0 = 432 payload
    // bytes.
    device.setFilterRecordsPerFrame(cDeviceSim::kFilterRecords);
    device.receive(Hex(kCoefficients) + CoefficientFrame(0x705, 0x0BCD));

    const QByteArray reply = Joined(device.receive(Hex("a5a5000300000000")));

    QCOMPARE(reply.size(), 8 + 36 * 12);
    QCOMPARE(reply.left(8).toHex(), Hex("a5a50003b0010000").toHex());
    QCOMPARE(reply.mid(8 + 21 * 12, 12).toHex(), Hex("3412" "0605" "00ff" "0300" "0200" "8100").toHex());
    QCOMPARE(reply.mid(8 + 35 * 12, 12).toHex(), Hex("cd0b" "0000" "0000" "0100" "0000" "0000").toHex());
    QCOMPARE(reply.mid(8, 12), QByteArray(12, '\0'));
}

// Frames = ceil(36 / perFrame). For example, 5 per frame gives 7 full frames plus an eighth frame
// carrying one 12-byte record.
void cDeviceSimTest::filterSync_cutsRecordsIntoFrames_data()
{
    QTest::addColumn<int>("perFrame");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("lastPayload");
    QTest::newRow("one per frame") << 1 << 36 << 12;
    QTest::newRow("six per frame") << 6 << 6 << 72;
    QTest::newRow("five per frame") << 5 << 8 << 12;
    QTest::newRow("all in one frame") << 36 << 1 << 432;
}

void cDeviceSimTest::filterSync_cutsRecordsIntoFrames()
{
    QFETCH(int, perFrame);
    QFETCH(int, frames);
    QFETCH(int, lastPayload);
    cDeviceSim device;
    device.setFilterRecordsPerFrame(perFrame);
    for (int i = 0; i < cDeviceSim::kFilterRecords; ++i) {
        // Record i gets frequency i, so each record's first byte names its position after
        // reassembly.
        device.setFilterRecord(i, {quint16(i), 0, 0, 0, 0, 0});
    }
    QByteArray reply = Joined(device.receive(Hex("a5a5000300000000")));

    QByteArray records;
    int count = 0;
    int payload = 0;
    // Walks the reply frame by frame, reading the length from bytes 4 and 5 only (enough for 432),
    // and keeps the last frame's payload size.
    while (reply.size() >= 8) {
        QCOMPARE(reply.left(4).toHex(), Hex("a5a50003").toHex());
        payload = int(quint8(reply.at(4))) | int(quint8(reply.at(5))) << 8;
        records += reply.mid(8, payload);
        reply.remove(0, 8 + payload);
        ++count;
    }
    QCOMPARE(count, frames);
    QCOMPARE(payload, lastPayload);
    QCOMPARE(records.size(), 36 * 12);
    // Record 35 still holds frequency 35 after being split across frames, which shows the order is
    // kept.
    QCOMPARE(int(quint8(records.at(35 * 12))), 35);
}

// Feeds three stray bytes and then two frames, one byte at a time. Each frame is answered once,
// when its last byte arrives. The third stray byte is an a5 just before the pair frame's own a5 a5
// 00, and it is still counted as discarded.
void cDeviceSimTest::hostBytes_splitAnywhere_areAnsweredOnce()
{
    cDeviceSim device;
    const QByteArray stream = Hex("0102a5") + Hex(kPair) + Hex(kVersionRequest);
    QByteArray replies;
    for (const char byte : stream) {
        replies += Joined(device.receive(QByteArray(1, byte)));
    }
    QCOMPARE(replies.toHex(), Hex("a5a5000800000000" "a5a50000020000000100").toHex());
    QCOMPARE(device.discardedBytes(), qint64(3));
}

// Each misbehaviour reshapes the version reply. SILENT sends nothing and GARBAGE prefixes stray
// bytes. UNSOLICITED appends a status reply and a command-12 frame. SPLIT_REPLIES cuts the reply
// into two deliveries after 5 bytes. OVERSIZED_LENGTH sends a length field far beyond its 2
// payload bytes.
void cDeviceSimTest::misbehaviour_shapesTheReply_data()
{
    QTest::addColumn<cDeviceSim::eMisbehaviour>("misbehaviour");
    QTest::addColumn<QList<QByteArray>>("deliveries");
    const QByteArray version = Hex("a5a50000020000000100");
    QTest::newRow("behave") << cDeviceSim::BEHAVE << QList<QByteArray>{version};
    QTest::newRow("silent") << cDeviceSim::SILENT << QList<QByteArray>{};
    QTest::newRow("garbage") << cDeviceSim::GARBAGE << QList<QByteArray>{Hex("00a513a5a5015a") + version};
    QTest::newRow("unsolicited") << cDeviceSim::UNSOLICITED
                                 << QList<QByteArray>{version + Hex("a5a5000101000000" "00") + Hex("a5a5000c03000000" "deadbe")};
    QTest::newRow("split") << cDeviceSim::SPLIT_REPLIES << QList<QByteArray>{Hex("a5a5000002"), Hex("0000000100")};
    QTest::newRow("oversized") << cDeviceSim::OVERSIZED_LENGTH << QList<QByteArray>{Hex("a5a50000000001000100")};
}

void cDeviceSimTest::misbehaviour_shapesTheReply()
{
    QFETCH(cDeviceSim::eMisbehaviour, misbehaviour);
    QFETCH(QList<QByteArray>, deliveries);
    cDeviceSim device;
    device.setMisbehaviour(misbehaviour);
    // Compares the lists themselves, so where deliveries break matters, not just the bytes.
    QCOMPARE(device.receive(Hex(kVersionRequest)), deliveries);
}

// SILENT suppresses only the replies: the pair frame is still stored.
void cDeviceSimTest::silent_stillKeepsWhatArrives()
{
    cDeviceSim device;
    device.setMisbehaviour(cDeviceSim::SILENT);
    QVERIFY(device.receive(Hex(kPair)).isEmpty());
    QCOMPARE(device.pairs().at(2), 96);
}

// Each line gives the command and payload length in decimal, then the decoded fields. Coefficient
// addresses print as 8-digit hex and the other addresses in decimal. A frame refused for its size
// prints only "refused".
void cDeviceSimTest::describe_namesWhatArrived_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("line");
    QTest::newRow("version") << Hex(kVersionRequest) << QStringLiteral("cmd=0 len=0 version request");
    QTest::newRow("coefficients") << Hex(kCoefficients)
        << QStringLiteral("cmd=2 len=33 coefficients address=0x00000105 values=1073741824,0,0,0,0 "
                          "frequency=4660 width=1286 gain=65280 type=3 option=2 flags=129");
    QTest::newRow("parameter") << Hex(kParameter) << QStringLiteral("cmd=6 len=20 parameter address=3 value=-1 gain=65280 polarity=1 mute=0");
    QTest::newRow("pair") << Hex(kPair) << QStringLiteral("cmd=8 len=8 pair address=2 value=96");
    QTest::newRow("disconnect") << Hex(kDisconnect) << QStringLiteral("cmd=15 len=0 disconnect");
    QTest::newRow("refused") << Hex("a5a5000804000000" "02000000") << QStringLiteral("cmd=8 len=4 refused");
}

void cDeviceSimTest::describe_namesWhatArrived()
{
    QFETCH(QByteArray, frame);
    QFETCH(QString, line);
    cDeviceSim device;
    QStringList lines;
    // The listener also sees refused frames, as the last row shows.
    device.setFrameListener([&](const sSimFrame& received) { lines << cDeviceSim::describe(received); });
    device.receive(frame);
    QCOMPARE(lines, QStringList{line});
}
