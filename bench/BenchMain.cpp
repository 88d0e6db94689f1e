#ifdef NARLO_BENCH_GUI
#include <QGuiApplication>
using tBenchApplication = QGuiApplication;
#else
#include <QCoreApplication>
using tBenchApplication = QCoreApplication;
#endif

#include <benchmark/benchmark.h>

// Shared by the benchmark programs whose benchmarks live in several files:
// a QCoreApplication first, so Qt event delivery works for every benchmark.
// Programs that paint text (NARLO_BENCH_GUI) need fonts, hence a
// QGuiApplication, which never needs a screen here.
int main(int argc, char** argv)
{
#ifdef NARLO_BENCH_GUI
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
#endif
    tBenchApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
