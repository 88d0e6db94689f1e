/*
 * Serves a test-controlled list of serial ports to the enumerator base class, with every access
 * guarded by mLock. It also counts how often the list was read, and builds port records that carry
 * a Narlo device's description and ids.
 */
#include "support/ManualSerialPortEnumerator.h"

#include "kernel/Locks.h"

QList<sSerialPortInfo> cManualSerialPortEnumerator::availablePorts() const
{
    cMutexLocker lock(mLock);
    // Each listing is counted under the same lock that guards the ports.
    ++mListings;
    return mPorts;
}

int cManualSerialPortEnumerator::listings() const
{
    cMutexLocker lock(mLock);
    return mListings;
}

void cManualSerialPortEnumerator::setPorts(const QList<sSerialPortInfo>& ports)
{
    cMutexLocker lock(mLock);
    mPorts = ports;
}

sSerialPortInfo cManualSerialPortEnumerator::narloPort(const QString& portName, const QString& systemLocation)
{
    sSerialPortInfo port;
    port.portName = portName;
    // With no location given, the port gets "/dev/" plus its name, so "ttyACM0" becomes
    // "/dev/ttyACM0".
    port.systemLocation = systemLocation.isEmpty() ? QStringLiteral("/dev/") + portName : systemLocation;
    port.description = QStringLiteral("Quenvar Audio - Narlo");
    port.hasVendorId = true;
    port.vendorId = 0x0483;
    port.hasProductId = true;
    port.productId = 0x5740;
    return port;
}
