// Delivers arbitrary replies to the loader window's back ends through the
// object network, as the serial connect driver and the saves manager (or any
// peer) would send them, and checks what the serial-connection back end then
// shows: a state of its own and port names that fit a connect request.
// Input: records of [selector][length, 2 bytes little-endian][payload]. The
// selector's bit 0 picks the back end, bits 1 to 3 the parameter (4096 + n;
// past the back end's last one too), bit 4 a tick after the record, and
// bit 5 a connect to the first listed port.
//   fuzz_backend_replies -close_fd_mask=1 [corpus dir]   (mask 1 hides the log lines)

#include "support/KernelFixture.h"
#include "support/RecordingNetObject.h"
#include "ui/SavesDialogBackend.h"
#include "ui/SerialConnectionBackend.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

namespace {

struct sBackends {
    sBackends() { Settle(); }

    /// Delivers what was posted and applies what the back ends handed to
    /// their GUI-thread side.
    void Settle()
    {
        kernel.Pump();
        QCoreApplication::processEvents();
    }

    cKernelFixture kernel;
    // Stand-ins for the peers the back ends link to by name.
    cRecordingNetObject driver {cSerialConnectionBackend::kDriverName, cSerialConnectionBackend::kParameters};
    cRecordingNetObject manager {cSavesDialogBackend::kManagerName, cSavesDialogBackend::kParameters};
    cSerialConnectionBackend serial;
    cSavesDialogBackend saves;
};

sBackends* gBackends = nullptr;

void Check(const cSerialConnectionBackend& serial)
{
    const int state = serial.GetState();
    if (state < NOT_CONNECTED || state > DISCONNECTING) {
        std::abort();
    }
    for (const QString& name : serial.GetPortNames()) {
        const QByteArray utf8 = name.toUtf8();
        if (utf8.size() >= cSerialConnectionBackend::kPortNameSlotBytes || utf8.contains('\0')
            || QString::fromUtf8(utf8) != name) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Queued signals need the application object; it lives to the end.
    new QCoreApplication(*argc, *argv);
    gBackends = new sBackends();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    sBackends& backends = *gBackends;
    std::size_t offset = 0;
    while (size - offset >= 3) {
        const std::uint8_t selector = data[offset];
        const std::size_t length = std::min<std::size_t>(data[offset + 1] | (data[offset + 2] << 8), size - offset - 3);
        const QByteArray payload(reinterpret_cast<const char*>(data + offset + 3), int(length));
        offset += 3 + length;
        const bool toSaves = (selector & 1) != 0;
        const cNetObject& target = toSaves ? static_cast<const cNetObject&>(backends.saves) : backends.serial;
        const cNetObject& peer = toSaves ? backends.manager : backends.driver;
        cKernelFixture::Post(target.GetHandle(), ZV_NET_DATA_SCALE(PARAMETER_BASE + ((selector >> 1) & 7)), payload,
                             peer.GetHandle());
        backends.Settle();
        if (selector & 0x10) {
            backends.kernel.Tick();
        }
        if (selector & 0x20) {
            backends.serial.connectToUnit();
        }
        Check(backends.serial);
    }
    // The next input starts from no connection wanted and no request in hand.
    backends.serial.disconnectFromUnit();
    cKernelFixture::Post(backends.serial.GetHandle(), cSerialConnectionBackend::kStateAndErrorMethod,
                         QByteArray(2, '\0'), backends.driver.GetHandle());
    backends.Settle();
    backends.driver.Clear();
    backends.manager.Clear();
    return 0;
}
