#include "network/TCPConnectionSocketTest.h"

#include "kernel/Message.h"
#include "network/RecordingLink.h"
#include "network/TCPConnection.h"
#include "support/NetworkTestSupport.h"

#include <QEventLoop>
#include <QTimer>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr UWORD kLinkId = 2;

const QByteArray kPayload(1, '\x7f');

QByteArray ExpectedFrame(ZV_NET_DATA_SCALE method)
{
    return nTestFrames::V1(kLinkId, 5, 6, method, kPayload);
}

// The frames of methods 0x1000 to 0x1002, as QueueMessages queues them.
QList<QByteArray> ExpectedThreeFrames()
{
    return {ExpectedFrame(0x1000), ExpectedFrame(0x1001), ExpectedFrame(0x1002)};
}

QList<QByteArray> ReadThreeFrames(QTcpSocket& socket)
{
    QByteArray rest;
    return ReadFrames(socket, 3, rest);
}

// Queues `frames` frames of 1000 bytes; the bytes the peer should receive.
QByteArray QueueBurst(cTCPConnection& tcp, int frames)
{
    const QByteArray payload(1000, '\x5a');
    QByteArray expected;
    for (int i = 0; i < frames; ++i) {
        const auto method = ZV_NET_DATA_SCALE(0x1000 + i);
        const cZVNetMessage message = MakeZVNetMessage(kLinkId, 5, 6, method, payload);
        tcp.SendMessage(&message);
        expected += nTestFrames::V1(kLinkId, 5, 6, method, payload);
    }
    return expected;
}

// Shrinks the send buffer of the pair's accepted socket, which tcp writes, and
// transmits a burst of `frames` frames: more than the system takes at once,
// so the socket keeps the rest. The bytes the peer should receive.
QByteArray TransmitBurstPastTheSendBuffer(sSocketPair& pair, cTCPConnection& tcp, int frames)
{
    pair.accepted->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 4096);
    const QByteArray expected = QueueBurst(tcp, frames);
    QCoreApplication::sendPostedEvents(&tcp, QEvent::MetaCall);
    return expected;
}

void QueueMessages(cTCPConnection& tcp, std::initializer_list<ZV_NET_DATA_SCALE> methods)
{
    for (ZV_NET_DATA_SCALE method : methods) {
        const cZVNetMessage message = MakeZVNetMessage(kLinkId, 5, 6, method, kPayload);
        tcp.SendMessage(&message);
    }
}

} // namespace

void cTCPConnectionSocketTest::transmit_writesQueuedFramesInOrder()
{
    sSocketPair pair;
    QVERIFY(pair.Open());
    cTCPConnection tcp(pair.accepted.get(), kLinkId);

    QueueMessages(tcp, {0x1000, 0x1001, 0x1002});
    QCoreApplication::processEvents();
    while (pair.accepted->bytesToWrite() > 0) {
        QVERIFY(pair.accepted->waitForBytesWritten(kNetworkWaitMs));
    }

    QCOMPARE(ReadThreeFrames(pair.client), ExpectedThreeFrames());
    QCOMPARE(tcp.GetWrittenBuffers(), ULONG(3));
}

// More than the kernel takes at once (the send buffer is made small): the rest waits in the socket, which
// writes it from the event loop as the peer reads.
void cTCPConnectionSocketTest::burstLargerThanTheKernelTakes_arrivesWholeInOrder()
{
    constexpr int kFrames = 2000;
    sSocketPair pair;
    QVERIFY(pair.Open());
    cTCPConnection tcp(pair.accepted.get(), kLinkId);

    const QByteArray expected = TransmitBurstPastTheSendBuffer(pair, tcp, kFrames);
    QVERIFY(pair.accepted->bytesToWrite() > 0);
    QVERIFY(pair.accepted->bytesToWrite() < expected.size());
    QByteArray received;
    QEventLoop loop;
    QObject::connect(&pair.client, &QIODevice::readyRead, &loop, [&] {
        received += pair.client.readAll();
        if (received.size() >= expected.size()) {
            loop.quit();
        }
    });
    QTimer::singleShot(kNetworkWaitMs, &loop, &QEventLoop::quit);
    loop.exec();

    QCOMPARE(received.size(), expected.size());
    QVERIFY(received == expected);
    QCOMPARE(tcp.GetWrittenBuffers(), ULONG(kFrames));
}

void cTCPConnectionSocketTest::peerBye_isAnsweredWithOneBye()
{
    sSocketPair pair;
    QVERIFY(pair.Open());
    cTCPConnection tcp(pair.accepted.get(), kLinkId);
    QSignalSpy disconnected(&tcp, &cTCPConnection::TCPConnectionDisconnected);

    pair.client.write(nTestFrames::Bye());
    QVERIFY(disconnected.wait(kNetworkWaitMs));
    pair.accepted->close();

    QByteArray rest;
    const QList<QByteArray> frames = ReadFrames(pair.client, 2, rest);
    QCOMPARE(frames, QList<QByteArray>{nTestFrames::Bye()});
    QVERIFY(rest.isEmpty());
    QCOMPARE(disconnected.count(), 1);
}

