#include "kernel/ConnectionBase.h"
#include "kernel/Convert.h"
#include "kernel/Message.h"
#include "kernel/NetObject.h"
#include "kernel/Syscall.h"
#include "kernel/SyscallThread.h"
#include "kernel/ZVNetMessagePool.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QObject>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>

// Every heap allocation of the program, counted so the benchmarks can report
// allocations per message in the steady state.
namespace {
std::atomic<std::uint64_t> gAllocations{0};

void* CountedAllocation(std::size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    void* memory = std::malloc(size != 0 ? size : 1);
    if (!memory) {
        std::abort(); // out of memory in a benchmark: nothing sensible to measure
    }
    return memory;
}
} // namespace

void* operator new(std::size_t size)
{
    return CountedAllocation(size);
}
void* operator new[](std::size_t size)
{
    return CountedAllocation(size);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

// Lets the benchmark thread wait until the receiving thread has taken a batch.
class cBatchCounter {
public:
    void Expect(std::uint64_t total) { mTarget.store(total); }
    void Count()
    {
        if (mReceived.fetch_add(1) + 1 == mTarget.load()) {
            const std::lock_guard<std::mutex> lock(mMutex);
            mCondition.notify_all();
        }
    }
    void WaitForTarget()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mCondition.wait(lock, [this] { return mReceived.load() >= mTarget.load(); });
    }
    std::uint64_t Received() const { return mReceived.load(); }

private:
    std::atomic<std::uint64_t> mReceived{0};
    std::atomic<std::uint64_t> mTarget{0};
    std::mutex mMutex;
    std::condition_variable mCondition;
};

// Qt baseline: a sender and a receiver of one value signal.
class cQueuedSender : public QObject {
    Q_OBJECT
signals:
    void Value(const QByteArray& payload);
};

class cQueuedReceiver : public QObject {
    Q_OBJECT
public:
    explicit cQueuedReceiver(cBatchCounter& counter) : mCounter(counter) {}
public slots:
    void OnValue(const QByteArray& payload);

private:
    cBatchCounter& mCounter;
};

