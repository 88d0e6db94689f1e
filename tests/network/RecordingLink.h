#pragma once

#include "network/ConnectionBaseQt.h"

#include <QByteArray>
#include <QCoreApplication>

#include <functional>

/// A link half that records the frames each Transmit takes, in order, and
/// runs `duringTransmit` inside its first one.
class cRecordingLink : public cConnectionBaseQt {
public:
    using cConnectionBaseQt::cConnectionBaseQt;

    void Transmit() override
    {
        sFrameQueue taken;
        TakeTransmitQueue(taken);
        mWritten.append(QByteArray(reinterpret_cast<const char*>(taken.bytes.data()), int(taken.bytes.size())));
        ++mTransmits;
        if (duringTransmit) {
            std::function<void()> run = std::move(duringTransmit);
            duringTransmit = nullptr;
            run();
        }
        TransmitDone(qint64(taken.bytes.size()), 0);
    }

    /// Runs the Transmit a wake posted, as the link's event loop would.
    void RunPostedTransmit() { QCoreApplication::sendPostedEvents(this, QEvent::MetaCall); }

    void Queue(char tag)
    {
        const UBYTE data = UBYTE(tag);
        SendUtilMessage(&data, 1);
    }

    std::function<void()> duringTransmit;
    QByteArray mWritten;
    int mTransmits = 0;

protected:
    void UtilMessageReceived(const UBYTE*, UWORD) override {}
    void UtilFrameReceived(UBYTE*, UWORD) override {}
};
