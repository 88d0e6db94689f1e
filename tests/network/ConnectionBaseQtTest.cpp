/*
 * Checks how a link's thread wakes, using cRecordingLink objects driven on one thread with each
 * posted Transmit run by hand. A Send signal spy on each link counts its wakes. The expected bytes
 * are built with the same utility framing the link writes, so the comparisons match whole frames.
 */
#include "network/ConnectionBaseQtTest.h"

#include "network/ConnectionBaseQt.h"
#include "network/RecordingLink.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <memory>

namespace {

/// The utility frame around one byte.
QByteArray Frame(char tag)
{
    // The address of the single byte is passed with length 1, so each frame wraps exactly one
    // byte.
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
    // The value -1 stays only if the transmit hook never ran, and in that case the later
    // comparison with 0 fails.
    int wakesDuringTransmit = -1;
    sender.duringTransmit = [&] {
        for (char round : {'a', 'b', 'c'}) {
            for (std::size_t i = 0; i < links.size(); ++i) {
                // Link i gets the bytes round + 3i over three rounds, so link 0 queues a, b, c,
                // link 1 queues d, e, f, and link 2 queues g, h, i.
                links[i]->Queue(char(round + 3 * int(i)));
            }
        }
        // The count is taken inside the sender's Transmit. A value of 0 shows that no link was
        // woken while that Transmit was still running.
        wakesDuringTransmit = wakes[0]->count() + wakes[1]->count() + wakes[2]->count();
    };

    sender.Queue('s');
    sender.RunPostedTransmit();

    QCOMPARE(sender.mWritten, Frame('s'));
    QCOMPARE(wakesDuringTransmit, 0);
    for (std::size_t i = 0; i < links.size(); ++i) {
        // Each link is woken exactly once even though it queued three frames. Its single posted
        // Transmit then writes all three frames in queue order.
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
        // The link is destroyed after queuing but before its deferred wake is sent. The test
        // passes only if that wake is dropped and the survivor still receives its own wake and
        // frame.
        doomed.reset();
    };

    sender.Queue('s');
    sender.RunPostedTransmit();

    QCOMPARE(survivorWakes.count(), 1);
    survivor.RunPostedTransmit();
    QCOMPARE(survivor.mWritten, Frame('v'));
}
