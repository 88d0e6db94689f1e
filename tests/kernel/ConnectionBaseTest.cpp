/*
 * Tests the connection base's frame packing and its byte-stream parser. A V1 frame is a start
 * byte, then connection id, destination, source, method and length as 16-bit big-endian words,
 * then the payload and an end byte. V2 widens the last four words to 32 bits with their own start
 * and end bytes, and the parser keeps only their low 16 bits. Utility frames carry a 16-bit length
 * and raw data. A recording subclass turns every delivered frame, its counters and the captured
 * log into text, and that text must match however the stream is cut into chunks.
 */
#include "kernel/ConnectionBaseTest.h"

#include "kernel/ConnectionBase.h"
#include "kernel/Message.h"
#include "support/LogCapture.h"

#include <QTest>

#include <random>
#include <vector>

namespace {

// Matches the connection id printed in the expected delimiter error logs.
constexpr UWORD kTestConnectionId = 4;

// Produces lowercase hex bytes separated by single spaces, the form used in every expected frame
// line.
QString Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

QByteArray BytesOf(const UBYTE* data, int length)
{
    return QByteArray(reinterpret_cast<const char*>(data), length);
}

/// Records every frame the parser delivers, in order, as one line of text.
class cRecordingConnection : public cConnectionBase {
public:
    cRecordingConnection() { mConnectionId = kTestConnectionId; }

    void Feed(const QByteArray& bytes)
    {
        MessageReceived(reinterpret_cast<const UBYTE*>(bytes.constData()), ULONG(bytes.size()));
    }
    UWORD SkippedBytes() const { return mSkippedBytes; }
    ULONG ReceivedFrames() const { return mReceivedFrames; }
    // Puts the parser into an arbitrary receive state, for the unknown-state test.
    void ForceState(ULONG state) { mReceivingMessageType = state; }

    QStringList mFrames;
    std::vector<cZVNetMessage> mMessages;
    std::vector<UWORD> mReadIndexOnEntry;

protected:
    // Records the read index before touching the message, then reads one word so the index moves.
    // A parser that reused this message for the next frame without resetting it would therefore
    // show a non-zero index there.
    void ZVNetMessageReceived(cZVNetMessage& message) override
    {
        mReadIndexOnEntry.push_back(message.mReadIndex);
        message.ReadUWORD();
        mMessages.push_back(message);
        mFrames << QStringLiteral("message c=%1 d=%2 s=%3 m=%4 [%5]")
                       .arg(message.mConnectionId, 4, 16, QLatin1Char('0'))
                       .arg(message.mDestination, 4, 16, QLatin1Char('0'))
                       .arg(message.mSource, 4, 16, QLatin1Char('0'))
                       .arg(message.mMethod, 4, 16, QLatin1Char('0'))
                       .arg(Hex(BytesOf(message.GetData(), message.GetLength())));
    }
    void UtilMessageReceived(const UBYTE*, UWORD) override {}
    // Null data is recorded apart from an empty buffer, so the empty utility frame row can require
    // a real buffer.
    void UtilFrameReceived(UBYTE* data, UWORD length) override
    {
        if (data == nullptr) {
            mFrames << QStringLiteral("utility with null data");
            return;
        }
        mFrames << QStringLiteral("utility [%1]").arg(Hex(BytesOf(data, length)));
    }
};

/// Everything observable after parsing a stream, as text for readable diffs.
QString ParseInChunks(const QByteArray& stream, const std::vector<int>& cuts)
{
    // Cuts must be ascending. Each cut ends one chunk and starts the next, so a cut at 0 or at the
    // stream's end feeds an empty chunk.
    cLogCapture capture;
    cRecordingConnection connection;
    int start = 0;
    for (int cut : cuts) {
        connection.Feed(stream.mid(start, cut - start));
        start = cut;
    }
    connection.Feed(stream.mid(start));
    return QStringLiteral("frames: %1\nskipped %2, received %3\nlog: %4")
        .arg(connection.mFrames.join(QLatin1String("; ")))
        .arg(connection.SkippedBytes())
        .arg(connection.ReceivedFrames())
        .arg(capture.Lines().join(QLatin1String("; ")));
}

// Sizes the buffer as the payload length plus the version's frame overhead, which the pack
// functions fill exactly.
QByteArray Packed(const cZVNetMessage& message, bool v2)
{
    const ULONG overhead = v2 ? cConnectionBase::V2_FRAME_OVERHEAD : cConnectionBase::V1_FRAME_OVERHEAD;
    QByteArray frame(int(message.GetLength() + overhead), '\0');
    UBYTE* out = reinterpret_cast<UBYTE*>(frame.data());
    if (v2) {
        cConnectionBase::PackZVNetMessageV2(message, out);
    } else {
        cConnectionBase::PackZVNetMessage(message, out);
    }
    return frame;
}

// Builds a utility frame by hand: the start byte, the data length as two big-endian bytes, the
// data, then the end byte. The length field holds at most 0xFFFF.
QByteArray UtilityFrame(const QByteArray& data)
{
    QByteArray frame;
    frame.append(char(cConnectionBase::UTIL_FRAME_START));
    frame.append(char(data.size() >> 8));
    frame.append(char(data.size() & 0xFF));
    frame.append(data);
    frame.append(char(cConnectionBase::UTIL_FRAME_END));
    return frame;
}

QByteArray RandomBytes(std::mt19937& random, int count)
{
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray bytes(count, '\0');
    for (char& b : bytes) {
        b = char(byte(random));
    }
    return bytes;
}

// Each example frame carries connection 1, destination 2, source 3, method 0x1000 and the single
// payload byte 7f, so both parse to kExampleMessage.
const QByteArray kV1Example = QByteArray::fromHex("f0 0001 0002 0003 1000 0001 7f f7");
const QByteArray kV2Example = QByteArray::fromHex("f1 0001 00000002 00000003 00001000 00000001 7f f8");
const QString kExampleMessage = QStringLiteral("message c=0001 d=0002 s=0003 m=1000 [7f]");
// Expected prefixes of the logged errors, up to and including the tab.
const QString kMessageDelimiterLog =
    QStringLiteral("ERROR: ERROR - Invalid ZVNetMessage Data Packet! - No message delimiter mConnectionId = 4\t");
const QString kUtilDelimiterLog =
    QStringLiteral("ERROR: ERROR - Invalid Util Data Packet! - No message delimiter, mConnectionId = 4\t");

} // namespace

