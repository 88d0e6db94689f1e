/*
 * Checks the network message type: header defaults, how length and capacity grow and when a buffer
 * is kept, and copy semantics. It also covers big-endian appends, indexed and sequential reads,
 * strings with and without a terminating NUL, and behaviour at the 16-bit length limit. Errors are
 * checked through a log capture, and payloads are compared as QByteArrays.
 */
#include "kernel/MessageTest.h"

#include "kernel/Message.h"
#include "support/LogCapture.h"

#include <QTest>

#include <cstring>
#include <functional>
#include <string>

using tAppender = std::function<void(cZVNetMessage&)>;
// Registers the appender function type so table rows can carry one lambda per encoding.
Q_DECLARE_METATYPE(tAppender)

namespace {

// Copies exactly GetLength bytes, so bytes beyond the length but within the capacity never take
// part in a comparison.
QByteArray Payload(const cZVNetMessage& message)
{
    return QByteArray(reinterpret_cast<const char*>(message.GetData()), message.GetLength());
}

// Builds a message whose payload is exactly the given bytes, appended to an empty message.
cZVNetMessage MessageOf(const QByteArray& bytes)
{
    cZVNetMessage message;
    message.AppendData(bytes.constData(), std::size_t(bytes.size()));
    return message;
}

} // namespace

void cMessageTest::newMessage_hasDefaults()
{
    const cZVNetMessage message;
    QCOMPARE(message.mConnectionId, UWORD(0xFFFF));
    QCOMPARE(message.mDestination, ZV_NET_DATA_SCALE(0xFFFF));
    QCOMPARE(message.mSource, ZV_NET_DATA_SCALE(0xFFFF));
    QCOMPARE(message.mMethod, ZV_NET_DATA_SCALE(M_INVALID_MESSAGE));
    QCOMPARE(message.GetLength(), ZV_NET_DATA_SCALE(0));
    QCOMPARE(message.GetCapacity(), ZV_NET_DATA_SCALE(0));
    QVERIFY(message.GetData() == nullptr);
}

void cMessageTest::setLength_zeroKeepsBuffer()
{
    // A message built with a size gets a buffer of that capacity; dropping the length to zero must
    // neither free nor replace it.
    cZVNetMessage message(16);
    const UBYTE* buffer = message.GetData();
    message.SetLength(0);
    QCOMPARE(message.GetLength(), ZV_NET_DATA_SCALE(0));
    QCOMPARE(message.GetCapacity(), ZV_NET_DATA_SCALE(16));
    QCOMPARE(message.GetData(), buffer);
}

void cMessageTest::setLength_aboveCapacityTakesNewBuffer()
{
    cZVNetMessage message = MessageOf(QByteArray("\x11\x22", 2));
    // Growing from 2 to 10 bytes gives a capacity of exactly 10, not a rounded step as Resize
    // does. Shrinking to 4 afterwards keeps the 10.
    message.SetLength(10);
    QCOMPARE(message.GetLength(), ZV_NET_DATA_SCALE(10));
    QCOMPARE(message.GetCapacity(), ZV_NET_DATA_SCALE(10));
    message.SetLength(4);
    QCOMPARE(message.GetCapacity(), ZV_NET_DATA_SCALE(10));
}

void cMessageTest::assignment_copiesHeaderAndPayloadNotReadIndex()
{
    cZVNetMessage source = MessageOf(QByteArray("\x01\x02\x03", 3));
    source.mConnectionId = 1;
    source.mDestination = 2;
    source.mSource = 3;
    source.mMethod = 0x1005;
    cZVNetMessage target(64);
    // The read position and the buffer stay with the target: assignment copies header and payload
    // into the existing 64-byte buffer and leaves the read index at 5.
    target.mReadIndex = 5;
    const UBYTE* buffer = target.GetData();
    target = source;
    QCOMPARE(target.mConnectionId, UWORD(1));
    QCOMPARE(target.mDestination, ZV_NET_DATA_SCALE(2));
    QCOMPARE(target.mSource, ZV_NET_DATA_SCALE(3));
    QCOMPARE(target.mMethod, ZV_NET_DATA_SCALE(0x1005));
    QCOMPARE(Payload(target), Payload(source));
    QCOMPARE(target.mReadIndex, UWORD(5));
    QCOMPARE(target.GetData(), buffer); // a pooled message keeps its buffer
}