namespace {

// A parameter message as the units send it: a few big-endian words.
void BM_MessageAppendRead(benchmark::State& state)
{
    cZVNetMessage message(64);
    for (auto _ : state) {
        message.SetLength(0);
        message.mReadIndex = 0;
        message.AppendUWORD(0x1234);
        message.AppendULONG(0xDEADBEEF);
        message.AppendString("Gain");
        benchmark::DoNotOptimize(message.ReadUWORD());
        benchmark::DoNotOptimize(message.ReadULONG());
        benchmark::DoNotOptimize(message.ReadString());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MessageAppendRead);

// Baseline: the same values through Qt's own big-endian stream.
void BM_QDataStreamAppendRead(benchmark::State& state)
{
    QByteArray bytes;
    bytes.reserve(64);
    for (auto _ : state) {
        bytes.resize(0);
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << quint16(0x1234) << quint32(0xDEADBEEF);
        out.writeRawData("Gain", 5);
        QDataStream in(bytes);
        quint16 word = 0;
        quint32 value = 0;
        char text[5];
        in >> word >> value;
        in.readRawData(text, 5);
        benchmark::DoNotOptimize(word);
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QDataStreamAppendRead);

void BM_MessageCopy(benchmark::State& state)
{
    cZVNetMessage source(ZV_NET_DATA_SCALE(state.range(0)));
    cZVNetMessage target(ZV_NET_DATA_SCALE(state.range(0)));
    for (auto _ : state) {
        target = source;
        benchmark::DoNotOptimize(target.GetData());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MessageCopy)->Arg(4)->Arg(1280);

// Every code in both directions for frequency and time: four conversions per
// code.
void BM_ConvertCodes(benchmark::State& state)
{
    for (auto _ : state) {
        for (int code = 0; code <= 0xFFFF; ++code) {
            benchmark::DoNotOptimize(FrequencyToUWORD(UWORDToFrequency(UWORD(code))));
            benchmark::DoNotOptimize(TimeToUWORD(UWORDToTime(UWORD(code))));
        }
    }
    state.SetItemsProcessed(state.iterations() * 4 * 0x10000);
}
BENCHMARK(BM_ConvertCodes);

// Baseline: the same pow and log10 calls without code handling.
void BM_PlainLogPow(benchmark::State& state)
{
    for (auto _ : state) {
        for (int code = 0; code <= 0xFFFF; ++code) {
            const double hz = 4.0 * std::pow(2.0, code / 4608.0);
            benchmark::DoNotOptimize(int(std::log10(hz * 0.25) / 0.3010299956639812 * 4608.0));
            const double seconds = 1e-6 * std::pow(10.0, code * 0.0001678466796875);
            benchmark::DoNotOptimize(int(std::log10(seconds / 1e-6) / 0.0001678466796875 + 1.0));
        }
    }
    state.SetItemsProcessed(state.iterations() * 4 * 0x10000);
}
BENCHMARK(BM_PlainLogPow);

// Counts what the parser delivers and keeps nothing.
class cCountingConnection : public cConnectionBase {
public:
    ULONG Frames() const { return mReceivedFrames; }

protected:
    void ZVNetMessageReceived(cZVNetMessage& message) override { benchmark::DoNotOptimize(message.GetData()); }
    void UtilMessageReceived(const UBYTE*, UWORD) override {}
    void UtilFrameReceived(UBYTE*, UWORD) override {}
};

constexpr int kFramesPerStream = 1000;

// kFramesPerStream V1 frames with payloads of the given length, as a link receives them.
std::vector<UBYTE> FrameStream(ZV_NET_DATA_SCALE payloadLength)
{
    const cZVNetMessage message = MakeZVNetMessage(1, 2, 3, 0x1000, QByteArray(payloadLength, '\0'));
    const std::size_t frameLength = payloadLength + cConnectionBase::V1_FRAME_OVERHEAD;
    std::vector<UBYTE> stream(frameLength * kFramesPerStream);
    for (std::size_t offset = 0; offset < stream.size(); offset += frameLength) {
        cConnectionBase::PackZVNetMessage(message, stream.data() + offset);
    }
    return stream;
}

void BM_ParseFrames(benchmark::State& state)
{
    const std::vector<UBYTE> stream = FrameStream(ZV_NET_DATA_SCALE(state.range(0)));
    cCountingConnection connection;
    for (auto _ : state) {
        connection.MessageReceived(stream.data(), ULONG(stream.size()));
    }
    if (connection.Frames() != state.iterations() * kFramesPerStream) {
        state.SkipWithError("frames lost");
    }
    state.SetItemsProcessed(state.iterations() * kFramesPerStream);
    state.SetBytesProcessed(state.iterations() * std::int64_t(stream.size()));
}
BENCHMARK(BM_ParseFrames)->Arg(4)->Arg(1280);

// Baseline: copying the same bytes once.
void BM_MemcpyFrames(benchmark::State& state)
{
    const std::vector<UBYTE> stream = FrameStream(ZV_NET_DATA_SCALE(state.range(0)));
    std::vector<UBYTE> copy(stream.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), stream.data(), stream.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFramesPerStream);
    state.SetBytesProcessed(state.iterations() * std::int64_t(stream.size()));
}
BENCHMARK(BM_MemcpyFrames)->Arg(4)->Arg(1280);
constexpr int kBatch = 1000;
constexpr UBYTE kPayload[4] = {0x12, 0x34, 0x56, 0x78};

// The kernel's receiving end: a net object that counts what it is given.
class cCountingNetObject : public cNetObject {
public:
    explicit cCountingNetObject(cBatchCounter& counter)
        : cNetObject("Bench Receiver", 1, false, false)
        , mCounter(counter)
    {
    }
    ~cCountingNetObject() override { RemoveFromNetwork(); }
    void EntrypointMessage(cZVNetMessage& message) override
    {
        benchmark::DoNotOptimize(message.GetUWORD(0));
        mCounter.Count();
    }

private:
    cBatchCounter& mCounter;
};

void ReportAllocations(benchmark::State& state, std::uint64_t allocations, std::uint64_t messages)
{
    state.counters["allocs/msg"] = messages ? double(allocations) / double(messages) : 0.0;
}

// Messages from PostZVNetMessage to a net object's EntrypointMessage through
// the delivery thread, in batches of kBatch.
void BM_KernelDelivery(benchmark::State& state)
{
    InitialiseZVNet(0, false);
    cBatchCounter counter;
    LockRegistry();
    auto receiver = std::make_unique<cCountingNetObject>(counter);
    UnlockRegistry();
    cSyscallThread thread;
    cZVNetMessage message = MakeZVNetMessage(LOCAL_CONNECTION_ID, receiver->GetHandle(), INVALID_HANDLE, PARAMETER_BASE,
                                             QByteArray(reinterpret_cast<const char*>(kPayload), sizeof kPayload));
    const auto postMessages = [&](int count) {
        counter.Expect(counter.Received() + std::uint64_t(count));
        for (int i = 0; i < count; ++i) {
            PostZVNetMessage(message);
        }
    };
    // Warm-up: two batches buffered before delivery starts take the pools and
    // the buffer past the most a batch can need (a batch may begin before the
    // delivery thread has given back the last message of the one before).
    postMessages(2 * kBatch);
    thread.Start();
    counter.WaitForTarget();
    const auto sendBatch = [&] {
        postMessages(kBatch);
        counter.WaitForTarget();
    };
    const std::uint64_t allocationsBefore = gAllocations.load();
    for (auto _ : state) {
        sendBatch();
    }
    const std::uint64_t allocations = gAllocations.load() - allocationsBefore;
    thread.Stop();
    LockRegistry();
    receiver.reset();
    UnlockRegistry();
    ShutdownZVNet();
    state.SetItemsProcessed(state.iterations() * kBatch);
    ReportAllocations(state, allocations, std::uint64_t(state.iterations()) * kBatch);
}
BENCHMARK(BM_KernelDelivery)->UseRealTime();

// Baseline: the same payload as a Qt queued signal to an object on another thread.
void BM_QtQueuedSignal(benchmark::State& state)
{
    cBatchCounter counter;
    QThread thread;
    cQueuedReceiver receiver(counter);
    receiver.moveToThread(&thread);
    cQueuedSender sender;
    QObject::connect(&sender, &cQueuedSender::Value, &receiver, &cQueuedReceiver::OnValue, Qt::QueuedConnection);
    thread.start();
    const QByteArray payload(reinterpret_cast<const char*>(kPayload), sizeof kPayload);
    const auto sendBatch = [&] {
        counter.Expect(counter.Received() + kBatch);
        for (int i = 0; i < kBatch; ++i) {
            emit sender.Value(payload);
        }
        counter.WaitForTarget();
    };
    sendBatch();
    const std::uint64_t allocationsBefore = gAllocations.load();
    for (auto _ : state) {
        sendBatch();
    }
    const std::uint64_t allocations = gAllocations.load() - allocationsBefore;
    thread.quit();
    thread.wait();
    state.SetItemsProcessed(state.iterations() * kBatch);
    ReportAllocations(state, allocations, std::uint64_t(state.iterations()) * kBatch);
}
BENCHMARK(BM_QtQueuedSignal)->UseRealTime();

// One get and one put on the registry's pool set, for a message of range(0) bytes.
void BM_PoolGetPut(benchmark::State& state)
{
    cZVNetMessagePool pools;
    const ZV_NET_DATA_SCALE length = ZV_NET_DATA_SCALE(state.range(0));
    for (auto _ : state) {
        cZVNetMessage* message = pools.GetZVNetMessage(length);
        benchmark::DoNotOptimize(message);
        pools.ReturnZVNetMessage(message);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PoolGetPut)->Arg(4)->Arg(1280)->Arg(2000);

// Baseline: a message of the same length from the heap and back.
void BM_NewDeleteMessage(benchmark::State& state)
{
    const ZV_NET_DATA_SCALE length = ZV_NET_DATA_SCALE(state.range(0));
    for (auto _ : state) {
        auto message = std::make_unique<cZVNetMessage>(length);
        benchmark::DoNotOptimize(message.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NewDeleteMessage)->Arg(4)->Arg(1280)->Arg(2000);

} // namespace

void cQueuedReceiver::OnValue(const QByteArray& payload)
{
    benchmark::DoNotOptimize(payload.constData());
    mCounter.Count();
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

#include "bench_kernel.moc"
