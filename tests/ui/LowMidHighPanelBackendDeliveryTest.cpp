/*
 * Drives the editor's low/mid/high panels against the device model with the real delivery thread
 * running, through sLinkedEditor. A value set on a window driver must reach the model's unit after
 * one Tick. A message posted to an equaliser unit, or a band gain turned on its driver, must reach
 * both the band driver and the graph's EQ driver. Model values are read only inside
 * cDeliveryFixture::Locked while delivery runs.
 */
#include "ui/LowMidHighPanelBackendDeliveryTest.h"

#include "device/units/HPFDriver.h"
#include "device/units/LowMidHigh.h"
#include "device/units/ParametricEQDriver.h"
#include "device/units/ParametricEQUnit.h"
#include "device/units/PassFilterUnit.h"
#include "gui/drivers/QtSignalSlotContinuousControllerDriver.h"
#include "support/RecordingNetObject.h"
#include "ui/LinkedEditor.h"
#include "ui/editor/LowMidHighPanelBackend.h"
#include "ui/eq/PEQBandDrivers.h"
#include "ui/eq/PEQBlockBackend.h"
#include "ui/eq/PEQDriver.h"

#include <QTest>

namespace {

// Rows 1, 2 and 3 are cast to ePanelType and named LOW, MID and HIGH.
void AddPanelRows()
{
    QTest::addColumn<int>("type");

    QTest::newRow("LOW") << 1;
    QTest::newRow("MID") << 2;
    QTest::newRow("HIGH") << 3;
}

} // namespace

void cLowMidHighPanelBackendDeliveryTest::highPassFrequency_fromTheWindowSetsTheFilterUnit_data()
{
    AddPanelRows();
}

void cLowMidHighPanelBackendDeliveryTest::highPassFrequency_fromTheWindowSetsTheFilterUnit()
{
    QFETCH(int, type);
    sLinkedEditor f;
    const cLowMidHighPanelBackend& panel = f.editor->Panel(ePanelType(type));

    // Set on the window's high-pass frequency driver, as if the user had entered it. After the
    // tick the high-pass unit must hold the same code.
    panel.valueLF()->SetNetworkValue(26006); // 200 Hz
    QVERIFY(f.Tick());

    UWORD frequency = 0;
    // The model is read inside cDeliveryFixture::Locked, because the delivery thread may be
    // writing to it.
    cDeliveryFixture::Locked([&] { frequency = f.model->Panel(ePanelType(type)).GetHPF()->GetUnit()->GetFrequency(); });
    QCOMPARE(int(frequency), 26006);
}

void cLowMidHighPanelBackendDeliveryTest::equaliserBandChange_reachesTheBandDriverAndTheGraph_data()
{
    AddPanelRows();
}

void cLowMidHighPanelBackendDeliveryTest::equaliserBandChange_reachesTheBandDriverAndTheGraph()
{
    QFETCH(int, type);
    sLinkedEditor f;
    cRecordingNetObject console("Console");
    const cLowMidHighPanelBackend& panel = f.editor->Panel(ePanelType(type));
    const ZV_NET_DATA_SCALE unit = f.model->Panel(ePanelType(type)).GetRightEQ()->GetUnit()->GetHandle();
    // The outer high band on LOW; linked with the second pair on MID and HIGH.
    const int band = 1;

    // Another listener of the right equaliser sets band 1's gain to +4 dB.
    cKernelFixture::Post(unit, ZV_NET_DATA_SCALE(4099 + 5 * band + 3), Words({0x8400}), console.GetHandle());
    QVERIFY(f.Tick());

    const auto* drivers = qobject_cast<cPEQBandDrivers*>(panel.peqBlockR()->GetBands()->get(band));
    QVERIFY(drivers);
    // The band driver holds the offset code, while the graph's EQ driver holds the gain with
    // 0x8000 removed.
    QCOMPARE(drivers->GetGainDriver()->networkValue(), 0x8400);
    QCOMPARE(panel.peqBlockR()->GetPeqDriver()->GetBandGain(UBYTE(band)), GAIN(0x0400));
}

void cLowMidHighPanelBackendDeliveryTest::bandGain_fromItsDriverReachesTheGraph_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("code");

    QTest::newRow("LOW left, band 0 lifted") << int(LOW) << false << 0 << 0x8600;   // +6 dB
    QTest::newRow("MID right, band 2 cut") << int(MID) << true << 2 << 0x7800;      // -8 dB
    // A band of -1 stands for the last band of the block and is resolved from the band count
    // below.
    QTest::newRow("HIGH left, last band cut") << int(HIGH) << false << -1 << 0x7D00; // -3 dB
}

void cLowMidHighPanelBackendDeliveryTest::bandGain_fromItsDriverReachesTheGraph()
{
    QFETCH(int, type);
    QFETCH(bool, right);
    QFETCH(int, band);
    QFETCH(int, code);
    sLinkedEditor f;
    const cLowMidHighPanelBackend& panel = f.editor->Panel(ePanelType(type));
    // The right flag picks both the editor block and the matching equaliser unit of the model, so
    // they always refer to the same side.
    const cPEQBlockBackend& block = *(right ? panel.peqBlockR() : panel.peqBlockL());
    const cParametricEQUnit& unit = *(right ? f.model->Panel(ePanelType(type)).GetRightEQ()
                                            : f.model->Panel(ePanelType(type)).GetLeftEQ())
                                         ->GetUnit();
    if (band < 0) {
        band = block.GetBands()->count() - 1;
    }
    const auto* drivers = qobject_cast<cPEQBandDrivers*>(block.GetBands()->get(band));
    QVERIFY(drivers);

    // The user turns the band's gain knob; the equaliser stores the gain and
    // tells the graph, which draws the curve from it.
    drivers->GetGainDriver()->SetNetworkValue(code);
    QVERIFY(f.Tick());

    GAIN stored = 0;
    cDeliveryFixture::Locked([&] { stored = unit.GetGain(UBYTE(band)); });
    // Both the unit and the graph must hold code minus 0x8000. For example, 0x7800 gives -0x800 =
    // -2048, which is -8 dB.
    QCOMPARE(stored, GAIN(code - 0x8000));
    QCOMPARE(block.GetPeqDriver()->GetBandGain(UBYTE(band)), GAIN(code - 0x8000));
}
