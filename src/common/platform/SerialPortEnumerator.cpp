/*
 * Filters the system's serial ports down to Narlo devices. cQtSerialPortEnumerator copies each
 * QSerialPortInfo into a plain sSerialPortInfo. narloPorts() then runs whatever list an
 * implementation's availablePorts() returns through isNarloDevice(), keeping the order and
 * dropping ports that fail any one of the three checks.
 */
#include "common/platform/SerialPortEnumerator.h"

#include <QSerialPortInfo>

namespace {

// A plain scan of kNarloProductIds; an id matching neither entry is refused.
bool IsNarloProduct(quint16 productId)
{
    for (quint16 id : cSerialPortEnumerator::kNarloProductIds) {
        if (id == productId) {
            return true;
        }
    }
    return false;
}

bool IsNarloDescription(const QString& description)
{
    for (const char* text : cSerialPortEnumerator::kNarloDescriptions) {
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
    // The has-flags are tested before each id, so a port that reports no vendor or no product is
    // refused even when its id field holds a matching number. The description must equal one
    // listed text exactly.
    return port.hasVendorId && port.vendorId == kNarloVendorId
        && port.hasProductId && IsNarloProduct(port.productId)
        && IsNarloDescription(port.description);
}

QList<sSerialPortInfo> cQtSerialPortEnumerator::availablePorts() const
{
    QList<sSerialPortInfo> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        sSerialPortInfo port;
        port.portName = info.portName();
        port.systemLocation = info.systemLocation();
        port.description = info.description();
        port.hasVendorId = info.hasVendorIdentifier();
        // The id is copied even when absent; hasVendorId is what keeps isNarloDevice() from
        // trusting it.
        port.vendorId = info.vendorIdentifier();
        port.hasProductId = info.hasProductIdentifier();
        port.productId = info.productIdentifier();
        ports.append(port);
    }
    return ports;
}