void cConnectionBaseTest::pack_writesExactFrame_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("v2");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("V1 with one payload byte") << QByteArray("\x7f") << false << kV1Example;
    QTest::newRow("V2 with one payload byte") << QByteArray("\x7f") << true << kV2Example;
    QTest::newRow("V1 empty is 12 bytes") << QByteArray() << false
                                         << QByteArray::fromHex("f0 0001 0002 0003 1000 0000 f7");
    QTest::newRow("V2 empty is 20 bytes") << QByteArray() << true
                                         << QByteArray::fromHex("f1 0001 00000002 00000003 00001000 00000000 f8");
}

void cConnectionBaseTest::pack_writesExactFrame()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, v2);
    QFETCH(QByteArray, expected);
    const cZVNetMessage message = MakeZVNetMessage(1, 2, 3, 0x1000, payload);
    // Guard bytes behind the frame show a write past the caller's size.
    QByteArray buffer(expected.size() + 8, '\xCC');
    UBYTE* out = reinterpret_cast<UBYTE*>(buffer.data());
    if (v2) {
        cConnectionBase::PackZVNetMessageV2(message, out);
    } else {
        cConnectionBase::PackZVNetMessage(message, out);
    }
    // The comparison is made as hex text, so a mismatch shows which byte differs.
    QCOMPARE(Hex(buffer.left(expected.size())), Hex(expected));
    QCOMPARE(buffer.mid(expected.size()), QByteArray(8, '\xCC'));
}

