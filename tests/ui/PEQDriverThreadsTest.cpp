/*
 * Shares a two-band cPEQDriver between two threads, as the program does. The test thread writes
 * and reads band values as the graph does, while a second thread posts gain values from a recorded
 * unit and ticks the kernel. The final values show that each side's last write survived.
 */
#include "ui/PEQDriverThreadsTest.h"

#include "kernel/Syscall.h"
#include "support/KernelFixture.h"
#include "support/RecordingNetObject.h"
#include "ui/GraphTestSupport.h"
#include "ui/eq/PEQDriver.h"
#include "ui/eq/PEQNetObject2.h"

#include <QTest>

#include <atomic>
#include <thread>

void cPEQDriverThreadsTest::initTestCase()
{
    RegisterEQSignalTypes();
}

void cPEQDriverThreadsTest::guiWritesAndNetworkValues_shareTheDriverWithoutARace()
{
    constexpr int kRounds = 2000;
    cKernelFixture kernel;
    cRecordingNetObject unit("Unit", 40);
    cPEQDriver driver("EQ Graph", 2);
    const ZV_NET_DATA_SCALE handle = driver.GetNetObject()->GetHandle();
    for (const ZV_NET_DATA_SCALE method : {4099, 4101, 4103}) {
        // Each inform-list change is made under the registry lock.
        LockRegistry();
        driver.GetNetObject()->AddObjectToInformList(LOCAL_CONNECTION_ID, unit.GetHandle(), method, method, 0, 0,
                                                     false);
        UnlockRegistry();
    }
    std::atomic<int> changes {0};
    // GainChanged is emitted on the delivery thread, so the counter is atomic.
    QObject::connect(&driver, &cPEQDriver::GainChanged, [&changes] { ++changes; }); // on the delivery thread

    // The delivery side: values from the unit, then the tick that sends the
    // graph's edits.
    std::thread delivery([&] {
        for (int i = 0; i < kRounds; ++i) {
            // Gain words 0x8000 + i % 512 arrive as gains 0 to 511. That is why the sum stays
            // non-negative, and why the last round gives 1999 % 512 = 463.
            cKernelFixture::Post(handle, 4099, Words({UWORD(0x8000 + i % 512)}), unit.GetHandle());
            kernel.Tick();
        }
    });
    // The GUI side: the graph writing and reading.
    int gains = 0;
    for (int i = 0; i < kRounds; ++i) {
        driver.WriteBandFreq(1, UWORD(20000 + i));
        driver.WriteBandWidthIndex(0, UWORD(i));
        gains += driver.GetBandGain(0);
    }
    delivery.join();

    QVERIFY(changes.load() > 0);
    QVERIFY(gains >= 0);
    QCOMPARE(driver.GetBandFreq(1), UWORD(20000 + kRounds - 1));
    QCOMPARE(driver.GetBandGain(0), GAIN((kRounds - 1) % 512));
}
