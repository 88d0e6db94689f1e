// Delivers arbitrary bytes, as a peer on port 51321 would send them, into the
// whole device model: the serial link connected to the simulated device, the
// connect driver, the metering sources, the saves manager, the fader group
// and the three panels, each built afresh for every input. Besides the
// sanitizers' checks it stops the run when a request from the peer has made
// or changed a file outside the run's temporary folder, where the message-pool
// print-out, the temporary files, the store and the save folder all lie.
//   fuzz_devicemodel -close_fd_mask=1 fuzz/corpus/devicemodel   (mask 1 hides the log)

#include "fuzz/FuzzLink.h"

#include "common/NonVolatileStorageManager.h"
#include "device-sim/DeviceSim.h"
#include "device/config/SavesManager.h"
#include "device/link/SerialConnectDriver.h"
#include "device/link/SerialInterface.h"
#include "device/units/InOutFader.h"
#include "device/units/LowMidHigh.h"
#include "device/units/MeteringSources.h"
#include "kernel/Message.h"
#include "kernel/Syscall.h"
#include "support/ManualSerialPortEnumerator.h"
#include "support/SimSerialPort.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr UWORD kLinkId = 1;
constexpr int kTickRounds = 3;
constexpr int kConnectTicks = 2;
constexpr qint64 kStoreBytes = 0x200000;

/// A file a request named outside the run's folder, as it was before the
/// request was delivered.
struct sWatchedFile {
    QString mPath;
    bool mExisted = false;
    QDateTime mModified;
    qint64 mSize = 0;
};

bool IsInsideRunFolder(const QString& path)
{
    const QString root = QFileInfo(RunFolder()).canonicalFilePath();
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString resolved = QFileInfo(absolute).canonicalFilePath();
    if (resolved.isEmpty()) {
        resolved = QFileInfo(QFileInfo(absolute).absolutePath()).canonicalFilePath();
    }
    return !resolved.isEmpty() && (resolved == root || resolved.startsWith(root + QLatin1Char('/')));
}

sWatchedFile Watch(const QString& path)
{
    const QFileInfo info(path);
    return sWatchedFile{path, info.exists(), info.lastModified(), info.size()};
}

/// Stops the run when a watched file was made or changed.
void CheckUntouched(const std::vector<sWatchedFile>& watched)
{
    for (const sWatchedFile& before : watched) {
        const sWatchedFile after = Watch(before.mPath);
        if (after.mExisted != before.mExisted || after.mModified != before.mModified || after.mSize != before.mSize) {
            std::fprintf(stderr, "A peer's request wrote outside the run's folder: %s\n", qPrintable(before.mPath));
            std::abort();
        }
    }
}

/// The device model as the application object builds it, over a link that
/// is connected to the simulated device.
struct sDeviceModel {
    sDeviceModel()
    {
        InitialiseKernelForInput();
        ports->setPorts({cManualSerialPortEnumerator::narloPort(QStringLiteral("ttyACM0"))});
        serial = std::make_unique<cSerialInterface>(nullptr, [this] { return MakePort(); }, ports);
        connectDriver = std::make_unique<cSerialConnectDriver>(serial.get());
        meters = std::make_unique<cMeteringSources>(serial.get());
        saves = std::make_unique<cSavesManager>(serial.get(), RunFolder() + QStringLiteral("/SaveData"));
        fader = std::make_unique<cInOutFader>(&store, serial.get(), saves.get());
        for (const ePanelType type : {LOW, MID, HIGH}) {
            panels.push_back(std::make_unique<cLowMidHigh>(type, store, serial.get(), saves.get()));
        }
        serial->RequestConnection(true, "ttyACM0");
        for (int i = 0; i < kConnectTicks; ++i) {
            serial->Process();
        }
    }
    ~sDeviceModel()
    {
        fader.reset();
        panels.clear();
        saves.reset();
        meters.reset();
        connectDriver.reset();
        serial.reset();
        ShutdownZVNet();
    }

    std::unique_ptr<cSerialPort> MakePort()
    {
        auto port = std::make_unique<cSimSerialPort>();
        cSimSerialPort* answering = port.get();
        port->setWriteHook([this, answering](const QByteArray& bytes) {
            for (const QByteArray& reply : device.receive(bytes)) {
                answering->feed(reply);
            }
        });
        return port;
    }

    cNonVolatileStorageManager store{RunFolder() + QStringLiteral("/NonVolatileRamFile"), kStoreBytes, true, false};
    cDeviceSim device;
    std::shared_ptr<cManualSerialPortEnumerator> ports = std::make_shared<cManualSerialPortEnumerator>();
    std::unique_ptr<cSerialInterface> serial;
    std::unique_ptr<cSerialConnectDriver> connectDriver;
    std::unique_ptr<cMeteringSources> meters;
    std::unique_ptr<cSavesManager> saves;
    std::unique_ptr<cInOutFader> fader;
    std::vector<std::unique_ptr<cLowMidHigh>> panels;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    sDeviceModel model;
    std::vector<sWatchedFile> watched;
    cFuzzLink link(kLinkId);
    link.SetObserver([&watched, &model](const cZVNetMessage& message) {
        const bool fileRequest = message.mMethod == cSavesManager::kSaveParameter ||
                                 message.mMethod == cSavesManager::kRecallParameter;
        if (fileRequest && message.mDestination == model.saves->GetHandle() && message.HasString(0)) {
            const QString path = QString::fromUtf8(message.GetString(0));
            if (!IsInsideRunFolder(path)) {
                watched.push_back(Watch(path));
            }
        }
    });
    link.Feed(data, size);
    DeliverWithTicks(kTickRounds, [&model] { model.serial->Process(); });
    CheckUntouched(watched);
    return 0;
}
