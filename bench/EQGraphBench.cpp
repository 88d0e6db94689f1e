#include "device/dsp/PEQTypes.h"
#include "ui/eq/BandResponse.h"
#include "ui/eq/PEQQmlBackEnd2.h"
#include "ui/eq/PEQQmlBand2.h"

#include <array>
#include <numeric>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

struct sBandSetting {
    nPEQ::eParametricEQType mType;
    UWORD mFrequency;
    GAIN mGain;
    UWORD mWidth;
};

// A High panel's six bands; bench/eq_curves_numpy.py evaluates the same ones.
constexpr std::array<sBandSetting, 6> kBands = {{{nPEQ::LFSHELF, 16790, 1536, 0x0D00},
                                                 {nPEQ::BELL, 21398, -2304, 0x1400},
                                                 {nPEQ::BELL, 26007, 768, 0x0800},
                                                 {nPEQ::BELL, 36706, -1024, 0x2000},
                                                 {nPEQ::BELL, 47406, 2048, 0x2C00},
                                                 {nPEQ::HFSHELF, 52013, -3072, 0x0D00}}};

// The graph's fine pass as it computes its curves: each band's response at
// the default graph's 650 columns, then their sum, the combined curve (the
// painter paths are left out: numpy builds none).
void BM_EQCurvesFine(benchmark::State& state)
{
    cPEQQmlBackEnd2 backEnd;
    std::array<cPEQQmlBand2, kBands.size()> bands;
    for (std::size_t b = 0; b < kBands.size(); ++b) {
        backEnd.AppendBand(&bands[b]);
        bands[b].SetType(UBYTE(kBands[b].mType));
        bands[b].SetFrequency(kBands[b].mFrequency);
        bands[b].SetGain(kBands[b].mGain);
        bands[b].SetWidth(kBands[b].mWidth);
    }
    const std::vector<double>& omegaSquared = backEnd.GetColumnOmegaSquared();
    const int columns = int(omegaSquared.size());
    std::array<std::vector<double>, kBands.size()> db;
    std::vector<double> combined(omegaSquared.size());
    for (auto _ : state) {
        for (std::size_t b = 0; b < kBands.size(); ++b) {
            const sAnalogueSection section = bands[b].Section();
            db[b].resize(omegaSquared.size());
            MagnitudeResponseDb(&section, 1, omegaSquared.data(), columns, db[b].data());
        }
        for (int c = 0; c < columns; ++c) {
            double sum = 0.0;
            for (const std::vector<double>& band : db) {
                sum += band[std::size_t(c)];
            }
            combined[std::size_t(c)] = sum;
        }
        benchmark::DoNotOptimize(combined.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * columns);
    // The same curve as numpy's, so that the two times compare like for like.
    state.counters["sumDb"] = std::accumulate(combined.begin(), combined.end(), 0.0);
}
BENCHMARK(BM_EQCurvesFine);

} // namespace
