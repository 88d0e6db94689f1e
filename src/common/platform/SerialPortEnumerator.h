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
    static constexpr quint16 kNarloVendorId = 0x0483;
    static constexpr quint16 kNarloProductIds[] = {0x5740, 0xA44B};
    static constexpr const char* kNarloDescriptions[] = {"USB Serial Device", "Quenvar Audio - Narlo"};

    virtual ~cSerialPortEnumerator();

    /// Every port the system lists, in the system's order.
    virtual QList<sSerialPortInfo> availablePorts() const = 0;
    /// The ports of availablePorts() that are Narlo devices, order kept.
    QList<sSerialPortInfo> narloPorts() const;

    static bool isNarloDevice(const sSerialPortInfo& port);
};

/// The system's ports through QSerialPortInfo.
/// Threading: any thread.
class cQtSerialPortEnumerator : public cSerialPortEnumerator {
public:
    QList<sSerialPortInfo> availablePorts() const override;
};
