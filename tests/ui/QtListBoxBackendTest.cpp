/*
 * Tests cQtListBoxBackend on the test thread, against a fresh cKernelFixture for each test. The
 * back end keeps a table of values, a model of row texts, the string list it was built with, and a
 * driver whose net object is registered under the given name. Values from the device reach the
 * back end only when the test pumps the kernel. cBackendSignalOrder turns the index, text and
 * value signals into one ordered list, so a test can check both which signals came and in what
 * order.
 */
#include "ui/QtListBoxBackendTest.h"

#include "gui/drivers/QtSignalSlotListBoxDriver.h"
#include "kernel/RegistryRouter.h"
#include "kernel/SwitchObject.h"
#include "support/LogCapture.h"
#include "ui/listbox/QtListBoxBackend.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QStringList kSlopes {QStringLiteral("12dB Butterworth"), QStringLiteral("18dB Butterworth"),
                           QStringLiteral("24dB Butterworth")};
// These values equal the row numbers; tests that need value and row to differ use {4, 5, 6}
// instead.
const QList<UBYTE> kSlopeValues {0, 1, 2};

// The back end's three change signals as one ordered list.
class cBackendSignalOrder : public QObject {
public:
    explicit cBackendSignalOrder(cQtListBoxBackend& backend)
    {
        connect(&backend, &cQtListBoxBackend::currentIndexChanged, this,
                [this](int index) { order << QStringLiteral("index %1").arg(index); });
        connect(&backend, &cQtListBoxBackend::currentDescriptionChanged, this,
                [this](const QString& text) { order << QStringLiteral("text %1").arg(text); });
        connect(&backend, &cQtListBoxBackend::valueChanged, this,
                [this](UBYTE value) { order << QStringLiteral("value %1").arg(value); });
    }
    QStringList order;
};

// Posts the value to the driver's own net object as if the device had sent it. Nothing arrives
// until the kernel is pumped.
void SendFromDevice(const cQtListBoxBackend& backend, UBYTE value)
{
    cKernelFixture::Post(backend.GetDriver()->GetAudioObject()->GetHandle(), M_SWITCH_VALUE,
                         QByteArray(1, char(value)));
}

} // namespace

void cQtListBoxBackendTest::initTestCase()
{
    qRegisterMetaType<UBYTE>("UBYTE");
}

void cQtListBoxBackendTest::init()
{
    // Each test gets its own kernel, so registered names and links do not carry over from one test
    // to the next.
    mKernel = std::make_unique<cKernelFixture>(true);
}

void cQtListBoxBackendTest::cleanup()
{
    mKernel.reset();
}

void cQtListBoxBackendTest::construction_rowsShowTheTextsOfTheValues()
{
    // The values 4, 5 and 6 differ from the row numbers, so value() being 4 shows that row 0 is
    // selected by index, not by value 0.
    cQtListBoxBackend backend("HPF Slope", kSlopes, {4, 5, 6});
    QCOMPARE(backend.descriptions()->count(), 3);
    QCOMPARE(backend.descriptions()->get(1).toString(), QStringLiteral("18dB Butterworth"));
    // Both the model and the driver are children of the back end, so they are deleted with it.
    QCOMPARE(backend.descriptions()->parent(), &backend);
    QCOMPARE(backend.descriptionsStringList(), kSlopes);
    QCOMPARE(backend.currentIndex(), 0);
    QCOMPARE(backend.value(), 4);
    QCOMPARE(backend.currentDescription(), QStringLiteral("12dB Butterworth"));
    QCOMPARE(backend.GetDriver()->netObjectName(), QStringLiteral("HPF Slope"));
    QCOMPARE(backend.GetDriver()->parent(), &backend);
}

void cQtListBoxBackendTest::construction_slopeBoxOfOneRow()
{
    cQtListBoxBackend backend("LPF Slope", {QStringLiteral("12dB Butterworth")}, {0});
    QCOMPARE(backend.descriptions()->count(), 1);
    QCOMPARE(backend.currentIndex(), 0);
    QCOMPARE(backend.value(), 0);
    QCOMPARE(backend.currentDescription(), QStringLiteral("12dB Butterworth"));
}

void cQtListBoxBackendTest::setCurrentIndex_selectsTheRowsValueAndSignalsInOrder()
{
    cQtListBoxBackend backend("HPF Slope", kSlopes, {4, 5, 6});
    cBackendSignalOrder signalOrder(backend);
    // setProperty writes through the Qt property, the same path a QML binding takes.
    backend.setProperty("currentIndex", 2);
    QCOMPARE(backend.value(), 6);
    QCOMPARE(signalOrder.order, (QStringList {QStringLiteral("index 2"), QStringLiteral("text 24dB Butterworth"),
                                              QStringLiteral("value 6")}));
}

