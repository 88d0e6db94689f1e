/*
 * Tests the boolean switch driver: binding to a registry name, unbinding, turning QML values into
 * value bytes and back, and sending changes over kernel links. Each test function gets a fresh
 * kernel fixture from init(), and cleanup() destroys it after that function's drivers are gone, so
 * registry names and links never carry over between tests. Network input is posted to the driver's
 * handle and delivered by Pump(), and outgoing values reach a recording unit only on kernel ticks.
 */
#include "gui/QtBooleanSwitchDriverTest.h"

#include "gui/DriverTypes.h"
#include "gui/drivers/QtBooleanSwitchDriver.h"
#include "kernel/RegistryRouter.h"
#include "kernel/Syscall.h"
#include "kernel/SwitchObject.h"
#include "kernel/SystemBuilder.h"
#include "support/LogCapture.h"
#include "support/RecordingNetObject.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Parameter id under which the recording unit receives the driver's linked value; unit messages
// are filtered by it.
constexpr ZV_NET_DATA_SCALE kUnitParameter = 0x1000;

QByteArray Byte(UBYTE value)
{
    // Switch messages carry one byte, and char(value) keeps its bit pattern: Byte(2) is the single
    // byte 0x02.
    return QByteArray(1, char(value));
}

ZV_NET_DATA_SCALE HandleOf(const cQtBooleanSwitchDriver& driver)
{
    // GetAudioObject() is dereferenced unchecked, so the driver passed in must already be bound.
    return driver.GetAudioObject()->GetHandle();
}

} // namespace

void cQtBooleanSwitchDriverTest::initTestCase()
{
    RegisterDriverTypes();
}

void cQtBooleanSwitchDriverTest::init()
{
    // A new kernel per test function means a name taken or a link made in one test cannot affect
    // the next.
    mKernel = std::make_unique<cKernelFixture>(true);
}

void cQtBooleanSwitchDriverTest::cleanup()
{
    mKernel.reset();
}

void cQtBooleanSwitchDriverTest::construction_fromQmlIsUnbound()
{
    // This is the constructor QML uses, and it leaves the driver with no net object until a name
    // is set.
    cQtBooleanSwitchDriver driver;
    QVERIFY(!driver.GetAudioObject());
    QCOMPARE(driver.netObjectName(), QString());
    QCOMPARE(driver.value(), false);
}

void cQtBooleanSwitchDriverTest::construction_withNameBindsAtOnce()
{
    QObject parent;
    // The parent takes ownership and deletes the driver at the end of scope. The name is bound at
    // once, so the registry maps "Mute Switch" to the driver's switch object.
    auto* driver = new cQtBooleanSwitchDriver(&parent, "Mute Switch", 50, false);
    QCOMPARE(driver->parent(), &parent);
    QCOMPARE(driver->netObjectName(), QStringLiteral("Mute Switch"));
    QVERIFY(dynamic_cast<cSwitchObject*>(driver->GetAudioObject()));
    QCOMPARE(mKernel->Registry().FindObjectHandle("Mute Switch"), HandleOf(*driver));
}

void cQtBooleanSwitchDriverTest::setNetObjectName_emptyLeavesUnbound()
{
    cQtBooleanSwitchDriver driver;
    QSignalSpy named(&driver, &cQtBooleanSwitchDriver::netObjectNameChanged);
    QVERIFY(named.isValid());
    // An empty name is ignored: no object is made and no netObjectNameChanged is emitted.
    driver.setNetObjectName(QString());
    QVERIFY(!driver.GetAudioObject());
    QCOMPARE(named.count(), 0);
}

void cQtBooleanSwitchDriverTest::setNetObjectName_secondNameLoggedAndKeepsBinding()
{
    cQtBooleanSwitchDriver driver;
    QSignalSpy named(&driver, &cQtBooleanSwitchDriver::netObjectNameChanged);
    driver.setNetObjectName(QStringLiteral("First"));
    QCOMPARE(named.count(), 1);
    cLogCapture log;
    // A bound driver refuses a new name: it logs once, keeps "First", leaves "Second" unregistered
    // and emits no second signal.
    driver.setNetObjectName(QStringLiteral("Second"));
    QCOMPARE(log.Count(QStringLiteral("Driver already has a net object")), 1);
    QCOMPARE(driver.netObjectName(), QStringLiteral("First"));
    QCOMPARE(mKernel->Registry().FindObjectHandle("Second"), INVALID_HANDLE);
    QCOMPARE(named.count(), 1);
}

