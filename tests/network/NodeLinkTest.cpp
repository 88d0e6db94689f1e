#include "network/NodeLinkTest.h"

#include "kernel/ActionTickDriver.h"
#include "kernel/Locks.h"
#include "kernel/Message.h"
#include "kernel/RegistryRouter.h"
#include "kernel/Syscall.h"
#include "network/NetworkConnection.h"
#include "network/NodeFixture.h"
#include "network/RegistryAccess.h"
#include "network/TransportBridge.h"
#include "network/ZVNetTCPServer.h"
#include "support/KernelFixture.h"
#include "support/LogCapture.h"
#include "support/NetworkTestSupport.h"
#include "support/RawPeer.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <iostream>
#include <random>
#include <streambuf>
#include <thread>

namespace {

/// A thread that calls `send` over and over until it is destroyed.
class cSendingThread {
public:
    explicit cSendingThread(std::function<void()> send)
        : mThread([this, send = std::move(send)] {
            while (!mStop.load()) {
                send();
                mSent.fetch_add(1);
            }
        })
    {
    }
    ~cSendingThread()
    {
        mStop.store(true);
        mThread.join();
    }
    cSendingThread(const cSendingThread&) = delete;
    cSendingThread& operator=(const cSendingThread&) = delete;

    /// Waits (bounded) until `count` more sends have been made; false when they were not.
    bool WaitForMoreSends(int count)
    {
        const int target = mSent.load() + count;
        return WaitUntil([this, target] { return mSent.load() > target; });
    }

private:
    std::atomic<bool> mStop{false};
    std::atomic<int> mSent{0};
    std::thread mThread;
};

constexpr UWORD kPeerHandle = 7;
constexpr UWORD kLinkId = 1;

/// Hands out the native descriptors of accepted sockets, as the node's
/// server gets them.
class cDescriptorServer : public QTcpServer {
public:
    QList<qintptr> mDescriptors;

protected:
    void incomingConnection(qintptr handle) override { mDescriptors << handle; }
};

/// Connects the peer and runs the handshake; false at the failure bound.
bool Join(sNodeFixture& node, cRawPeer& peer)
{
    return peer.Connect(node.TcpPort()) && peer.Handshake() != 0;
}

/// count frames back to back, frame i made by make(i).
QByteArray Repeated(int count, const std::function<QByteArray(int)>& make)
{
    QByteArray frames;
    for (int i = 0; i < count; ++i) {
        frames += make(i);
    }
    return frames;
}

/// A linked peer: connected, handshaken, listening to object.
bool LinkListener(sNodeFixture& node, cRawPeer& peer, cLinkedObject& object)
{
    if (!Join(node, peer)) {
        return false;
    }
    peer.Listen(object.GetHandle(), kPeerHandle, PARAMETER_BASE);
    return WaitUntil([&object] { return object.Listeners() == 1; });
}

/// Tells the object's listeners a new value, as a unit does after a change.
void Inform(cLinkedObject& object, const QByteArray& value)
{
    cZVNetMessage message = MakeZVNetMessage(INVALID_CONNECTION_ID, INVALID_HANDLE, INVALID_HANDLE, PARAMETER_BASE, value);
    cRegistryLocker lock;
    object.SendToInformList(message);
}

/// Reads frames until the answer to a look-up; the other frames before it.
QList<QByteArray> FramesUntilAnswer(cRawPeer& peer)
{
    QList<QByteArray> frames;
    for (QByteArray frame = peer.NextFrame(); !frame.isEmpty(); frame = peer.NextFrame()) {
        if (MethodOf(frame) == M_REPLY_OK || MethodOf(frame) == M_REPLY_FAIL) {
            break;
        }
        frames << frame;
    }
    return frames;
}

/// Points the node's outgoing links at a port on 127.0.0.2 (not the peer's
/// address) that never answers; attempts give up after connectAttemptMs.
bool AimAtSilence(sNodeFixture& node, cUnansweredPort& silent, int connectAttemptMs)
{
    if (!silent.Open(QHostAddress(QStringLiteral("127.0.0.2")))) {
        return false;
    }
    node.manager->SetPorts({silent.Port(), node.udpBase});
    sNetworkLimits limits;
    limits.connectAttemptMs = connectAttemptMs;
    node.manager->SetLimits(limits);
    return true;
}

/// A look-up of name sent by the peer, as a frame.
QByteArray FindRequest(const QByteArray& name)
{
    return nTestFrames::V1(0, REGISTRY_HANDLE, kPeerHandle, M_REG_FIND_OBJECT, name + '\0');
}

/// A temporary folder as the working folder of the process while it lives.
struct sWorkingFolder {
    sWorkingFolder() : mPrevious(QDir::currentPath()) { QDir::setCurrent(mFolder.path()); }
    ~sWorkingFolder() { QDir::setCurrent(mPrevious); }
    QString FilePath(const QString& name) const { return mFolder.filePath(name); }

