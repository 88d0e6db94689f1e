/*
 * Tests cLowMidHigh, the panel that builds an HPF, an LPF, a delay, left and right parametric EQs
 * and a gang from its panel type. Panel builds one panel on the shared fixture. Each test reads
 * back the names, registry handles, section counts, bases and slots of the built units, or sends a
 * parameter and checks which coefficient frame addresses come out. init and cleanup give each test
 * its own fixture. An out-of-range type is expected to log an error and be built as HIGH.
 */
#include "device/LowMidHighTest.h"

#include "device/units/DelayDriver.h"
#include "device/units/DelayUnit.h"
#include "device/units/HPFDriver.h"
#include "device/units/LPFDriver.h"
#include "device/units/LowMidHigh.h"
#include "device/units/ParametricEQDriver.h"
#include "device/units/ParametricEQGangDriver.h"
#include "device/units/ParametricEQUnit.h"
#include "device/units/PassFilterUnit.h"
#include "kernel/RegistryRouter.h"
#include "support/LogCapture.h"
#include "support/UnitFixture.h"

#include <QTest>

#include <set>

namespace {

using tNames = QList<QByteArray>;
using tAddresses = QList<int>;
using cEQ = cParametricEQUnit;
using cPass = cPassFilterUnit;

// Casts the plain int to ePanelType without any range check, so a value such as 7 reaches the
// constructor as it is.
std::unique_ptr<cLowMidHigh> Panel(sUnitFixture& fixture, int panelType)
{
    return std::make_unique<cLowMidHigh>(ePanelType(panelType), *fixture.store, fixture.link.serial.get(),
                                         fixture.saves.get());
}

// Returns the distinct frame addresses in ascending order. The std::set drops duplicates and
// sorts, so the result does not depend on how many frames were sent or in what order.
tAddresses Addresses(const QList<sCoefficientFrame>& frames)
{
    std::set<int> addresses;
    for (const sCoefficientFrame& frame : frames) {
        addresses.insert(frame.address);
    }
    return tAddresses(addresses.begin(), addresses.end());
}

} // namespace

cLowMidHighTest::cLowMidHighTest() = default;
cLowMidHighTest::~cLowMidHighTest() = default;

void cLowMidHighTest::init()
{
    mFixture = std::make_unique<sUnitFixture>();
}

void cLowMidHighTest::cleanup()
{
    mFixture.reset();
}

void cLowMidHighTest::construction_unitsNamedInOrder_data()
{
    QTest::addColumn<int>("panelType");
    QTest::addColumn<tNames>("names");

    // Units that serve both sides have two blanks after the colon.
    for (int panel = LOW; panel <= HIGH; ++panel) {
        const QByteArray number = QByteArray::number(panel);
        QTest::newRow(("panel " + number).constData())
            << panel
            << tNames {"LMH " + number + ":  HPF Unit", "LMH " + number + ":  LPF Unit",
                       "LMH " + number + ":  Delay Unit", "LMH " + number + ": L Parametric EQ Unit",
                       "LMH " + number + ": R Parametric EQ Unit", "LMH " + number + ":  Parametric EQ Gang"};
    }
}

void cLowMidHighTest::construction_unitsNamedInOrder()
{
    QFETCH(int, panelType);
    QFETCH(tNames, names);
    // The EQ sides are named through the drivers' GetUnitName, while the pass filters and delay
    // are named through their units. The gang reports its own name.
    const auto panel = Panel(*mFixture, panelType);
    const tNames built {panel->GetHPF()->GetUnit()->GetName(), panel->GetLPF()->GetUnit()->GetName(),
                        panel->GetDelay()->GetUnit()->GetName(), panel->GetLeftEQ()->GetUnitName(),
                        panel->GetRightEQ()->GetUnitName(), panel->GetGang()->GetName()};
    QCOMPARE(built, names);
    // Registered in this order: handles count up.
    const ZV_NET_DATA_SCALE first = mFixture->kernel.Registry().FindObjectHandle(names.front().constData());
    for (int index = 0; index < names.size(); ++index) {
        QCOMPARE(mFixture->kernel.Registry().FindObjectHandle(names[index].constData()),
                 ZV_NET_DATA_SCALE(first + index));
    }
}

