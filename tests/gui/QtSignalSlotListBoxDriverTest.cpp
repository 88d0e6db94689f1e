/*
 * Tests the list box driver, which maps a table of byte codes to a current index and a 16-bit
 * position. The position is index times 256, or 0xFF00 when the code is in no entry. The tests
 * show that QML index changes emit only CurrentIndexChanged, SetValue emits only ValueChanged, and
 * a network code emits both even when it is current. They also check how delta messages step the
 * position, with clamping at both ends, and how clearing and appending to the table keep the code.
 */
#include "gui/QtSignalSlotListBoxDriverTest.h"

#include "gui/DriverTypes.h"
#include "gui/drivers/QtSignalSlotListBoxDriver.h"
#include "kernel/SwitchObject.h"
#include "support/LogCapture.h"
#include "support/RecordingNetObject.h"

#include <QSignalSpy>
#include <QTest>

#include <QVector>

using tCodes = QList<UBYTE>;
using tDeltas = QVector<int>;

namespace {

constexpr ZV_NET_DATA_SCALE kUnitParameter = 0x1000;

// Builds a table whose code equals its index, 0 to entries - 1, so a code past the end is in no
// entry.
QList<UBYTE> Codes(int entries)
{
    QList<UBYTE> codes;
    for (int i = 0; i < entries; ++i) {
        codes.append(UBYTE(i));
    }
    return codes;
}

ZV_NET_DATA_SCALE HandleOf(const cQtSignalSlotListBoxDriver& driver)
{
    return driver.GetAudioObject()->GetHandle();
}

// Counts both change signals of a driver.
struct sChangeSpies {
    // Both spies are made after any setup, so they count only what the test then does.
    explicit sChangeSpies(cQtSignalSlotListBoxDriver& driver)
        : value(&driver, &cQtSignalSlotListBoxDriver::ValueChanged)
        , index(&driver, &cQtSignalSlotListBoxDriver::CurrentIndexChanged)
    {
    }
    QSignalSpy value;
    QSignalSpy index;
};

} // namespace

void cQtSignalSlotListBoxDriverTest::initTestCase()
{
    RegisterDriverTypes();
}

void cQtSignalSlotListBoxDriverTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(true);
}

void cQtSignalSlotListBoxDriverTest::cleanup()
{
    mKernel.reset();
}

void cQtSignalSlotListBoxDriverTest::construction_selectsIndexZeroAndBindsTicked()
{
    // Construction selects index 0, so the value is the first code 10 at position 0.
    cQtSignalSlotListBoxDriver driver(nullptr, "Slope", {10, 20, 30}, 50);
    QCOMPARE(driver.value(), 10);
    QCOMPARE(driver.currentIndex(), 0);
    QCOMPARE(driver.GetPosition(), UWORD(0));
    QCOMPARE(QByteArray(driver.GetNetObjectName()), QByteArray("Slope"));
    QVERIFY(dynamic_cast<cSwitchObject*>(driver.GetAudioObject()));
    // An empty table gives code 0, index -1 and no binding without a name.
    cQtSignalSlotListBoxDriver empty(nullptr, nullptr, {}, 50);
    QCOMPARE(empty.value(), 0);
    QCOMPARE(empty.currentIndex(), -1);
    QVERIFY(!empty.GetNetObjectName());
}

void cQtSignalSlotListBoxDriverTest::setCurrentIndex_data()
{
    QTest::addColumn<tCodes>("codes");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("currentIndex");
    QTest::addColumn<int>("notified");

    // Index 2 gives code 30 and position 2 * 256 = 512.
    QTest::newRow("last entry") << tCodes {10, 20, 30} << 2 << 30 << 512 << 2 << 1;
    // An index with no entry selects code 0, which no entry holds, so the index reads -1 and the
    // position 0xFF00.
    QTest::newRow("no entry selects code 0") << tCodes {10, 20, 30} << 7 << 0 << 0xFF00 << -1 << 1;
    QTest::newRow("negative index selects code 0") << tCodes {10, 20, 30} << -1 << 0 << 0xFF00 << -1 << 1;
    // Index 1 holds code 5, the same as the current code, so nothing changes and the index stays
    // 0.
    QTest::newRow("same code does nothing") << tCodes {5, 5, 9} << 1 << 5 << 0 << 0 << 0;
    // Code 9 is found first at index 1, so the position is 256, not 512.
    QTest::newRow("duplicate code takes its first index") << tCodes {5, 9, 9} << 2 << 9 << 256 << 1 << 1;
}