void cMessageTest::copyConstructor_resetsReadIndex()
{
    cZVNetMessage source = MessageOf(QByteArray("\xAA\xBB", 2));
    // Unlike assignment, copy construction starts the new message reading at 0.
    source.mReadIndex = 1;
    source.mMethod = M_REG_TICK;
    const cZVNetMessage copy(source);
    QCOMPARE(copy.mReadIndex, UWORD(0));
    QCOMPARE(copy.mMethod, ZV_NET_DATA_SCALE(M_REG_TICK));
    QCOMPARE(Payload(copy), Payload(source));
}

void cMessageTest::make_setsHeaderAndPayload()
{
    const cZVNetMessage message = MakeZVNetMessage(3, 0x1234, 0xFFFE, 0x1007, QByteArray("\x00\x7f\xff", 3));
    QCOMPARE(message.mConnectionId, UWORD(3));
    QCOMPARE(message.mDestination, ZV_NET_DATA_SCALE(0x1234));
    QCOMPARE(message.mSource, ZV_NET_DATA_SCALE(0xFFFE));
    QCOMPARE(message.mMethod, ZV_NET_DATA_SCALE(0x1007));
    QCOMPARE(Payload(message), QByteArray("\x00\x7f\xff", 3));
    QCOMPARE(message.mReadIndex, UWORD(0));
}

void cMessageTest::make_payloadPastMaximumIsDroppedAndLogged()
{
    cLogCapture capture;
    // 0x10000 bytes is one more than a 16-bit length can hold, so the payload is refused, the
    // message stays empty and one error is logged.
    const cZVNetMessage message = MakeZVNetMessage(0, 1, 2, 0x1000, QByteArray(0x10000, 'x'));
    QCOMPARE(message.GetLength(), ZV_NET_DATA_SCALE(0));
    QCOMPARE(capture.Count(QStringLiteral("ERROR: cZVNetMessage::SetMinAppendCapacity exceeded maximum length for single message")), 1);
}

void cMessageTest::resize_growsCapacity_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("expectedCapacity");
    // The new capacity is the larger of the request and the current capacity plus a step. For
    // example, 10+32=42 beats 20, while 100 beats 10+32. At 128 the step is a quarter, so
    // 128+32=160 beats 150. From empty, 0+32 gives 32, and a capacity that already fits is left
    // alone.
    QTest::newRow("small step exceeds request") << 10 << 20 << 42;
    QTest::newRow("request exceeds small step") << 10 << 100 << 100;
    QTest::newRow("quarter growth at 128") << 128 << 150 << 160;
    QTest::newRow("fits already") << 64 << 64 << 64;
    QTest::newRow("from empty") << 0 << 1 << 32;
}

void cMessageTest::resize_growsCapacity()
{
    QFETCH(int, capacity);
    QFETCH(int, request);
    QFETCH(int, expectedCapacity);
    cZVNetMessage message{ZV_NET_DATA_SCALE(capacity)};
    // Only a message that has a buffer can hold the marker byte showing that Resize keeps existing
    // data.
    if (capacity > 0) {
        message.SetUBYTE(0x5A, 0);
    }
    QVERIFY(message.Resize(ZV_NET_DATA_SCALE(request)));
    QCOMPARE(int(message.GetCapacity()), expectedCapacity);
    QCOMPARE(int(message.GetLength()), request);
    if (capacity > 0) {
        QCOMPARE(message.GetUBYTE(0), UBYTE(0x5A));
    }
}

void cMessageTest::resize_nearLimitNeverBelowRequest()
{
    // From 60000, a quarter step would give 75000, past the 16-bit range; the capacity must still
    // cover the 60001 asked for.
    cZVNetMessage message(60000);
    QVERIFY(message.Resize(60001));
    QVERIFY(message.GetCapacity() >= 60001);
    QCOMPARE(message.GetLength(), ZV_NET_DATA_SCALE(60001));
    QVERIFY(!message.Resize(0));
}

