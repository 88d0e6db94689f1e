#pragma once

#include <QList>
#include <QString>

/// One serial port as the system lists it.
struct sSerialPortInfo {
    /// The short name shown to the user and carried in connect requests
    /// ("ttyACM0", "SIM0"); at most 7 characters travel in a request.
    QString portName;
    /// What to open: put this, not portName, into sSerialSettings::portName.
    QString systemLocation;
    QString description;
    bool hasVendorId = false;
    quint16 vendorId = 0;
    bool hasProductId = false;
    quint16 productId = 0;
};

/// Lists serial ports and picks out Narlo devices by their USB identity:
/// vendor 0x0483, product 0x5740 or 0xA44B, and the description "USB Serial
/// Device" or "Quenvar Audio - Narlo" (all three must hold; texts compared
/// case-sensitively).
/// Threading: any thread; implementations keep no state that listing changes.
class cSerialPortEnumerator {
public:
    virtual ~cSerialPortEnumerator();

    /// Every port the system lists, in the system's order.
    virtual QList<sSerialPortInfo> availablePorts() const = 0;
    /// The ports of availablePorts() that are Narlo devices, order kept.
    QList<sSerialPortInfo> narloPorts() const;

    static bool isNarloDevice(const sSerialPortInfo& port);
};

/// The system's ports through QSerialPortInfo, plus the simulated device.
///
/// The simulated device (tools/device-sim) serves a pseudo-terminal whose path
/// ("/dev/pts/5") is too long to travel as a port name. When the environment
/// variable NARLO_SIM_PORT names an existing path, that path is listed last
/// under the alias "SIM0", with a Narlo device's USB identity and the path as
/// its system location, so opening the listed port's systemLocation reaches
/// the simulator. Nothing else in the program reads NARLO_SIM_PORT.
/// Threading: any thread.
class cQtSerialPortEnumerator : public cSerialPortEnumerator {
public:
    static constexpr const char* kSimulatedPortVariable = "NARLO_SIM_PORT";
    static constexpr const char* kSimulatedPortAlias = "SIM0";

    QList<sSerialPortInfo> availablePorts() const override;

private:
    static QList<sSerialPortInfo> systemPorts();
    static QList<sSerialPortInfo> simulatedPorts();
};