void cQtSignalSlotListBoxDriverTest::setCurrentIndex()
{
    QFETCH(tCodes, codes);
    QFETCH(int, index);
    QFETCH(int, value);
    QFETCH(int, position);
    QFETCH(int, currentIndex);
    QFETCH(int, notified);
    cQtSignalSlotListBoxDriver driver(nullptr, nullptr, codes, 50);
    sChangeSpies spies(driver);
    driver.setProperty("currentIndex", index);
    QCOMPARE(driver.value(), value);
    QCOMPARE(int(driver.GetPosition()), position);
    QCOMPARE(driver.currentIndex(), currentIndex);
    QCOMPARE(spies.index.count(), notified);
    // Setting the index never emits ValueChanged.
    QCOMPARE(spies.value.count(), 0);
}

void cQtSignalSlotListBoxDriverTest::setValue_data()
{
    QTest::addColumn<tCodes>("codes");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("notified");

    QTest::newRow("code in the table") << tCodes {10, 20, 30} << 20 << 20 << 256 << true;
    // A code in no entry is ignored and the first code 10 stays.
    QTest::newRow("code in no entry") << tCodes {10, 20, 30} << 25 << 10 << 0 << false;
    QTest::newRow("current code") << tCodes {10, 20, 30} << 10 << 10 << 0 << false;
    QTest::newRow("empty table") << tCodes {} << 5 << 0 << 0 << false;
}

void cQtSignalSlotListBoxDriverTest::setValue()
{
    QFETCH(tCodes, codes);
    QFETCH(int, code);
    QFETCH(int, value);
    QFETCH(int, position);
    QFETCH(bool, notified);
    cQtSignalSlotListBoxDriver driver(nullptr, nullptr, codes, 50);
    sChangeSpies spies(driver);
    driver.SetValue(UBYTE(code));
    QCOMPARE(driver.value(), value);
    QCOMPARE(int(driver.GetPosition()), position);
    QCOMPARE(spies.value.count(), notified ? 1 : 0);
    if (notified) {
        QCOMPARE(spies.value[0][0].toInt(), code);
    }
    // SetValue never emits CurrentIndexChanged.
    QCOMPARE(spies.index.count(), 0);
}

void cQtSignalSlotListBoxDriverTest::network_codeSelectsEvenWhenCurrent_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("currentIndex");

    // Table 10, 20, 30 with 20 current.
    QTest::newRow("current code again") << 20 << 256 << 1;
    QTest::newRow("another code") << 30 << 512 << 2;
    // Code 99 is taken and stored although no entry holds it.
    QTest::newRow("code in no entry") << 99 << 0xFF00 << -1;
}

void cQtSignalSlotListBoxDriverTest::network_codeSelectsEvenWhenCurrent()
{
    QFETCH(int, code);
    QFETCH(int, position);
    QFETCH(int, currentIndex);
    cQtSignalSlotListBoxDriver driver(nullptr, "Slope", {10, 20, 30}, 50);
    driver.SetValue(20);
    QStringList order;
    connect(&driver, &cQtSignalSlotListBoxDriver::ValueChanged, this,
            [&](int v) { order << QStringLiteral("value %1").arg(v); });
    connect(&driver, &cQtSignalSlotListBoxDriver::CurrentIndexChanged, this, [&] { order << QStringLiteral("index"); });
    cKernelFixture::Post(HandleOf(driver), M_SWITCH_VALUE, QByteArray(1, char(code)));
    mKernel->Pump();
    QCOMPARE(driver.value(), code);
    QCOMPARE(int(driver.GetPosition()), position);
    QCOMPARE(driver.currentIndex(), currentIndex);
    // ValueChanged comes before CurrentIndexChanged.
    QCOMPARE(order, (QStringList {QStringLiteral("value %1").arg(code), QStringLiteral("index")}));
    // The lambdas capture the local order by reference, so they must not outlive this test.
    disconnect(&driver, nullptr, this, nullptr);
}

void cQtSignalSlotListBoxDriverTest::delta_movesThePosition_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("startCode");
    QTest::addColumn<tDeltas>("deltas");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("position");

    // Codes equal indices; a start code past the list is a network code in no entry.
    QTest::newRow("2 entries: 42 steps stay") << 2 << 0 << tDeltas(42, 1) << 0 << 126;
    // The 43rd step snaps the position to entry 1, which is 256.
    QTest::newRow("2 entries: the 43rd snaps to 1") << 2 << 0 << tDeltas(43, 1) << 1 << 256;
    QTest::newRow("100 entries: one entry per step") << 100 << 2 << tDeltas {1} << 3 << 768;
    // -5 from index 2 stops at entry 0.
    QTest::newRow("100 entries: -5 at 2 stops at 0") << 100 << 2 << tDeltas {-5} << 0 << 0;
    QTest::newRow("100 entries: fast turn stops at the end") << 100 << 0 << tDeltas {200} << 99 << 99 * 256;
    QTest::newRow("100 entries: fast turn back stops at 0") << 100 << 99 << tDeltas {-200} << 0 << 0;
    QTest::newRow("one entry stays at 0") << 1 << 0 << tDeltas {1, 1} << 0 << 0;
    // From a code in no entry, a step in either direction lands on the last entry.
    QTest::newRow("unknown code, up: last entry") << 3 << 99 << tDeltas {1} << 2 << 512;
    QTest::newRow("unknown code, down: last entry") << 3 << 99 << tDeltas {-1} << 2 << 512;
    QTest::newRow("3 entries: 86 steps cross the list") << 3 << 0 << tDeltas(86, 1) << 2 << 512;
}