void cLowMidHighTest::construction_layoutOfPanelType_data()
{
    QTest::addColumn<int>("panelType");
    QTest::addColumn<int>("bands");
    QTest::addColumn<int>("hpfSections");
    QTest::addColumn<int>("lpfSections");
    QTest::addColumn<int>("leftBase");
    QTest::addColumn<int>("delayBase");

    // Each row gives the expected layout. Bands go 2, 4, 6. Only HIGH has two HPF sections and no
    // LPF. The channel base and the delay base are both 0, 2 and 4.
    QTest::newRow("LOW") << int(LOW) << 2 << 1 << 1 << 0 << 0;
    QTest::newRow("MID") << int(MID) << 4 << 1 << 1 << 2 << 2;
    QTest::newRow("HIGH") << int(HIGH) << 6 << 2 << 0 << 4 << 4;
}

void cLowMidHighTest::construction_layoutOfPanelType()
{
    QFETCH(int, panelType);
    QFETCH(int, bands);
    QFETCH(int, hpfSections);
    QFETCH(int, lpfSections);
    QFETCH(int, leftBase);
    QFETCH(int, delayBase);
    const auto panel = Panel(*mFixture, panelType);
    QCOMPARE(int(panel->GetEQBands()), bands);
    QCOMPARE(int(panel->GetHPFSections()), hpfSections);
    QCOMPARE(int(panel->GetLPFSections()), lpfSections);
    QCOMPARE(int(panel->GetHPF()->GetSections()), hpfSections);
    // HPF and LPF share the left EQ's base and differ only in slot, 0 and 1. The EQ bands start at
    // slot 2.
    QCOMPARE(panel->GetHPF()->GetBase(), leftBase);
    QCOMPARE(panel->GetHPF()->GetSlot(), 0);
    QCOMPARE(int(panel->GetLPF()->GetSections()), lpfSections);
    QCOMPARE(panel->GetLPF()->GetBase(), leftBase);
    QCOMPARE(panel->GetLPF()->GetSlot(), 1);
    QCOMPARE(int(panel->GetDelay()->GetChannelBase()), delayBase);
    for (const cParametricEQDriver* eq : {panel->GetLeftEQ(), panel->GetRightEQ()}) {
        QCOMPARE(int(eq->GetBands()), bands);
        QCOMPARE(eq->GetFirstSlot(), 2);
    }
    QCOMPARE(panel->GetLeftEQ()->GetChannel(), 0);
    QCOMPARE(panel->GetLeftEQ()->GetBase(), leftBase);
    QCOMPARE(panel->GetRightEQ()->GetChannel(), 1);
    // The right EQ always sits one channel above the left. On MID, for example, the left EQ is at
    // 2 and the right at 3.
    QCOMPARE(panel->GetRightEQ()->GetBase(), leftBase + 1);
}

void cLowMidHighTest::construction_invalidTypeBuiltAsHigh()
{
    cLogCapture log;
    // The logger capture is made before the panel, so the single error logged by the constructor
    // is counted.
    const auto panel = Panel(*mFixture, 7);
    QCOMPARE(log.Count(QStringLiteral("ERROR: Invalid Low/Mid/High PanelType. Assuming HIGH mode")), 1);
    QCOMPARE(int(panel->GetEQBands()), 6);
    QCOMPARE(int(panel->GetHPFSections()), 2);
    QCOMPARE(int(panel->GetLPFSections()), 0);
    QCOMPARE(panel->GetLeftEQ()->GetBase(), 4);
    QCOMPARE(int(panel->GetDelay()->GetChannelBase()), 4);
    // The invalid number still appears in the names; only the layout falls back to HIGH.
    QCOMPARE(QByteArray(panel->GetHPF()->GetUnit()->GetName()), QByteArray("LMH 7:  HPF Unit"));
    QCOMPARE(QByteArray(panel->GetRightEQ()->GetUnitName()), QByteArray("LMH 7: R Parametric EQ Unit"));
}

