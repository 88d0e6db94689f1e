#pragma once

#include <QString>

/// Line settings of one serial port. The defaults are the Narlo link's:
/// 921600 baud both ways, 8 data bits, no parity, one stop bit, no flow control.
/// Threading: a plain value; copy it to the thread that opens the port.
struct sSerialSettings {
    enum eParity { NO_PARITY, EVEN_PARITY, ODD_PARITY };
    enum eStopBits { ONE_STOP_BIT, TWO_STOP_BITS };
    enum eFlowControl { NO_FLOW_CONTROL, HARDWARE_FLOW_CONTROL, SOFTWARE_FLOW_CONTROL };

    /// What to open: a listed port's system location ("/dev/ttyACM0",
    /// "/dev/pts/5") or a bare device name ("ttyACM0", looked up under /dev).
    QString portName;
    qint32 baudRate = 921600;
    int dataBits = 8;
    eParity parity = NO_PARITY;
    eStopBits stopBits = ONE_STOP_BIT;
    eFlowControl flowControl = NO_FLOW_CONTROL;
};