    QTemporaryDir mFolder;
    QString mPrevious;
};

/// Holds back the first thread that logs a line containing the trigger,
/// inside the log routine, until Open; every line is kept as cLogCapture does.
class cLogGate : public std::streambuf {
public:
    explicit cLogGate(const std::string& trigger)
        : mTrigger(trigger)
        , mPrevious(std::cout.rdbuf(this))
    {
    }
    ~cLogGate() override
    {
        Open();
        std::cout.rdbuf(mPrevious);
    }

    /// Waits (bounded) until a thread is held.
    bool WaitUntilHeld()
    {
        cMutexLocker lock(mMutex);
        while (!mHeld) {
            if (!WaitOnCondition(mCondition, mMutex, kNetworkWaitMs)) {
                return mHeld;
            }
        }
        return true;
    }
    void Open()
    {
        cMutexLocker lock(mMutex);
        mOpen = true;
        mCondition.wakeAll();
    }

protected:
    int overflow(int character) override
    {
        if (character == traits_type::eof()) {
            return traits_type::not_eof(character);
        }
        if (character != '\n') {
            mLine += char(character);
            return character;
        }
        const bool trigger = mLine.find(mTrigger) != std::string::npos;
        mLine.clear();
        cMutexLocker lock(mMutex);
        if (trigger && !mHeld) {
            mHeld = true;
            mCondition.wakeAll();
            while (!mOpen) {
                WaitOnCondition(mCondition, mMutex);
            }
        }
        return character;
    }

private:
    const std::string mTrigger;
    std::streambuf* mPrevious;
    std::string mLine; // written by the logging threads, one at a time under the log's mutex
    QMutex mMutex;
    QWaitCondition mCondition;
    bool mHeld = false; // guarded by mMutex
    bool mOpen = false; // guarded by mMutex
};

QStringList Lines(const std::vector<std::string>& texts)
{
    QStringList lines;
    for (const std::string& text : texts) {
        lines << QString::fromStdString(text);
    }
    return lines;
}

} // namespace

void cNodeLinkTest::handshake_exchangesUdpPortsAndStartsHeartbeat()
{
    sNodeFixture node;
    cRawPeer peer;
    QVERIFY(peer.Connect(node.TcpPort()));

    const quint16 nodeUdpPort = peer.Handshake();
    quint16 senderPort = 0;
    const QByteArray heartbeat = peer.NextDatagram(&senderPort);

    QCOMPARE(nodeUdpPort, quint16(node.udpBase + kLinkId));
    QCOMPARE(heartbeat, QByteArray::fromHex("e0000103e7"));
    QCOMPARE(senderPort, nodeUdpPort);
    QCOMPARE(node.manager->GetHostName(kLinkId), std::string("127.0.0.1"));
    QCOMPARE(node.manager->GetConnectionName(kLinkId), std::string("127.0.0.1 - Server Side"));
    QCOMPARE(node.manager->GetPeerAddressForHost("127.0.0.1"), QHostAddress(QHostAddress::LocalHost));
}

void cNodeLinkTest::remoteListener_getsLocalChangesAndSetsTheParameter()
{
    sNodeFixture node;
    cLinkedObject object("Node Value", 1);
    cRawPeer peer;
    QVERIFY(Join(node, peer));

    QCOMPARE(peer.FindHandle("Node Value", kPeerHandle), object.GetHandle());
    QCOMPARE(peer.FindHandle("No Such Object", kPeerHandle), UWORD(0xFFFF));
    peer.Listen(object.GetHandle(), kPeerHandle, PARAMETER_BASE);
    const QByteArray deleteNotice = peer.NextMessage(M_OBJECT_ADD_TO_DELETE_LIST);
    QCOMPARE(DestinationOf(deleteNotice), kPeerHandle);

    Inform(object, Words({0x1234}));
    const QByteArray change = peer.NextMessage(PARAMETER_BASE);
    QCOMPARE(change, nTestFrames::V1(kLinkId, kPeerHandle, object.GetHandle(), PARAMETER_BASE, Words({0x1234})));

    peer.Send(nTestFrames::V1(0, object.GetHandle(), kPeerHandle, PARAMETER_BASE, Words({0x0042})));
    QVERIFY(WaitUntil([&object] { return !object.Received(PARAMETER_BASE).empty(); }));
    const cZVNetMessage set = object.Received(PARAMETER_BASE).front();
    QCOMPARE(set.mConnectionId, kLinkId);
    QCOMPARE(set.mSource, kPeerHandle);
    QCOMPARE(PayloadOf(set), Words({0x0042}));
}

