/*
 * Declares the QtTest slots for the Qt serial port: a missing device, I/O on a closed port, a
 * pseudo-terminal round trip and a second open.
 */
#pragma once

#include <QObject>

class cQtSerialPortTest : public QObject {
    Q_OBJECT
private slots:
    void open_missingDevice_reportsDeviceNotFound();
    void io_whenClosed_failsWithNotOpen();
    void open_pseudoTerminal_carriesBytesBothWays();
    void open_twice_failsWithOpenError();
};
