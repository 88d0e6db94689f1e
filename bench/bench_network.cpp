// Messages per second between two object-network nodes on loopback (this
// program and narlo-network-peer), beside raw TCP carrying the same frame
// bytes between two sockets in one run; and twenty links between the two
// nodes, each carrying as much as the one link, beside that one link.

#include "kernel/ConnectionBase.h"
#include "kernel/Message.h"
#include "kernel/NetObject.h"
#include "kernel/Syscall.h"
#include "kernel/SyscallThread.h"
#include "network/NetworkConnection.h"
#include "network/TransportBridge.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kBatch = 2000;
constexpr int kWaitMs = 10000;
constexpr int kLinks = 20;
// Parameters of the peer's "Peer Value": 1 is counted, 2 answers the count.
constexpr ZV_NET_DATA_SCALE kCounted = PARAMETER_BASE + 1;
constexpr ZV_NET_DATA_SCALE kAskCount = PARAMETER_BASE + 2;

/// The sending node's net object: waits for the peer's answers.
class cBenchObject : public cNetObject {
public:
    cBenchObject() : cNetObject("Bench Sender", 0, false, false) {}
    ~cBenchObject() override { RemoveFromNetwork(); }

    void EntrypointMessage(cZVNetMessage& message) override
    {
        if (message.mMethod != M_REPLY_OK) {
            return;
        }
        const std::lock_guard<std::mutex> lock(mMutex);
        const ULONG answer = message.GetLength() == 4 ? message.GetULONG(0) : message.GetUWORD(0);
        mLargest = std::max(mLargest.value_or(0), answer);
        // One wake when the last answer is in: a wake per answer would
        // measure this waiter rather than the link.
        if (++mAnswers == mExpected) {
            mCondition.notify_all();
        }
    }

    /// Posts every question and waits for as many answers; the largest one.
    std::optional<ULONG> Ask(std::vector<cZVNetMessage>& questions)
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mLargest.reset();
        mAnswers = 0;
        mExpected = questions.size();
        for (cZVNetMessage& question : questions) {
            PostZVNetMessage(question);
        }
        const auto allAnswered = [this, &questions] { return mAnswers == questions.size(); };
        mCondition.wait_for(lock, std::chrono::milliseconds(kWaitMs), allAnswered);
        return allAnswered() ? mLargest : std::nullopt;
    }

    std::optional<ULONG> Ask(const cZVNetMessage& question)
    {
        std::vector<cZVNetMessage> questions{question};
        return Ask(questions);
    }

private:
    std::mutex mMutex;
    std::condition_variable mCondition;
    std::optional<ULONG> mLargest;
    std::size_t mAnswers = 0;
    std::size_t mExpected = 0;
};

/// This process linked to a peer node process.
struct sLinkedNodes {
    bool Start()
    {
        mPeer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mPeer.start(QStringLiteral(NARLO_NETWORK_PEER_PATH), QStringList());
        if (!mPeer.waitForStarted(kWaitMs) || !mPeer.waitForReadyRead(kWaitMs)) {
            return false;
        }
        const quint16 peerPort = quint16(QString::fromUtf8(mPeer.readLine()).mid(5).toUInt());
        InstallNetworkBridge();
        InitialiseZVNet(0, false);
        cNetworkConnection::Instance()->SetPorts({peerPort, ZVNET_UDP_BASE_PORT});
        mDelivery = std::make_unique<cSyscallThread>();
        mDelivery->Start();
        mObject = std::make_unique<cBenchObject>();
        if (!OpenLinks(1)) {
            return false;
        }
        cZVNetMessage find = Message(mLinks.front(), REGISTRY_HANDLE, M_REG_FIND_OBJECT);
        find.AppendString("Peer Value");
        const std::optional<ULONG> handle = mObject->Ask(find);
        mPeerHandle = handle.value_or(INVALID_HANDLE);
        return mPeerHandle != INVALID_HANDLE;
    }

    ~sLinkedNodes()
    {
        mDelivery.reset();
        cNetworkConnection::DeleteInstance();
        mObject.reset();
        ShutdownZVNet();
        mPeer.closeWriteChannel();
        if (!mPeer.waitForFinished(kWaitMs)) {
            mPeer.kill();
            mPeer.waitForFinished(kWaitMs);
        }
    }

    /// Opens links until there are `count`; whether all of them opened. Every
    /// address of 127.0.0.0/8 reaches the peer: one link each. They are opened
    /// when first needed because all the peer's heartbeats arrive from one
    /// address and keep only the first link alive: lost comms removes the
    /// others half a minute after they open.
    bool OpenLinks(int count)
    {
        for (int i = int(mLinks.size()) + 1; i <= count; ++i) {
            mLinks.push_back(GetConnectionIdForHost(("127.0.0." + std::to_string(i)).c_str()));
        }
        return std::count(mLinks.begin(), mLinks.end(), INVALID_CONNECTION_ID) == 0;
    }

