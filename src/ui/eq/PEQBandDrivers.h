#pragma once

#include "kernel/Types.h"

#include <QObject>

#include <optional>

class cQtBooleanSwitchDriver;
class cQtIntegerSwitchDriver;
class cQtSignalSlotContinuousControllerDriver;

/// The QML drivers behind one band of an equaliser block's value widgets:
/// frequency, width and gain, the shelf switch (the band's type) and the band
/// bypass, each bound to a net object named after the channel and the band.
/// The drivers are this object's children.
/// Threading: GUI thread.
class cPEQBandDrivers : public QObject {
    Q_OBJECT
    Q_PROPERTY(cQtIntegerSwitchDriver* bandTypeSwitchDriver READ GetBandTypeSwitchDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* frequencyDriver READ GetFrequencyDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* widthDriver READ GetWidthDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* gainDriver READ GetGainDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* bypassDriver READ GetBypassDriver CONSTANT)

public:
    /// Width codes: index 0 (3 octaves) to 44 (1/24 octave) in the high byte.
    static constexpr UWORD kWidthMax = 0x2C00;
    /// Gain codes of -15 to +15 dB.
    static constexpr UWORD kGainMin = 0x7100;
    static constexpr UWORD kGainMax = 0x8F00;

    /// Net object names join `channel` and "Channel" without a blank, then
    /// " PEQ ", `band` and the driver's part ("Freq TFT Edit Box" ...).
    cPEQBandDrivers(const char* channel, const char* band, UWORD freqMin, UWORD freqMax, bool hasShelfSwitch,
                    QObject* parent = nullptr);

    /// Links the drivers to parameters of the unit named `unitName`; an
    /// absent parameter makes no link (the shelf switch is linked only when
    /// there is one).
    void LinkToUnit(const char* unitName, std::optional<UWORD> freqRangeParameter, UWORD freqParameter,
                    std::optional<UWORD> widthParameter, std::optional<UWORD> gainParameter,
                    std::optional<UWORD> typeParameter, UWORD bypassParameter);
    /// Takes every driver's net object off the network.
    void DeleteNetObjects();

    cQtIntegerSwitchDriver* GetBandTypeSwitchDriver() const { return mBandTypeSwitchDriver; }
    cQtSignalSlotContinuousControllerDriver* GetFrequencyDriver() const { return mFrequencyDriver; }
    cQtSignalSlotContinuousControllerDriver* GetWidthDriver() const { return mWidthDriver; }
    cQtSignalSlotContinuousControllerDriver* GetGainDriver() const { return mGainDriver; }
    cQtBooleanSwitchDriver* GetBypassDriver() const { return mBypassDriver; }

private:
    cQtIntegerSwitchDriver* mBandTypeSwitchDriver = nullptr;            // child; null without a shelf switch
    cQtSignalSlotContinuousControllerDriver* mFrequencyDriver = nullptr; // child
    cQtSignalSlotContinuousControllerDriver* mWidthDriver = nullptr;     // child
    cQtSignalSlotContinuousControllerDriver* mGainDriver = nullptr;      // child
    cQtBooleanSwitchDriver* mBypassDriver = nullptr;                     // child
};
