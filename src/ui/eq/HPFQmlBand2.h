#pragma once

#include "device/dsp/PEQTypes.h"
#include "ui/eq/PEQQmlBandBase2.h"

/// A high-pass band of an equaliser graph with one of four slopes (one or
/// two sections); the user drags its frequency only. Its response always
/// covers every column.
/// Threading: GUI thread.
class cHPFQmlBand2 : public cPEQQmlBandBase2 {
    Q_OBJECT

public:
    explicit cHPFQmlBand2(QObject* parent = nullptr);

    void UpdateSPlaneCalculation(bool fine) override;
    /// Stores the slope (an nPEQ::eHighPassType) and calculates again.
    void SetType(UBYTE type) override;
    UBYTE GetType() const override { return mSlope; }
    bool HasGain() const override { return false; }
    bool HasWidth() const override { return false; }

    /// The sections of the band's slope; returns how many (1 or 2).
    int Sections(sAnalogueSection (&sections)[MAX_BAND_SECTIONS]) const;

private:
    UBYTE mSlope = nPEQ::HPF_BUTTERWORTH_12_DB;
};