void cQtBooleanSwitchDriverTest::setNetObjectName_nameTheRegistryRefusesLeavesUnbound_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("logged");

    QTest::newRow("name taken") << QStringLiteral("Mute Switch")
                                << QStringLiteral("ERROR: Net object name is not unique, Mute Switch");
    // A 64-character name is rejected by the registry with a length error, and "Mute Switch" is
    // refused because holder already has it.
    QTest::newRow("64 characters") << QString(64, QLatin1Char('x'))
                                   << QStringLiteral("ERROR: ObjectName length too long: 64");
}

void cQtBooleanSwitchDriverTest::setNetObjectName_nameTheRegistryRefusesLeavesUnbound()
{
    QFETCH(QString, name);
    QFETCH(QString, logged);
    // holder keeps "Mute Switch" registered for the whole test, which is what makes the first data
    // row fail.
    cQtBooleanSwitchDriver holder(nullptr, "Mute Switch", 50, true);
    cQtBooleanSwitchDriver driver;
    QSignalSpy named(&driver, &cQtBooleanSwitchDriver::netObjectNameChanged);
    cLogCapture log;

    driver.setNetObjectName(name);

    QCOMPARE(log.Count(logged), 1);
    QVERIFY(!driver.GetAudioObject());
    QCOMPARE(named.count(), 0);
    // The failed attempt must not disturb the name's owner in the registry.
    QCOMPARE(mKernel->Registry().FindObjectHandle("Mute Switch"), HandleOf(holder));
    // Unbound, not half bound: another name binds without complaint.
    log.Clear();
    // After a refusal the driver is fully unbound, so a free name binds with no log line.
    driver.setNetObjectName(QStringLiteral("Polarity Switch"));
    QCOMPARE(driver.netObjectName(), QStringLiteral("Polarity Switch"));
    QVERIFY(log.Lines().isEmpty());
}

void cQtBooleanSwitchDriverTest::deleteNetObject_unbindsAndAllowsNewName()
{
    cQtBooleanSwitchDriver driver(nullptr, "First", 50, true);
    QSignalSpy named(&driver, &cQtBooleanSwitchDriver::netObjectNameChanged);
    // Deleting unbinds without emitting netObjectNameChanged, clears the name and frees "First" in
    // the registry, so a new name can bind afterwards.
    driver.DeleteNetObject();
    QCOMPARE(driver.netObjectName(), QString());
    QCOMPARE(mKernel->Registry().FindObjectHandle("First"), INVALID_HANDLE);
    QCOMPARE(named.count(), 0);
    cLogCapture log;
    driver.setNetObjectName(QStringLiteral("Second"));
    QCOMPARE(driver.netObjectName(), QStringLiteral("Second"));
    QVERIFY(log.Lines().isEmpty());
}

void cQtBooleanSwitchDriverTest::deleteNetObject_leavesNothingForTheDestructor()
{
    cLogCapture log;
    {
        cQtBooleanSwitchDriver driver(nullptr, "Switch", 50, true);
        driver.DeleteNetObject();
        // A second delete on an already unbound driver must do nothing.
        driver.DeleteNetObject();
    }
    // A second delete of the object would be caught by the sanitizers; the
    // base would log one it had to clean up.
    QVERIFY(log.Lines().isEmpty());
    // The destructor found nothing left to clean up, and the name is gone from the registry.
    QCOMPARE(mKernel->Registry().FindObjectHandle("Switch"), INVALID_HANDLE);
}

void cQtBooleanSwitchDriverTest::setValue_notifiesOnlyOnChange()
{
    cQtBooleanSwitchDriver driver;
    QSignalSpy changed(&driver, &cQtBooleanSwitchDriver::valueChanged);
    QSignalSpy property(&driver, &cQtBooleanSwitchDriver::ValuePropertyChanged);
    driver.setValue(true);
    // Setting the same value again emits nothing. The single change raises both valueChanged and
    // ValuePropertyChanged and stores byte 1.
    driver.setValue(true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].toBool(), true);
    QCOMPARE(property.count(), 1);
    QCOMPARE(driver.GetValueByte(), UBYTE(1));
}

void cQtBooleanSwitchDriverTest::network_sameByteEmitsNothing()
{
    cQtBooleanSwitchDriver driver(nullptr, "Switch", 50, true);
    driver.setValue(true);
    QSignalSpy changed(&driver, &cQtBooleanSwitchDriver::valueChanged);
    // The value is already byte 1, so a network byte of 1 is no change and must not notify QML.
    // Pump() delivers the posted message.
    cKernelFixture::Post(HandleOf(driver), M_SWITCH_VALUE, Byte(1));
    mKernel->Pump();
    QCOMPARE(changed.count(), 0);
}

