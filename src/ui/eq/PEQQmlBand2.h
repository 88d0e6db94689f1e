#pragma once

#include "device/dsp/PEQTypes.h"
#include "ui/eq/PEQQmlBandBase2.h"

/// A parametric band of an equaliser graph: bell, shelves, pass filters,
/// notch and contours. The user drags its frequency and (for types with a
/// gain) its gain, and pinches its width (bell and notch).
/// Threading: GUI thread.
class cPEQQmlBand2 : public cPEQQmlBandBase2 {
    Q_OBJECT
    Q_PROPERTY(nPEQ::eParametricEQType type READ GetEQType WRITE setType NOTIFY typeChanged)

public:
    explicit cPEQQmlBand2(QObject* parent = nullptr);

    void setDragPos(int XPos, int YPos) override;
    void setPinchDelta(double PinchDelta) override;
    void UpdateSPlaneCalculation(bool fine) override;
    /// From the driver: stores the type and calculates again.
    void SetType(UBYTE type) override;
    UBYTE GetType() const override { return mType; }
    bool HasGain() const override;
    bool HasWidth() const override;

    /// A type the graph does not know reads as a bell (it is drawn as one).
    nPEQ::eParametricEQType GetEQType() const;
    /// From QML: stores and announces the type; the curve follows the
    /// driver's type.
    void setType(nPEQ::eParametricEQType type);

    /// The analogue section of the band's settings.
    sAnalogueSection Section() const;

signals:
    void typeChanged(nPEQ::eParametricEQType Type);

private:
    /// An nPEQ::eParametricEQType as the driver gave it, known or not.
    UBYTE mType = nPEQ::BELL;
};
