// Messages per second between two object-network nodes on loopback (this
// program and narlo-network-peer), beside raw TCP carrying the same frame
// bytes between two sockets in one run.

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

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace {

constexpr int kBatch = 2000;
constexpr int kWaitMs = 10000;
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
        mAnswer = message.GetLength() == 4 ? message.GetULONG(0) : message.GetUWORD(0);
        mCondition.notify_all();
    }

    /// Posts a message of this object's and waits for the next answer.
    std::optional<ULONG> Ask(cZVNetMessage& message)
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mAnswer.reset();
        PostZVNetMessage(message);
        mCondition.wait_for(lock, std::chrono::milliseconds(kWaitMs), [this] { return mAnswer.has_value(); });
        return mAnswer;
    }

private:
    std::mutex mMutex;
    std::condition_variable mCondition;
    std::optional<ULONG> mAnswer;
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
        mLink = GetConnectionIdForHost("127.0.0.1");
        cZVNetMessage find = Message(REGISTRY_HANDLE, M_REG_FIND_OBJECT);
        find.AppendString("Peer Value");
        const std::optional<ULONG> handle = mObject->Ask(find);
        mPeerHandle = handle.value_or(INVALID_HANDLE);
        return mLink != INVALID_CONNECTION_ID && mPeerHandle != INVALID_HANDLE;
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

    /// A message from this node's object over the link to the peer's `destination`.
    cZVNetMessage Message(ZV_NET_DATA_SCALE destination, ZV_NET_DATA_SCALE method,
                          const QByteArray& payload = QByteArray()) const
    {
        return MakeZVNetMessage(mLink, destination, mObject->GetHandle(), method, payload);
    }

    QProcess mPeer;
    std::unique_ptr<cSyscallThread> mDelivery;
    std::unique_ptr<cBenchObject> mObject;
    UWORD mLink = INVALID_CONNECTION_ID;
    ZV_NET_DATA_SCALE mPeerHandle = INVALID_HANDLE;
};

sLinkedNodes* gNodes = nullptr;

// kBatch messages of state.range(0) payload bytes to the peer's counted
// parameter, then one question whose answer says all of them arrived.
void BM_NodeMessages(benchmark::State& state)
{
    if (gNodes == nullptr) {
        state.SkipWithError("the peer node did not start");
        return;
    }
    cZVNetMessage message = gNodes->Message(gNodes->mPeerHandle, kCounted, QByteArray(int(state.range(0)), '\x5a'));
    cZVNetMessage ask = gNodes->Message(gNodes->mPeerHandle, kAskCount);
    ULONG expected = gNodes->mObject->Ask(ask).value_or(0);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            PostZVNetMessage(message);
        }
        expected += kBatch;
        const std::optional<ULONG> counted = gNodes->mObject->Ask(ask);
        if (counted.value_or(0) != expected) {
            state.SkipWithError("the peer did not count every message");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.SetBytesProcessed(state.iterations() * kBatch * (state.range(0) + cConnectionBase::V1_FRAME_OVERHEAD));
}
BENCHMARK(BM_NodeMessages)->Arg(4)->Arg(256)->UseRealTime();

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
