// Recalls arbitrary configuration files into the whole device model through
// the saves manager. Byte 0 picks the form of the rest: even, it is the plain
// content and is enciphered as the program stores it (so the fuzzer steers
// what the units read); odd, it is the stored file as it is. A file the
// manager accepts must save, and recall again, to the same bytes.
// Every file goes to a temporary folder, which is also HOME and TMPDIR.
//   fuzz_config_files -close_fd_mask=1 [corpus dir]   (mask 1 hides the log lines)

#include "common/NonVolatileStorageManager.h"
#include "device/config/ConfigCipher.h"
#include "device/config/SavesManager.h"
#include "device/link/SerialInterface.h"
#include "device/units/InOutFader.h"
#include "device/units/LowMidHigh.h"
#include "support/KernelFixture.h"
#include "support/RecordingNetObject.h"
#include "support/SimSerialPort.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr qint64 kStoreBytes = 0x10000;

/// The device model as the application builds it, with no device attached.
struct sModel {
    explicit sModel(const QString& folder)
        : store(folder + QStringLiteral("/NonVolatileRamFile"), kStoreBytes, true, false)
        , saves(&serial, folder + QStringLiteral("/SaveData"))
        , fader(&store, &serial, &saves)
    {
        for (const ePanelType type : {LOW, MID, HIGH}) {
            panels.push_back(std::make_unique<cLowMidHigh>(type, store, &serial, &saves));
        }
        for (const ZV_NET_DATA_SCALE parameter : {cSavesManager::kSaveParameter, cSavesManager::kRecallParameter}) {
            saves.AddObjectToInformList(LOCAL_CONNECTION_ID, answers.GetHandle(), parameter, parameter, 0, 0, false);
        }
        kernel.Pump();
    }
    /// The manager's answer to `parameter`, once the request has run.
    std::optional<bool> Answer(ZV_NET_DATA_SCALE parameter)
    {
        kernel.Pump();
        const std::vector<cZVNetMessage> sent = answers.MessagesWith(parameter);
        answers.Clear();
        if (sent.size() != 1 || sent.front().GetLength() != 1) {
            return std::nullopt;
        }
        return sent.front().GetData()[0] == 1;
    }

    std::optional<bool> Recall(const QString& path)
    {
        saves.StartRecall(path.toUtf8().constData());
        return Answer(cSavesManager::kRecallParameter);
    }

    std::optional<QByteArray> Save(const QString& path)
    {
        saves.StartSave(path.toUtf8().constData());
        QFile file(path);
        if (Answer(cSavesManager::kSaveParameter) != true || !file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        return file.readAll();
    }

    cKernelFixture kernel;
    cNonVolatileStorageManager store;
    cSerialInterface serial {nullptr, [] { return std::make_unique<cSimSerialPort>(); }, nullptr};
    cSavesManager saves;
    cInOutFader fader;
    std::vector<std::unique_ptr<cLowMidHigh>> panels;
    cRecordingNetObject answers {"Fuzz Answers"};
};

QTemporaryDir* gFolder = nullptr;
sModel* gModel = nullptr;

bool WriteFile(const QString& path, const QByteArray& bytes, bool encipher)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    if (!encipher) {
        return file.write(bytes) == bytes.size();
    }
    QBuffer plain;
    plain.setData(bytes);
    return plain.open(QIODevice::ReadOnly) && CipherData(&plain, &file, true);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Before anything reads them: the model's files, the manager's temporary
    // files and any data path all land in this folder.
    gFolder = new QTemporaryDir();
    if (!gFolder->isValid()) {
        std::abort();
    }
    qputenv("HOME", gFolder->path().toLocal8Bit());
    qputenv("TMPDIR", gFolder->path().toLocal8Bit());
    gModel = new sModel(gFolder->path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const QString recalled = gFolder->filePath(QStringLiteral("fuzz.cfg"));
    const QByteArray content(reinterpret_cast<const char*>(data + 1), int(size - 1));
    if (!WriteFile(recalled, content, data[0] % 2 == 0)) {
        std::abort();
    }
    const std::optional<bool> accepted = gModel->Recall(recalled);
    if (!accepted) {
        std::abort();
    }
    if (!*accepted) {
        return 0;
    }
    // Whatever the file held, the model it left must round-trip.
    const std::optional<QByteArray> first = gModel->Save(gFolder->filePath(QStringLiteral("first.cfg")));
    if (!first || gModel->Recall(gFolder->filePath(QStringLiteral("first.cfg"))) != true) {
        std::abort();
    }
    if (gModel->Save(gFolder->filePath(QStringLiteral("second.cfg"))) != first) {
        std::abort();
    }
    return 0;
}
