#include <QCoreApplication>

#include <benchmark/benchmark.h>

// Shared by the benchmark programs whose benchmarks live in several files:
// a QCoreApplication first, so Qt event delivery works for every benchmark.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
