#include "common/platform/SerialPort.h"

#include <QMetaType>

cSerialPort::cSerialPort(QObject* parent)
    : QObject(parent)
{
    // Spies and queued connections need the error type known by name.
    qRegisterMetaType<cSerialPort::eSerialError>("cSerialPort::eSerialError");
}

cSerialPort::~cSerialPort() = default;