void cQtSignalSlotListBoxDriverTest::delta_movesThePosition()
{
    QFETCH(int, entries);
    QFETCH(int, startCode);
    QFETCH(tDeltas, deltas);
    QFETCH(int, value);
    QFETCH(int, position);
    cQtSignalSlotListBoxDriver driver(nullptr, "Slope", Codes(entries), 50);
    cKernelFixture::Post(HandleOf(driver), M_SWITCH_VALUE, QByteArray(1, char(startCode)));
    for (const int delta : deltas) {
        // Negative deltas travel as one 16-bit word, for example -1 as 0xFFFF.
        cKernelFixture::Post(HandleOf(driver), M_SWITCH_DELTA, Words({UWORD(SWORD(delta))}));
    }
    mKernel->Pump();
    QCOMPARE(driver.value(), value);
    QCOMPARE(int(driver.GetPosition()), position);
}

void cQtSignalSlotListBoxDriverTest::delta_emptyTableDoesNothing()
{
    cQtSignalSlotListBoxDriver driver(nullptr, "Slope", {}, 50);
    // Code 7 is in no entry of the empty table, so the position becomes 0xFF00.
    cKernelFixture::Post(HandleOf(driver), M_SWITCH_VALUE, QByteArray(1, '\7'));
    mKernel->Pump();
    sChangeSpies spies(driver);
    cKernelFixture::Post(HandleOf(driver), M_SWITCH_DELTA, Words({1}));
    cKernelFixture::Post(HandleOf(driver), M_SWITCH_DELTA, Words({UWORD(SWORD(-1))}));
    // Deltas on an empty table change nothing and emit nothing.
    mKernel->Pump();
    QCOMPARE(driver.value(), 7);
    QCOMPARE(int(driver.GetPosition()), 0xFF00);
    QCOMPARE(spies.value.count() + spies.index.count(), 0);
}

void cQtSignalSlotListBoxDriverTest::table_clearKeepsValueAndAppendIndexesOn()
{
    cQtSignalSlotListBoxDriver driver(nullptr, nullptr, {10, 20}, 50);
    driver.SetCurrentIndex(1);
    // Clearing keeps the current code 20 and position 256 but leaves no index.
    driver.ClearValueList();
    QCOMPARE(driver.GetNumberOfValues(), 0);
    QCOMPARE(driver.value(), 20);
    QCOMPARE(int(driver.GetPosition()), 256);
    QCOMPARE(driver.currentIndex(), -1);
    driver.AppendValue(40);
    // Appending 20 again finds the current code, so the index becomes 1.
    driver.AppendValue(20);
    QCOMPARE(driver.GetNumberOfValues(), 2);
    QCOMPARE(driver.currentIndex(), 1);
    driver.SetCurrentIndex(0);
    QCOMPARE(driver.value(), 40);
}

void cQtSignalSlotListBoxDriverTest::qmlChange_sentOnNextTick()
{
    cQtSignalSlotListBoxDriver driver(nullptr, "Slope", {10, 20, 30}, 50);
    cRecordingNetObject unit("Unit", 1);
    // Pump and the first Tick finish the link set-up, so only later messages come from the index
    // change.
    driver.LinkValueFrom("Unit", kUnitParameter, false, false, true);
    mKernel->Pump();
    mKernel->Tick();
    driver.SetCurrentIndex(2);
    mKernel->Tick();
    mKernel->Tick();
    // Two ticks after the change give one message carrying code 30.
    QCOMPARE(unit.Count(kUnitParameter), 1);
    QCOMPARE(PayloadOf(unit.MessagesWith(kUnitParameter)[0]), QByteArray(1, char(30)));
}

void cQtSignalSlotListBoxDriverTest::setNetObjectName_secondNameLoggedKeepsBinding()
{
    cQtSignalSlotListBoxDriver driver(nullptr, "First", {1}, 50);
    cLogCapture log;
    // The binding to "First" is kept and the second name is only logged.
    driver.setNetObjectName(QStringLiteral("Second"));
    QVERIFY(log.Contains(QStringLiteral("Driver already has a net object")));
    QCOMPARE(driver.netObjectName(), QStringLiteral("First"));
}
