// Feeds arbitrary bytes from the device to the device link, in pieces with a
// tick after each, and checks what the link makes of them: its state stays
// one of its own and the version text is "V<major>.<minor>" or nothing.
// Input: byte 0 picks the piece size (1 to 64), byte 1 bit 0 asks for a meter
// poll on every tick and bit 1 reports the line hung up halfway; the rest is
// what the device sends.
//   fuzz_serial_replies -close_fd_mask=1 [corpus dir]   (mask 1 hides the link's log lines)

#include "device/link/SerialInterface.h"
#include "support/ManualSerialPortEnumerator.h"
#include "support/SimSerialPort.h"

#include <QRegularExpression>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Short, so that inputs reach the version time-out too.
constexpr int kVersionTimeoutTicks = 8;

struct sLink {
    sLink()
    {
        ports->setPorts({cManualSerialPortEnumerator::narloPort(QStringLiteral("ttyACM0"))});
    }

    std::shared_ptr<cManualSerialPortEnumerator> ports = std::make_shared<cManualSerialPortEnumerator>();
    cSimSerialPort* port = nullptr; // owned by the link's port manager
    std::unique_ptr<cSerialInterface> serial = std::make_unique<cSerialInterface>(
        nullptr, [this] {
            auto made = std::make_unique<cSimSerialPort>();
            port = made.get();
            return made;
        },
        ports, kVersionTimeoutTicks);
};

sLink& Link()
{
    static sLink link;
    return link;
}

void Check(const cSerialInterface& serial)
{
    static const QRegularExpression kVersion(QStringLiteral("^(V[0-9]{1,3}\\.[0-9]{1,3})?$"));
    const int state = serial.GetState();
    const QString version = QString::fromLatin1(serial.GetVersionString());
    if (state < NOT_CONNECTED || state > DISCONNECTING || !kVersion.match(version).hasMatch()) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    sLink& link = Link();
    const std::size_t piece = std::size_t(data[0] % 64) + 1;
    const bool pollMeters = (data[1] & 1) != 0;
    const bool hangUp = (data[1] & 2) != 0;
    // Opening the port again starts from a clean link: the last input's
    // half-read reply and everything the device told are forgotten.
    link.serial->RequestConnection(true, "ttyACM0");
    link.serial->Process();
    const char* replies = reinterpret_cast<const char*>(data + 2);
    const std::size_t length = size - 2;
    for (std::size_t offset = 0; offset < length; offset += piece) {
        if (hangUp && offset >= length / 2) {
            link.port->reportError(cSerialPort::SERIAL_READ_ERROR);
        }
        link.port->feed(QByteArray(replies + offset, int(std::min(piece, length - offset))));
        if (pollMeters) {
            link.serial->PollMeters();
        }
        link.serial->Process();
        Check(*link.serial);
    }
    link.serial->TakeErrorEvent();
    link.port->clearWritten();
    return 0;
}