void cMessageTest::append_writesBigEndian_data()
{
    // Each row appends one value to an empty message. Multi-byte integers come out most
    // significant byte first, and strings end with their NUL, with QString encoded as UTF-8.
    QTest::addColumn<tAppender>("append");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("UBYTE") << tAppender([](cZVNetMessage& m) { m.AppendUBYTE(0xAB); })
                           << QByteArray("\xAB", 1);
    QTest::newRow("SBYTE") << tAppender([](cZVNetMessage& m) { m.AppendSBYTE(-2); })
                           << QByteArray("\xFE", 1);
    QTest::newRow("UWORD") << tAppender([](cZVNetMessage& m) { m.AppendUWORD(0x1234); })
                           << QByteArray("\x12\x34", 2);
    QTest::newRow("SWORD") << tAppender([](cZVNetMessage& m) { m.AppendSWORD(-2); })
                           << QByteArray("\xFF\xFE", 2);
    QTest::newRow("ULONG") << tAppender([](cZVNetMessage& m) { m.AppendULONG(0x01020304); })
                           << QByteArray("\x01\x02\x03\x04", 4);
    QTest::newRow("SLONG") << tAppender([](cZVNetMessage& m) { m.AppendSLONG(-1); })
                           << QByteArray("\xFF\xFF\xFF\xFF", 4);
    QTest::newRow("string") << tAppender([](cZVNetMessage& m) { m.AppendString("COM3"); })
                            << QByteArray("COM3\0", 5);
    QTest::newRow("QString ascii") << tAppender([](cZVNetMessage& m) { m.AppendQString(QStringLiteral("abc")); })
                                   << QByteArray("abc\0", 4);
    QTest::newRow("QString utf8") << tAppender([](cZVNetMessage& m) { m.AppendQString(QStringLiteral("\u00e9")); })
                                  << QByteArray("\xC3\xA9\0", 3);
}

void cMessageTest::append_writesBigEndian()
{
    QFETCH(tAppender, append);
    QFETCH(QByteArray, expected);
    cZVNetMessage message;
    append(message);
    QCOMPARE(Payload(message), expected);
    QCOMPARE(int(message.GetLength()), expected.size());
}

void cMessageTest::append_pastMaximumFailsAndLogs()
{
    cLogCapture capture;
    // At 0xFFFE bytes, a 2-byte append would need 0x10000, so it fails and leaves the length
    // alone. A 1-byte append reaches exactly 0xFFFF and succeeds.
    cZVNetMessage message(0xFFFE);
    message.AppendUWORD(0x1234);
    QCOMPARE(message.GetLength(), ZV_NET_DATA_SCALE(0xFFFE));
    QCOMPARE(capture.Count(QStringLiteral("ERROR: cZVNetMessage::SetMinAppendCapacity exceeded maximum length for single message")), 1);
    message.AppendUBYTE(0x7F);
    QCOMPARE(message.GetLength(), ZV_NET_DATA_SCALE(0xFFFF));
    QCOMPARE(message.GetUBYTE(0xFFFE), UBYTE(0x7F));
}

void cMessageTest::appendString_longerThanMaximumFailsBeforeNarrowing()
{
    cLogCapture capture;
    // 0x10001 bytes with its NUL would narrow to 1 in 16 bits.
    const std::string text(0x10000, 'x');
    cZVNetMessage message;
    message.AppendUBYTE(1);
    message.AppendString(text.c_str());
    QCOMPARE(message.GetLength(), ZV_NET_DATA_SCALE(1));
    QVERIFY(capture.Contains(QStringLiteral("exceeded maximum length")));
}

void cMessageTest::indexedGet_signedAndUnsigned()
{
    // Bytes FF FE 80 00 00 01: the word at 0 is 0xFFFE, or -2 signed; the long at 2 is 0x80000001;
    // the signed byte at 1 is 0xFE, or -2.
    cZVNetMessage message = MessageOf(QByteArray("\xFF\xFE\x80\x00\x00\x01", 6));
    QCOMPARE(message.GetSWORD(0), SWORD(-2));
    QCOMPARE(message.GetUWORD(0), UWORD(0xFFFE));
    QCOMPARE(message.GetSLONG(2), SLONG(std::int32_t(0x80000001u)));
    QCOMPARE(message.GetULONG(2), ULONG(0x80000001u));
    QCOMPARE(message.GetSBYTE(1), SBYTE(-2));
    message.SetUWORD(0xBEEF, 4);
    QCOMPARE(message.GetUWORD(4), UWORD(0xBEEF));
}

void cMessageTest::indexedAccess_outsideLengthIsSafe()
{
    cZVNetMessage message(64);
    // Length 3 inside a 64-byte buffer. The 4-byte set at 0 and the 5-byte string at 1 both reach
    // past that length, and every read reaching past it, including at index 0xFFFF, must give 0.
    message.SetLength(3);
    message.SetULONG(0x11223344, 0);
    message.SetString("long", 1);
    QCOMPARE(message.GetULONG(0), ULONG(0));
    QCOMPARE(message.GetUWORD(2), UWORD(0));
    QCOMPARE(message.GetUBYTE(0xFFFF), UBYTE(0));
}

