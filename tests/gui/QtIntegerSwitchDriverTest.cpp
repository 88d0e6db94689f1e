/*
 * Tests the integer switch driver. They check how setValue stores the low byte of an int yet
 * compares and notifies with the full int, and that network values notify. They also check that a
 * network value is not echoed back on a tick, that a second net object name is refused with a log
 * line, and that delta messages are ignored. Each test gets a fresh kernel fixture from init.
 */
#include "gui/QtIntegerSwitchDriverTest.h"

#include "gui/DriverTypes.h"
#include "gui/drivers/QtIntegerSwitchDriver.h"
#include "kernel/SwitchObject.h"
#include "support/LogCapture.h"
#include "support/RecordingNetObject.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Parameter number under which the recording unit exchanges messages with the driver's link.
constexpr ZV_NET_DATA_SCALE kUnitParameter = 0x1000;

// Only valid for a driver built with a net object name, which gives it an audio object to post to.
ZV_NET_DATA_SCALE HandleOf(const cQtIntegerSwitchDriver& driver)
{
    return driver.GetAudioObject()->GetHandle();
}

} // namespace

void cQtIntegerSwitchDriverTest::initTestCase()
{
    RegisterDriverTypes();
}

void cQtIntegerSwitchDriverTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(true);
}

void cQtIntegerSwitchDriverTest::cleanup()
{
    mKernel.reset();
}

void cQtIntegerSwitchDriverTest::setValue_notifiesWithTheGivenIntOnChange_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("notified");

    QTest::newRow("new choice") << 0 << 3 << 3 << true;
    QTest::newRow("same choice") << 3 << 3 << 3 << false;
    // 300 is 0x12C, so the stored byte is 0x2C, which is 44.
    QTest::newRow("300 keeps its low byte") << 0 << 300 << 44 << true;
    // Stored 44 and given 300 store the same byte, but the change test compares the ints, so it
    // still notifies.
    QTest::newRow("44 as 300 compares as int") << 44 << 300 << 44 << true;
    // -1 is 0xFFFFFFFF as an int, so the low byte is 255.
    QTest::newRow("-1 keeps its low byte") << 0 << -1 << 255 << true;
}

void cQtIntegerSwitchDriverTest::setValue_notifiesWithTheGivenIntOnChange()
{
    QFETCH(int, start);
    QFETCH(int, given);
    QFETCH(int, stored);
    QFETCH(bool, notified);
    cQtIntegerSwitchDriver driver;
    driver.SetValue(start);
    QSignalSpy changed(&driver, &cQtIntegerSwitchDriver::ValueChanged);
    QVERIFY(changed.isValid());
    driver.setValue(given);
    QCOMPARE(driver.value(), stored);
    QCOMPARE(changed.count(), notified ? 1 : 0);
    if (notified) {
        // The signal carries the int as given, not the stored byte, so the 300 case reports 300.
        QCOMPARE(changed[0][0].toInt(), given);
    }
}

void cQtIntegerSwitchDriverTest::setValue_afterEqualNetworkValueEmitsNothing()
{
    cQtIntegerSwitchDriver driver(nullptr, "Band Type", 50, true);
    QSignalSpy changed(&driver, &cQtIntegerSwitchDriver::ValueChanged);
    // The value from the network notifies once with 3. A later SetValue of the same 3 finds
    // nothing changed and stays silent.
    cKernelFixture::Post(HandleOf(driver), M_SWITCH_VALUE, QByteArray(1, '\3'));
    mKernel->Pump();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].toInt(), 3);
    driver.SetValue(3);
    QCOMPARE(changed.count(), 1);
}

void cQtIntegerSwitchDriverTest::properties_readTheValueByte()
{
    cQtIntegerSwitchDriver driver;
    driver.setProperty("value", 7);
    QCOMPARE(driver.property("integerValue").toInt(), 7);
    driver.setProperty("integerValue", 9);
    QCOMPARE(driver.property("value").toInt(), 9);
}

void cQtIntegerSwitchDriverTest::network_changeNotifiesAndIsNotEchoed()
{
    cQtIntegerSwitchDriver driver(nullptr, "Band Type", 50, true);
    cRecordingNetObject unit("Unit", 1);
    // Pump carries out the link command and the first Tick does the initial exchange, so the count
    // taken after Clear holds only what the value 5 caused.
    driver.LinkValueFrom("Unit", kUnitParameter, false, false, true);
    mKernel->Pump();
    mKernel->Tick();
    cKernelFixture::Post(unit.GetHandle(), kUnitParameter, QByteArray(1, '\5'));
    mKernel->Pump();
    QCOMPARE(driver.value(), 5);
    unit.Clear();
    mKernel->Tick();
    // A value that came from the network must not be sent back on the next tick.
    QCOMPARE(unit.Count(kUnitParameter), 0);
}

void cQtIntegerSwitchDriverTest::setNetObjectName_secondNameLoggedKeepsBinding()
{
    cQtIntegerSwitchDriver driver(nullptr, "First", 50, true);
    cLogCapture log;
    driver.setProperty("netObjectName", QStringLiteral("Second"));
    QVERIFY(log.Contains(QStringLiteral("Driver already has a net object")));
    QCOMPARE(driver.netObjectName(), QStringLiteral("First"));
}

void cQtIntegerSwitchDriverTest::delta_ignored()
{
    cQtIntegerSwitchDriver driver(nullptr, "Band Type", 50, true);
    QSignalSpy changed(&driver, &cQtIntegerSwitchDriver::ValueChanged);
    // A two-byte delta posted to an integer switch changes neither the value nor the signals.
    cKernelFixture::Post(HandleOf(driver), M_SWITCH_DELTA, QByteArray::fromHex("0001"));
    mKernel->Pump();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(driver.value(), 0);
}
