/*
 * Records the calls the EQ graph makes to its driver. Each Write method only appends one line of
 * text to mWrites, in call order. Writes never change mBands or the other fields, so the getters
 * keep returning what the test set, whatever the graph writes.
 */
#include "ui/RecordingPEQDriver.h"

cRecordingPEQDriver::cRecordingPEQDriver(int bands)
{
    // The driver starts with `bands` default bands; a count of zero or less leaves it with none.
    for (int i = 0; i < bands; ++i) {
        mBands.append(sBand());
    }
}

cRecordingPEQDriver::sBand cRecordingPEQDriver::Band(UBYTE band) const
{
    // A band past the end reads as a default-constructed sBand, so band 5 of a two-band driver
    // gives the defaults.
    return band < mBands.size() ? mBands[band] : sBand();
}

void cRecordingPEQDriver::WriteBandGain(UBYTE BandIndex, GAIN Gain)
{
    mWrites.append(QStringLiteral("WriteBandGain %1 %2").arg(BandIndex).arg(Gain));
}

void cRecordingPEQDriver::WriteBandFreq(UBYTE BandIndex, UWORD Freq)
{
    mWrites.append(QStringLiteral("WriteBandFreq %1 %2").arg(BandIndex).arg(Freq));
}

void cRecordingPEQDriver::WriteBandWidthIndex(UBYTE BandIndex, UWORD WidthIndex)
{
    mWrites.append(QStringLiteral("WriteBandWidthIndex %1 %2").arg(BandIndex).arg(WidthIndex));
}

void cRecordingPEQDriver::WriteBandFreqRange(UBYTE BandIndex, UWORD FreqMin, UWORD FreqMax)
{
    // The minimum comes before the maximum, after the band, e.g. "WriteBandFreqRange 0 10699
    // 56622".
    mWrites.append(QStringLiteral("WriteBandFreqRange %1 %2 %3").arg(BandIndex).arg(FreqMin).arg(FreqMax));
}

void cRecordingPEQDriver::WriteBandEQType(UBYTE BandIndex, UBYTE Type)
{
    mWrites.append(QStringLiteral("WriteBandEQType %1 %2").arg(BandIndex).arg(Type));
}

void cRecordingPEQDriver::WriteBandBypassed(UBYTE BandIndex, bool Bypass)
{
    mWrites.append(QStringLiteral("WriteBandBypassed %1 %2").arg(BandIndex).arg(Bypass));
}

void cRecordingPEQDriver::WriteBandPassFreq(UWORD BandPassFreq)
{
    mWrites.append(QStringLiteral("WriteBandPassFreq %1").arg(BandPassFreq));
}

void cRecordingPEQDriver::WriteBandPass(bool BandPass)
{
    mWrites.append(QStringLiteral("WriteBandPass %1").arg(BandPass));
}

void cRecordingPEQDriver::WriteFullyBypassed(bool Bypass)
{
    mWrites.append(QStringLiteral("WriteFullyBypassed %1").arg(Bypass));
}