void cMessageTest::read_sequenceDecodesValues()
{
    cZVNetMessage message;
    // Reads walk the values in the order they were appended, each moving the read index by its own
    // size, so nothing remains after the last one.
    message.AppendUWORD(7);
    message.AppendString("Gain");
    message.AppendSLONG(-5);
    message.AppendUBYTE(1);
    QCOMPARE(message.ReadUWORD(), UWORD(7));
    QCOMPARE(QByteArray(message.ReadString()), QByteArray("Gain"));
    QCOMPARE(message.ReadSLONG(), SLONG(-5));
    QCOMPARE(message.ReadUBYTE(), UBYTE(1));
    QCOMPARE(message.Remaining(), ZV_NET_DATA_SCALE(0));
}

void cMessageTest::read_pastLengthGivesZeroAndStays()
{
    cZVNetMessage message = MessageOf(QByteArray("\x12\x34\x56", 3));
    // From index 2 of 3 bytes, the 2- and 4-byte reads would pass the end, so they give 0 and
    // leave the index in place. The 1-byte read still gets 0x56 and moves the index to the length.
    message.mReadIndex = 2;
    QCOMPARE(message.ReadUWORD(), UWORD(0));
    QCOMPARE(message.mReadIndex, UWORD(2));
    QCOMPARE(message.ReadULONG(), ULONG(0));
    QCOMPARE(message.ReadUBYTE(), UBYTE(0x56));
    QCOMPARE(message.ReadUBYTE(), UBYTE(0));
    QCOMPARE(message.mReadIndex, UWORD(3));
}

void cMessageTest::readString_withoutNulIsEmptyAndStopsAtLength()
{
    // The first read yields ab. The rest, cd, has no NUL before the end, so the next read yields
    // an empty string but still moves the index to the length 5, and a QString read there gives an
    // empty QString.
    cZVNetMessage message = MessageOf(QByteArray("ab\0cd", 5));
    QCOMPARE(QByteArray(message.ReadString()), QByteArray("ab"));
    QCOMPARE(QByteArray(message.ReadString()), QByteArray(""));
    QCOMPARE(message.mReadIndex, UWORD(5));
    QCOMPARE(message.ReadQString(), QString());
    QCOMPARE(message.mReadIndex, UWORD(5));
}

void cMessageTest::getString_withoutNulIsEmpty()
{
    // An indexed string needs a NUL inside the length; name has none, and an index past the length
    // has no string either.
    const cZVNetMessage message = MessageOf(QByteArray("name", 4));
    QCOMPARE(QByteArray(message.GetString(0)), QByteArray(""));
    QVERIFY(!message.HasString(0));
    QVERIFY(!message.HasString(10));
}

void cMessageTest::readQString_roundTripsUtf8()
{
    // Non-ASCII characters make the UTF-8 byte count differ from the character count, and
    // GetQStringSize must give the byte count that AppendQString writes.
    const QString text = QStringLiteral("Recall caf\u00e9 \u00e4\u00f6\u00fc.cfg");
    cZVNetMessage message;
    message.AppendQString(text);
    QCOMPARE(message.GetLength(), cZVNetMessage::GetQStringSize(text));
    QCOMPARE(message.ReadQString(), text);
    // A message built with exactly the computed size must hold the indexed write in full.
    cZVNetMessage indexed(cZVNetMessage::GetQStringSize(text));
    indexed.SetQString(text, 0);
    QCOMPARE(indexed.ReadQString(), text);
}

void cMessageTest::adoptBuffer_takesOwnership()
{
    cZVNetMessage message(8);
    message.mReadIndex = 3;
    // The message takes this array in place of its 8-byte buffer. The adopted size sets both
    // length and capacity, and reading restarts at 0.
    UBYTE* data = new UBYTE[2]{0x01, 0x02};
    message.AdoptBuffer(data, 2, true);
    QCOMPARE(message.GetLength(), ZV_NET_DATA_SCALE(2));
    QCOMPARE(message.GetCapacity(), ZV_NET_DATA_SCALE(2));
    QCOMPARE(message.mReadIndex, UWORD(0));
    QCOMPARE(message.GetUWORD(0), UWORD(0x0102));
}

void cMessageTest::setCapacity_keepsPayload()
{
    cZVNetMessage message = MessageOf(QByteArray("\x01\x02\x03", 3));
    // Reserve only grows: asking for 100 raises the capacity and keeps the payload, and asking for
    // 10 afterwards leaves it at 100.
    message.Reserve(100);
    QCOMPARE(message.GetCapacity(), ZV_NET_DATA_SCALE(100));
    QCOMPARE(Payload(message), QByteArray("\x01\x02\x03", 3));
    message.Reserve(10);
    QCOMPARE(message.GetCapacity(), ZV_NET_DATA_SCALE(100));
}
