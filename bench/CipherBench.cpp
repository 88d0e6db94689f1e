#include "device/config/ConfigCipher.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

void SetBytes(benchmark::State& state)
{
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The block cipher alone, in place over a buffer the size of a stored file and larger.
void BM_BlowfishEncipherBuffer(benchmark::State& state)
{
    BlowfishInitialise(gConfigCipherKey, CONFIG_CIPHER_KEY_BYTES);
    std::vector<UBYTE> buffer(size_t(state.range(0)), 0x5A);
    for (auto _ : state) {
        for (size_t offset = 0; offset < buffer.size(); offset += BLOWFISH_BLOCK_BYTES) {
            BlowfishProcessBlock(&buffer[offset], &buffer[offset], true);
        }
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    SetBytes(state);
}
BENCHMARK(BM_BlowfishEncipherBuffer)->Arg(400)->Arg(64 * 1024);

// The whole-file routine as the saves manager runs it, on in-memory devices.
void BM_CipherDataEncipher(benchmark::State& state)
{
    BlowfishInitialise(gConfigCipherKey, CONFIG_CIPHER_KEY_BYTES);
    QByteArray plain(int(state.range(0)), '\x5A');
    QByteArray stored;
    stored.reserve(plain.size() + BLOWFISH_BLOCK_BYTES);
    for (auto _ : state) {
        stored.resize(0);
        QBuffer in(&plain);
        QBuffer out(&stored);
        in.open(QIODevice::ReadOnly);
        out.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(CipherData(&in, &out, true));
    }
    SetBytes(state);
}
BENCHMARK(BM_CipherDataEncipher)->Arg(400)->Arg(64 * 1024);

// Baseline: moving the same bytes without ciphering them.
void BM_MemcpyBaseline(benchmark::State& state)
{
    std::vector<UBYTE> source(size_t(state.range(0)), 0x5A);
    std::vector<UBYTE> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    SetBytes(state);
}
BENCHMARK(BM_MemcpyBaseline)->Arg(400)->Arg(64 * 1024);

} // namespace
