/*
 * Drives the TCP half of a connection without a live peer. Frames built by nTestFrames are pushed
 * straight into its byte parser through the probe's Feed. What it would write is read back from
 * its transmit queue. Each fixture gives it a QTcpSocket that is never connected, so every check
 * rests on signals caught by QSignalSpy, lines caught by cLogCapture, or messages that a
 * cKernelFixture pumps to recording objects. Tests that reach registry objects build the kernel
 * fixture before the recording target and call Pump after feeding, so delivered messages are
 * inspected only after the pump.
 */
#include "network/TCPConnectionTest.h"

#include "kernel/Locks.h"
#include "kernel/Message.h"
#include "network/TCPConnection.h"
#include "support/KernelFixture.h"
#include "support/LogCapture.h"
#include "support/NetworkTestSupport.h"
#include "support/RecordingNetObject.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <atomic>
#include <memory>

namespace {

// Link id given to the probe; it is the number expected in log lines ("connection 4") and in
// mConnectionId of every delivered message.
constexpr UWORD kLinkId = 4;

/// The TCP half with its queue readable.
class cTCPConnectionProbe : public cTCPConnection {
public:
    using cTCPConnection::cTCPConnection;

    // Hands all bytes to the parser as a single read; two calls model a stream that the socket
    // split across reads.
    void Feed(const QByteArray& bytes) { ReceiveBytes(reinterpret_cast<const UBYTE*>(bytes.constData()), ULONG(bytes.size())); }
    /// The queued frames, oldest first.
    QList<QByteArray> Queued()
    {
        // Holds mQueueMutex for the whole walk so the byte buffer and its frameSizes list are read
        // as one consistent snapshot.
        cMutexLocker lock(mQueueMutex);
        QList<QByteArray> frames;
        // The queue keeps frames back to back in one buffer with their lengths alongside; stepping
        // by each size cuts them apart, e.g. sizes {13, 13} give bytes 0..12 and 13..25.
        const char* frame = reinterpret_cast<const char*>(mTransmitQueue.bytes.data());
        for (ULONG size : mTransmitQueue.frameSizes) {
            frames.append(QByteArray(frame, int(size)));
            frame += size;
        }
        return frames;
    }
};

// Socket is declared first, so it is built before the connection that takes its address and
// destroyed after it.
struct sTCPFixture {
    QTcpSocket socket;
    cTCPConnectionProbe tcp{&socket, kLinkId};
};

/// A message on the link from handle 3 to handle 2 with `length` zero bytes.
cZVNetMessage MakeMessage(ZV_NET_DATA_SCALE method, int length)
{
    // The payload is `length` zero bytes, so the V1 frame size is 12 header bytes plus length: one
    // byte gives a 13-byte frame.
    return MakeZVNetMessage(kLinkId, 2, 3, method, QByteArray(length, '\0'));
}

} // namespace

// A port of -1 means that signal must not fire, and an empty log means no line at all. Only
// version 3 raises the hello or hello-ack signal; a version 2 hello is ignored silently, while a
// version 4 ack is logged. Short handshake frames are logged with their type and byte count. An
// empty body, type 03 and type 04 yield nothing. The type 04 row carries the same trailing bytes
// as the V2 switch 05030000, so only the type keeps it from switching.
void cTCPConnectionTest::handshake_emitsPortOrLogs_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("helloPort");
    QTest::addColumn<int>("helloAckPort");
    QTest::addColumn<QString>("log");
    QTest::newRow("hello version 3") << nTestFrames::Hello(1, 3, 51413) << 51413 << -1 << QString();
    QTest::newRow("hello version 2") << nTestFrames::Hello(1, 2, 51413) << -1 << -1 << QString();
    QTest::newRow("hello ack version 3") << nTestFrames::Hello(2, 3, 51325) << -1 << 51325 << QString();
    QTest::newRow("hello ack version 4") << nTestFrames::Hello(2, 4, 51325) << -1 << -1
                                         << QStringLiteral("CONNECTION HELLO received with version: 4");
    QTest::newRow("hello of three bytes") << nTestFrames::Utility(QByteArray::fromHex("0103c8")) << -1 << -1
                                          << QStringLiteral("Handshake message 1 of 3 bytes ignored on connection 4");
    QTest::newRow("hello ack of one byte") << nTestFrames::Utility(QByteArray::fromHex("02")) << -1 << -1
                                           << QStringLiteral("Handshake message 2 of 1 bytes ignored on connection 4");
    QTest::newRow("empty utility frame") << nTestFrames::Utility({}) << -1 << -1 << QString();
    QTest::newRow("heartbeat over tcp") << nTestFrames::Utility(QByteArray::fromHex("03")) << -1 << -1 << QString();
    QTest::newRow("reserved type") << nTestFrames::Utility(QByteArray::fromHex("04030000")) << -1 << -1 << QString();
}

