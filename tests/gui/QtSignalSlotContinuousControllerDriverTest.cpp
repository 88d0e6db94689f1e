/*
 * Tests the continuous controller driver, which holds a 16-bit network value between min and max
 * and exposes it to QML as a 0 to 1 position. The tests cover conversion both ways, including the
 * LevelType rule that stores the minimum as 0, and the order of the three value signals. They also
 * cover the range message, and the delta law that turns encoder steps into value steps through the
 * static DeltaStep. Network tests post messages through the kernel fixture, then Pump it and check
 * the result.
 */
#include "gui/QtSignalSlotContinuousControllerDriverTest.h"

#include "gui/DriverTypes.h"
#include "gui/drivers/QtSignalSlotContinuousControllerDriver.h"
#include "kernel/ContinuousController.h"
#include "kernel/Syscall.h"
#include "kernel/SystemBuilder.h"
#include "support/LogCapture.h"
#include "support/RecordingNetObject.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>

using tDriver = cQtSignalSlotContinuousControllerDriver;

namespace {

// Parameter number under which the recording unit exchanges messages with the driver's links.
constexpr ZV_NET_DATA_SCALE kUnitParameter = 0x1000;

// Only valid for a driver built with a net object name; a default-built driver has no audio
// object.
ZV_NET_DATA_SCALE HandleOf(const tDriver& driver)
{
    return driver.GetAudioObject()->GetHandle();
}

// The delta travels as one 16-bit word, so a negative SWORD such as -1 is sent as 0xFFFF.
void SendDelta(const tDriver& driver, SWORD delta)
{
    cKernelFixture::Post(HandleOf(driver), M_CONTINUOUS_CONTROLLER_DELTA, Words({UWORD(delta)}));
}

// The names of the value signals in the order they were emitted.
class cValueSignalOrder : public QObject {
public:
    // qOverload picks between the int and float overloads of ValueChanged; each handler appends a
    // label such as "int 50" so tests can compare the full emission order.
    explicit cValueSignalOrder(tDriver& driver)
    {
        connect(&driver, qOverload<int>(&tDriver::ValueChanged), this,
                [this](int v) { order << QStringLiteral("int %1").arg(v); });
        connect(&driver, qOverload<float>(&tDriver::ValueChanged), this,
                [this](float v) { order << QStringLiteral("float %1").arg(double(v)); });
        connect(&driver, &tDriver::ValuePropertyChanged, this, [this] { order << QStringLiteral("property"); });
    }
    // Labels in emission order; QCOMPARE against a list checks both order and count.
    QStringList order;
};

} // namespace

void cQtSignalSlotContinuousControllerDriverTest::initTestCase()
{
    RegisterDriverTypes();
}

void cQtSignalSlotContinuousControllerDriverTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(true);
}

void cQtSignalSlotContinuousControllerDriverTest::cleanup()
{
    mKernel.reset();
}

void cQtSignalSlotContinuousControllerDriverTest::construction_fromQmlCoversTheWholeRange()
{
    // Built from QML with no arguments, the driver is unbound and spans 0 to 65535.
    tDriver driver;
    QVERIFY(!driver.GetAudioObject());
    QVERIFY(!driver.GetNetObjectName());
    QCOMPARE(driver.min(), 0);
    QCOMPARE(driver.max(), 65535);
    QCOMPARE(driver.range(), 65535);
    QCOMPARE(driver.networkValue(), 0);
    // A bound driver starts at its min, here 100, and its audio object has five parameters.
    tDriver bound("Gain", 100, 200, true, 50);
    QCOMPARE(bound.networkValue(), 100);
    QCOMPARE(QByteArray(bound.GetNetObjectName()), QByteArray("Gain"));
    QCOMPARE(bound.GetAudioObject()->GetNumberOfParameters(), ZV_NET_DATA_SCALE(5));
}

void cQtSignalSlotContinuousControllerDriverTest::setValue_storesCodeOfPosition_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("levelType");
    QTest::addColumn<float>("position");
    QTest::addColumn<int>("stored");

    // 0.5 times 65535 is 32767.5, which rounds to 32768.
    QTest::newRow("32767.5 rounds away from zero") << 0 << 65535 << false << 0.5f << 32768;
    QTest::newRow("below 0 is min") << 0 << 65535 << false << -0.2f << 0;
    // With LevelType a position below 0 is off and stored as 0, not as min 100.
    QTest::newRow("level below 0 is off") << 100 << 200 << true << -0.2f << 0;
    // 1.5 is clamped to 1, which is max 200.
    QTest::newRow("above 1 is max") << 100 << 200 << false << 1.5f << 200;
    QTest::newRow("level 0 is off") << 100 << 200 << true << 0.0f << 0;
}

