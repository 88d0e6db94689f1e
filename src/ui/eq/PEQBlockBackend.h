#pragma once

#include "gui/models/QQmlObjectListModel.h"
#include "ui/eq/PEQBandDrivers.h"

#include <QObject>

#include <memory>
#include <optional>

class cPEQDriver;
class cQtBooleanSwitchDriver;

/// One equaliser channel (left or right) of a Low, Mid or High panel in the
/// editor: the EQ driver of its graph, a list of band drivers (one item per
/// band, low to high) and the channel's In/Out switch. The panel links them
/// to its equaliser unit.
/// Threading: GUI thread; the drivers lock the registry themselves.
class cPEQBlockBackend : public QObject {
    Q_OBJECT
    Q_PROPERTY(cPEQDriver* peqDriver READ GetPeqDriver CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cPEQBandDrivers>* bands READ GetBands CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* bypassDriver READ GetBypassDriver CONSTANT)

public:
    /// Declared for QML; nothing here uses it.
    enum eBandPos { LF = 0, LM1 = 1, LM2 = 2, HM1 = 3, HM2 = 4, HF = 5, LPF = 6, HPF = 7 };
    Q_ENUM(eBandPos)
    enum eNumOfBands { TWO = 0, FOUR = 1, SIX = 2 };
    Q_ENUM(eNumOfBands)

    static constexpr UWORD kFrequencyMin = 10699; // 20 Hz
    static constexpr UWORD kFrequencyMax = 56622; // 20 kHz

    /// Any other number of bands is logged and leaves the block without EQ
    /// driver and bands; the In/Out switch is made all the same.
    cPEQBlockBackend(eNumOfBands numberOfBands, const char* channelName, QObject* parent = nullptr);
    /// Hands the band list and the In/Out switch to deferred deletion: QML
    /// may still hold them.
    ~cPEQBlockBackend() override;

    /// Links the drivers of band `band` (the list's row) to the unit; a band
    /// the list lacks is logged and links nothing.
    void LinkBandDriver(UBYTE band, const char* unitName, std::optional<UWORD> freqRangeParameter,
                        UWORD freqParameter, std::optional<UWORD> widthParameter, std::optional<UWORD> gainParameter,
                        std::optional<UWORD> typeParameter, UWORD bypassParameter);
    /// The In/Out switch follows unitName.parameter both ways.
    void LinkInOutSwitch(const char* unitName, UWORD parameter);
    /// Deletes the EQ driver (and with it its net object), then takes every
    /// band's and the In/Out switch's net objects off the network.
    void DeleteNetObjects();

    /// Null for an invalid size and after DeleteNetObjects.
    cPEQDriver* GetPeqDriver() const { return mPeqDriver.get(); }
    QQmlObjectListModel<cPEQBandDrivers>* GetBands() const { return mBands; }
    cQtBooleanSwitchDriver* GetBypassDriver() const { return mBypassDriver; }

private:
    QQmlObjectListModel<cPEQBandDrivers>* mBands = nullptr; // child until destruction
    std::unique_ptr<cPEQDriver> mPeqDriver;
    cQtBooleanSwitchDriver* mBypassDriver = nullptr; // child until destruction
};
