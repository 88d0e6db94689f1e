/*
 * Lists another enumerator's ports plus one made-up entry for the simulator, built so that
 * isNarloDevice() accepts it. The simulator entry is appended last, and only while the simulator
 * path exists on disk.
 */
#include "common/platform/SimulatedPortEnumerator.h"

#include <QFileInfo>

#include <utility>

cSimulatedPortEnumerator::cSimulatedPortEnumerator(std::shared_ptr<const cSerialPortEnumerator> ports,
                                                   const QString& simulatorPath)
    : mPorts(std::move(ports))
    , mSimulatorPath(simulatorPath)
{
}

QList<sSerialPortInfo> cSimulatedPortEnumerator::availablePorts() const
{
    // With no wrapped enumerator the list starts empty, so only the simulated port can appear.
    QList<sSerialPortInfo> ports = mPorts ? mPorts->availablePorts() : QList<sSerialPortInfo>();
    // A simulator that has exited leaves its path behind: list nothing then.
    if (mSimulatorPath.isEmpty() || !QFileInfo::exists(mSimulatorPath)) {
        return ports;
    }
    sSerialPortInfo port;
    port.portName = QLatin1String(kSimulatedPortAlias);
    port.systemLocation = mSimulatorPath;
    // The description, vendor and first product id come from the base class tables, which is what
    // makes isNarloDevice() accept this entry.
    port.description = QLatin1String(kNarloDescriptions[1]);
    port.hasVendorId = true;
    port.vendorId = kNarloVendorId;
    port.hasProductId = true;
    port.productId = kNarloProductIds[0];
    ports.append(port);
    return ports;
}