void cTCPConnectionTest::handshake_emitsPortOrLogs()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, helloPort);
    QFETCH(int, helloAckPort);
    QFETCH(QString, log);
    sTCPFixture fixture;
    QSignalSpy hello(&fixture.tcp, &cTCPConnection::HelloReceived);
    QSignalSpy helloAck(&fixture.tcp, &cTCPConnection::HelloAckReceived);
    cLogCapture capture;

    fixture.tcp.Feed(frame);

    // Zero or one emission depending on whether the row names a port.
    QCOMPARE(hello.count(), helloPort < 0 ? 0 : 1);
    QCOMPARE(helloAck.count(), helloAckPort < 0 ? 0 : 1);
    if (helloPort >= 0) {
        QCOMPARE(hello.at(0).at(0).value<ushort>(), ushort(helloPort));
    }
    if (helloAckPort >= 0) {
        QCOMPARE(helloAck.at(0).at(0).value<ushort>(), ushort(helloAckPort));
    }
    // Exactly one captured line when a log is expected and none otherwise, so a row may not log
    // anything extra.
    QCOMPARE(capture.Lines().count(), log.isEmpty() ? 0 : 1);
    if (!log.isEmpty()) {
        QVERIFY2(capture.Contains(log), qPrintable(capture.Lines().join(QLatin1Char('\n'))));
    }
    // No handshake row may switch the link to V2 or queue a reply frame.
    QVERIFY(!fixture.tcp.IsV2());
    QVERIFY(fixture.tcp.Queued().isEmpty());
}

// Three messages queued back to back raise Send once, not once per frame, and stay separate V1
// frames in call order.
void cTCPConnectionTest::burstOfFrames_emitsOneSendInOrder()
{
    sTCPFixture fixture;
    QSignalSpy send(&fixture.tcp, &cConnectionBaseQt::Send);

    for (ZV_NET_DATA_SCALE method : {0x1000, 0x1001, 0x1002}) {
        const cZVNetMessage message = MakeMessage(method, 1);
        fixture.tcp.SendMessage(&message);
    }

    QCOMPARE(send.count(), 1);
    const QList<QByteArray> queued = fixture.tcp.Queued();
    QCOMPARE(queued.size(), 3);
    QCOMPARE(queued.at(0), nTestFrames::V1(kLinkId, 2, 3, 0x1000, QByteArray(1, '\0')));
    QCOMPARE(queued.at(1), nTestFrames::V1(kLinkId, 2, 3, 0x1001, QByteArray(1, '\0')));
    QCOMPARE(queued.at(2), nTestFrames::V1(kLinkId, 2, 3, 0x1002, QByteArray(1, '\0')));
}

// The utility frame 05030000 switches the link mid-stream. The message queued before it stays V1
// at 5 + 12 = 17 bytes; the one after becomes V2 at 5 + 20 = 25 bytes and starts with 0xF1.
void cTCPConnectionTest::useV2_switchesMessagesToV2Frames()
{
    sTCPFixture fixture;
    const cZVNetMessage message = MakeMessage(0x1000, 5);
    fixture.tcp.SendMessage(&message);

    fixture.tcp.Feed(nTestFrames::Utility(QByteArray::fromHex("05030000")));
    fixture.tcp.SendMessage(&message);

    QVERIFY(fixture.tcp.IsV2());
    const QList<QByteArray> queued = fixture.tcp.Queued();
    QCOMPARE(queued.size(), 2);
    QCOMPARE(queued.at(0).size(), 5 + 12);
    QCOMPARE(queued.at(1).size(), 5 + 20);
    QCOMPARE(quint8(queued.at(1).at(0)), quint8(0xF1));
}

// A repeated bye gives one disconnect. IsByeSent is true, yet the queue is empty afterwards:
// neither SendMessage nor SendHello queues anything once the link is closing.
void cTCPConnectionTest::bye_closesOnceAndStopsQueueing()
{
    sTCPFixture fixture;
    QSignalSpy disconnected(&fixture.tcp, &cTCPConnection::TCPConnectionDisconnected);

    fixture.tcp.Feed(nTestFrames::Bye());
    fixture.tcp.Feed(nTestFrames::Bye());
    const cZVNetMessage message = MakeMessage(0x1000, 1);
    fixture.tcp.SendMessage(&message);
    fixture.tcp.SendHello(1);

    QCOMPARE(disconnected.count(), 1);
    QVERIFY(fixture.tcp.IsByeSent());
    QVERIFY(fixture.tcp.Queued().isEmpty());
}

