/*
 * Connects a pseudo-terminal to cDeviceSim: each read goes through receive(), and the returned
 * deliveries wait in mDeliveries until sendNext() writes them.
 */
#include "device-sim/DeviceSimServer.h"

#include <cstdio>

namespace {

void PrintLine(const QString& line)
{
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

cDeviceSimServer::cDeviceSimServer(cDeviceSim& device, QObject* parent)
    : QObject(parent)
    , mDevice(device)
{
    mGapTimer.setSingleShot(true);
    connect(&mGapTimer, &QTimer::timeout, this, &cDeviceSimServer::sendNext);
    connect(&mTerminal, &cPseudoTerminal::readyRead, this, &cDeviceSimServer::onReadyRead);
    // Prints each frame as soon as the device decodes it, before its replies are written.
    mDevice.setFrameListener([](const sSimFrame& frame) { PrintLine(QStringLiteral("rx ") + cDeviceSim::describe(frame)); });
}

bool cDeviceSimServer::start()
{
    return mTerminal.open();
}

void cDeviceSimServer::onReadyRead()
{
    mDeliveries += mDevice.receive(mTerminal.readAll());
    // While the gap timer runs, new deliveries wait behind the pieces already queued, so their
    // order is kept.
    if (!mGapTimer.isActive()) {
        sendNext();
    }
}

void cDeviceSimServer::sendNext()
{
    const bool spaced = mDevice.misbehaviour() == cDeviceSim::SPLIT_REPLIES;
    while (!mDeliveries.isEmpty()) {
        if (!mTerminal.write(mDeliveries.takeFirst())) {
            PrintLine(QStringLiteral("tx failed: ") + mTerminal.errorString());
        }
        // In split mode only one delivery goes out per call, and the timer's timeout calls
        // sendNext() again after kSplitGapMs.
        if (spaced) {
            mGapTimer.start(kSplitGapMs);
            return;
        }
    }
}
