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

#include <QTest>

#include <memory>

namespace {

using tPanel = cInOutFaderPanelBackend;

cControlStripUnit& Unit(const sLinkedEditor& f, int channel)
{
    return *f.model->Faders().GetStrip(channel)->GetUnit();
}

} // namespace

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
    QCOMPARE(gain, GAIN(-16 * 256));
    QVERIFY(mute);
}

void cFaderControlStripBackendDeliveryTest::unitChange_reachesTheStripsDrivers()
{
    sLinkedEditor f;
    cRecordingNetObject console("Console");
    cFaderControlStripBackend& backend = *f.editor->Faders().lowL();
    const ZV_NET_DATA_SCALE unit = Unit(f, 2).GetHandle();

    // Another listener of the unit changes it: gain +4 dB, polarity inverted.
    cKernelFixture::Post(unit, 0x1002, Words({0x8400}), console.GetHandle());
    cKernelFixture::Post(unit, 0x1001, QByteArray(1, '\1'), console.GetHandle());
    QVERIFY(f.Tick());

    QCOMPARE(backend.faderDriver()->networkValue(), 0x8400);
    QVERIFY(backend.polarity()->value());
    QVERIFY(!backend.mute()->value());
}