void cNodeLinkTest::byeFromPeer_isAnsweredAndRemovesTheLinkOnce()
{
    sNodeFixture node;
    cLinkedObject object("Node Value", 1);
    cRawPeer peer;
    QVERIFY(LinkListener(node, peer, object));

    peer.Send(nTestFrames::Bye());
    const QList<QByteArray> frames = peer.WaitForClose();

    QVERIFY(frames.contains(nTestFrames::Bye()));
    QCOMPARE(frames.count(nTestFrames::Bye()), 1);
    QVERIFY(node.events->WaitForLines(1));
    QCOMPARE(node.events->Lines(), QStringList{QStringLiteral("disconnected 1 127.0.0.1 0 -1")});
    QCOMPARE(Lines(object.LostConnections()), QStringList{QStringLiteral("1 0")});
    QCOMPARE(object.Listeners(), 0);
    QVERIFY(WaitUntil([&node] { return node.manager->GetNumberOfConnections() == 0; }));
}

void cNodeLinkTest::disconnectRequest_saysByeToThePeer()
{
    sNodeFixture node;
    cRawPeer peer;
    QVERIFY(Join(node, peer));

    node.manager->DisconnectConnectionID(kLinkId);
    const QList<QByteArray> frames = peer.WaitForClose();

    QVERIFY(!frames.isEmpty());
    QCOMPARE(frames.last(), nTestFrames::Bye());
    QVERIFY(node.events->WaitForLines(1));
    QCOMPARE(node.events->Lines(), QStringList{QStringLiteral("disconnected 1 127.0.0.1 0 -1")});
}

// Any thread may send while the main thread removes the link: each send
// finds the link whole or finds none, and what reached the peer before its
// "BYE" is whole frames, in order.
void cNodeLinkTest::sendingWhileTheLinkGoes_findsItWholeOrGone()
{
    sNodeFixture node;
    cRawPeer peer;
    QVERIFY(Join(node, peer));
    const cZVNetMessage message = MakeZVNetMessage(kLinkId, kPeerHandle, INVALID_HANDLE, PARAMETER_BASE, Words({0x0102}));
    QList<QByteArray> frames;
    {
        cSendingThread sender([&] {
            node.manager->SendMessage(&message);
            node.manager->SendDatagram(&message);
        });
        QVERIFY(sender.WaitForMoreSends(100));

        node.manager->DisconnectConnectionID(kLinkId);
        frames = peer.WaitForClose();
        QVERIFY(node.events->WaitForLines(1));
        QVERIFY(sender.WaitForMoreSends(100));
    }

    QCOMPARE(node.events->Lines(), QStringList{QStringLiteral("disconnected 1 127.0.0.1 0 -1")});
    QVERIFY(frames.size() > 1);
    QCOMPARE(frames.last(), nTestFrames::Bye());
    const QByteArray expected = QByteArray::fromHex("f0 0001 0007 ffff 1000 0002 0102 f7");
    QCOMPARE(frames.count(expected), frames.size() - 1);
}

// The peer reads nothing until the link is removed, so the node's polite
// close cannot finish writing: the removal on this (main) thread must not
// wait for it, and what was queued still reaches the peer ahead of "BYE".
void cNodeLinkTest::removal_doesNotWaitForTheByeToBeWritten()
{
    constexpr int kMessages = 40000;
    constexpr int kPayloadBytes = 1000;
    sNodeFixture node;
    // More than the sockets can hold on loopback, and more than the default
    // send backlog: the link must stay while the peer does not read.
    sNetworkLimits limits;
    limits.sendBacklogBytes = qint64(kMessages) * (kPayloadBytes + 12) * 2;
    node.manager->SetLimits(limits);
    cRawPeer peer;
    QVERIFY(Join(node, peer));
    cZVNetMessage message = MakeZVNetMessage(kLinkId, kPeerHandle, INVALID_HANDLE, PARAMETER_BASE, QByteArray(kPayloadBytes, '\x5a'));
    for (int i = 0; i < kMessages; ++i) {
        node.manager->SendMessage(&message);
    }

    node.manager->DisconnectConnectionID(kLinkId);
    QVERIFY(node.events->WaitForLines(1));
    QCOMPARE(node.manager->GetNumberOfConnections(), UBYTE(0));

    qint64 received = 0;
    QByteArray tail;
    while (WaitForSocket(peer.Socket()) && peer.Socket().bytesAvailable() > 0) {
        const QByteArray bytes = peer.Socket().readAll();
        received += bytes.size();
        tail = (tail + bytes).right(7);
    }
    QCOMPARE(received, qint64(kMessages) * (kPayloadBytes + 12) + 7);
    QCOMPARE(tail, nTestFrames::Bye());
}

void cNodeLinkTest::silentPeer_isDeclaredLostAndForgottenEverywhere()
{
    sNodeFixture node(10);
    cLinkedObject object("Node Value", 1);
    cLinkedObject other("Other Value", 1);
    cRawPeer peer;
    cLogCapture capture;
    QVERIFY(LinkListener(node, peer, object));
    peer.Listen(other.GetHandle(), kPeerHandle, PARAMETER_BASE);

    QVERIFY(node.events->WaitForLines(2));
    const QList<QByteArray> frames = peer.WaitForClose();

    QCOMPARE(node.events->Lines(), (QStringList{QStringLiteral("disconnected 1 127.0.0.1 0 -1"), QStringLiteral("lost 1 127.0.0.1")}));
    QCOMPARE(node.events->Warnings().value(0), QStringLiteral("1 1"));
    QVERIFY(!frames.contains(nTestFrames::Bye()));
    QCOMPARE(Lines(object.LostConnections()), QStringList{QStringLiteral("1 1")});
    QCOMPARE(Lines(other.LostConnections()), QStringList{QStringLiteral("1 1")});
    QCOMPARE(object.Listeners(), 0);
    QCOMPARE(other.Listeners(), 0);
    QCOMPARE(capture.Count(QStringLiteral("Notification: Communication lost to unit - 127.0.0.1 - Server Side")), 1);
}

