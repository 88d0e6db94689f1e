#include "network/ConnectionBaseQtTest.h"

#include "network/ConnectionBaseQt.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <functional>
#include <memory>

namespace {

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

/// The utility frame around one byte.
QByteArray Frame(char tag)
{
    return cConnectionBaseQt::MakeUtilFrame(reinterpret_cast<const UBYTE*>(&tag), 1);
}

} // namespace

void cConnectionBaseQtTest::framesQueuedDuringATransmit_wakeEachLinkOnceAfterIt()
{
    cRecordingLink sender(1);
    std::array<std::unique_ptr<cRecordingLink>, 3> links;
    std::array<std::unique_ptr<QSignalSpy>, 3> wakes;
    for (std::size_t i = 0; i < links.size(); ++i) {
        links[i] = std::make_unique<cRecordingLink>(UWORD(2 + i));
        wakes[i] = std::make_unique<QSignalSpy>(links[i].get(), &cConnectionBaseQt::Send);
    }
    int wakesDuringTransmit = -1;
    sender.duringTransmit = [&] {
        for (char round : {'a', 'b', 'c'}) {
            for (std::size_t i = 0; i < links.size(); ++i) {
                links[i]->Queue(char(round + 3 * int(i)));
            }
        }
        wakesDuringTransmit = wakes[0]->count() + wakes[1]->count() + wakes[2]->count();
    };

    sender.Queue('s');
    sender.RunPostedTransmit();

    QCOMPARE(sender.mWritten, Frame('s'));
    QCOMPARE(wakesDuringTransmit, 0);
    for (std::size_t i = 0; i < links.size(); ++i) {
        QCOMPARE(wakes[i]->count(), 1);
        links[i]->RunPostedTransmit();
        const char first = char('a' + 3 * int(i));
        QCOMPARE(links[i]->mWritten, Frame(first) + Frame(char(first + 1)) + Frame(char(first + 2)));
        QCOMPARE(links[i]->mTransmits, 1);
    }
}

void cConnectionBaseQtTest::linkDestroyedBeforeItsWake_isNotWoken()
{
    cRecordingLink sender(1);
    auto doomed = std::make_unique<cRecordingLink>(2);
    cRecordingLink survivor(3);
    QSignalSpy survivorWakes(&survivor, &cConnectionBaseQt::Send);
    sender.duringTransmit = [&] {
        doomed->Queue('d');
        survivor.Queue('v');
        doomed.reset();
    };

    sender.Queue('s');
    sender.RunPostedTransmit();

    QCOMPARE(survivorWakes.count(), 1);
    survivor.RunPostedTransmit();
    QCOMPARE(survivor.mWritten, Frame('v'));
}
