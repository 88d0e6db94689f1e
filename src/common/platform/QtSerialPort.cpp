/*
 * Adapts QSerialPort to the cSerialPort interface. Settings are translated to Qt's enums before
 * opening, Qt's readyRead is forwarded, and Qt's errors are mirrored into mError and mErrorString
 * and re-emitted as errorOccurred. Read and write on a closed port raise SERIAL_NOT_OPEN_ERROR;
 * the other calls return false or zero without touching the port. QtSerialPortFactory hands out a
 * fresh port on each call.
 */
#include "common/platform/QtSerialPort.h"

#include <QSerialPort>

namespace {

// onPortError converts Qt's error to cSerialPort's by a plain cast; if either numbering drifts,
// the build fails here instead of a wrong error being reported.
static_assert(int(cSerialPort::SERIAL_DEVICE_NOT_FOUND_ERROR) == int(QSerialPort::DeviceNotFoundError)
              && int(cSerialPort::SERIAL_PERMISSION_ERROR) == int(QSerialPort::PermissionError)
              && int(cSerialPort::SERIAL_OPEN_ERROR) == int(QSerialPort::OpenError)
              && int(cSerialPort::SERIAL_WRITE_ERROR) == int(QSerialPort::WriteError)
              && int(cSerialPort::SERIAL_RESOURCE_ERROR) == int(QSerialPort::ResourceError)
              && int(cSerialPort::SERIAL_TIMEOUT_ERROR) == int(QSerialPort::TimeoutError)
              && int(cSerialPort::SERIAL_NOT_OPEN_ERROR) == int(QSerialPort::NotOpenError),
              "cSerialPort's error numbers follow QSerialPort's");

QSerialPort::Parity ToQt(sSerialSettings::eParity parity)
{
    switch (parity) {
    case sSerialSettings::EVEN_PARITY: return QSerialPort::EvenParity;
    case sSerialSettings::ODD_PARITY: return QSerialPort::OddParity;
    case sSerialSettings::NO_PARITY: break;
    }
    // Any value that matches no case, NO_PARITY included, ends as no parity.
    return QSerialPort::NoParity;
}

QSerialPort::StopBits ToQt(sSerialSettings::eStopBits stopBits)
{
    // Every value except TWO_STOP_BITS gives one stop bit.
    return stopBits == sSerialSettings::TWO_STOP_BITS ? QSerialPort::TwoStop : QSerialPort::OneStop;
}

QSerialPort::FlowControl ToQt(sSerialSettings::eFlowControl flow)
{
    switch (flow) {
    case sSerialSettings::HARDWARE_FLOW_CONTROL: return QSerialPort::HardwareControl;
    case sSerialSettings::SOFTWARE_FLOW_CONTROL: return QSerialPort::SoftwareControl;
    case sSerialSettings::NO_FLOW_CONTROL: break;
    }
    return QSerialPort::NoFlowControl;
}

QSerialPort::DataBits ToQtDataBits(int dataBits)
{
    switch (dataBits) {
    case 5: return QSerialPort::Data5;
    case 6: return QSerialPort::Data6;
    case 7: return QSerialPort::Data7;
    // Any other count, such as 9 or 0, falls back to 8 data bits.
    default: return QSerialPort::Data8;
    }
}

} // namespace

cQtSerialPort::cQtSerialPort(QObject* parent)
    : cSerialPort(parent)
    , mPort(new QSerialPort(this))
{
    connect(mPort, &QSerialPort::readyRead, this, &cSerialPort::readyRead);
    connect(mPort, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError qtError) { onPortError(int(qtError)); });
}

cQtSerialPort::~cQtSerialPort() = default;

bool cQtSerialPort::open(const sSerialSettings& settings)
{
    // On a port that is already open, its settings stay as they are, so applying new settings
    // needs close() first.
    if (!mPort->isOpen()) {
        mPort->setPortName(settings.portName);
        mPort->setBaudRate(settings.baudRate);
        mPort->setDataBits(ToQtDataBits(settings.dataBits));
        mPort->setParity(ToQt(settings.parity));
        mPort->setStopBits(ToQt(settings.stopBits));
        mPort->setFlowControl(ToQt(settings.flowControl));
    }
    // QSerialPort clears its error on a successful open and reports an
    // already open port itself.
    return mPort->open(QIODevice::ReadWrite);
}

void cQtSerialPort::close()
{
    if (mPort->isOpen()) {
        mPort->close();
    }
}

bool cQtSerialPort::isOpen() const
{
    return mPort->isOpen();
}

qint64 cQtSerialPort::write(const char* data, qint64 length)
{
    if (!mPort->isOpen()) {
        raise(SERIAL_NOT_OPEN_ERROR, QStringLiteral("Write to a closed port"));
        return -1;
    }
    return mPort->write(data, length);
}

bool cQtSerialPort::waitForBytesWritten(int timeoutMs)
{
    return mPort->isOpen() && mPort->waitForBytesWritten(timeoutMs);
}

bool cQtSerialPort::flush()
{
    return mPort->isOpen() && mPort->flush();
}

qint64 cQtSerialPort::read(char* data, qint64 maxLength)
{
    if (!mPort->isOpen()) {
        raise(SERIAL_NOT_OPEN_ERROR, QStringLiteral("Read from a closed port"));
        return -1;
    }
    return mPort->read(data, maxLength);
}

qint64 cQtSerialPort::bytesAvailable() const
{
    return mPort->isOpen() ? mPort->bytesAvailable() : 0;
}

bool cQtSerialPort::clear()
{
    return mPort->isOpen() && mPort->clear(QSerialPort::AllDirections);
}

cSerialPort::eSerialError cQtSerialPort::error() const
{
    return mError;
}

QString cQtSerialPort::errorString() const
{
    return mErrorString;
}

void cQtSerialPort::clearError()
{
    // Qt's clearError reports NoError, which onPortError already mirrors; the two lines below also
    // cover an error that came from raise() and never reached Qt.
    mPort->clearError();
    mError = SERIAL_NO_ERROR;
    mErrorString.clear();
}

void cQtSerialPort::onPortError(int qtError)
{
    // QSerialPort reports NoError whenever it clears; mirror that silently.
    if (qtError == QSerialPort::NoError) {
        mError = SERIAL_NO_ERROR;
        mErrorString.clear();
        return;
    }
    // For example, Qt's PermissionError arrives as SERIAL_PERMISSION_ERROR, with the text taken
    // from Qt's own errorString.
    raise(eSerialError(qtError), mPort->errorString());
}

void cQtSerialPort::raise(eSerialError error, const QString& text)
{
    mError = error;
    mErrorString = text;
    // The error is stored before the emit, so a slot that calls error() or errorString() sees this
    // error.
    emit errorOccurred(error);
}

tSerialPortFactory QtSerialPortFactory()
{
    // Each call builds a new, unparented port, and ownership passes to the caller through the
    // unique_ptr.
    return [] { return std::make_unique<cQtSerialPort>(); };
}