// Heartbeats from the peer's announced port refresh the link's time to live:
// answering each of the node's heartbeats keeps the link past the 30 ticks
// after which a silent link is lost.
void cNodeLinkTest::heartbeats_keepTheLinkAlive()
{
    sNodeFixture node(50);
    cRawPeer peer;
    QVERIFY(peer.Connect(node.TcpPort()));
    const quint16 nodeUdpPort = peer.Handshake();
    QVERIFY(nodeUdpPort != 0);

    for (int i = 0; i < 40; ++i) {
        QVERIFY(!peer.NextDatagram().isEmpty());
        peer.SendDatagram(nTestFrames::Utility(QByteArray::fromHex("03")), nodeUdpPort);
    }
    QCoreApplication::processEvents();

    QCOMPARE(node.manager->GetNumberOfConnections(), UBYTE(1));
    QVERIFY(node.events->Lines().isEmpty());
}

void cNodeLinkTest::hostileFrames_neverBringTheNodeDown()
{
    sNodeFixture node;
    cLinkedObject object("Node Value", 1);
    cRawPeer peer;
    QVERIFY(peer.Connect(node.TcpPort()));
    const quint16 nodeUdpPort = peer.Handshake();
    QVERIFY(nodeUdpPort != 0);
    cLogCapture capture;

    std::mt19937 random(1234);
    QByteArray garbage(8192, '\0');
    for (char& byte : garbage) {
        byte = char(random());
    }
    const QList<QByteArray> hostile{
        nTestFrames::V1(0, object.GetHandle(), kPeerHandle, M_OBJECT_ADD_TO_INFORM_LIST, {}),
        nTestFrames::V1(0, object.GetHandle(), kPeerHandle, M_OBJECT_REMOVE_FROM_INFORM_LIST, QByteArray(3, '\x01')),
        nTestFrames::Utility({}),
        QByteArray::fromHex("e00005 01e7"),
        nTestFrames::Utility(QByteArray::fromHex("0103")),
        nTestFrames::Utility(QByteArray::fromHex("02")),
        nTestFrames::Hello(1, 9, 1),
        nTestFrames::V1(0, 0xFFFE, 0xFFFF, 0x1000, QByteArray(40, '\x7f')),
        garbage,
        QByteArray::fromHex("f0 0001 0001 0001 0006 ffff 00"),
        QByteArray(200, '\xf7'),
    };
    for (const QByteArray& bytes : hostile) {
        peer.Send(bytes);
        peer.SendDatagram(bytes, nodeUdpPort);
    }
    peer.SendDatagram({}, nodeUdpPort);
    // Resynchronise the stream: the node must still answer a look-up.
    peer.Send(QByteArray(0x10000 + 16, '\0'));

    QCOMPARE(peer.FindHandle("Node Value", kPeerHandle), object.GetHandle());
    QVERIFY(capture.Contains(QStringLiteral("Inform-list request of 0 bytes dropped, method 6, connection 1")));
    QVERIFY(capture.Contains(QStringLiteral("Inform-list request of 3 bytes dropped, method 7, connection 1")));
    QCOMPARE(object.Listeners(), 0);
    QCOMPARE(node.manager->GetNumberOfConnections(), UBYTE(1));
}

void cNodeLinkTest::useV2_switchesBothHalvesToV2Frames()
{
    sNodeFixture node;
    cRawPeer peer;
    QVERIFY(peer.Connect(node.TcpPort()));
    const quint16 nodeUdpPort = peer.Handshake();
    QVERIFY(nodeUdpPort != 0);

    peer.Send(nTestFrames::Utility(QByteArray::fromHex("05030000")));
    QVERIFY(WaitUntil([&node] { return node.manager->IsConnectionV2(kLinkId); }));
    const cZVNetMessage message = MakeZVNetMessage(kLinkId, kPeerHandle, 3, PARAMETER_BASE, Words({0x0102}));
    node.manager->SendMessage(&message);
    node.manager->SendDatagram(&message);

    const QByteArray expected = QByteArray::fromHex("f1 0001 00000007 00000003 00001000 00000002 0102 f8");
    QCOMPARE(peer.NextFrame(), expected);
    quint16 senderPort = 0;
    QCOMPARE(peer.NextDatagram(&senderPort), expected);
    QCOMPARE(senderPort, nodeUdpPort);
}