void cConnectionBaseTest::parse_deliversFrames_data()
{
    // A V1 frame with a zero length field: 12 bytes, with nothing between the length and the end
    // byte.
    const QByteArray secondV1 = QByteArray::fromHex("f0 0001 0005 0006 1001 0000 f7");
    const QString secondMessage = QStringLiteral("message c=0001 d=0005 s=0006 m=1001 []");
    const QByteArray bye = UtilityFrame("BYE");
    const QString byeFrame = QStringLiteral("utility [42 59 45]");
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<int>("skipped");
    QTest::addColumn<int>("received");
    QTest::addColumn<QStringList>("logs");
    QTest::newRow("V1 frame") << kV1Example << QStringList{kExampleMessage} << 0 << 1 << QStringList();
    QTest::newRow("V2 frame") << kV2Example << QStringList{kExampleMessage} << 0 << 1 << QStringList();
    QTest::newRow("empty V1 frame") << secondV1 << QStringList{secondMessage} << 0 << 1 << QStringList();
    QTest::newRow("two frames in one chunk keep their order")
        << kV1Example + secondV1 << QStringList{kExampleMessage, secondMessage} << 0 << 2 << QStringList();
    QTest::newRow("V2 upper half of destination ignored")
        << QByteArray::fromHex("f1 0001 00010002 00000003 00001000 00000001 7f f8")
        << QStringList{kExampleMessage} << 0 << 1 << QStringList();
    // The length word 80000001 is read as 1, so 7f is the whole payload and f8 closes the frame.
    QTest::newRow("V2 upper halves of every field ignored, length too")
        << QByteArray::fromHex("f1 0001 ffff0002 abcd0003 12341000 80000001 7f f8")
        << QStringList{kExampleMessage} << 0 << 1 << QStringList();
    // The length of 4 tells the parser to take f0 f7 e0 e7 as payload rather than as framing.
    QTest::newRow("start and end bytes inside a payload are data")
        << QByteArray::fromHex("f0 0001 0002 0003 1000 0004 f0 f7 e0 e7 f7")
        << QStringList{QStringLiteral("message c=0001 d=0002 s=0003 m=1000 [f0 f7 e0 e7]")} << 0 << 1 << QStringList();
    QTest::newRow("garbage before a frame is skipped and counted")
        << QByteArray::fromHex("00 11") + kV1Example << QStringList{kExampleMessage} << 2 << 1 << QStringList();
    // The three stray end bytes count as skipped because no frame is open when they arrive.
    QTest::newRow("end bytes between frames are garbage")
        << kV1Example + QByteArray::fromHex("f7 e7 f8") + kV2Example
        << QStringList{kExampleMessage, kExampleMessage} << 3 << 2 << QStringList();
    // kV1Example.left(12) drops its end byte, so the next frame's start byte arrives where the end
    // belongs. The parser logs the missing delimiter and takes that byte as the start of a new
    // frame, skipping nothing.
    QTest::newRow("V1 end byte starting a frame is parsed as that frame")
        << kV1Example.left(12) + secondV1 << QStringList{secondMessage} << 0 << 1 << QStringList{kMessageDelimiterLog};
    QTest::newRow("V2 end byte starting a utility frame is parsed as that frame")
        << kV2Example.left(20) + bye << QStringList{byeFrame} << 0 << 0 << QStringList{kMessageDelimiterLog};
    // Here the byte in the end position is 55, which starts no frame, so after the log it becomes
    // the one skipped byte.
    QTest::newRow("V1 wrong end byte is skipped as garbage")
        << kV1Example.left(12) + QByteArray("\x55") + secondV1 << QStringList{secondMessage} << 1 << 1
        << QStringList{kMessageDelimiterLog};
    // The V1 end byte neither closes a V2 frame nor starts one, so it is logged and skipped.
    QTest::newRow("V1 end byte in a V2 frame is wrong")
        << kV2Example.left(20) + QByteArray("\xf7") + kV1Example << QStringList{kExampleMessage} << 1 << 1
        << QStringList{kMessageDelimiterLog};
    QTest::newRow("utility BYE") << bye << QStringList{byeFrame} << 0 << 0 << QStringList();
    QTest::newRow("empty utility frame has a valid buffer")
        << QByteArray::fromHex("e0 0000 e7") << QStringList{QStringLiteral("utility []")} << 0 << 0 << QStringList();
    // bye.left(6) is the BYE utility frame without its end byte.
    QTest::newRow("utility end byte starting a V1 frame is parsed as that frame")
        << bye.left(6) + kV1Example << QStringList{kExampleMessage} << 0 << 1 << QStringList{kUtilDelimiterLog};
    // The second line must show only its one byte, with nothing left over from the five bytes
    // before it.
    QTest::newRow("shorter utility frame after a longer one")
        << UtilityFrame("HELLO") + UtilityFrame("\x03")
        << QStringList{QStringLiteral("utility [48 45 4c 4c 4f]"), QStringLiteral("utility [03]")} << 0 << 0 << QStringList();
    // kV2Example.left(19) stops after the length field. Nothing is delivered, logged or skipped
    // while the parser waits for the payload and end byte.
    QTest::newRow("frame cut short waits for the rest") << kV2Example.left(19) << QStringList() << 0 << 0 << QStringList();
}