void cQtSignalSlotContinuousControllerDriverTest::setValue_storesCodeOfPosition()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(bool, levelType);
    QFETCH(float, position);
    QFETCH(int, stored);
    tDriver driver(nullptr, UWORD(min), UWORD(max), levelType, 50);
    // Starting from 150 makes each row's stored value differ from the start.
    driver.SetNetworkValue(150);
    driver.SetValue(position);
    QCOMPARE(driver.networkValue(), stored);
}

void cQtSignalSlotContinuousControllerDriverTest::setValue_notANumberChangesNothing()
{
    tDriver driver(nullptr, 100, 200, false, 50);
    driver.SetNetworkValue(150);
    QSignalSpy property(&driver, &tDriver::ValuePropertyChanged);
    // NaN must leave the value unchanged through the slot and through the property alike, and must
    // emit nothing.
    driver.setValue(std::numeric_limits<float>::quiet_NaN());
    driver.setProperty("value", QVariant::fromValue(std::numeric_limits<float>::quiet_NaN()));
    QCOMPARE(driver.networkValue(), 150);
    QCOMPARE(property.count(), 0);
}

void cQtSignalSlotContinuousControllerDriverTest::setNetworkValue_levelTypeStoresOffAsZero_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("stored");
    QTest::addColumn<float>("position");

    // LevelType on, range 100 to 200.
    QTest::newRow("min is off") << 100 << 0 << 0.0f;
    // 40 lies below min 100, so it is off and stored as 0 at position 0.
    QTest::newRow("below min is off") << 40 << 0 << 0.0f;
    QTest::newRow("negative is off") << -5 << 0 << 0.0f;
    // (150 - 100) / (200 - 100) gives position 0.5.
    QTest::newRow("inside") << 150 << 150 << 0.5f;
    // 900 is clamped to max 200, position 1.
    QTest::newRow("above max") << 900 << 200 << 1.0f;
}

void cQtSignalSlotContinuousControllerDriverTest::setNetworkValue_levelTypeStoresOffAsZero()
{
    QFETCH(int, given);
    QFETCH(int, stored);
    QFETCH(float, position);
    tDriver driver(nullptr, 100, 200, true, 50);
    driver.SetNetworkValue(120);
    driver.setNetworkValue(given);
    QCOMPARE(driver.networkValue(), stored);
    QCOMPARE(driver.property("network_value").toInt(), stored);
    QCOMPARE(driver.value(), position);
    // ReadControllerValue returns the stored network form, so off reads as 0.
    QCOMPARE(int(driver.ReadControllerValue()), stored);
}

void cQtSignalSlotContinuousControllerDriverTest::setters_emitThreeSignalsInOrderOnlyOnChange()
{
    tDriver driver(nullptr, 0, 200, false, 50);
    cValueSignalOrder signalOrder(driver);
    // Only the first set emits. The repeated 50 changes nothing, and 0.25 of range 200 is also 50,
    // so it is silent too.
    driver.SetNetworkValue(50);
    driver.SetNetworkValue(50);
    driver.SetValue(0.25f);
    QCOMPARE(signalOrder.order, (QStringList {QStringLiteral("int 50"), QStringLiteral("float 0.25"),
                                              QStringLiteral("property")}));
}

void cQtSignalSlotContinuousControllerDriverTest::network_valueNotifiesEveryTime()
{
    tDriver driver("Gain", 0, 200, false, 50);
    cValueSignalOrder signalOrder(driver);
    // Unlike the setters, a network value notifies every time, even when equal. 100 of 200 gives
    // position 0.5.
    cKernelFixture::Post(HandleOf(driver), M_CONTINUOUS_CONTROLLER_VALUE, Words({100}));
    cKernelFixture::Post(HandleOf(driver), M_CONTINUOUS_CONTROLLER_VALUE, Words({100}));
    mKernel->Pump();
    const QStringList once {QStringLiteral("int 100"), QStringLiteral("float 0.5"), QStringLiteral("property")};
    QCOMPARE(signalOrder.order, once + once);
}

void cQtSignalSlotContinuousControllerDriverTest::network_valueIsNotEchoed()
{
    tDriver driver("Gain", 0, 1000, false, 50);
    cRecordingNetObject unit("Unit", 1);
    // Pump carries out the link command and the first Tick does the initial sync, so the count
    // after Clear holds only the echo, if any.
    driver.LinkValueFrom("Unit", kUnitParameter, false, true);
    mKernel->Pump();
    mKernel->Tick();
    cKernelFixture::Post(unit.GetHandle(), kUnitParameter, Words({640}));
    mKernel->Pump();
    QCOMPARE(driver.networkValue(), 640);
    unit.Clear();
    mKernel->Tick();
    QCOMPARE(unit.Count(kUnitParameter), 0);
}