// A descriptor the link thread cannot adopt ends the link at once, reported
// as an error under the worker's initial name.
void cNodeLinkTest::adoptionFailure_removesTheLinkWithItsError()
{
    sNodeFixture node;

    node.manager->IncomingRemoteConnection(-1);

    QVERIFY(node.events->WaitForLines(1));
    QVERIFY2(node.events->Lines().value(0).startsWith(QStringLiteral("disconnected 1 ServerSide 1 ")),
             qPrintable(node.events->Lines().value(0)));
    QVERIFY(WaitUntil([&node] { return node.manager->GetNumberOfConnections() == 0; }));
}

void cNodeLinkTest::shutdown_saysByeToEveryPeerWithoutNotices()
{
    sNodeFixture node;
    cRawPeer first;
    cRawPeer second;
    QVERIFY(Join(node, first));
    QVERIFY(Join(node, second));
    QSignalSpy counts(node.manager, &cNetworkConnection::NumberOfConnectionsChanged);
    QSignalSpy disconnected(node.manager, &cNetworkConnection::ConnectionDisconnected);

    node.Shutdown();

    QCOMPARE(counts.count(), 2);
    QCOMPARE(disconnected.count(), 0);
    QVERIFY(first.WaitForClose().contains(nTestFrames::Bye()));
    QVERIFY(second.WaitForClose().contains(nTestFrames::Bye()));
}

// The first UDP half is closed before the second binds, so the same port is
// free again and no socket is left behind.
void cNodeLinkTest::secondHello_rebindsTheSameUdpPort()
{
    sNodeFixture node;
    cRawPeer peer;
    QVERIFY(peer.Connect(node.TcpPort()));

    const quint16 first = peer.Handshake();
    const quint16 second = peer.Handshake();

    QCOMPARE(first, quint16(node.udpBase + kLinkId));
    QCOMPARE(second, first);
    QVERIFY(!peer.NextDatagram().isEmpty());
}

// A removal queued for a link that another road has already removed must not
// take the next link that reuses its id.
void cNodeLinkTest::staleRemoval_leavesTheNewLinkUnderTheSameId()
{
    sNodeFixture node;
    cDescriptorServer acceptor;
    QVERIFY(acceptor.listen(QHostAddress::LocalHost, 0));
    QTcpSocket first;
    QTcpSocket second;
    first.connectToHost(QHostAddress::LocalHost, acceptor.serverPort());
    second.connectToHost(QHostAddress::LocalHost, acceptor.serverPort());
    QVERIFY(WaitUntil([&acceptor] { return acceptor.mDescriptors.size() == 2; }));

    node.manager->IncomingRemoteConnection(acceptor.mDescriptors.at(0));
    node.manager->DisconnectConnectionID(kLinkId);
    node.manager->HandleLostComms(kLinkId);
    node.manager->IncomingRemoteConnection(acceptor.mDescriptors.at(1));
    QVERIFY(node.events->WaitForLines(2));
    QCoreApplication::processEvents();

    QCOMPARE(node.manager->GetNumberOfConnections(), UBYTE(1));
    second.write(nTestFrames::Hello(1, 3, 1));
    QByteArray rest;
    QCOMPARE(ReadFrames(second, 1, rest), QList<QByteArray>{nTestFrames::Hello(2, 3, quint16(node.udpBase + kLinkId))});
    QCOMPARE(node.events->Lines().size(), 2);
}

void cNodeLinkTest::outgoingLink_isReusedForTheSameHost()
{
    sNodeFixture node;
    QTcpServer remote;
    QVERIFY(remote.listen(QHostAddress::LocalHost, 0));
    node.manager->SetPorts({remote.serverPort(), node.udpBase});

    const UWORD id = GetConnectionIdForHost("127.0.0.1");
    const UWORD again = GetConnectionIdForHost("127.0.0.1");
    QVERIFY(remote.waitForNewConnection(kNetworkWaitMs));
    std::unique_ptr<QTcpSocket> remoteEnd(remote.nextPendingConnection());

    QCOMPARE(id, kLinkId);
    QCOMPARE(again, id);
    QCOMPARE(node.manager->GetNumberOfConnections(), UBYTE(1));
    QCOMPARE(node.manager->GetConnectionName(id), std::string("127.0.0.1"));
    QVERIFY(IsHostConnected("127.0.0.1"));

    // The opener's HELLO carries its UDP port; our HELLO ACK starts its heartbeat.
    QByteArray rest;
    const QList<QByteArray> hello = ReadFrames(*remoteEnd, 1, rest);
    QCOMPARE(hello.size(), 1);
    const QByteArray payload = nTestFrames::PayloadOf(hello.front());
    QCOMPARE(payload.left(2), QByteArray::fromHex("0103"));
    const quint16 nodeUdpPort = quint16((quint8(payload.at(2)) << 8) | quint8(payload.at(3)));
    QUdpSocket remoteUdp;
    QVERIFY(remoteUdp.bind(QHostAddress::LocalHost, 0));
    remoteEnd->write(nTestFrames::Hello(2, 3, remoteUdp.localPort()));
    QVERIFY(WaitUntil([&remoteUdp] { return remoteUdp.hasPendingDatagrams(); }));
    QCOMPARE(quint16(remoteUdp.receiveDatagram().senderPort()), nodeUdpPort);

    // Once that link is gone, the same host gets a new one.
    remoteEnd->close();
    QVERIFY(node.events->WaitForLines(1));
    QCOMPARE(GetConnectionIdForHost("127.0.0.1"), kLinkId);
    QVERIFY(remote.waitForNewConnection(kNetworkWaitMs));
    QCOMPARE(node.manager->GetNumberOfConnections(), UBYTE(1));
}

