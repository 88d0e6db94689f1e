/*
 * Builds and links the Faders tab's eight strips from two tables. kStripSetups gives each strip's
 * name and input flag in property order for construction, and kStripLinks gives its unit side,
 * panel and meter in link order. The constructor only creates the strips, LinkToNetObjects binds
 * them, and DeleteNetObjects unbinds them. Both walk the array the constructor filled.
 */
#include "ui/editor/InOutFaderPanelBackend.h"

#include "device/units/ControlStripUnit.h"
#include "device/units/MeteringSources.h"
#include "ui/editor/EditorNames.h"
#include "ui/editor/FaderControlStripBackend.h"

#include <QByteArray>

namespace {

using tPanel = cInOutFaderPanelBackend;
using tStrip = cFaderControlStripBackend;

struct sStripSetup {
    const char* mName;
    bool mInput;
};

// In property order.
constexpr sStripSetup kStripSetups[tPanel::STRIPS] = {
    {"Input L", true}, {"Low L", false}, {"Mid L", false}, {"High L", false},
    {"Input R", true}, {"Low R", false}, {"Mid R", false}, {"High R", false}};

struct sStripLink {
    tPanel::eStrip mStrip;
    const char* mUnitSide; ///< "Input L" for an input; "L" or "R" for an output
    int mPanel;            ///< 0 for an input, else the panel number
    UWORD mMeter;
};

// In link order.
constexpr sStripLink kStripLinks[tPanel::STRIPS] = {
    {tPanel::INPUT_L, "Input L", 0, METER_INPUT_LEFT}, {tPanel::INPUT_R, "Input R", 0, METER_INPUT_RIGHT},
    {tPanel::LOW_L, "L", 1, METER_LOW_LEFT},           {tPanel::LOW_R, "R", 1, METER_LOW_RIGHT},
    {tPanel::MID_L, "L", 2, METER_MID_LEFT},           {tPanel::MID_R, "R", 2, METER_MID_RIGHT},
    {tPanel::HIGH_L, "L", 3, METER_HIGH_LEFT},         {tPanel::HIGH_R, "R", 3, METER_HIGH_RIGHT}};

QByteArray UnitName(const sStripLink& link)
{
    // An input's unit name comes from the whole strip name, as "InOutFader:Input L Control Strip
    // Unit". An output's name adds the panel number, so LOW_L gives "InOutFader:L Control Strip
    // Unit1".
    return link.mPanel == 0 ? nEditorNames::StripUnitName(link.mUnitSide)
                            : nEditorNames::OutputStripUnitName(link.mUnitSide, link.mPanel);
}

} // namespace

cInOutFaderPanelBackend::cInOutFaderPanelBackend(QObject* parent)
    : QObject(parent)
{
    for (int strip = 0; strip < STRIPS; ++strip) {
        const sStripSetup& setup = kStripSetups[strip];
        const QByteArray name = QByteArray("InOutFader:") + setup.mName + " Fader Control Strip";
        // The loop index is used as the eStrip slot, so kStripSetups must stay in property order.
        // Inputs span kPanelMin to kInputMax, and outputs span kPanelMin to kDefaultMax.
        mStrips[std::size_t(strip)] = new tStrip(name.constData(), this, tStrip::kPanelMin,
                                                 setup.mInput ? tStrip::kInputMax : tStrip::kDefaultMax, setup.mInput);
    }
}

void cInOutFaderPanelBackend::LinkToNetObjects()
{
    for (const sStripLink& link : kStripLinks) {
        const QByteArray unit = UnitName(link);
        const char* name = unit.constData();
        // All eight meters read the same metering object; only the meter parameter differs.
        mStrips[link.mStrip]->LinkToNetObjects(name, STRIP_MUTE, name, STRIP_POLARITY, name, STRIP_GAIN,
                                               cMeteringSources::kNetObjectName, link.mMeter);
    }
}

void cInOutFaderPanelBackend::DeleteNetObjects()
{
    for (cFaderControlStripBackend* strip : mStrips) {
        strip->DeleteNetObjects();
    }
}