// After its own Disconnect(false), a bye from the peer and a second Disconnect add no further
// TCPConnectionDisconnected.
void cTCPConnectionTest::byeAfterOwnClose_isNotAnsweredAgain()
{
    sTCPFixture fixture;
    QSignalSpy disconnected(&fixture.tcp, &cTCPConnection::TCPConnectionDisconnected);

    fixture.tcp.Disconnect(false);
    fixture.tcp.Feed(nTestFrames::Bye());
    fixture.tcp.Disconnect(false);

    QCOMPARE(disconnected.count(), 1);
}

// The four-byte body "BYE!" is one byte longer than the bye, so only an exact body closes the
// link, not a matching prefix.
void cTCPConnectionTest::byeWithExtraByte_isNotAClose()
{
    sTCPFixture fixture;
    QSignalSpy disconnected(&fixture.tcp, &cTCPConnection::TCPConnectionDisconnected);

    fixture.tcp.Feed(nTestFrames::Utility(QByteArrayLiteral("BYE!")));

    QCOMPARE(disconnected.count(), 0);
    QVERIFY(!fixture.tcp.IsByeSent());
}

// One read carries a bye, a hello and the V2 switch; parsing stops at the bye, so neither later
// frame takes effect.
void cTCPConnectionTest::framesAfterBye_areNotRead()
{
    sTCPFixture fixture;
    QSignalSpy hello(&fixture.tcp, &cTCPConnection::HelloReceived);

    fixture.tcp.Feed(nTestFrames::Bye() + nTestFrames::Hello(1, 3, 7) + nTestFrames::Utility(QByteArray::fromHex("05030000")));

    QCOMPARE(hello.count(), 0);
    QVERIFY(!fixture.tcp.IsV2());
}

// Add carries five words and remove four. The first word (0 or 7 here) is replaced by the link id
// on delivery, and the rest arrive unchanged; bytes after the fifth word are accepted. listeners
// is the inform-list size expected on PARAMETER_BASE afterwards.
void cTCPConnectionTest::informListRequest_refersBackOverTheLink_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("listeners");
    QTest::newRow("add") << int(M_OBJECT_ADD_TO_INFORM_LIST) << Words({0, 9, 0x1000, 0x1000, 0}) << 1;
    QTest::newRow("add with trailing bytes") << int(M_OBJECT_ADD_TO_INFORM_LIST) << Words({7, 9, 0x1000, 0x1000, 0, 0xABCD}) << 1;
    QTest::newRow("remove") << int(M_OBJECT_REMOVE_FROM_INFORM_LIST) << Words({0, 9, 0x1000, 0x1000}) << 0;
}

void cTCPConnectionTest::informListRequest_refersBackOverTheLink()
{
    QFETCH(int, method);
    QFETCH(QByteArray, payload);
    QFETCH(int, listeners);
    cKernelFixture kernel;
    cRecordingNetObject target("Inform Target", 1);
    sTCPFixture fixture;

    // Sent on link 0 to the target from handle 9. After delivery, both mConnectionId and the first
    // payload word read kLinkId, so the target's listener entry points back over this link.
    fixture.tcp.Feed(nTestFrames::V1(0, target.GetHandle(), 9, UWORD(method), payload));
    kernel.Pump();

    const std::vector<cZVNetMessage> received = target.MessagesWith(ZV_NET_DATA_SCALE(method));
    QCOMPARE(received.size(), std::size_t(1));
    QCOMPARE(received.front().mConnectionId, kLinkId);
    QCOMPARE(received.front().GetUWORD(0), kLinkId);
    QCOMPARE(PayloadOf(received.front()).mid(2), payload.mid(2));
    QCOMPARE(int(target.GetNumberOfInformListItems(PARAMETER_BASE)), listeners);
}

// Add needs its five words (10 bytes) and remove its four (8 bytes), so lengths 9 and 7 are one
// byte short; 0 and 1 cover an empty and a one-byte body.
void cTCPConnectionTest::shortInformListRequest_isDroppedAndLogged_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("length");
    QTest::newRow("empty add") << int(M_OBJECT_ADD_TO_INFORM_LIST) << 0;
    QTest::newRow("add of one byte") << int(M_OBJECT_ADD_TO_INFORM_LIST) << 1;
    QTest::newRow("add of nine bytes") << int(M_OBJECT_ADD_TO_INFORM_LIST) << 9;
    QTest::newRow("empty remove") << int(M_OBJECT_REMOVE_FROM_INFORM_LIST) << 0;
    QTest::newRow("remove of seven bytes") << int(M_OBJECT_REMOVE_FROM_INFORM_LIST) << 7;
}

