#include "common/platform/SerialPortEnumerator.h"

#include <QFileInfo>
#include <QSerialPortInfo>

namespace {

constexpr quint16 kNarloVendorId = 0x0483;
constexpr quint16 kNarloProductIds[] = {0x5740, 0xA44B};
const char* const kNarloDescriptions[] = {"USB Serial Device", "Quenvar Audio - Narlo"};

bool IsNarloProduct(quint16 productId)
{
    for (quint16 id : kNarloProductIds) {
        if (id == productId) {
            return true;
        }
    }
    return false;
}

bool IsNarloDescription(const QString& description)
{
    for (const char* text : kNarloDescriptions) {
        if (description == QLatin1String(text)) {
            return true;
        }
    }
    return false;
}

} // namespace

cSerialPortEnumerator::~cSerialPortEnumerator() = default;

QList<sSerialPortInfo> cSerialPortEnumerator::narloPorts() const
{
    QList<sSerialPortInfo> accepted;
    for (const sSerialPortInfo& port : availablePorts()) {
        if (isNarloDevice(port)) {
            accepted.append(port);
        }
    }
    return accepted;
}

bool cSerialPortEnumerator::isNarloDevice(const sSerialPortInfo& port)
{
    return port.hasVendorId && port.vendorId == kNarloVendorId
        && port.hasProductId && IsNarloProduct(port.productId)
        && IsNarloDescription(port.description);
}

QList<sSerialPortInfo> cQtSerialPortEnumerator::availablePorts() const
{
    return systemPorts() + simulatedPorts();
}

QList<sSerialPortInfo> cQtSerialPortEnumerator::systemPorts()
{
    QList<sSerialPortInfo> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        sSerialPortInfo port;
        port.portName = info.portName();
        port.systemLocation = info.systemLocation();
        port.description = info.description();
        port.hasVendorId = info.hasVendorIdentifier();
        port.vendorId = info.vendorIdentifier();
        port.hasProductId = info.hasProductIdentifier();
        port.productId = info.productIdentifier();
        ports.append(port);
    }
    return ports;
}

QList<sSerialPortInfo> cQtSerialPortEnumerator::simulatedPorts()
{
    const QString path = qEnvironmentVariable(kSimulatedPortVariable);
    // A stale variable left by a simulator that has exited lists nothing.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        return {};
    }
    sSerialPortInfo port;
    port.portName = QLatin1String(kSimulatedPortAlias);
    port.systemLocation = path;
    port.description = QLatin1String(kNarloDescriptions[1]);
    port.hasVendorId = true;
    port.vendorId = kNarloVendorId;
    port.hasProductId = true;
    port.productId = kNarloProductIds[0];
    return {port};
}
