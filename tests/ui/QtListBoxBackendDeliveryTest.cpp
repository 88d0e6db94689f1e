/*
 * Runs cQtListBoxBackend with its real driver while cDeliveryFixture's thread delivers messages.
 * The first test posts a value to a recording unit linked to the back end and waits for the
 * description signals. It then counts the unit's messages sent from the driver's handle, to show
 * that nothing was echoed back. The second test rebuilds the list on this thread while steps,
 * values and ticks are being delivered. Every wait is bounded by kWaitBoundMs, so a lost message
 * fails the test rather than hanging it.
 */
#include "ui/QtListBoxBackendDeliveryTest.h"

#include "gui/drivers/QtSignalSlotListBoxDriver.h"
#include "kernel/SwitchObject.h"
#include "support/DeliveryFixture.h"
#include "support/RecordingNetObject.h"
#include "ui/listbox/QtListBoxBackend.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Upper bound in milliseconds for each QTRY wait and each Flush.
constexpr int kWaitBoundMs = 20000;
// The unit parameter that the back end links to and that the test posts to.
constexpr ZV_NET_DATA_SCALE kUnitParameter = 0x1000;
constexpr int kRounds = 200;

} // namespace

void cQtListBoxBackendDeliveryTest::initTestCase()
{
    // Signals that carry a UBYTE are queued across threads and spied on, so the type must be
    // registered under this name.
    qRegisterMetaType<UBYTE>("UBYTE");
}

void cQtListBoxBackendDeliveryTest::deviceValue_reachesTheBackEndOnceWithoutEcho()
{
    cDeliveryFixture delivery;
    auto unit = std::make_unique<cRecordingNetObject>("Unit", 1);
    auto backend = std::make_unique<cQtListBoxBackend>(
        "Slope", QStringList {QStringLiteral("12dB"), QStringLiteral("24dB")}, QList<UBYTE> {0, 1});
    backend->LinkToParameter("Unit", kUnitParameter, false, false);
    // The kernel is pumped and ticked here once, before Start, while no other thread touches it.
    delivery.Kernel().Pump();
    delivery.Kernel().Tick();
    delivery.Start();
    // The spy is made after Start, so it counts only signals caused by the post below.
    QSignalSpy described(backend.get(), &cQtListBoxBackend::currentDescriptionChanged);
    // Value 1 is the second row, so the back end should show "24dB" at index 1.
    cKernelFixture::Post(unit->GetHandle(), kUnitParameter, QByteArray(1, '\1'));
    // Two driver signals, each republished once.
    QTRY_COMPARE_WITH_TIMEOUT(described.count(), 2, kWaitBoundMs);
    QCOMPARE(described[0][0].toString(), QStringLiteral("24dB"));
    QCOMPARE(backend->currentIndex(), 1);
    // One more tick and a flush give any echo time to reach the unit before the messages are
    // counted.
    cDeliveryFixture::PostTick();
    QVERIFY(delivery.Flush(kWaitBoundMs));
    const ZV_NET_DATA_SCALE driverHandle = backend->GetDriver()->GetAudioObject()->GetHandle();
    int echoes = 0;
    // The unit's messages are read under the fixture's lock because the delivery thread records
    // them.
    cDeliveryFixture::Locked([&] {
        for (const cZVNetMessage& message : unit->MessagesWith(kUnitParameter)) {
            echoes += message.mSource == driverHandle ? 1 : 0;
        }
    });
    QCOMPARE(echoes, 0);
    delivery.Stop();
}

void cQtListBoxBackendDeliveryTest::itemsChangeWhileTheDeliveryThreadSteps()
{
    cDeliveryFixture delivery;
    auto backend = std::make_unique<cQtListBoxBackend>("Slope", QStringList {QStringLiteral("12dB")},
                                                       QList<UBYTE> {0});
    const ZV_NET_DATA_SCALE handle = backend->GetDriver()->GetAudioObject()->GetHandle();
    delivery.Start();
    // The delivery thread looks codes up for every step and tick while the
    // GUI thread rebuilds the list; ThreadSanitizer sees any unguarded access.
    for (int round = 0; round < kRounds; ++round) {
        // UWORD(-1) is 65535, so the steps alternate down and up. The values cycle through 0, 1
        // and 2, and 2 is past the two rows.
        cKernelFixture::Post(handle, M_SWITCH_DELTA, Words({UWORD(round % 2 ? 1 : -1)}));
        cKernelFixture::Post(handle, M_SWITCH_VALUE, QByteArray(1, char(round % 3)));
        cDeliveryFixture::PostTick();
        backend->Clear();
        backend->AddItem(QStringLiteral("12dB"));
        backend->AddItem(QStringLiteral("24dB"));
    }
    QVERIFY(delivery.Flush(kWaitBoundMs));
    // Queued signals from the delivery thread are handled before the counts are read.
    QCoreApplication::processEvents();
    QCOMPARE(backend->GetDriver()->GetNumberOfValues(), 2);
    QCOMPARE(backend->descriptions()->count(), 2);
    // The back end goes while steps for its driver are still on their way.
    for (int round = 0; round < kRounds; ++round) {
        cKernelFixture::Post(handle, M_SWITCH_DELTA, Words({1}));
    }
    // The flush after this delete must still drain every pending step within the bound.
    backend.reset();
    QVERIFY(delivery.Flush(kWaitBoundMs));
    delivery.Stop();
}