void cConnectionBaseTest::parse_deliversFrames()
{
    QFETCH(QByteArray, stream);
    QFETCH(QStringList, frames);
    QFETCH(int, skipped);
    QFETCH(int, received);
    QFETCH(QStringList, logs);
    cLogCapture capture;
    cRecordingConnection connection;
    connection.Feed(stream);
    QCOMPARE(connection.mFrames, frames);
    QCOMPARE(int(connection.SkippedBytes()), skipped);
    QCOMPARE(int(connection.ReceivedFrames()), received);
    const QStringList lines = capture.Lines();
    // Log lines are matched first by count and then by prefix, since each line continues after the
    // tab.
    QCOMPARE(lines.size(), logs.size());
    for (int i = 0; i < logs.size(); ++i) {
        QVERIFY2(lines[i].startsWith(logs[i]), qPrintable(lines[i]));
    }
}

void cConnectionBaseTest::parse_isIndependentOfChunking_data()
{
    // Reuses every stream from the frame table. Only the stream column is read here.
    parse_deliversFrames_data();
}

void cConnectionBaseTest::parse_isIndependentOfChunking()
{
    QFETCH(QByteArray, stream);
    // The whole stream fed at once is the reference. Feeding one byte at a time, and every single
    // two-way split including splits at 0 and at the end, must give identical text.
    const QString whole = ParseInChunks(stream, {});
    std::vector<int> everyByte;
    for (int i = 1; i < stream.size(); ++i) {
        everyByte.push_back(i);
    }
    QCOMPARE(ParseInChunks(stream, everyByte), whole);
    for (int cut = 0; cut <= stream.size(); ++cut) {
        QCOMPARE(ParseInChunks(stream, {cut}), whole);
    }
}

void cConnectionBaseTest::roundTrip_atSizeLimit_data()
{
    QTest::addColumn<bool>("v2");
    QTest::addColumn<int>("chunk");
    QTest::newRow("V1 whole") << false << 0;
    QTest::newRow("V1 in 256-byte reads") << false << 256;
    QTest::newRow("V2 whole") << true << 0;
    QTest::newRow("V2 in 256-byte reads") << true << 256;
}

void cConnectionBaseTest::roundTrip_atSizeLimit()
{
    QFETCH(bool, v2);
    QFETCH(int, chunk);
    // Fixed seeds keep the random payload the same on every run.
    std::mt19937 random(7);
    const QByteArray payload = RandomBytes(random, MAX_MESSAGE_LENGTH);
    const cZVNetMessage sent = MakeZVNetMessage(0x0102, 0xFFFE, 0x1234, 0x1007, payload);
    // A small frame behind the big one shows the parser is hunting again.
    const QByteArray stream = Packed(sent, v2) + kV1Example;
    cLogCapture capture;
    cRecordingConnection connection;
    // A chunk of 0 means one feed of the whole stream: the step becomes the stream size, and mid
    // with -1 takes the rest.
    for (int start = 0; start < stream.size(); start += chunk > 0 ? chunk : stream.size()) {
        connection.Feed(stream.mid(start, chunk > 0 ? chunk : -1));
    }
    // No log lines are allowed: a payload of the maximum size must be accepted as valid.
    QVERIFY(capture.Lines().isEmpty());
    QCOMPARE(connection.ReceivedFrames(), ULONG(2));
    QCOMPARE(connection.mMessages.size(), std::size_t(2));
    const cZVNetMessage& received = connection.mMessages.front();
    QCOMPARE(received.mConnectionId, sent.mConnectionId);
    QCOMPARE(received.mDestination, sent.mDestination);
    QCOMPARE(received.mSource, sent.mSource);
    QCOMPARE(received.mMethod, sent.mMethod);
    QCOMPARE(BytesOf(received.GetData(), received.GetLength()), payload);
    QCOMPARE(connection.mFrames.last(), kExampleMessage);
}