void cQtListBoxBackendTest::setValue_selectsItsRow()
{
    cQtListBoxBackend backend("HPF Slope", kSlopes, kSlopeValues);
    cBackendSignalOrder signalOrder(backend);
    backend.setValue(1);
    QCOMPARE(backend.currentIndex(), 1);
    QCOMPARE(signalOrder.order, (QStringList {QStringLiteral("index 1"), QStringLiteral("text 18dB Butterworth"),
                                              QStringLiteral("value 1")}));
    // 9 is in no row, so the index stays at 1 and no signal is sent.
    backend.setValue(9);
    QCOMPARE(backend.currentIndex(), 1);
    QCOMPARE(signalOrder.order.size(), 3);
}

void cQtListBoxBackendTest::deviceValue_inNoRowShowsNoTextWithoutLog()
{
    cQtListBoxBackend backend("HPF Slope", kSlopes, kSlopeValues);
    cBackendSignalOrder signalOrder(backend);
    cLogCapture log;
    // Unlike setValue(9), a value from the device is taken: value() becomes 9, with no row and no
    // text, and nothing is logged.
    SendFromDevice(backend, 9);
    mKernel->Pump();
    QCOMPARE(backend.currentIndex(), -1);
    QCOMPARE(backend.currentDescription(), QString());
    QCOMPARE(backend.value(), 9);
    QVERIFY(log.Lines().isEmpty());
    // Both driver signals arrive: each republishes all three.
    QCOMPARE(signalOrder.order.size(), 6);
    QCOMPARE(signalOrder.order.first(), QStringLiteral("index -1"));
}

void cQtListBoxBackendTest::currentDescription_pastTheTextsLoggedAndEmpty()
{
    // Two values but only one text, so index 1 is a valid row of the value table yet has no text.
    cQtListBoxBackend backend("HPF Slope", {QStringLiteral("12dB Butterworth")}, {0, 1});
    backend.setCurrentIndex(1);
    // Capture starts after the index is set, so the count covers only the reads below.
    cLogCapture log;
    QCOMPARE(backend.currentIndex(), 1);
    QCOMPARE(backend.currentDescription(), QString());
    QCOMPARE(log.Count(QStringLiteral("List box index out of range")), 1);
}

void cQtListBoxBackendTest::addItem_appendsValueAndText_data()
{
    QTest::addColumn<bool>("withValue");
    QTest::addColumn<int>("value");

    QTest::newRow("given value") << true << 40;
    // Without a given value, the new row's value is its row number, which is 3 after the three
    // existing rows.
    QTest::newRow("value is the row number") << false << 3;
}

void cQtListBoxBackendTest::addItem_appendsValueAndText()
{
    QFETCH(bool, withValue);
    QFETCH(int, value);
    cQtListBoxBackend backend("HPF Slope", kSlopes, kSlopeValues);
    if (withValue) {
        backend.AddItem(UBYTE(value), QStringLiteral("Bessel"));
    } else {
        backend.AddItem(QStringLiteral("Bessel"));
    }
    QCOMPARE(backend.descriptions()->count(), 4);
    QCOMPARE(backend.GetDriver()->GetNumberOfValues(), 4);
    backend.setValue(UBYTE(value));
    QCOMPARE(backend.currentIndex(), 3);
    QCOMPARE(backend.currentDescription(), QStringLiteral("Bessel"));
    // AddItem extends the model and the driver's table but not the string list given at
    // construction.
    QCOMPARE(backend.descriptionsStringList(), kSlopes);
}

void cQtListBoxBackendTest::clear_emptiesTableAndModelButNotTheStringList()
{
    cQtListBoxBackend backend("HPF Slope", kSlopes, kSlopeValues);
    backend.Clear();
    QCOMPARE(backend.descriptions()->count(), 0);
    QCOMPARE(backend.GetDriver()->GetNumberOfValues(), 0);
    QCOMPARE(backend.descriptionsStringList(), kSlopes);
    // With no rows, nothing is selected: the index is -1 and the text is empty.
    QCOMPARE(backend.currentIndex(), -1);
    QCOMPARE(backend.currentDescription(), QString());
    // After Clear, AddItem starts again from row 0.
    backend.AddItem(QStringLiteral("Only"));
    backend.setCurrentIndex(0);
    QCOMPARE(backend.currentDescription(), QStringLiteral("Only"));
}

void cQtListBoxBackendTest::linkToParameter_linksBothWays()
{
    cQtListBoxBackend backend("HPF Slope", kSlopes, kSlopeValues);
    backend.LinkToParameter("Low HPF", 0x1002, false, true);
    // The expected command names the given object and parameter first, then the back end's own
    // name.
    QCOMPARE(CurrentLinkCommand(), QStringLiteral("Low HPF 0x1002 > HPF Slope 0x1000 sync bidirect"));
}

void cQtListBoxBackendTest::destruction_takesTheNetObjectOffTheNetwork()
{
    cLogCapture log;
    {
        cQtListBoxBackend backend("HPF Slope", kSlopes, kSlopeValues);
        QVERIFY(mKernel->Registry().FindObjectHandle("HPF Slope") != INVALID_HANDLE);
    }
    QCOMPARE(mKernel->Registry().FindObjectHandle("HPF Slope"), INVALID_HANDLE);
    // Removing the object from the registry logs nothing.
    QVERIFY(log.Lines().isEmpty());
}
