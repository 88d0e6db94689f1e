/*
 * Runs this program's node against a separately built peer process over loopback. StartPeerFor
 * launches the peer with a heartbeat period and a run of UDP ports, waits for its PORT line and
 * points the node's manager at that TCP port. WaitForPeerLine gathers the peer's standard output
 * into whole lines, and TellPeer writes one command line to its standard input. LinkWithPeer finds
 * the peer's object through the registry and subscribes to it over link 1. The tests then check
 * values, closes, a stopped peer, a unit-name lookup and a burst over several links. cleanup
 * resumes and ends the peer and resets all peer state.
 */
#include "network/TwoNodeTest.h"

#include "kernel/Message.h"
#include "kernel/NetworkBridge.h"
#include "network/DiscoveryTestSupport.h"
#include "network/ManagerEvents.h"
#include "network/NetworkConnection.h"
#include "network/NodeFixture.h"
#include "network/discovery/FindMe.h"
#include "network/discovery/MultiUnitFinder.h"
#include "support/BuiltProgram.h"
#include "support/KernelFixture.h"
#include "support/NetworkTestSupport.h"

#include <QProcess>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

namespace {

// Connection id the first link to the peer is expected to get.
constexpr UWORD kLinkId = 1;

/// Links object's parameter 0 with "Peer Value"'s over the link to the peer
/// at host: the peer's handle, or 0xFFFF.
UWORD LinkWithPeer(cLinkedObject& object, const QByteArray& host = QByteArrayLiteral("127.0.0.1"))
{
    // Registry lookup by "host/name", NUL-terminated; the first word of the reply is the peer
    // object's handle.
    object.Send(LOCAL_CONNECTION_ID, REGISTRY_HANDLE, M_REG_FIND_OBJECT, host + QByteArrayLiteral("/Peer Value") + '\0');
    if (!WaitUntil([&object] { return !object.Received(M_REPLY_OK).empty(); })) {
        return 0xFFFF;
    }
    const UWORD handle = object.Received(M_REPLY_OK).front().GetUWORD(0);
    // The first word 0 is filled with the link id on arrival, as the inform-list test of the TCP
    // half shows. The peer's M_OBJECT_ADD_TO_DELETE_LIST answer is taken as the subscription being
    // in place.
    object.Send(kLinkId, handle, M_OBJECT_ADD_TO_INFORM_LIST, Words({0, object.GetHandle(), PARAMETER_BASE, PARAMETER_BASE, 0}));
    const bool listening = WaitUntil([&object] { return !object.Received(M_OBJECT_ADD_TO_DELETE_LIST).empty(); });
    return listening ? handle : 0xFFFF;
}

} // namespace

cTwoNodeTest::cTwoNodeTest() = default;
cTwoNodeTest::~cTwoNodeTest() = default;

void cTwoNodeTest::cleanup()
{
    cMultiUnitFinder::DeleteInstance();
    if (mPeer) {
        ::kill(pid_t(mPeer->processId()), SIGCONT);
        // Closes the peer's input, and kills it only if it has not finished within kNetworkWaitMs.
        mPeer->closeWriteChannel();
        if (!mPeer->waitForFinished(kNetworkWaitMs)) {
            mPeer->kill();
            mPeer->waitForFinished(kNetworkWaitMs);
        }
    }
    mPeer.reset();
    mPeerUdpPorts.reset();
    mPeerLines.clear();
    mPeerOutput.clear();
}

bool cTwoNodeTest::StartPeerFor(sNodeFixture& node, int heartbeatMs)
{
    mPeer = std::make_unique<QProcess>();
    mPeer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // MAX_NETWORK_CONNECTIONS consecutive UDP ports for the peer, whose base is passed as
    // --udp-base.
    mPeerUdpPorts = std::make_unique<cUdpPortRun>(MAX_NETWORK_CONNECTIONS);
    const quint16 udpBase = mPeerUdpPorts->Base();
    if (!StartBuiltProgram(*mPeer, QStringLiteral(NARLO_NETWORK_PEER_PATH),
                           {QStringLiteral("--heartbeat-ms"), QString::number(heartbeatMs), QStringLiteral("--udp-base"),
                            QString::number(udpBase)},
                           kNetworkWaitMs)
        || !WaitForPeerLine(QStringLiteral("PORT "))) {
        return false;
    }
    // The text after the five characters "PORT " is the peer's TCP port, e.g. "PORT 51413" gives
    // 51413; the node keeps its own UDP base.
    node.manager->SetPorts({quint16(mPeerLines.last().mid(5).toUInt()), node.udpBase});
    return true;
}

