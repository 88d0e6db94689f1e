#include "device/config/SaveObject.h"
#include "device/config/SavesManager.h"
#include "kernel/Syscall.h"

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kStoredFileBytes = 400;

/// A unit's record of fixed size, saved and recalled as a unit does: read
/// whole, applied only when it differs.
class cBenchSaveObject : public cSaveObject {
public:
    cBenchSaveObject(const char* name, cSavesManager* manager, int bytes)
        : cSaveObject(name, manager)
        , mRecord(bytes, '\x5A')
    {
    }
    void SaveData(QDataStream* stream) override { stream->writeRawData(mRecord.constData(), mRecord.size()); }
    void RecallData(QDataStream* stream) override
    {
        QByteArray read(mRecord.size(), '\0');
        if (stream->readRawData(read.data(), read.size()) == read.size() && read != mRecord) {
            mRecord = read;
        }
    }

private:
    QByteArray mRecord;
};

/// The kernel and a saves manager holding the device model's 26 records
/// (389 bytes: a 400-byte file), saving to a file in a fresh folder.
struct sSavesBench {
    sSavesBench()
    {
        InitialiseZVNet(0, false);
        manager = std::make_unique<cSavesManager>(nullptr, folder.path());
        std::vector<int> sizes(8, 4);
        for (const int bands : {2, 4, 6}) {
            sizes.insert(sizes.end(), {7, 7, 6, 1 + 12 * bands, 1 + 12 * bands, 1});
        }
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const QByteArray name = "Unit " + QByteArray::number(int(i));
            units.push_back(std::make_unique<cBenchSaveObject>(name.constData(), manager.get(), sizes[i]));
        }
        path = (folder.path() + QStringLiteral("/bench.cfg")).toUtf8();
    }
    ~sSavesBench()
    {
        units.clear();
        manager.reset();
        ShutdownZVNet();
    }

    QTemporaryDir folder;
    std::unique_ptr<cSavesManager> manager;
    std::vector<std::unique_ptr<cBenchSaveObject>> units;
    QByteArray path;
};

void SetConfigurations(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * kStoredFileBytes);
}

// A full save: every record framed, enciphered, written beside the target and
// renamed over it.
void BM_SaveConfiguration(benchmark::State& state)
{
    sSavesBench bench;
    for (auto _ : state) {
        bench.manager->StartSave(bench.path.constData());
    }
    if (QFile(QString::fromUtf8(bench.path)).size() != kStoredFileBytes) {
        state.SkipWithError("the save did not write a 400-byte file");
    }
    SetConfigurations(state);
}
BENCHMARK(BM_SaveConfiguration)->UseRealTime();

// A full recall of an unchanged model: deciphered, checked and read back.
void BM_RecallConfiguration(benchmark::State& state)
{
    sSavesBench bench;
    bench.manager->StartSave(bench.path.constData());
    for (auto _ : state) {
        bench.manager->StartRecall(bench.path.constData());
    }
    SetConfigurations(state);
}
BENCHMARK(BM_RecallConfiguration)->UseRealTime();

// Baseline: writing 400 bytes to a file and reading them back with QFile.
void BM_PlainFileWriteRead(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/plain.bin");
    const QByteArray bytes(kStoredFileBytes, '\x5A');
    for (auto _ : state) {
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        out.close();
        QFile in(path);
        in.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(in.readAll());
    }
    SetConfigurations(state);
}
BENCHMARK(BM_PlainFileWriteRead)->UseRealTime();

} // namespace