void cNodeLinkTest::outgoingLink_toClosedPort_fails()
{
    sNodeFixture node;
    QTcpSocket refusing;
    QVERIFY(BindRefusingPort(refusing));
    node.manager->SetPorts({refusing.localPort(), node.udpBase});

    QCOMPARE(node.manager->OutgoingRemoteConnection("127.0.0.1"), INVALID_CONNECTION_ID);

    QCOMPARE(node.manager->GetNumberOfConnections(), UBYTE(0));
    QCOMPARE(node.manager->FindConnectionIdForHost("127.0.0.1"), INVALID_CONNECTION_ID);
    QVERIFY(node.events->Lines().isEmpty());
}

// The socket's own connect time-out is minutes away; the attempt's limit ends
// it, and a caller that chose to wait gets its answer then.
void cNodeLinkTest::outgoingLink_toSilentHost_givesUpAtItsTimeLimit()
{
    sNodeFixture node;
    cUnansweredPort silent;
    QVERIFY(AimAtSilence(node, silent, 200));
    cLogCapture capture;

    QCOMPARE(GetConnectionIdForHost("127.0.0.2"), INVALID_CONNECTION_ID);

    QCOMPARE(node.manager->GetNumberOfConnections(), UBYTE(0));
    QCOMPARE(capture.Count(QStringLiteral("ERROR: Connection attempt to \"127.0.0.2\" gave up after 200 ms")), 1);
}

// A look-up through a host the node has no link to opens one; meanwhile the
// delivery thread answers everything else, and the look-up fails once the
// attempt gives up.
void cNodeLinkTest::hostLookUp_neverHoldsTheDeliveryThread()
{
    sNodeFixture node;
    cLinkedObject object("Node Value", 1);
    cUnansweredPort silent;
    QVERIFY(AimAtSilence(node, silent, 1000));
    cRawPeer peer;
    QVERIFY(Join(node, peer));

    peer.Send(FindRequest("127.0.0.2/Remote Value") + FindRequest("Node Value"));
    const QByteArray first = peer.NextMessage(M_REPLY_OK);
    const QByteArray second = peer.NextMessage(M_REPLY_FAIL);

    QCOMPARE(nTestFrames::PayloadOf(first), Words({object.GetHandle()}));
    QCOMPARE(second, nTestFrames::V1(kLinkId, kPeerHandle, REGISTRY_HANDLE, M_REPLY_FAIL, {}));
    QVERIFY(WaitUntil([&node] { return node.manager->GetNumberOfConnections() == 1; }));
}

