/*
 * Tests that an audio object forwards a change to each listener on its inform list. It also checks
 * that the kernel ticks the object without any tock handling.
 */
#include "kernel/AudioObjectTest.h"

#include "kernel/AudioObject.h"
#include "kernel/Message.h"
#include "support/KernelFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingNetObject.h"

#include <QTest>

namespace {

// Concrete audio object that counts its ticks and leaves the network when it is destroyed.
class cUnit : public cAudioObject {
public:
    using cAudioObject::cAudioObject;
    ~cUnit() override { RemoveFromNetwork(); }
    void ActionTick() override { ++mTicks; }
    int mTicks = 0;
};

} // namespace

void cAudioObjectTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(false);
}

void cAudioObjectTest::cleanup()
{
    mKernel.reset();
}

void cAudioObjectTest::informChange_reachesEveryListener()
{
    cUnit unit("Unit", 2, false);
    cRecordingNetObject first("First");
    cRecordingNetObject second("Second");
    // Both listeners watch method 0x1001, the method the change carries. Each is registered with
    // its own method, and that is the method it should receive after the pump.
    QVERIFY(unit.AddObjectToInformList(0, first.GetHandle(), 0x1010, 0x1001, 0, 0, false));
    QVERIFY(unit.AddObjectToInformList(0, second.GetHandle(), 0x1020, 0x1001, 0, 0, false));
    cZVNetMessage change = MakeZVNetMessage(INVALID_CONNECTION_ID, INVALID_HANDLE, INVALID_HANDLE, 0x1001, Words({0x8000}));
    unit.InformChange(change);
    mKernel->Pump();
    QCOMPARE(first.Count(0x1010), 1);
    QCOMPARE(second.Count(0x1020), 1);
}

void cAudioObjectTest::construction_neverOnTockList()
{
    cUnit unit("Unit", 0, true);
    cLogCapture log;
    mKernel->Tick();
    QCOMPARE(unit.mTicks, 1);
    QVERIFY(log.Lines().isEmpty()); // no tock was scanned
}