void cTCPConnectionSocketTest::politeClose_writesQueuedFramesThenBye()
{
    sSocketPair pair;
    QVERIFY(pair.Open());
    cTCPConnection tcp(pair.accepted.get(), kLinkId);

    QueueMessages(tcp, {0x1003, 0x1004});
    tcp.Disconnect(false);
    pair.accepted->close();

    QByteArray rest;
    const QList<QByteArray> frames = ReadFrames(pair.client, 4, rest);
    QCOMPARE(frames, (QList<QByteArray>{ExpectedFrame(0x1003), ExpectedFrame(0x1004), nTestFrames::Bye()}));
}

void cTCPConnectionSocketTest::immediateClose_cutsWithoutBye()
{
    sSocketPair pair;
    QVERIFY(pair.Open());
    cTCPConnection tcp(pair.accepted.get(), kLinkId);
    QSignalSpy disconnected(&tcp, &cTCPConnection::TCPConnectionDisconnected);

    QueueMessages(tcp, {0x1005});
    tcp.Disconnect(true);

    QByteArray rest;
    QVERIFY(ReadFrames(pair.client, 1, rest).isEmpty());
    QVERIFY(rest.isEmpty());
    QVERIFY(!tcp.IsByeSent());
    QCOMPARE(disconnected.count(), 1);
    QCOMPARE(pair.client.state(), QAbstractSocket::UnconnectedState);
}

// The half keeps a second descriptor for writes from other threads; it must
// not hold the connection open once the socket itself is closed.
void cTCPConnectionSocketTest::socketClosedByItsOwner_endsTheConnection()
{
    sSocketPair pair;
    QVERIFY(pair.Open());
    cTCPConnection tcp(pair.accepted.get(), kLinkId);

    pair.accepted->abort();

    QByteArray rest;
    QVERIFY(ReadFrames(pair.client, 1, rest).isEmpty());
    QCOMPARE(pair.client.state(), QAbstractSocket::UnconnectedState);
}

void cTCPConnectionSocketTest::framesRelayedByAnotherLink_areWrittenWithoutAWake()
{
    sSocketPair pair;
    QVERIFY(pair.Open());
    cTCPConnection tcp(pair.accepted.get(), kLinkId);
    QSignalSpy wakes(&tcp, &cConnectionBaseQt::Send);
    cRecordingLink sender(1);
    sender.duringTransmit = [&] { QueueMessages(tcp, {0x1000, 0x1001}); };

    sender.Queue('s');
    sender.RunPostedTransmit();
    QCOMPARE(wakes.count(), 0);
    QueueMessages(tcp, {0x1002});
    QCOMPARE(wakes.count(), 1);
    QCoreApplication::sendPostedEvents(&tcp, QEvent::MetaCall);

    QCOMPARE(ReadThreeFrames(pair.client), ExpectedThreeFrames());
    QCOMPARE(tcp.GetWrittenBuffers(), ULONG(3));
}

// Bytes the socket still holds must reach the peer before any relayed frame:
// the relaying link leaves the frame to the link's own thread.
void cTCPConnectionSocketTest::framesRelayedWhileTheSocketHoldsBytes_wakeTheLinkAndKeepTheOrder()
{
    constexpr int kFrames = 500;
    sSocketPair pair;
    QVERIFY(pair.Open());
    cTCPConnection tcp(pair.accepted.get(), kLinkId);
    QByteArray expected = TransmitBurstPastTheSendBuffer(pair, tcp, kFrames);
    QVERIFY(pair.accepted->bytesToWrite() > 0);
    // The peer reads while this thread's event loop is still: the system's
    // buffer has room again, and the socket still holds bytes.
    QByteArray received;
    QVERIFY(pair.client.waitForReadyRead(kNetworkWaitMs));
    received += pair.client.readAll();
    QSignalSpy wakes(&tcp, &cConnectionBaseQt::Send);
    cRecordingLink sender(1);
    sender.duringTransmit = [&] { QueueMessages(tcp, {0x1001}); };
    expected += ExpectedFrame(0x1001);

    sender.Queue('s');
    sender.RunPostedTransmit();
    QCOMPARE(wakes.count(), 1);
    while (received.size() < expected.size() && WaitForSocket(pair.client)) {
        received += pair.client.readAll();
    }

    QCOMPARE(received.size(), expected.size());
    QVERIFY(received == expected);
}