void cQtBooleanSwitchDriverTest::network_outOfRangeByteStoredAndReadsTrue()
{
    cQtBooleanSwitchDriver driver(nullptr, "Switch", 50, true);
    QSignalSpy changed(&driver, &cQtBooleanSwitchDriver::valueChanged);
    cKernelFixture::Post(HandleOf(driver), M_SWITCH_VALUE, Byte(2));
    mKernel->Pump();
    // The network byte is stored raw as 2. It differs from 0, so valueChanged fires with true.
    QCOMPARE(driver.GetValueByte(), UBYTE(2));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].toBool(), true);
    cLogCapture log;
    QCOMPARE(driver.value(), true);
    // Reading a byte other than 0 or 1 as a boolean logs the bad conversion but still gives true.
    QVERIFY(log.Contains(QStringLiteral("Bad conversion to boolean for UBYTE with value 0x2")));
    driver.setValue(true);
    // setValue(true) stores 1 in place of 2. The stored byte changed, so valueChanged fires again
    // even though the boolean stays true.
    QCOMPARE(driver.GetValueByte(), UBYTE(1));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed[1][0].toBool(), true);
}

void cQtBooleanSwitchDriverTest::readSignal_everyDividerthRead_data()
{
    QTest::addColumn<int>("divider");
    QTest::addColumn<int>("reads");
    QTest::addColumn<int>("emitted");

    // SwitchRead fires once per divider reads: 50 reads give 1 signal, 100 give 2, 49 give none.
    // Divider 0 acts as 256 (255 reads give none, 256 give one), and divider 1 fires on every
    // read.
    QTest::newRow("divider 50, 49 reads") << 50 << 49 << 0;
    QTest::newRow("divider 50, 50 reads") << 50 << 50 << 1;
    QTest::newRow("divider 50, 100 reads") << 50 << 100 << 2;
    QTest::newRow("divider 0, 255 reads") << 0 << 255 << 0;
    QTest::newRow("divider 0, 256 reads") << 0 << 256 << 1;
    QTest::newRow("divider 1, 3 reads") << 1 << 3 << 3;
}

void cQtBooleanSwitchDriverTest::readSignal_everyDividerthRead()
{
    QFETCH(int, divider);
    QFETCH(int, reads);
    QFETCH(int, emitted);
    // A null name leaves the driver unbound, and reads and SwitchRead still work without a net
    // object.
    cQtBooleanSwitchDriver driver(nullptr, nullptr, UBYTE(divider), true);
    driver.setValue(true);
    QSignalSpy read(&driver, &cQtBooleanSwitchDriver::SwitchRead);
    for (int i = 0; i < reads; ++i) {
        QCOMPARE(driver.ReadSwitchValue(), UBYTE(1));
    }
    QCOMPARE(read.count(), emitted);
    if (emitted > 0) {
        // The signal carries the value byte that was read, here 1.
        QCOMPARE(read[0][0].toInt(), 1);
    }
}

void cQtBooleanSwitchDriverTest::qmlChange_sentOnNextTickOnce()
{
    cQtBooleanSwitchDriver driver(nullptr, "Switch", 50, true);
    cRecordingNetObject unit("Unit", 1);
    driver.LinkValueFrom("Unit", kUnitParameter, false, false, true);
    mKernel->Pump();
    // Pump() processes the link command and the first tick runs before the change. The two ticks
    // after it must deliver the change exactly once, as byte 1.
    mKernel->Tick();
    driver.setValue(true);
    mKernel->Tick();
    mKernel->Tick();
    QCOMPARE(unit.Count(kUnitParameter), 1);
    QCOMPARE(PayloadOf(unit.MessagesWith(kUnitParameter)[0]), Byte(1));
}

void cQtBooleanSwitchDriverTest::qmlChange_notSentWithoutTick()
{
    cQtBooleanSwitchDriver driver(nullptr, "Switch", 50, false);
    cRecordingNetObject unit("Unit", 1);
    driver.LinkValueFrom("Unit", kUnitParameter, false, false, true);
    mKernel->Pump();
    driver.setValue(true);
    mKernel->Tick();
    // This driver is built with false as its last argument and gets no tick before the change, and
    // one tick after the change delivers nothing to the unit.
    QCOMPARE(unit.Count(kUnitParameter), 0);
}

void cQtBooleanSwitchDriverTest::unbound_linkDoesNothing()
{
    cQtBooleanSwitchDriver driver;
    cLogCapture log;
    driver.LinkValueFrom("Unit", kUnitParameter, false, true, true);
    driver.LinkValueTo("Unit", kUnitParameter, false, true, true);
    // On an unbound driver both link calls queue no link command in the system builder and log
    // nothing.
    QCOMPARE(gSystemBuilder->GetNumberOfLinkCommands(), std::size_t(0));
    QVERIFY(log.Lines().isEmpty());
}
