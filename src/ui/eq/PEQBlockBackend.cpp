/*
 * Builds one channel's equaliser block with two, four or six bands. It holds a graph driver, a
 * list model of per-band drivers and the block's in/out switch. Bands are linked one by one by
 * index, and DeleteNetObjects drops the graph driver before taking the bands' and the switch's net
 * objects off the network.
 */
#include "ui/eq/PEQBlockBackend.h"

#include "gui/drivers/QtBooleanSwitchDriver.h"
#include "kernel/Log.h"
#include "ui/eq/PEQDriver.h"

#include <QByteArray>
#include <QList>

namespace {

constexpr UBYTE kReadSignalDivider = 50;

/// The bands of each block size, in list order.
QList<const char*> BandNames(cPEQBlockBackend::eNumOfBands size)
{
    // An unlisted size yields an empty list.
    switch (size) {
    case cPEQBlockBackend::TWO:
        return {"LF", "HF"};
    case cPEQBlockBackend::FOUR:
        return {"LF", "LM", "HM", "HF"};
    case cPEQBlockBackend::SIX:
        return {"LF", "LM1", "LM2", "HM1", "HM2", "HF"};
    }
    return {};
}

} // namespace

cPEQBlockBackend::cPEQBlockBackend(eNumOfBands numberOfBands, const char* channelName, QObject* parent)
    : QObject(parent)
    , mBands(new QQmlObjectListModel<cPEQBandDrivers>(this, QByteArray(), QByteArray()))
{
    const QList<const char*> bands = BandNames(numberOfBands);
    // With a bad size, the block keeps no graph driver and no bands, but it still gets its in/out
    // switch.
    if (bands.isEmpty()) {
        LOG_ERROR("NumberOfBands outside allowable values");
    } else {
        const QByteArray driverName = QByteArray(channelName) + " Channel Parametric EQ Graph";
        // The graph driver is told the band count, for example 6 for SIX.
        mPeqDriver = std::make_unique<cPEQDriver>(driverName.constData(), UBYTE(bands.size()));
    }
    for (const char* band : bands) {
        mBands->append(
            new cPEQBandDrivers(channelName, band, kFrequencyMin, kFrequencyMax, true, mBands));
    }
    const QByteArray switchName = QByteArray(channelName) + " Channel PEQ In Out Switch";
    mBypassDriver = new cQtBooleanSwitchDriver(switchName.constData(), kReadSignalDivider, true, this);
}

cPEQBlockBackend::~cPEQBlockBackend()
{
    // The model and the switch are detached and queued with deleteLater, so they are destroyed by
    // the event loop after this destructor rather than with its children.
    for (QObject* deferred : {static_cast<QObject*>(mBands), static_cast<QObject*>(mBypassDriver)}) {
        deferred->setParent(nullptr);
        deferred->deleteLater();
    }
}

void cPEQBlockBackend::LinkBandDriver(UBYTE band, const char* unitName, std::optional<UWORD> freqRangeParameter,
                                      UWORD freqParameter, std::optional<UWORD> widthParameter,
                                      std::optional<UWORD> gainParameter, std::optional<UWORD> typeParameter,
                                      UWORD bypassParameter)
{
    // When get yields nothing for the index, the cast gives null, and the call only logs.
    auto* drivers = qobject_cast<cPEQBandDrivers*>(mBands->get(band));
    if (!drivers) {
        LOG_ERROR("Band number outside bandlist");
        return;
    }
    drivers->LinkToUnit(unitName, freqRangeParameter, freqParameter, widthParameter, gainParameter, typeParameter,
                        bypassParameter);
}

void cPEQBlockBackend::LinkInOutSwitch(const char* unitName, UWORD parameter)
{
    mBypassDriver->LinkValueFrom(unitName, parameter, false, true, true);
}

void cPEQBlockBackend::DeleteNetObjects()
{
    // After this, mPeqDriver is null.
    mPeqDriver.reset();
    for (int row = 0; row < mBands->count(); ++row) {
        // The cast is unchecked because the constructor appends only cPEQBandDrivers.
        qobject_cast<cPEQBandDrivers*>(mBands->get(row))->DeleteNetObjects();
    }
    mBypassDriver->DeleteNetObject();
}
