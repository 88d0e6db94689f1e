#include "network/TCPConnectionSocketTest.h"

#include "kernel/Message.h"
#include "network/TCPConnection.h"
#include "support/NetworkTestSupport.h"

#include <QSignalSpy>
#include <QTest>

namespace {

constexpr UWORD kLinkId = 2;

const QByteArray kPayload(1, '\x7f');

QByteArray ExpectedFrame(ZV_NET_DATA_SCALE method)
{
    return nTestFrames::V1(kLinkId, 5, 6, method, kPayload);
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

    QByteArray rest;
    const QList<QByteArray> frames = ReadFrames(pair.client, 3, rest);
    QCOMPARE(frames, (QList<QByteArray>{ExpectedFrame(0x1000), ExpectedFrame(0x1001), ExpectedFrame(0x1002)}));
    QCOMPARE(tcp.GetWrittenBuffers(), ULONG(3));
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
}