void cConnectionBaseTest::utilityFrame_atSizeLimit()
{
    std::mt19937 random(11);
    // 0xFFFF bytes is the largest length the two-byte utility length field can hold.
    const QByteArray data = RandomBytes(random, 0xFFFF);
    cLogCapture capture;
    cRecordingConnection connection;
    connection.Feed(UtilityFrame(data) + UtilityFrame("BYE"));
    QVERIFY(capture.Lines().isEmpty());
    QCOMPARE(connection.mFrames.size(), 2);
    QCOMPARE(connection.mFrames.last(), QStringLiteral("utility [42 59 45]"));
    QCOMPARE(connection.mFrames.first(), QStringLiteral("utility [%1]").arg(Hex(data)));
}

void cConnectionBaseTest::receivedMessage_startsWithReadIndexZero()
{
    cRecordingConnection connection;
    // A V1 frame and a V2 frame must both reach the handler with the read index at the start.
    connection.Feed(kV1Example + kV2Example);
    QCOMPARE(connection.mReadIndexOnEntry, (std::vector<UWORD>{0, 0}));
}

void cConnectionBaseTest::unknownState_logsOnceAndHuntsAgain()
{
    cLogCapture capture;
    cRecordingConnection connection;
    connection.ForceState(7);
    // There are two leading garbage bytes but only one is skipped, because the byte met in the
    // unknown state is not counted. The frame after them must still parse.
    connection.Feed(QByteArray("\x55\x66") + kV1Example);
    const QStringList lines = capture.Lines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(QStringLiteral("ERROR: Invalid mReceivingMessageType\t")), qPrintable(lines.first()));
    QCOMPARE(connection.mFrames, QStringList{kExampleMessage});
    QCOMPARE(int(connection.SkippedBytes()), 1);
}

void cConnectionBaseTest::randomStreams_parseSafelyInAnyChunking()
{
    // Streams of garbage, framing bytes and frames (some with a byte changed),
    // so the parser meets every state with hostile lengths and end bytes.
    // Sanitizer builds turn any out-of-bounds access into a failure.
    const QByteArray framingBytes = QByteArray::fromHex("00 01 ff f0 f1 e0 e7 f7 f8");
    // Each seed builds at least 3000 bytes from pieces. Three in ten pieces are message frames (V2
    // when kind is 1) and one in ten is a utility frame. Three are single framing bytes and three
    // are runs of 1 to 6 random bytes.
    for (unsigned seed = 1; seed <= 150; ++seed) {
        std::mt19937 random(seed);
        auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        QByteArray stream;
        while (stream.size() < 3000) {
            const int kind = below(10);
            if (kind < 3) {
                const cZVNetMessage message = MakeZVNetMessage(UWORD(below(3)), UWORD(below(0x10000)), UWORD(below(0x10000)),
                                                          UWORD(below(0x10000)), RandomBytes(random, below(40)));
                stream += Packed(message, kind == 1);
            } else if (kind == 3) {
                stream += UtilityFrame(RandomBytes(random, below(8)));
            } else if (kind < 7) {
                stream += framingBytes.at(below(framingBytes.size()));
            } else {
                stream += RandomBytes(random, 1 + below(6));
            }
            // One piece in four also overwrites a random byte. The stream is never empty at this
            // point, because every piece adds at least one byte.
            if (below(4) == 0) {
                stream[below(stream.size())] = char(below(256));
            }
        }
        std::vector<int> cuts;
        // Cut points start below 300 and then step forward by 1 to 300 bytes.
        for (int cut = below(300); cut < stream.size(); cut += 1 + below(300)) {
            cuts.push_back(cut);
        }
        QCOMPARE(ParseInChunks(stream, cuts), ParseInChunks(stream, {}));
    }
}