bool cTwoNodeTest::WaitForPeerLine(const QString& prefix)
{
    return WaitUntil([this, &prefix] {
        mPeerOutput += mPeer->readAllStandardOutput();
        // Cuts each complete line off mPeerOutput; a trailing partial line waits for the next
        // poll. mPeerLines is not cleared between waits, so a prefix matched once stays matched.
        for (int end = mPeerOutput.indexOf('\n'); end >= 0; end = mPeerOutput.indexOf('\n')) {
            mPeerLines << QString::fromUtf8(mPeerOutput.left(end));
            mPeerOutput.remove(0, end + 1);
        }
        return std::any_of(mPeerLines.begin(), mPeerLines.end(),
                           [&prefix](const QString& line) { return line.startsWith(prefix); });
    });
}

void cTwoNodeTest::TellPeer(const QByteArray& command)
{
    mPeer->write(command + '\n');
}

void cTwoNodeTest::linkedParameter_travelsBothWays()
{
    sNodeFixture node;
    cLinkedObject object("Test Value", 1);
    QVERIFY(StartPeerFor(node));

    const UWORD peerHandle = LinkWithPeer(object);
    QVERIFY(peerHandle != 0xFFFF);
    QCOMPARE(node.manager->GetConnectionName(kLinkId), std::string("127.0.0.1"));

    // The peer sets its value to 42, which reaches this object through the subscription made
    // above.
    TellPeer("set 42");
    QVERIFY(WaitUntil([&object] { return !object.Received(PARAMETER_BASE).empty(); }));
    const cZVNetMessage fromPeer = object.Received(PARAMETER_BASE).front();
    QCOMPARE(fromPeer.mConnectionId, kLinkId);
    QCOMPARE(fromPeer.mSource, peerHandle);
    QCOMPARE(PayloadOf(fromPeer), Words({42}));

    object.Send(kLinkId, peerHandle, PARAMETER_BASE, Words({7}));
    // The peer prints the value it received from this node.
    QVERIFY(WaitForPeerLine(QStringLiteral("VALUE 7 1")));
}

void cTwoNodeTest::removal_saysByeAndThePeerForgetsTheLink()
{
    sNodeFixture node;
    cLinkedObject object("Test Value", 1);
    QVERIFY(StartPeerFor(node));
    QVERIFY(LinkWithPeer(object) != 0xFFFF);

    // Removing the link here makes the peer report a disconnect rather than LOST, and this node
    // records one disconnected event.
    node.manager->DisconnectConnectionID(kLinkId);

    QVERIFY(WaitForPeerLine(QStringLiteral("DISCONNECTED 1 127.0.0.1 0")));
    QVERIFY(node.events->WaitForLines(1));
    QCOMPARE(node.events->Lines(), QStringList{QStringLiteral("disconnected 1 127.0.0.1 0 -1")});
    QVERIFY(!std::any_of(mPeerLines.begin(), mPeerLines.end(), [](const QString& line) { return line.startsWith(QStringLiteral("LOST")); }));
}

// A stopped process keeps its sockets open but sends no heartbeat: this node
// declares the link lost and cuts it; the peer, resumed, finds it closed.
// Both ends tick every 30 ms, so a running peer is lost only after 900 ms
// without a heartbeat.
void cTwoNodeTest::stoppedPeer_isDeclaredLostOnBothSides()
{
    constexpr int kHeartbeatMs = 30;
    sNodeFixture node(kHeartbeatMs);
    cLinkedObject object("Test Value", 1);
    QVERIFY(StartPeerFor(node, kHeartbeatMs));
    QVERIFY(LinkWithPeer(object) != 0xFFFF);

    // SIGSTOP freezes the peer without closing its sockets; the node must log both a disconnected
    // and a lost event before it is resumed.
    QCOMPARE(::kill(pid_t(mPeer->processId()), SIGSTOP), 0);
    QVERIFY(node.events->WaitForLines(2));
    QCOMPARE(::kill(pid_t(mPeer->processId()), SIGCONT), 0);

    QCOMPARE(node.events->Lines(), (QStringList{QStringLiteral("disconnected 1 127.0.0.1 0 -1"), QStringLiteral("lost 1 127.0.0.1")}));
    // Losing the link also drops this object's listener on the peer's side of the registry.
    QCOMPARE(object.Listeners(), 0);
    QVERIFY(WaitForPeerLine(QStringLiteral("DISCONNECTED 1 127.0.0.1")));
}

