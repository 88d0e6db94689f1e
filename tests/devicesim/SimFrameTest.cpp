/*
 * Tests the frame codec on its own. EncodeSimFrame must build the header, optionally with a forced
 * length field. cSimFrameDecoder takes bytes through push() in any chunking and hands out one
 * whole frame per next() call. It must also skip and count bytes that cannot start a frame, refuse
 * oversized length claims, and report how many bytes it still holds.
 */
#include "devicesim/SimFrameTest.h"

#include "device-sim/SimFrame.h"

#include <QTest>

namespace {

QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(text);
}

} // namespace

void cSimFrameTest::encode_isByteExact_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("bytes");
    // Header: a5 a5, a zero byte, the command, then the payload length as 4 little-endian bytes.
    // An empty payload gives only the 8 header bytes.
    QTest::newRow("version request") << 0 << QByteArray() << Hex("a5a5000000000000");
    QTest::newRow("version reply 1.0") << 0 << Hex("0100") << Hex("a5a50000020000000100");
    QTest::newRow("pair reply") << 8 << Hex("0200000060000000") << Hex("a5a500080800000002000000" "60000000");
    QTest::newRow("command 255") << 255 << Hex("aa") << Hex("a5a500ff01000000aa");
}

void cSimFrameTest::encode_isByteExact()
{
    QFETCH(int, command);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, bytes);
    QCOMPARE(EncodeSimFrame({quint8(command), payload}).toHex(), bytes.toHex());
}

void cSimFrameTest::encode_lengthFieldOverride_keepsPayload()
{
    // The forced length 0x80000010 is written exactly as given (10 00 00 80), and the real 2-byte
    // payload still follows it.
    QCOMPARE(EncodeSimFrame({0, Hex("0100")}, 0x80000010u).toHex(), Hex("a5a50000100000800100").toHex());
}

// Every byte before the last leaves next() empty. The frame appears only when its last byte
// arrives, with nothing discarded.
void cSimFrameTest::decode_frameSplitIntoSingleBytes_isWhole()
{
    const QByteArray bytes = Hex("a5a500080800000002000000600000" "00");
    cSimFrameDecoder decoder;
    for (int i = 0; i < bytes.size() - 1; ++i) {
        decoder.push(bytes.mid(i, 1));
        QVERIFY(!decoder.next());
    }
    decoder.push(bytes.right(1));
    const std::optional<sSimFrame> frame = decoder.next();
    QVERIFY(frame);
    QCOMPARE(frame->command, quint8(8));
    QCOMPARE(frame->payload.toHex(), Hex("0200000060000000").toHex());
    QCOMPARE(decoder.discardedBytes(), qint64(0));
}

void cSimFrameTest::decode_skipsGarbageAndCountsIt_data()
{
    QTest::addColumn<QByteArray>("garbage");
    QTest::newRow("plain bytes") << Hex("0102030405");
    QTest::newRow("lone start byte") << Hex("a5");
    // Here a5 a5 is followed by a5 rather than zero, so it cannot start a frame and all five bytes
    // are dropped.
    QTest::newRow("start without zero") << Hex("a5a5a5a501");
}

void cSimFrameTest::decode_skipsGarbageAndCountsIt()
{
    QFETCH(QByteArray, garbage);
    cSimFrameDecoder decoder;
    decoder.push(garbage);
    QVERIFY(!decoder.next());
    decoder.push(Hex("a5a5000f00000000"));
    const std::optional<sSimFrame> frame = decoder.next();
    QVERIFY(frame);
    QCOMPARE(frame->command, quint8(15));
    QCOMPARE(decoder.discardedBytes(), qint64(garbage.size()));
    // Once the frame is taken, nothing stays buffered.
    QCOMPARE(decoder.pendingBytes(), 0);
}

void cSimFrameTest::decode_lengthAboveLimit_resynchronisesOnNextFrame()
{
    cSimFrameDecoder decoder;
    // A header claiming 513 bytes, then a real frame: the claim is refused
    // instead of swallowing the frame behind it.
    decoder.push(Hex("a5a5000201020000") + Hex("a5a5000000000000"));
    const std::optional<sSimFrame> frame = decoder.next();
    QVERIFY(frame);
    QCOMPARE(frame->command, quint8(0));
    // Only the 8 header bytes of the refused claim count as discarded.
    QCOMPARE(decoder.discardedBytes(), qint64(8));
}

void cSimFrameTest::decode_incompleteFrame_waitsForTheRest()
{
    cSimFrameDecoder decoder;
    decoder.push(Hex("a5a5000602000000aa"));
    QVERIFY(!decoder.next());
    // All 9 bytes stay buffered while the second payload byte is missing.
    QCOMPARE(decoder.pendingBytes(), 9);
    decoder.push(Hex("bb"));
    const std::optional<sSimFrame> frame = decoder.next();
    QVERIFY(frame);
    QCOMPARE(frame->payload, Hex("aabb"));
}