void cQtSignalSlotContinuousControllerDriverTest::qmlChange_sentOnNextTickInNetworkForm()
{
    tDriver driver("Gain", 100, 200, true, 50);
    cRecordingNetObject unit("Unit", 1);
    // Each QML change goes out on the next tick. SetNetworkValue(100) equals min with LevelType,
    // so it is sent as 0, and the last tick sends nothing because nothing changed.
    driver.LinkValueTo("Unit", kUnitParameter, false, false);
    mKernel->Pump();
    mKernel->Tick();
    driver.SetNetworkValue(150);
    mKernel->Tick();
    driver.SetNetworkValue(100);
    mKernel->Tick();
    mKernel->Tick();
    const std::vector<cZVNetMessage> sent = unit.MessagesWith(kUnitParameter);
    // The sync answer before the first tick, then one message per change.
    QCOMPARE(sent.size(), std::size_t(3));
    QCOMPARE(PayloadOf(sent[1]), Words({150}));
    QCOMPARE(PayloadOf(sent[2]), Words({0}));
}

void cQtSignalSlotContinuousControllerDriverTest::setRange_upsideDownGivesEmptyRangeWithoutClamping()
{
    tDriver driver(nullptr, 0, 1000, false, 50);
    driver.SetNetworkValue(700);
    QSignalSpy range(&driver, &tDriver::rangeChanged);
    QSignalSpy property(&driver, &tDriver::ValuePropertyChanged);
    // min 10 above max 5 gives range 0. The stored 700 is kept unclamped, value() reads 0 for the
    // empty range, and no property signal fires.
    driver.setRange(10, 5, false);
    QCOMPARE(range.count(), 1);
    QCOMPARE(driver.range(), 0);
    QCOMPARE(driver.networkValue(), 700);
    QCOMPARE(driver.value(), 0.0f);
    QCOMPARE(property.count(), 0);
}

void cQtSignalSlotContinuousControllerDriverTest::rangeMessage_notifiesAndHandsClampedValue()
{
    tDriver driver("Gain", 0, 1000, false, 50);
    driver.SetNetworkValue(700);
    mKernel->Tick();
    QSignalSpy range(&driver, &tDriver::rangeChanged);
    // Two words for min 0 and max 500 plus a trailing zero byte. The stored 700 is clamped to the
    // new max 500.
    cKernelFixture::Post(HandleOf(driver), M_CONTINUOUS_CONTROLLER_RANGE, Words({0, 500}) + QByteArray(1, '\0'));
    mKernel->Pump();
    QCOMPARE(range.count(), 1);
    QCOMPARE(driver.max(), 500);
    QCOMPARE(driver.networkValue(), 500);
}

void cQtSignalSlotContinuousControllerDriverTest::valueFromNetworkValue_usesLow16Bits()
{
    tDriver driver(nullptr, 0, 200, false, 50);
    QCOMPARE(driver.valueFromNetworkValue(100), 0.5f);
    // Only the low 16 bits count, so 0x10000 + 100 reads as 100, which is 0.5 of range 200.
    QCOMPARE(driver.valueFromNetworkValue(0x10000 + 100), 0.5f);
}

void cQtSignalSlotContinuousControllerDriverTest::fineLaw_encoderStepsPerValueStep_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("perStep");

    // min(136 div range, 10).
    const int table[][2] = {{1, 10},  {13, 10}, {14, 9},  {15, 9},  {16, 8},  {17, 8},  {18, 7},
                            {19, 7},  {20, 6},  {22, 6},  {23, 5},  {27, 5},  {28, 4},  {34, 4},
                            {35, 3},  {45, 3},  {46, 2},  {68, 2},  {69, 1},  {135, 1}};
    for (const auto& row : table) {
        QTest::addRow("range %d", row[0]) << row[0] << row[1];
    }
}

void cQtSignalSlotContinuousControllerDriverTest::fineLaw_encoderStepsPerValueStep()
{
    QFETCH(int, range);
    QFETCH(int, perStep);
    // perStep - 1 encoder steps do not move and are kept as the remainder; perStep steps move once
    // and leave 0. For example, range 20 gives 136 / 20 = 6.
    const tDriver::sDeltaStep oneShort = tDriver::DeltaStep(UWORD(range), 0, SWORD(perStep - 1));
    QVERIFY(!oneShort.move);
    QCOMPARE(int(oneShort.remainder), perStep - 1);
    const tDriver::sDeltaStep enough = tDriver::DeltaStep(UWORD(range), 0, SWORD(perStep));
    QVERIFY(enough.move);
    QCOMPARE(enough.steps, 1);
    QCOMPARE(int(enough.remainder), 0);
}