// The peer is known here only by the unit name its announcer gives it.
void cTwoNodeTest::unitName_resolvedThroughTheUnitFinder_reachesThePeer()
{
    sNodeFixture node;
    cLinkedObject object("Test Value", 1);
    QVERIFY(StartPeerFor(node));
    const QString find = QStringLiteral("NarloFind");
    // The finder and announcer share the loopback discovery port, so the announcement reaches the
    // installed finder.
    auto finder = std::make_unique<cMultiUnitFinder>(nullptr, LoopbackDiscovery());
    finder->AddFinder(find, false);
    const cMultiUnitFinder* installed = finder.get();
    cFindMe announcer(find, QStringLiteral("Peer Unit"), QString(), nullptr, false, LoopbackDiscovery(finder->GetDiscoveryPort()));
    cMultiUnitFinder::InstallInstance(std::move(finder));
    // One announcement by hand, instead of waiting for the announcer's timer.
    announcer.TimerFired();
    QVERIFY(WaitUntil([installed] { return !installed->GetUnits().isEmpty(); }));

    // The lookup uses the unit name instead of an address, and the link keeps that name as its
    // host name.
    const UWORD peerHandle = LinkWithPeer(object, QByteArrayLiteral("Peer Unit"));

    QVERIFY(peerHandle != 0xFFFF);
    QCOMPARE(node.manager->GetHostName(kLinkId), std::string("Peer Unit"));
    TellPeer("set 42");
    QVERIFY(WaitUntil([&object] { return !object.Received(PARAMETER_BASE).empty(); }));
    QCOMPARE(PayloadOf(object.Received(PARAMETER_BASE).front()), Words({42}));
}

// Every address of 127.0.0.0/8 reaches the peer, each over a link of its
// own. Frames posted to the links in turn, while their threads write and
// wake one another, all arrive: the peer counts them, and a question posted
// on each link after them is answered with the whole count at the last.
void cTwoNodeTest::burstOverManyLinks_reachesThePeerWhole()
{
    constexpr int kLinks = 6;
    constexpr ULONG kFrames = 6000;
    constexpr ZV_NET_DATA_SCALE kCounted = PARAMETER_BASE + 1;
    constexpr ZV_NET_DATA_SCALE kAskCount = PARAMETER_BASE + 2;
    sNodeFixture node;
    cLinkedObject object("Test Value", 1);
    QVERIFY(StartPeerFor(node));
    const UWORD peerHandle = LinkWithPeer(object);
    QVERIFY(peerHandle != 0xFFFF);
    std::vector<UWORD> links{kLinkId};
    for (int i = 2; i <= kLinks; ++i) {
        links.push_back(GetConnectionIdForHost(("127.0.0." + std::to_string(i)).c_str()));
    }
    QCOMPARE(std::count(links.begin(), links.end(), INVALID_CONNECTION_ID), 0);
    const std::size_t repliesBefore = object.Received(M_REPLY_OK).size();

    for (ULONG i = 0; i < kFrames; ++i) {
        // Round-robin over six links, so each carries 1000 of the 6000 frames.
        object.Send(links[i % links.size()], peerHandle, kCounted, Words({UWORD(i)}));
    }
    for (UWORD link : links) {
        // One question per link, posted after all frames, so its answer can count only frames
        // already seen.
        object.Send(link, peerHandle, kAskCount, QByteArray());
    }

    QVERIFY(WaitUntil([&] { return object.Received(M_REPLY_OK).size() == repliesBefore + links.size(); }));
    ULONG largest = 0;
    for (const cZVNetMessage& reply : object.Received(M_REPLY_OK)) {
        // Replies of four bytes carry the peer's count; the largest must equal kFrames, so by the
        // last answer every frame on every link had arrived.
        if (reply.GetLength() == 4) {
            largest = std::max(largest, reply.GetULONG(0));
        }
    }
    QCOMPARE(largest, kFrames);
}
