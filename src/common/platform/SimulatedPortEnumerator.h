#pragma once

#include "common/platform/SerialPortEnumerator.h"

#include <memory>

/// Another enumerator's ports plus the simulated device (tools/device-sim).
///
/// The simulator serves a pseudo-terminal whose path ("/dev/pts/5") is too
/// long to travel as a port name: while that path exists it is listed last,
/// under the alias "SIM0", with a Narlo device's USB identity and the path as
/// its system location, so opening the listed port's systemLocation reaches
/// the simulator.
/// Threading: any thread, as the enumerator it wraps.
class cSimulatedPortEnumerator : public cSerialPortEnumerator {
public:
    static constexpr const char* kSimulatedPortAlias = "SIM0";

    cSimulatedPortEnumerator(std::shared_ptr<const cSerialPortEnumerator> ports, const QString& simulatorPath);

    QList<sSerialPortInfo> availablePorts() const override;

private:
    std::shared_ptr<const cSerialPortEnumerator> mPorts;
    const QString mSimulatorPath;
};