void cQtSignalSlotContinuousControllerDriverTest::deltaLaw_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("remainder");
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("move");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("newRemainder");

    QTest::newRow("range 10: +3 from 0 waits") << 10 << 0 << 3 << false << 0 << 3;
    QTest::newRow("range 10: +3 from 6 waits") << 10 << 6 << 3 << false << 0 << 9;
    // Range 10 needs 10 encoder steps per value step: 9 + 3 = 12 moves once and keeps 2.
    QTest::newRow("range 10: +3 from 9 moves, keeps 2") << 10 << 9 << 3 << true << 1 << 2;
    QTest::newRow("range 10: -4 from -4 waits") << 10 << -4 << -4 << false << 0 << -8;
    // -8 - 4 = -12 moves once; steps is a count, and the remainder keeps its sign as -2.
    QTest::newRow("range 10: -4 from -8 moves, keeps -2") << 10 << -8 << -4 << true << 1 << -2;
    // 25 is two full groups of 10 with 5 left.
    QTest::newRow("range 10: +25 moves 2, keeps 5") << 10 << 0 << 25 << true << 2 << 5;
    QTest::newRow("range 100: +5 moves 5") << 100 << 0 << 5 << true << 5 << 0;
    // Past range 136 the fine law no longer applies, and larger deltas move more than one step
    // each, as the +7 row shows.
    QTest::newRow("range 1000: +3 moves 3") << 1000 << 0 << 3 << true << 3 << 0;
    QTest::newRow("range 1000: -3 moves 3") << 1000 << 0 << -3 << true << 3 << 0;
    QTest::newRow("range 1000: +7 moves 10") << 1000 << 0 << 7 << true << 10 << 0;
    QTest::newRow("range 136: +12 moves 12") << 136 << 0 << 12 << true << 12 << 0;
    QTest::newRow("range 65535: 1 moves 1") << 65535 << 0 << 1 << true << 1 << 0;
    QTest::newRow("range 65535: 3 moves 7") << 65535 << 0 << 3 << true << 7 << 0;
    // On the full range the steps grow faster than the delta: 1, 3 and 5 give 1, 7 and 66.
    QTest::newRow("range 65535: 5 moves 66") << 65535 << 0 << 5 << true << 66 << 0;
    QTest::newRow("range 65535: 12 moves 3932") << 65535 << 0 << 12 << true << 3932 << 0;
    QTest::newRow("range 65535: 13 moves 4391") << 65535 << 0 << 13 << true << 4391 << 0;
    QTest::newRow("range 65535: 20 moves 7602") << 65535 << 0 << 20 << true << 7602 << 0;
    QTest::newRow("range 65535: 27 moves 11469") << 65535 << 0 << 27 << true << 11469 << 0;
    QTest::newRow("range 65535: -20 moves 7602") << 65535 << 0 << -20 << true << 7602 << 0;
    // The accelerated law leaves the remainder untouched.
    QTest::newRow("accelerated keeps the remainder") << 65535 << 4 << 3 << true << 7 << 4;
    QTest::newRow("zero delta on a large range does not move") << 65535 << 0 << 0 << false << 0 << 0;
    // An empty range never moves and keeps the remainder it was given.
    QTest::newRow("empty range does not move") << 0 << 3 << 20 << false << 0 << 3;
}

void cQtSignalSlotContinuousControllerDriverTest::deltaLaw()
{
    QFETCH(int, range);
    QFETCH(int, remainder);
    QFETCH(int, delta);
    QFETCH(bool, move);
    QFETCH(int, steps);
    QFETCH(int, newRemainder);
    const tDriver::sDeltaStep step = tDriver::DeltaStep(UWORD(range), SWORD(remainder), SWORD(delta));
    QCOMPARE(step.move, move);
    QCOMPARE(step.steps, steps);
    QCOMPARE(int(step.remainder), newRemainder);
}

void cQtSignalSlotContinuousControllerDriverTest::delta_stepsTheValue_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("stored");

    // +3 on the full range moves 7, so 1000 becomes 1007.
    QTest::newRow("up by the accelerated law") << 0 << 65535 << 1000 << 3 << 1007;
    // -12 moves 3932, more than 1000, so the value stops at min 0.
    QTest::newRow("down by the accelerated law") << 0 << 65535 << 1000 << -12 << 0;
    QTest::newRow("up clamped at max") << 0 << 65535 << 65530 << 12 << 65535;
    QTest::newRow("fine law, range 100") << 0 << 100 << 50 << -5 << 45;
    // Range 10 needs 10 encoder steps, so +3 from 5 leaves the value at 5.
    QTest::newRow("fine law waits for its steps") << 0 << 10 << 5 << 3 << 5;
}

