#include "kernel/ConnectionBase.h"
#include "kernel/Convert.h"
#include "kernel/Message.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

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
    cZVNetMessage message(payloadLength);
    message.mConnectionId = 1;
    message.mDestination = 2;
    message.mSource = 3;
    message.mMethod = 0x1000;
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
