/*
 * Tests cSwitchBaseDriver through cPlainSwitchDriver, which keeps the switch value in one byte
 * that both reads and network writes use. The tests check that a driver given a name creates and
 * registers a cSwitchObject, and that one without a name has none. They also check the link
 * commands queued on gSystemBuilder, that a listener linked by LinkValueTo gets the value first
 * and then each change on a tick, and that the base ignores a delta.
 */
#include "kernel/SwitchBaseDriverTest.h"

#include "kernel/RegistryRouter.h"
#include "kernel/Syscall.h"
#include "kernel/SwitchBaseDriver.h"
#include "kernel/SwitchObject.h"
#include "kernel/SystemBuilder.h"
#include "support/LogCapture.h"
#include "support/RecordingNetObject.h"

#include <QTest>

namespace {

// Leaves the step to the base.
class cPlainSwitchDriver : public cSwitchBaseDriver {
public:
    using cSwitchBaseDriver::cSwitchBaseDriver;
    // The same byte serves ReadSwitchValue and SwitchValueFromNetwork, so a network value becomes
    // the next value read.
    UBYTE ReadSwitchValue() override { return held; }
    void SwitchValueFromNetwork(UBYTE value) override { held = value; }
    UBYTE held = 0;
};

} // namespace

void cSwitchBaseDriverTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(true);
}

void cSwitchBaseDriverTest::cleanup()
{
    mKernel.reset();
}

void cSwitchBaseDriverTest::construction_withNameCreatesTickedSwitch()
{
    cPlainSwitchDriver driver("Switch", true);
    // The object is looked up by the driver's name, and its handle must match the one the registry
    // holds under that name.
    QVERIFY(dynamic_cast<cSwitchObject*>(driver.GetAudioObject()));
    QCOMPARE(mKernel->Registry().FindObjectHandle("Switch"), driver.GetAudioObject()->GetHandle());
    QCOMPARE(QByteArray(driver.GetAudioObjectName()), QByteArray("Switch"));
}

void cSwitchBaseDriverTest::construction_withoutNameHasNoObject()
{
    cPlainSwitchDriver driver(nullptr, true);
    QVERIFY(!driver.GetAudioObject());
    QVERIFY(!driver.GetAudioObjectName());
}

// In the queued text the source comes before ">" and the target after it. The direction follows
// whether LinkValueTo or LinkValueFrom was called.
void cSwitchBaseDriverTest::link_queuesCommand_data()
{
    QTest::addColumn<bool>("to");
    QTest::addColumn<QString>("command");

    QTest::newRow("value from a unit") << false << QStringLiteral("Unit 0x1004 > Switch 0x1000 sync remove");
    QTest::newRow("value to a unit") << true << QStringLiteral("Switch 0x1000 > Unit 0x1004 sync remove");
}

void cSwitchBaseDriverTest::link_queuesCommand()
{
    QFETCH(bool, to);
    QFETCH(QString, command);
    cPlainSwitchDriver driver("Switch", true);
    if (to) {
        driver.LinkValueTo("Unit", 0x1004, true, true, false);
    } else {
        driver.LinkValueFrom("Unit", 0x1004, true, true, false);
    }
    QCOMPARE(CurrentLinkCommand(), command);
}

// With no switch object there is no path to link, so each call logs once and queues no command.
void cSwitchBaseDriverTest::link_withoutObjectLogsAndQueuesNothing()
{
    cPlainSwitchDriver driver(nullptr, true);
    cLogCapture log;
    driver.LinkValueFrom("Unit", 0x1000, false, true, true);
    driver.LinkValueTo("Unit", 0x1000, false, true, true);
    QCOMPARE(gSystemBuilder->GetNumberOfLinkCommands(), std::size_t(0));
    QCOMPARE(log.Count(QStringLiteral("Link path missing")), 2);
}

void cSwitchBaseDriverTest::linkValueTo_listenerReceivesValue()
{
    cPlainSwitchDriver driver("Switch", true);
    cRecordingNetObject unit("Unit", 1);
    driver.held = 2;
    driver.LinkValueTo("Unit", 0x1000, false, true, false);
    mKernel->Pump();
    // The sync answer carries the driver's value, read before the first tick.
    QCOMPARE(unit.Count(0x1000), 1);
    QCOMPARE(PayloadOf(unit.MessagesWith(0x1000)[0]), QByteArray(1, '\2'));
    // A change made after the sync reaches the listener on the next Tick as a second message.
    driver.held = 3;
    mKernel->Tick();
    QCOMPARE(unit.Count(0x1000), 2);
    QCOMPARE(PayloadOf(unit.MessagesWith(0x1000)[1]), QByteArray(1, '\3'));
}

// Built without the tick flag, the driver gets the two-byte delta but the base's default handling
// leaves the held value at 0 and logs nothing.
void cSwitchBaseDriverTest::delta_ignoredByDefault()
{
    cPlainSwitchDriver driver("Switch", false);
    cLogCapture log;
    cKernelFixture::Post(driver.GetAudioObject()->GetHandle(), M_SWITCH_DELTA, QByteArray::fromHex("0005"));
    mKernel->Pump();
    QCOMPARE(driver.held, UBYTE(0));
    QVERIFY(log.Lines().isEmpty());
}
