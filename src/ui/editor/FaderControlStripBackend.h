#pragma once

#include "kernel/Types.h"

#include <QObject>

class cQtBooleanSwitchDriver;
class cQtSignalSlotContinuousControllerDriver;
class cQtSignalSlotMeterDriver;

/// One fader strip of the editor: the QML drivers of a channel strip's mute,
/// polarity and fader and of its level meter, each owning a net object named
/// after the strip ("<name> Mute Switch", "<name> Polarity Switch",
/// "<name> Fader Widget", "<name> Meter Widget"), linked by name to a strip
/// unit and a meter source.
///
/// Net-object names are unique: a driver whose name is already taken (a
/// second strip of the same name, such as two strips QML made without one)
/// or longer than 63 characters stays unbound, and the registry logs why.
/// The drivers are children of the strip and go with it, each taking its
/// net object off the network first.
/// Threading: GUI thread; the drivers take the registry lock themselves.
class cFaderControlStripBackend : public QObject {
    Q_OBJECT
    Q_PROPERTY(cQtBooleanSwitchDriver* mute READ mute CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* polarity READ polarity CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* faderDriver READ faderDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* meterDriver READ meterDriver CONSTANT)
    Q_PROPERTY(bool inputFader READ inputFader CONSTANT)

public:
    static constexpr UWORD kDefaultMin = 0x3800; ///< -72 dB
    static constexpr UWORD kDefaultMax = 0x8C00; ///< +12 dB, also the outputs' top in the panels
    static constexpr UWORD kPanelMin = 0x5800;   ///< -40 dB, the bottom of every strip in the panels
    static constexpr UWORD kInputMax = 0x8000;   ///< 0 dB, the inputs' top
    static constexpr UBYTE kReadSignalDivider = 50;
    static constexpr GAIN kMeterBottom = -10240;   ///< -40 dB
    static constexpr GAIN kMeterTop = 4608;        ///< +18 dB
    static constexpr GAIN kMeterAttackStep = 0x7FFF; ///< rises at once
    static constexpr GAIN kMeterDecayStep = -768;  ///< 3 dB per reading

    /// Creates mute, polarity, fader (gain codes `min` to `max`) and meter, in
    /// this order. As QML creates it: no name (so the names begin with a
    /// blank), -72 to +12 dB, an output strip.
    explicit cFaderControlStripBackend(const char* name = "", QObject* parent = nullptr, UWORD min = kDefaultMin,
                                       UWORD max = kDefaultMax, bool inputFader = false);

    cQtBooleanSwitchDriver* mute() const { return mMute; }
    cQtBooleanSwitchDriver* polarity() const { return mPolarity; }
    cQtSignalSlotContinuousControllerDriver* faderDriver() const { return mFader; }
    cQtSignalSlotMeterDriver* meterDriver() const { return mMeter; }
    bool inputFader() const { return mInputFader; }

    /// Links, in this order, mute and polarity both ways to their unit
    /// parameters (synchronised), the fader both ways to its unit parameter,
    /// and the meter to its source parameter.
    void LinkToNetObjects(const char* muteObject, UWORD muteParameter, const char* polarityObject,
                          UWORD polarityParameter, const char* faderObject, UWORD faderParameter,
                          const char* meterSource, UWORD meterParameter);
    /// The same with one object for all four.
    void LinkToNetObjects(const char* objectName, UWORD muteParameter, UWORD polarityParameter,
                          UWORD faderParameter, UWORD meterParameter);
    /// Takes the net objects of mute, polarity, fader and meter off the
    /// network, in this order.
    void DeleteNetObjects();

private:
    cQtBooleanSwitchDriver* mMute = nullptr;                  // child
    cQtBooleanSwitchDriver* mPolarity = nullptr;              // child
    cQtSignalSlotContinuousControllerDriver* mFader = nullptr; // child
    cQtSignalSlotMeterDriver* mMeter = nullptr;               // child
    bool mInputFader = false;
};
