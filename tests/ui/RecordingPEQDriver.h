#pragma once

#include "ui/eq/PEQDriverInterface.h"

#include <QList>
#include <QString>

/// An EQ driver for tests of the graph: it answers its getters from plain
/// fields the test sets and records every write, in order.
/// Threading: the test thread.
class cRecordingPEQDriver : public cPEQDriverInterface {
public:
    struct sBand {
        GAIN mGain = 0;
        UWORD mFreq = 0;
        UWORD mWidth = 0;
        UBYTE mType = 0;
        UWORD mFreqMin = 10699;
        UWORD mFreqMax = 56622;
        bool mBypassed = false;
    };

    explicit cRecordingPEQDriver(int bands = 2);

    GAIN GetBandGain(UBYTE band) const override { return Band(band).mGain; }
    UWORD GetBandFreq(UBYTE band) const override { return Band(band).mFreq; }
    UWORD GetBandWidth(UBYTE band) const override { return Band(band).mWidth; }
    UBYTE GetBandType(UBYTE band) const override { return Band(band).mType; }
    UWORD GetBandFreqMin(UBYTE band) const override { return Band(band).mFreqMin; }
    UWORD GetBandFreqMax(UBYTE band) const override { return Band(band).mFreqMax; }
    bool GetBandBypassed(UBYTE band) const override { return Band(band).mBypassed; }
    UWORD GetBandPassFreq() const override { return mBandPassFreq; }
    bool GetBandPass() const override { return mBandPass; }
    bool GetFullyBypassed() const override { return mFullyBypassed; }

    void WriteBandGain(UBYTE BandIndex, GAIN Gain) override;
    void WriteBandFreq(UBYTE BandIndex, UWORD Freq) override;
    void WriteBandWidthIndex(UBYTE BandIndex, UWORD WidthIndex) override;
    void WriteBandFreqRange(UBYTE BandIndex, UWORD FreqMin, UWORD FreqMax) override;
    void WriteBandEQType(UBYTE BandIndex, UBYTE Type) override;
    void WriteBandBypassed(UBYTE BandIndex, bool Bypass) override;
    void WriteBandPassFreq(UWORD BandPassFreq) override;
    void WriteBandPass(bool BandPass) override;
    void WriteFullyBypassed(bool Bypass) override;

    /// Band `band`'s fields; a band the driver lacks reads as zeros.
    sBand Band(UBYTE band) const;

    QList<sBand> mBands;
    UWORD mBandPassFreq = PEQ_DEFAULT_BAND_PASS_FREQ;
    bool mBandPass = false;
    bool mFullyBypassed = false;
    /// Every write as "Operation band value...", e.g. "WriteBandFreq 1 30000".
    QList<QString> mWrites;
};