void cQtSignalSlotContinuousControllerDriverTest::delta_stepsTheValue()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, start);
    QFETCH(int, delta);
    QFETCH(int, stored);
    tDriver driver("Gain", UWORD(min), UWORD(max), false, 50);
    driver.SetNetworkValue(start);
    SendDelta(driver, SWORD(delta));
    mKernel->Pump();
    QCOMPARE(driver.networkValue(), stored);
}

void cQtSignalSlotContinuousControllerDriverTest::delta_atMaxHandsValueUnchanged()
{
    tDriver driver("Gain", 0, 200, false, 50);
    driver.SetNetworkValue(200);
    cValueSignalOrder signalOrder(driver);
    // At max the delta cannot move, yet the three signals still fire with the unchanged 200.
    SendDelta(driver, 1);
    mKernel->Pump();
    QCOMPARE(driver.networkValue(), 200);
    QCOMPARE(signalOrder.order,
             (QStringList {QStringLiteral("int 200"), QStringLiteral("float 1"), QStringLiteral("property")}));
}

void cQtSignalSlotContinuousControllerDriverTest::delta_emptyRangeIgnored()
{
    // min equals max, so the range is empty: value() reads 0 and deltas neither move nor notify.
    tDriver driver("Gain", 50, 50, false, 50);
    QCOMPARE(driver.value(), 0.0f);
    QSignalSpy property(&driver, &tDriver::ValuePropertyChanged);
    SendDelta(driver, 5);
    SendDelta(driver, -5);
    mKernel->Pump();
    QCOMPARE(property.count(), 0);
    QCOMPARE(driver.networkValue(), 50);
}

void cQtSignalSlotContinuousControllerDriverTest::delta_levelTypeUpFromOffLandsAboveMin()
{
    // Range 100 (one encoder step per value step), min 100, LevelType: the
    // minimum is "off" and travels as 0.
    tDriver driver("Gain", 100, 200, true, 50);
    QCOMPARE(driver.ReadControllerValue(), UWORD(0));
    // From off, stored as 0, one step up lands on min + 1 = 101, position 1/100 = 0.01.
    SendDelta(driver, 1);
    mKernel->Pump();
    QCOMPARE(driver.networkValue(), 101);
    QCOMPARE(driver.ReadControllerValue(), UWORD(101));
    QCOMPARE(driver.value(), 0.01f);
    // Stepping back to min 100 reads out as 0 again.
    SendDelta(driver, -1);
    mKernel->Pump();
    QCOMPARE(driver.networkValue(), 100);
    QCOMPARE(driver.ReadControllerValue(), UWORD(0));
    // From an "off" that arrived as 0, too.
    cKernelFixture::Post(HandleOf(driver), M_CONTINUOUS_CONTROLLER_VALUE, Words({0}));
    // A network 0 also counts as min, so +2 gives 102.
    SendDelta(driver, 2);
    mKernel->Pump();
    QCOMPARE(driver.networkValue(), 102);
}

void cQtSignalSlotContinuousControllerDriverTest::readSignal_countsControllerReads()
{
    // Divider 2: the first read emits nothing and the second emits ControllerValueRead with the
    // value 42.
    tDriver driver(nullptr, 0, 200, false, 2);
    driver.SetNetworkValue(42);
    QSignalSpy read(&driver, &tDriver::ControllerValueRead);
    driver.ReadControllerValue();
    QCOMPARE(read.count(), 0);
    driver.ReadControllerValue();
    QCOMPARE(read.count(), 1);
    QCOMPARE(read[0][0].toInt(), 42);
}

void cQtSignalSlotContinuousControllerDriverTest::unbound_linksDoNothing()
{
    tDriver driver;
    cLogCapture log;
    // With no net object every link call returns without adding a link command or writing a log
    // line.
    driver.LinkRangeFrom("Unit", kUnitParameter, false);
    driver.LinkValueFrom("Unit", kUnitParameter, false, true);
    driver.LinkRangeTo("Unit", kUnitParameter, false);
    driver.LinkValueTo("Unit", kUnitParameter, false, true);
    QCOMPARE(gSystemBuilder->GetNumberOfLinkCommands(), std::size_t(0));
    QVERIFY(log.Lines().isEmpty());
}
