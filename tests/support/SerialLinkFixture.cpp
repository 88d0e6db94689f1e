/*
 * Builds test fixtures around a simulated device: sSimDevice lists two ports and supplies a
 * factory for an in-memory port whose writes go to the device, and sLinkFixture and
 * sManagerFixture put a serial interface or port manager on top. A write reaches the device at
 * once; its replies are fed back into the port only while `answering` is set, so tests can instead
 * feed replies by hand.
 */
#include "support/SerialLinkFixture.h"

#include "device-sim/SimFrame.h"

sSimDevice::sSimDevice()
{
    ports->setPorts({cManualSerialPortEnumerator::narloPort(QStringLiteral("ttyACM0")),
                     cManualSerialPortEnumerator::narloPort(QStringLiteral("ttyACM1"))});
    // Every frame the device decodes is kept, whether or not it answers.
    device.setFrameListener([this](const sSimFrame& frame) { received.append(frame); });
}

tSerialPortFactory sSimDevice::Factory()
{
    // The lambda holds `this`, so the fixture must outlive every port it makes, and `port` is
    // repointed at each new one.
    return [this] {
        auto made = std::make_unique<cSimSerialPort>();
        port = made.get();
        port->setWriteHook([this](const QByteArray& bytes) {
            // The device always sees the bytes; `answering` decides only whether its replies come
            // back.
            const QList<QByteArray> replies = device.receive(bytes);
            if (answering) {
                for (const QByteArray& reply : replies) {
                    port->feed(reply);
                }
            }
        });
        return made;
    };
}

QByteArray sSimDevice::TakeWritten()
{
    const QByteArray written = port->written();
    port->clearWritten();
    return written;
}

QList<sSimFrame> sSimDevice::Received(quint8 command) const
{
    QList<sSimFrame> frames;
    for (const sSimFrame& frame : received) {
        if (frame.command == command) {
            frames.append(frame);
        }
    }
    return frames;
}

sLinkFixture::sLinkFixture(int versionTimeoutTicks)
    : serial(std::make_unique<cSerialInterface>(nullptr, Factory(), ports, versionTimeoutTicks))
{
}

void sLinkFixture::Tick(int count)
{
    for (int i = 0; i < count; ++i) {
        serial->Process();
    }
}

bool sLinkFixture::Connect()
{
    // Two ticks are enough for the simulated device's immediate replies to complete the
    // connection; what was written and received on the way is then cleared so tests start clean.
    serial->RequestConnection(true, "ttyACM0");
    Tick(2);
    TakeWritten();
    received.clear();
    return serial->GetState() == CONNECTED;
}

sManagerFixture::sManagerFixture()
    : manager(std::make_unique<cSerialPortManager>(Factory(), ports))
{
    // Cleared before the port opens, so nothing answers even during auto-connect.
    answering = false;
    // The opening writes are discarded only when auto-connect succeeded.
    if (manager->AutoConnectPort("ttyACM0")) {
        TakeWritten();
    }
}

void sManagerFixture::Receive(const QByteArray& bytes)
{
    port->feed(bytes);
    // One ProcessReceived call takes in the bytes just fed.
    manager->ProcessReceived();
}

QByteArray ReplyFrame(quint8 command, const QByteArray& payload, std::optional<quint32> lengthField)
{
    // A null `lengthField` keeps the payload's true length.
    return EncodeSimFrame({command, payload}, lengthField);
}

QList<QByteArray> SyncReplies()
{
    // Each block is filled with a different byte (1, 2, 3), so a test can tell which reply landed
    // where.
    return {ReplyFrame(SERIAL_CMD_STRIP_SYNC, QByteArray(kStripSyncBytes, '\x01')),
            ReplyFrame(SERIAL_CMD_DELAY_SYNC, QByteArray(kDelaySyncBytes, '\x02')),
            ReplyFrame(SERIAL_CMD_FILTER_SYNC, QByteArray(kFilterSyncRecords * kFilterRecordBytes, '\x03'))};
}