// Look-ups that arrive while the link to their host is being opened wait for
// that attempt, then travel over the one link it made.
void cNodeLinkTest::hostLookUps_forTheSameHost_shareOneNewLink()
{
    sNodeFixture node;
    QTcpServer remote;
    QVERIFY(remote.listen(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    node.manager->SetPorts({remote.serverPort(), node.udpBase});
    cRawPeer peer;
    QVERIFY(Join(node, peer));

    peer.Send(FindRequest("127.0.0.2/First") + FindRequest("127.0.0.2/Second"));
    QVERIFY(remote.waitForNewConnection(kNetworkWaitMs));
    std::unique_ptr<QTcpSocket> remoteEnd(remote.nextPendingConnection());
    QByteArray rest;
    const QList<QByteArray> frames = ReadFrames(*remoteEnd, 3, rest);

    QCOMPARE(frames.size(), 3);
    QCOMPARE(nTestFrames::PayloadOf(frames.at(0)).left(2), QByteArray::fromHex("0103"));
    QCOMPARE(frames.at(1), nTestFrames::V1(2, REGISTRY_HANDLE, kPeerHandle, M_REG_FIND_OBJECT, QByteArray("First", 6)));
    QCOMPARE(frames.at(2), nTestFrames::V1(2, REGISTRY_HANDLE, kPeerHandle, M_REG_FIND_OBJECT, QByteArray("Second", 7)));
    QVERIFY(!remote.waitForNewConnection(0));
    QCOMPARE(node.manager->GetNumberOfConnections(), UBYTE(2));
}

// Sockets that never say HELLO are closed at the handshake limit, so they
// cannot hold the twenty link slots; a peer that does handshake stays.
void cNodeLinkTest::silentSockets_areClosedSoARealPeerGetsIn()
{
    sNodeFixture node(50);
    sNetworkLimits limits;
    limits.handshakeMs = 200;
    node.manager->SetLimits(limits);
    cLogCapture capture;
    std::vector<std::unique_ptr<QTcpSocket>> silent;
    for (int i = 0; i < MAX_NETWORK_CONNECTIONS; ++i) {
        silent.push_back(std::make_unique<QTcpSocket>());
        silent.back()->connectToHost(QHostAddress::LocalHost, node.TcpPort());
        QVERIFY(silent.back()->waitForConnected(kNetworkWaitMs));
    }

    QVERIFY(node.events->WaitForLines(MAX_NETWORK_CONNECTIONS));
    QVERIFY(WaitUntil([&silent] {
        return std::all_of(silent.begin(), silent.end(), [](const std::unique_ptr<QTcpSocket>& socket) {
            return socket->state() == QAbstractSocket::UnconnectedState;
        });
    }));
    cRawPeer peer;
    QVERIFY(Join(node, peer));
    // Heartbeats spanning more than the limit: the link stays.
    for (int i = 0; i < 10; ++i) {
        QVERIFY(!peer.NextDatagram().isEmpty());
    }

    QCOMPARE(node.manager->GetNumberOfConnections(), UBYTE(1));
    QCOMPARE(node.events->Lines().size(), int(MAX_NETWORK_CONNECTIONS));
    QCOMPARE(capture.Count(QStringLiteral("ERROR: No handshake from 127.0.0.1 - Server Side within 200 ms: the link "
                                          "is closed")),
             int(MAX_NETWORK_CONNECTIONS));
}

// The peer listens to a value that changes far faster than it reads: past
// the send backlog the link is closed instead of holding every change.
void cNodeLinkTest::peerThatNeverReads_isCutAtItsSendBacklog()
{
    constexpr int kValueBytes = 60000;
    sNodeFixture node;
    sNetworkLimits limits;
    limits.sendBacklogBytes = 1024 * 1024;
    node.manager->SetLimits(limits);
    cLinkedObject object("Node Value", 1);
    cRawPeer peer;
    QVERIFY(LinkListener(node, peer, object));
    cLogCapture capture;

    // Far more than loopback's socket buffers hold between the two ends.
    const QByteArray value(kValueBytes, '\x5a');
    for (int i = 0; i < 1000; ++i) {
        Inform(object, value);
    }

    QVERIFY(node.events->WaitForLines(1));
    QCOMPARE(node.events->Lines(), QStringList{QStringLiteral("disconnected 1 127.0.0.1 0 -1")});
    QCOMPARE(capture.Count(QStringLiteral("ERROR: More than 1048576 bytes wait to be sent to 127.0.0.1 - Server Side: "
                                          "the link is closed")),
             1);
    QCOMPARE(object.Listeners(), 0);
}

// The link's own thread closes its TCP half (the backlog bound) while another
// thread keeps sending over the link: every send finds the half open or
// closed, never gone (the sanitizer builds would see a freed half).
void cNodeLinkTest::sendingWhileTheLinkClosesItsHalf_findsItOpenOrClosed()
{
    sNodeFixture node;
    sNetworkLimits limits;
    limits.sendBacklogBytes = 256 * 1024;
    node.manager->SetLimits(limits);
    cRawPeer peer;
    QVERIFY(Join(node, peer));
    cLogCapture capture;
    const cZVNetMessage message = MakeZVNetMessage(kLinkId, kPeerHandle, INVALID_HANDLE, PARAMETER_BASE, QByteArray(1000, '\x5a'));
    {
        cSendingThread sender([&] { node.manager->SendMessage(&message); });
        QVERIFY(node.events->WaitForLines(1));
        QVERIFY(sender.WaitForMoreSends(100));
    }

    QCOMPARE(node.events->Lines(), QStringList{QStringLiteral("disconnected 1 127.0.0.1 0 -1")});
    QCOMPARE(capture.Count(QStringLiteral("ERROR: More than 262144 bytes wait to be sent to 127.0.0.1 - Server Side: "
                                          "the link is closed")),
             1);
}

void cNodeLinkTest::messpoolsRequests_stopAtTheFileLimit()
{
    constexpr int kLimit = 4096;
    sNodeFixture node;
    cLinkedObject object("Node Value", 1);
    const sWorkingFolder folder;
    gRegistryRouter->SetMesspoolsFileLimit(kLimit);
    cRawPeer peer;
    QVERIFY(Join(node, peer));
    cLogCapture capture;

    peer.Send(Repeated(200, [](int) {
        return nTestFrames::V1(0, REGISTRY_HANDLE, kPeerHandle, M_TEST_PRINT_MESS_POOLS, {});
    }));
    QCOMPARE(peer.FindHandle("Node Value", kPeerHandle), object.GetHandle());

    const qint64 size = QFileInfo(folder.FilePath(QStringLiteral("Messpools.txt"))).size();
    QVERIFY(size > 0);
    QVERIFY(size <= kLimit);
    QCOMPARE(capture.Count(QStringLiteral("ERROR: Messpools.txt has reached its limit of 4096 bytes")), 1);
}

// Each listener the node takes costs a delete notice back to the peer; past
// the bound nothing is added, nothing is sent and one line is logged.
void cNodeLinkTest::informRequests_areBoundedPerParameter()
{
    constexpr int kFull = int(cNetObject::kMaxInformListItems);
    sNodeFixture node;
    cLinkedObject object("Node Value", 1);
    cRawPeer peer;
    QVERIFY(Join(node, peer));
    cLogCapture capture;

    const UWORD handle = object.GetHandle();
    peer.Send(Repeated(kFull + 40, [handle](int i) {
                  return nTestFrames::V1(0, handle, kPeerHandle, M_OBJECT_ADD_TO_INFORM_LIST,
                                         Words({0, UWORD(0x100 + i), PARAMETER_BASE, PARAMETER_BASE, 0}));
              }) +
              FindRequest("Node Value"));
    const QList<QByteArray> frames = FramesUntilAnswer(peer);

    QCOMPARE(object.Listeners(), kFull);
    int notices = 0;
    for (const QByteArray& frame : frames) {
        notices += MethodOf(frame) == M_OBJECT_ADD_TO_DELETE_LIST ? 1 : 0;
    }
    QCOMPARE(notices, kFull);
    QCOMPARE(capture.Count(QStringLiteral("is full (%1 listeners)").arg(kFull)), 1);
}

// Only this node's tick driver ticks its objects and counts ticks in flight:
// a peer's ticks move neither.
void cNodeLinkTest::ticksFromThePeer_driveNothing()
{
    sNodeFixture node;
    cLinkedObject ticked("Ticked", 1, true);
    cActionTickDriver driver(nullptr);
    QVERIFY(WaitUntil([&driver] { return driver.GetOutstandingTicks() == 0; }));
    const int ticks = [&ticked] {
        cRegistryLocker lock;
        return ticked.Ticks();
    }();
    cRawPeer peer;
    QVERIFY(Join(node, peer));
    cLogCapture capture;

    peer.Send(Repeated(10, [](int) { return nTestFrames::V1(0, REGISTRY_HANDLE, kPeerHandle, M_REG_TICK, {}); }));
    QCOMPARE(peer.FindHandle("Ticked", kPeerHandle), ticked.GetHandle());

    QCOMPARE(driver.GetOutstandingTicks(), 0);
    {
        cRegistryLocker lock;
        QCOMPARE(ticked.Ticks(), ticks);
    }
    QCOMPARE(capture.Count(QStringLiteral("ERROR: M_REG_TICK from connection 1 ignored")), 1);
}

// A datagram that ends inside a frame (here one announcing 65,535 bytes) must
// not take the datagrams after it as that frame's payload.
void cNodeLinkTest::udpDatagramEndingInsideAFrame_swallowsNothingAfterIt()
{
    sNodeFixture node;
    cRawPeer peer;
    QVERIFY(peer.Connect(node.TcpPort()));
    const quint16 nodeUdpPort = peer.Handshake();
    QVERIFY(nodeUdpPort != 0);
    cLogCapture capture;

    peer.SendDatagram(QByteArray::fromHex("e0ffff"), nodeUdpPort);
    peer.SendDatagram(nTestFrames::Utility(QByteArray::fromHex("09")), nodeUdpPort);

    QVERIFY(WaitUntil([&capture] { return capture.Contains(QStringLiteral("Unknown Util Message Received Byte[0] 9")); }));
}

// The removed link's thread is held inside its parser while the link is
// removed and a new peer takes the same id; what it parses after that must
// not reach the node under the id the new peer now holds.
void cNodeLinkTest::removedLink_dropsWhatItsThreadStillParses()
{
    sNodeFixture node;
    cLinkedObject object("Node Value", 1);
    cRawPeer first;
    QVERIFY(Join(node, first));
    cLogGate gate("Inform-list request of 0 bytes dropped");

    first.Send(nTestFrames::V1(0, object.GetHandle(), kPeerHandle, M_OBJECT_ADD_TO_INFORM_LIST, {}) +
               nTestFrames::V1(0, object.GetHandle(), kPeerHandle, M_OBJECT_ADD_TO_INFORM_LIST,
                               Words({0, kPeerHandle, PARAMETER_BASE, PARAMETER_BASE, 0})));
    QVERIFY(gate.WaitUntilHeld());
    node.manager->HandleLostComms(kLinkId);
    cRawPeer second;
    QVERIFY(Join(node, second));
    gate.Open();
    first.WaitForClose();

    QCOMPARE(second.FindHandle("Node Value", kPeerHandle), object.GetHandle());
    QCOMPARE(object.Listeners(), 0);
    QCOMPARE(node.manager->GetNumberOfConnections(), UBYTE(1));
}
