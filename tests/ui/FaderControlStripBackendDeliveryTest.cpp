#include "ui/FaderControlStripBackendDeliveryTest.h"

#include "device/units/ControlStripDriver.h"
#include "device/units/ControlStripUnit.h"
#include "device/units/InOutFader.h"
#include "gui/drivers/QtBooleanSwitchDriver.h"
#include "gui/drivers/QtSignalSlotContinuousControllerDriver.h"
#include "support/DeliveryFixture.h"
#include "support/DeviceModelFixture.h"
#include "support/EditorFixture.h"
#include "support/RecordingNetObject.h"
#include "ui/editor/FaderControlStripBackend.h"
#include "ui/editor/InOutFaderPanelBackend.h"

#include <QTest>

#include <memory>

namespace {

constexpr int kWaitBoundMs = 20000;

using tPanel = cInOutFaderPanelBackend;

/// The device model and the editor's back ends linked to it, with delivery
/// running; taken down in the program's order.
struct sLinkedPanel {
    cDeliveryFixture delivery;
    std::unique_ptr<cDeviceModelFixture> model = std::make_unique<cDeviceModelFixture>();
    std::unique_ptr<cEditorFixture> editor = std::make_unique<cEditorFixture>();
    tPanel* panel = &editor->Faders();

    sLinkedPanel()
    {
        delivery.Kernel().Pump();
        // A driver's first tick only takes its value as the one sent.
        delivery.Kernel().Tick();
        delivery.Start();
    }

    ~sLinkedPanel()
    {
        editor.reset();
        delivery.Stop();
        model.reset();
    }

    /// The messages of the next tick are delivered, and what they set off.
    [[nodiscard]] bool Tick()
    {
        cDeliveryFixture::PostTick();
        return delivery.Flush(kWaitBoundMs) && delivery.Flush(kWaitBoundMs);
    }

    cControlStripUnit& Unit(int channel) const { return *model->Faders().GetStrip(channel)->GetUnit(); }
};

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
    sLinkedPanel f;
    cFaderControlStripBackend& backend = *f.panel->GetStrip(tPanel::eStrip(strip));

    backend.faderDriver()->SetNetworkValue(0x7000); // -16 dB
    backend.mute()->setValue(true);
    QVERIFY(f.Tick());

    GAIN gain = 0;
    bool mute = false;
    cDeliveryFixture::Locked([&] {
        gain = f.Unit(channel).GetGain();
        mute = f.Unit(channel).GetMute();
    });
    QCOMPARE(gain, GAIN(-16 * 256));
    QVERIFY(mute);
}

void cFaderControlStripBackendDeliveryTest::unitChange_reachesTheStripsDrivers()
{
    sLinkedPanel f;
    cRecordingNetObject console("Console");
    cFaderControlStripBackend& backend = *f.panel->lowL();
    const ZV_NET_DATA_SCALE unit = f.Unit(2).GetHandle();

    // Another listener of the unit changes it: gain +4 dB, polarity inverted.
    cKernelFixture::Post(unit, 0x1002, Words({0x8400}), console.GetHandle());
    cKernelFixture::Post(unit, 0x1001, QByteArray(1, '\1'), console.GetHandle());
    QVERIFY(f.Tick());

    QCOMPARE(backend.faderDriver()->networkValue(), 0x8400);
    QVERIFY(backend.polarity()->value());
    QVERIFY(!backend.mute()->value());
}