void cLowMidHighTest::frames_slotsOfPanel_data()
{
    QTest::addColumn<int>("panelType");
    QTest::addColumn<int>("unit"); // 0 HPF, 1 LPF, 2 left EQ, 3 right EQ
    QTest::addColumn<int>("parameter");
    QTest::addColumn<tAddresses>("addresses");

    // The LPF rows reuse the HPF's frequency parameter, because both are cPassFilterUnit and share
    // PARAMETER_FREQUENCY.
    const int hpfFrequency = cPass::PARAMETER_FREQUENCY;
    const int lastBandGain = cEQ::BandParameter(5, cEQ::FIELD_GAIN);
    // Addresses read as slot × 0x100 + channel. Pass filters write both channels of the panel, the
    // EQ sides only their own. Example: MID right band 3 is slot 2 + 3 = 5 and channel 2 + 1 = 3,
    // giving 0x503.
    QTest::newRow("LOW high-pass at slot 0") << int(LOW) << 0 << hpfFrequency << tAddresses {0x000, 0x001};
    QTest::newRow("LOW low-pass at slot 1") << int(LOW) << 1 << hpfFrequency << tAddresses {0x100, 0x101};
    QTest::newRow("LOW left band 1 at slot 3") << int(LOW) << 2 << int(cEQ::BandParameter(1, cEQ::FIELD_GAIN))
                                               << tAddresses {0x300};
    QTest::newRow("MID low-pass at slot 1") << int(MID) << 1 << hpfFrequency << tAddresses {0x102, 0x103};
    QTest::newRow("MID right band 3 at slot 5") << int(MID) << 3 << int(cEQ::BandParameter(3, cEQ::FIELD_GAIN))
                                                << tAddresses {0x503};
    QTest::newRow("HIGH high-pass sections at slots 0 and 1") << int(HIGH) << 0 << hpfFrequency
                                                              << tAddresses {0x004, 0x005, 0x104, 0x105};
    QTest::newRow("HIGH right band 5 at slot 7") << int(HIGH) << 3 << lastBandGain << tAddresses {0x705};
}

void cLowMidHighTest::frames_slotsOfPanel()
{
    QFETCH(int, panelType);
    QFETCH(int, unit);
    QFETCH(int, parameter);
    QFETCH(tAddresses, addresses);
    const auto panel = Panel(*mFixture, panelType);
    // Discards the frames queued while the panel was built, so only the frames caused by this one
    // send are compared.
    mFixture->TakeCoefficientFrames();
    const cNetObject* units[] = {panel->GetHPF()->GetUnit(), panel->GetLPF()->GetUnit(),
                                 panel->GetLeftEQ()->GetUnit(), panel->GetRightEQ()->GetUnit()};
    // Every case sends the same value, 30000. Only the addresses are checked, not the
    // coefficients.
    mFixture->Send(*units[unit], ZV_NET_DATA_SCALE(parameter), Words({30000}));
    QCOMPARE(Addresses(mFixture->TakeCoefficientFrames()), addresses);
}

void cLowMidHighTest::high_lowPassStoresButNeverSends()
{
    const auto panel = Panel(*mFixture, HIGH);
    // Discards the construction frames first, so the empty check below covers only the two sends.
    mFixture->TakeCoefficientFrames();
    cPassFilterUnit& lowPass = *panel->GetLPF()->GetUnit();
    mFixture->Send(lowPass, cPass::PARAMETER_FREQUENCY, Words({30000}));
    mFixture->Send(lowPass, cPass::PARAMETER_BYPASS, QByteArray(1, '\0'));
    QVERIFY(mFixture->TakeCoefficientFrames().isEmpty());
    // Although HIGH has no LPF section and nothing is sent to the device, both values are kept:
    // the record is seven bytes and starts with the 30000 frequency word.
    QCOMPARE(SavedRecord(lowPass).size(), 7);
    QCOMPARE(SavedRecord(lowPass).left(2), Words({30000}));
}

void cLowMidHighTest::destruction_removesEveryUnit()
{
    auto panel = Panel(*mFixture, MID);
    QVERIFY(mFixture->kernel.Registry().FindObjectHandle("LMH 2:  Parametric EQ Gang") != INVALID_HANDLE);
    // Starts capturing after the panel is built, so only messages logged during destruction are
    // checked for errors.
    cLogCapture log;
    panel.reset();
    for (const char* name : {"LMH 2:  HPF Unit", "LMH 2:  LPF Unit", "LMH 2:  Delay Unit",
                             "LMH 2: L Parametric EQ Unit", "LMH 2: R Parametric EQ Unit",
                             "LMH 2:  Parametric EQ Gang"}) {
        QCOMPARE(mFixture->kernel.Registry().FindObjectHandle(name), INVALID_HANDLE);
    }
    QVERIFY(!log.Contains(QStringLiteral("ERROR")));
}