void cTCPConnectionTest::shortInformListRequest_isDroppedAndLogged()
{
    QFETCH(int, method);
    QFETCH(int, length);
    cKernelFixture kernel;
    sTCPFixture fixture;
    cLogCapture capture;

    // No pump: a dropped request never enters the kernel's buffer, which Buffered shows as zero.
    fixture.tcp.Feed(nTestFrames::V1(0, 1, 2, UWORD(method), QByteArray(length, '\x55')));

    QCOMPARE(kernel.Buffered(), ULONG(0));
    // One log line per dropped frame, naming its length and method in decimal.
    QCOMPARE(capture.Count(QStringLiteral("Inform-list request of %1 bytes dropped, method %2, connection 4").arg(length).arg(method)), 1);
}

void cTCPConnectionTest::byeFrame_isSevenExactBytes()
{
    // The same seven bytes that the dotted-address socket test expects on the wire, with BYE as
    // the readable middle.
    QCOMPARE(cConnectionBaseQt::MakeByeFrame(), QByteArray::fromHex("e00003425945e7"));
}

// A frame that would take the backlog past its bound is dropped whole; the
// link hears of it once, however many follow.
void cTCPConnectionTest::sendBacklog_beyondItsBound_isRefusedAndReportedOnce()
{
    // Each frame is 1 payload byte plus a 12-byte header.
    constexpr int kFrameBytes = 1 + 12;
    sTCPFixture fixture;
    // The limit is 3 * 13 + 13 / 2 = 39 + 6 = 45 bytes. Three frames fit in 39 bytes; a fourth
    // would make 52, so it and the fifth are refused whole.
    fixture.tcp.SetSendBacklogLimit(3 * kFrameBytes + kFrameBytes / 2);
    QSignalSpy exceeded(&fixture.tcp, &cConnectionBaseQt::SendBacklogExceeded);

    const cZVNetMessage message = MakeMessage(0x1000, 1);
    for (int i = 0; i < 5; ++i) {
        fixture.tcp.SendMessage(&message);
    }

    // Two refusals, one report: SendBacklogExceeded fires only once.
    QCOMPARE(exceeded.count(), 1);
    QCOMPARE(fixture.tcp.Queued().size(), 3);
}

// Once the link has left its slot its id may name another link: nothing it
// still parses reaches the registry or the handshake.
void cTCPConnectionTest::detachedLink_dropsWhatItStillReceives()
{
    cKernelFixture kernel;
    cRecordingNetObject target("Detached Target", 1);
    sTCPFixture fixture;
    // The flag is shared with the connection, so storing true here changes what the connection
    // reads on its next parse.
    const auto detached = std::make_shared<std::atomic<bool>>(false);
    fixture.tcp.SetDetachedFlag(detached);
    QSignalSpy hello(&fixture.tcp, &cTCPConnection::HelloReceived);
    const QByteArray set = nTestFrames::V1(0, target.GetHandle(), 9, PARAMETER_BASE, Words({1}));

    // The first set arrives before detaching and is the only message the target counts.
    fixture.tcp.Feed(set);
    detached->store(true);
    // After detaching, the same set, a hello and an inform-list add are parsed but dropped: no
    // second set, no listener, no hello signal.
    fixture.tcp.Feed(set + nTestFrames::Hello(1, 3, 7) + nTestFrames::V1(0, target.GetHandle(), 9,
                                                                        M_OBJECT_ADD_TO_INFORM_LIST,
                                                                        Words({0, 9, 0x1000, 0x1000, 0})));
    kernel.Pump();

    QCOMPARE(target.Count(PARAMETER_BASE), 1);
    QCOMPARE(target.GetNumberOfInformListItems(PARAMETER_BASE), ZV_NET_DATA_SCALE(0));
    QCOMPARE(hello.count(), 0);
}

// More messages in one read than the link hands over at once, split over
// two reads inside a frame's header.
void cTCPConnectionTest::longRead_deliversEveryMessageInOrder()
{
    cKernelFixture kernel;
    cRecordingNetObject target("Read Target", 1);
    sTCPFixture fixture;
    QByteArray stream;
    // Each frame has one word, so it is 12 + 2 = 14 bytes; word i carries the frame's index so
    // order can be checked.
    for (UWORD i = 0; i < 700; ++i) {
        stream += nTestFrames::V1(0, target.GetHandle(), 9, PARAMETER_BASE, Words({i}));
    }
    // 600 * 14 + 5 cuts five bytes into frame 601's header, so the parser must keep a partial
    // header across reads.
    const int split = 600 * 14 + 5;

    fixture.tcp.Feed(stream.left(split));
    fixture.tcp.Feed(stream.mid(split));
    kernel.Pump();

    const std::vector<cZVNetMessage> received = target.MessagesWith(PARAMETER_BASE);
    QCOMPARE(received.size(), std::size_t(700));
    for (UWORD i = 0; i < 700; ++i) {
        // Messages arrive in stream order with value i, each tagged with this link's id.
        QCOMPARE(received[i].GetUWORD(0), i);
        QCOMPARE(received[i].mConnectionId, kLinkId);
    }
}