    /// A message from this node's object over `link` to the peer's `destination`.
    cZVNetMessage Message(UWORD link, ZV_NET_DATA_SCALE destination, ZV_NET_DATA_SCALE method,
                          const QByteArray& payload = QByteArray()) const
    {
        return MakeZVNetMessage(link, destination, mObject->GetHandle(), method, payload);
    }

    QProcess mPeer;
    std::unique_ptr<cSyscallThread> mDelivery;
    std::unique_ptr<cBenchObject> mObject;
    std::vector<UWORD> mLinks;
    ZV_NET_DATA_SCALE mPeerHandle = INVALID_HANDLE;
};

sLinkedNodes* gNodes = nullptr;

// kBatch messages of state.range(0) payload bytes to the peer's counted
// parameter on each of the first `links` links, taking the links in turn,
// then one question per link; the largest answer says all of them arrived (a
// link delivers in order, so each answer counts at least that link's
// messages). Every link carries a whole batch: spread over twenty links, one
// batch would give each too few messages to measure anything but the twenty
// round trips that end it.
void NodeMessages(benchmark::State& state, int links)
{
    if (gNodes == nullptr) {
        state.SkipWithError("the peer node did not start");
        return;
    }
    if (!gNodes->OpenLinks(links)) {
        state.SkipWithError("a link to the peer did not open");
        return;
    }
    const int batch = kBatch * links;
    const QByteArray payload(int(state.range(0)), '\x5a');
    std::vector<cZVNetMessage> messages;
    std::vector<cZVNetMessage> questions;
    for (int i = 0; i < links; ++i) {
        messages.push_back(gNodes->Message(gNodes->mLinks[std::size_t(i)], gNodes->mPeerHandle, kCounted, payload));
        questions.push_back(gNodes->Message(gNodes->mLinks[std::size_t(i)], gNodes->mPeerHandle, kAskCount));
    }
    ULONG expected = gNodes->mObject->Ask(questions).value_or(0);
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) {
            PostZVNetMessage(messages[std::size_t(i % links)]);
        }
        expected += ULONG(batch);
        const std::optional<ULONG> counted = gNodes->mObject->Ask(questions);
        if (counted.value_or(0) != expected) {
            state.SkipWithError("the peer did not count every message");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * batch);
    state.SetBytesProcessed(state.iterations() * batch * (state.range(0) + cConnectionBase::V1_FRAME_OVERHEAD));
}

void BM_NodeMessages(benchmark::State& state)
{
    NodeMessages(state, 1);
}
BENCHMARK(BM_NodeMessages)->Arg(4)->Arg(256)->UseRealTime();

void BM_NodeMessagesTwentyLinks(benchmark::State& state)
{
    NodeMessages(state, kLinks);
}
BENCHMARK(BM_NodeMessagesTwentyLinks)->Arg(4)->UseRealTime();

// The same frame bytes written one frame per write to a socket on another
// thread, which answers one byte once a batch has arrived.
void BM_RawTcp(benchmark::State& state)
{
    const int frameBytes = int(state.range(0) + cConnectionBase::V1_FRAME_OVERHEAD);
    const qint64 batchBytes = qint64(frameBytes) * kBatch;
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    std::unique_ptr<QThread> sink(QThread::create([&server, batchBytes] {
        if (!server.waitForNewConnection(kWaitMs)) {
            return;
        }
        std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        socket->setParent(nullptr);
        qint64 received = 0;
        while (socket->waitForReadyRead(kWaitMs)) {
            received += socket->readAll().size();
            for (; received >= batchBytes; received -= batchBytes) {
                socket->write("!", 1);
                socket->waitForBytesWritten(kWaitMs);
            }
        }
    }));
    server.moveToThread(sink.get());
    sink->start();
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    client.waitForConnected(kWaitMs);
    client.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    const QByteArray frame(frameBytes, '\x5a');
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            client.write(frame);
        }
        client.flush();
        while (client.bytesAvailable() == 0 && client.waitForReadyRead(kWaitMs)) {
        }
        client.read(1);
    }
    client.close();
    sink->wait();
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.SetBytesProcessed(state.iterations() * batchBytes);
}
BENCHMARK(BM_RawTcp)->Arg(4)->Arg(256)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    auto nodes = std::make_unique<sLinkedNodes>();
    if (nodes->Start()) {
        gNodes = nodes.get();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    gNodes = nullptr;
    nodes.reset();
    return 0;
}
