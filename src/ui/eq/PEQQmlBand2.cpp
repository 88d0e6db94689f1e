/*
 * Models one equaliser band as a single analogue section: its type, frequency code, width code and
 * gain (1/256 dB) become six section coefficients, which the base class's curve calculation turns
 * into the band's curve. Drags and pinches change the values and start a coarse calculation.
 * SetType recalculates; setType, called from QML, only signals.
 */
#include "ui/eq/PEQQmlBand2.h"

#include "device/dsp/BandWidth.h"
#include "kernel/Convert.h"
#include "kernel/Log.h"

#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185308;
constexpr double kPi = 3.141592654;
constexpr double kButterworthQ = 0.707106781187;
/// The fixed cut of the contours: -9 dB.
const double kContourAmplitude = std::pow(10.0, -0.45);

double QOfWidth(UWORD width)
{
    // The high byte of the width code picks the Q, so 0x0305 reads entry 3; codes past the table
    // are logged and take the last entry.
    const int index = width >> 8;
    if (index >= NUMBER_OF_WIDTH_VALUES) {
        LOG_ERROR("Width index out of range %d", index);
        return gBandWidthQ[NUMBER_OF_WIDTH_VALUES - 1];
    }
    return gBandWidthQ[index];
}

} // namespace

cPEQQmlBand2::cPEQQmlBand2(QObject* parent)
    : cPEQQmlBandBase2(parent)
{
}

void cPEQQmlBand2::setDragPos(int XPos, int YPos)
{
    const bool frequencyChanged = DragFrequency(XPos);
    // The vertical drag is applied only to types that have a gain.
    const bool gainChanged = HasGain() && DragGain(YPos);
    if (frequencyChanged || gainChanged) {
        // The timer pass that follows announces the moved point.
        CalculateCoarse();
    }
}

void cPEQQmlBand2::setPinchDelta(double PinchDelta)
{
    if (HasWidth() && PinchWidth(PinchDelta)) {
        CalculateCoarse();
    }
}

void cPEQQmlBand2::UpdateSPlaneCalculation(bool fine)
{
    const sAnalogueSection section = Section();
    CalculateCurve(&section, 1, fine, fine);
}

void cPEQQmlBand2::SetType(UBYTE type)
{
    const bool changed = type != mType;
    mType = type;
    // Recalculates even when the type is unchanged; only the signal depends on a change.
    CalculateCoarse();
    if (changed) {
        emit typeChanged(GetEQType());
    }
}

bool cPEQQmlBand2::HasGain() const
{
    return mType == nPEQ::BELL || mType == nPEQ::LFSHELF || mType == nPEQ::HFSHELF || mType == nPEQ::NOTCH;
}

bool cPEQQmlBand2::HasWidth() const
{
    return mType == nPEQ::BELL || mType == nPEQ::NOTCH;
}

nPEQ::eParametricEQType cPEQQmlBand2::GetEQType() const
{
    return mType <= nPEQ::HIGH_CONTOUR ? nPEQ::eParametricEQType(mType) : nPEQ::BELL;
}

void cPEQQmlBand2::setType(nPEQ::eParametricEQType type)
{
    if (type == mType) {
        return;
    }
    mType = UBYTE(type);
    emit typeChanged(type);
    emit graphDragPointChanged();
}

sAnalogueSection cPEQQmlBand2::Section() const
{
    const double w0 = UWORDToFrequency(GetFrequency()) * kTwoPi;
    const double q = QOfWidth(GetWidth());
    const bool contour = mType == nPEQ::LOW_CONTOUR || mType == nPEQ::HIGH_CONTOUR;
    // A gain of 1536 is 6 dB, giving a of about 2.0.
    const double a = contour ? kContourAmplitude : std::pow(10.0, GetGain() / 256.0 / 20.0);
    switch (mType) {
    case nPEQ::LFSHELF:
    case nPEQ::LOW_CONTOUR:
        // The constant terms stand in the ratio a and the first-order terms are equal: gain a at
        // low frequencies, unity at high.
        return {kTwoPi * w0 * a / (a + 1.0), 1.0, 0.0, kTwoPi * w0 / (a + 1.0), 1.0, 0.0};
    case nPEQ::HFSHELF:
    case nPEQ::HIGH_CONTOUR:
        // The constant terms are equal and the first-order terms stand in the ratio a: unity low,
        // a high.
        return {w0, kTwoPi * a / (a + 1.0), 0.0, w0, kTwoPi / (a + 1.0), 0.0};
    case nPEQ::LPASS:
        return {w0 * w0, 0.0, 0.0, w0 * w0, w0 / kButterworthQ, 1.0};
    case nPEQ::HPASS:
        return {0.0, 0.0, 1.0, w0 * w0, w0 / kButterworthQ, 1.0};
    default: {
        // Bell and notch peak at w0 with magnitude a; so does any unknown type.
        const double k = kPi / q;
        // With a = 2, l is k/3, so the first-order terms are 4k/3·w0 and 2k/3·w0, a ratio of 2.
        const double l = k * (a - 1.0) / (a + 1.0);
        return {w0 * w0, (k + l) * w0, 1.0, w0 * w0, (k - l) * w0, 1.0};
    }
    }
}
