/*
 * Checks that fader control strips in a linked editor and the model's strip units keep each other
 * in step. A change made in the window reaches the unit, and a change posted to the unit reaches
 * the strip's drivers. Moving one of the two faders that show a unit updates the other. Each test
 * builds its own sLinkedEditor, calls Tick to carry the change across, and reads the unit's gain
 * and mute inside cDeliveryFixture::Locked.
 */
#include "ui/FaderControlStripBackendDeliveryTest.h"

#include "device/units/ControlStripDriver.h"
#include "device/units/ControlStripUnit.h"
#include "device/units/InOutFader.h"
#include "gui/drivers/QtBooleanSwitchDriver.h"
#include "gui/drivers/QtSignalSlotContinuousControllerDriver.h"
#include "support/RecordingNetObject.h"
#include "ui/LinkedEditor.h"
#include "ui/editor/FaderControlStripBackend.h"
#include "ui/editor/InOutFaderPanelBackend.h"
#include "ui/editor/LowMidHighPanelBackend.h"

#include <QTest>

#include <memory>

namespace {

using tPanel = cInOutFaderPanelBackend;

// Follows the model's faders to the strip unit of the given channel.
cControlStripUnit& Unit(const sLinkedEditor& f, int channel)
{
    return *f.model->Faders().GetStrip(channel)->GetUnit();
}

} // namespace

// Each row pairs a Faders-tab strip with the model channel whose unit it drives: INPUT_L with 0,
// HIGH_R with 7.
void cFaderControlStripBackendDeliveryTest::fader_fromTheWindowSetsTheStripUnit_data()
{
    QTest::addColumn<int>("strip");
    QTest::addColumn<int>("channel");

    QTest::newRow("input left") << int(tPanel::INPUT_L) << 0;
    QTest::newRow("HIGH right") << int(tPanel::HIGH_R) << 7;
}

void cFaderControlStripBackendDeliveryTest::fader_fromTheWindowSetsTheStripUnit()
{
    QFETCH(int, strip);
    QFETCH(int, channel);
    sLinkedEditor f;
    cFaderControlStripBackend& backend = *f.editor->Faders().GetStrip(tPanel::eStrip(strip));

    backend.faderDriver()->SetNetworkValue(0x7000); // -16 dB
    backend.mute()->setValue(true);
    QVERIFY(f.Tick());

    GAIN gain = 0;
    bool mute = false;
    cDeliveryFixture::Locked([&] {
        gain = Unit(f, channel).GetGain();
        mute = Unit(f, channel).GetMute();
    });
    // Gain counts 256 per dB around 0x8000. 0x7000 is 0x1000 = 4096 below it, and 4096 / 256 = 16,
    // so the unit must hold -16 dB.
    QCOMPARE(gain, GAIN(-16 * 256));
    QVERIFY(mute);
}

void cFaderControlStripBackendDeliveryTest::unitChange_reachesTheStripsDrivers()
{
    sLinkedEditor f;
    cRecordingNetObject console("Console");
    cFaderControlStripBackend& backend = *f.editor->Faders().lowL();
    // The LOW L strip drives channel 2's unit, so posts to that unit's handle must show up on this
    // strip.
    const ZV_NET_DATA_SCALE unit = Unit(f, 2).GetHandle();

    // Another listener of the unit changes it: gain +4 dB, polarity inverted.
    cKernelFixture::Post(unit, 0x1002, Words({0x8400}), console.GetHandle());
    // Sub-id 0x1002 carries the fader word 0x8400, which is 0x400 = 1024 above 0x8000, so +4 dB.
    // Sub-id 0x1001 carries one byte of 1 for polarity.
    cKernelFixture::Post(unit, 0x1001, QByteArray(1, '\1'), console.GetHandle());
    QVERIFY(f.Tick());

    QCOMPARE(backend.faderDriver()->networkValue(), 0x8400);
    QVERIFY(backend.polarity()->value());
    // No mute message was posted, so mute keeps its initial false.
    QVERIFY(!backend.mute()->value());
}

void cFaderControlStripBackendDeliveryTest::fader_changeThroughOneViewReachesTheOtherView_data()
{
    QTest::addColumn<int>("strip");
    QTest::addColumn<int>("panel");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("fromFadersTab");

    // Row columns are the Faders-tab strip, the panel tab, the side, the model channel, and
    // whether the move starts on the Faders tab.
    QTest::newRow("Faders tab MID L to Mid tab") << int(tPanel::MID_L) << int(MID) << false << 4 << true;
    QTest::newRow("Mid tab to Faders tab MID L") << int(tPanel::MID_L) << int(MID) << false << 4 << false;
    QTest::newRow("Faders tab LOW R to Low tab") << int(tPanel::LOW_R) << int(LOW) << true << 3 << true;
    QTest::newRow("High tab to Faders tab HIGH R") << int(tPanel::HIGH_R) << int(HIGH) << true << 7 << false;
}

void cFaderControlStripBackendDeliveryTest::fader_changeThroughOneViewReachesTheOtherView()
{
    QFETCH(int, strip);
    QFETCH(int, panel);
    QFETCH(bool, right);
    QFETCH(int, channel);
    QFETCH(bool, fromFadersTab);
    sLinkedEditor f;
    const cLowMidHighPanelBackend& panelTab = f.editor->Panel(ePanelType(panel));
    cFaderControlStripBackend* fadersTabStrip = f.editor->Faders().GetStrip(tPanel::eStrip(strip));
    cFaderControlStripBackend* panelTabStrip = right ? panelTab.outFadersR() : panelTab.outFadersL();
    // Both views are strips on one unit; fromFadersTab only chooses which one is moved and which
    // must follow.
    cFaderControlStripBackend* moved = fromFadersTab ? fadersTabStrip : panelTabStrip;
    cFaderControlStripBackend* other = fromFadersTab ? panelTabStrip : fadersTabStrip;

    // The user moves one of the two faders of the unit to -5 dB; the unit
    // stores it and tells its other listeners.
    moved->faderDriver()->SetNetworkValue(0x7B00);
    QVERIFY(f.Tick());

    GAIN gain = 0;
    cDeliveryFixture::Locked([&] { gain = Unit(f, channel).GetGain(); });
    QCOMPARE(gain, GAIN(-5 * 256));
    QCOMPARE(other->faderDriver()->networkValue(), 0x7B00);
    // The moved strip must also keep 0x7B00 after the unit passes the change on to its listeners.
    QCOMPARE(moved->faderDriver()->networkValue(), 0x7B00);
}
