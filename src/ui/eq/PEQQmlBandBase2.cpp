/*
 * Holds one equaliser band's values and turns them into the curve QML draws. Edits from the driver
 * (the public slots) and from the graph (the drag and pinch helpers) store a value, then only flag
 * a coarse or fine calculation and call the back end's Update. The derived UpdateSPlaneCalculation
 * later hands its analogue sections to CalculateCurve, which samples the back end's per-column
 * omega-squared grid, turns the dB response into pixel points, simplifies them and rebuilds the
 * line and fill paths.
 */
#include "ui/eq/PEQQmlBandBase2.h"

#include "kernel/Convert.h"
#include "ui/eq/PEQQmlBackEnd2.h"
#include "ui/eq/PainterPathWrapper.h"
#include "ui/eq/Polyline.h"

#include <QPainterPath>
#include <QtGlobal>

#include <algorithm>

// Both path wrappers are children, so they live as long as the band, and QML reads them as
// constant properties because the pointers are never replaced.
cPEQQmlBandBase2::cPEQQmlBandBase2(QObject* parent)
    : QObject(parent)
    , mPath(new QPainterPathWrapper(this))
    , mLinePath(new QPainterPathWrapper(this))
{
}

cPEQQmlBandBase2::~cPEQQmlBandBase2() = default;

QPointF cPEQQmlBandBase2::graphDragPoint() const
{
    const cPEQQmlBackEnd2* backEnd = mBackEnd.data();
    if (!backEnd) {
        return {};
    }
    // Gain is stored in 1/256 dB, so 3840 reads as 15 dB; a band without a gain sits on the 0 dB
    // line.
    const double db = HasGain() ? mGain / 256.0 : 0.0;
    return {backEnd->FreqCodeToNormalised(mFrequency), backEnd->GainToNormalised(db)};
}

void cPEQQmlBandBase2::setDragPos(int XPos, int YPos)
{
    Q_UNUSED(YPos)
    if (DragFrequency(XPos)) {
        CalculateCoarse();
        emit graphDragPointChanged();
    }
}

void cPEQQmlBandBase2::setPinchDelta(double PinchDelta)
{
    Q_UNUSED(PinchDelta)
}

void cPEQQmlBandBase2::SetBackEnd(cPEQQmlBackEnd2* backEnd)
{
    mBackEnd = backEnd;
}

void cPEQQmlBandBase2::SetNumberOfPoints(int columns)
{
    if (!mBackEnd) {
        return;
    }
    // Negative widths count as zero, and columns 0 to `columns` make one more value than the
    // width, hence the reservation.
    mNumberOfColumns = std::max(columns, 0);
    mDbValues.clear();
    mDbValues.reserve(std::size_t(mNumberOfColumns) + 1);
}

double cPEQQmlBandBase2::GetFrequencyRangeMinHz() const
{
    return UWORDToFrequency(mFrequencyRangeMin);
}

double cPEQQmlBandBase2::GetFrequencyRangeMaxHz() const
{
    return UWORDToFrequency(mFrequencyRangeMax);
}

void cPEQQmlBandBase2::SetFrequencyRangeMinHz(double hz)
{
    // Emits only when the Hz value maps to a different code, so two Hz values with the same code
    // give no second notification.
    const UWORD code = FrequencyToUWORD(hz);
    if (code != mFrequencyRangeMin) {
        mFrequencyRangeMin = code;
        emit frequencyRangeMinChanged();
    }
}

void cPEQQmlBandBase2::SetFrequencyRangeMaxHz(double hz)
{
    const UWORD code = FrequencyToUWORD(hz);
    if (code != mFrequencyRangeMax) {
        mFrequencyRangeMax = code;
        emit frequencyRangeMaxChanged();
    }
}

void cPEQQmlBandBase2::SetGainRangeMinDb(double db)
{
    // Converts to 1/256 dB, truncating toward zero: -15 dB gives -3840, and 0.3 dB gives 76 (76.8
    // truncated).
    const GAIN gain = GAIN(int(db * 256.0));
    if (gain != mGainRangeMin) {
        mGainRangeMin = gain;
        emit gainRangeMinChanged();
    }
}

void cPEQQmlBandBase2::SetGainRangeMaxDb(double db)
{
    const GAIN gain = GAIN(int(db * 256.0));
    if (gain != mGainRangeMax) {
        mGainRangeMax = gain;
        emit gainRangeMaxChanged();
    }
}

void cPEQQmlBandBase2::SetAddToCombined(bool add)
{
    if (add == mAddToCombined) {
        return;
    }
    mAddToCombined = add;
    // The band counts in the combined curve only while it is added and not bypassed, so only then
    // does a toggle mark the combined path dirty.
    if (cPEQQmlBackEnd2* backEnd = mBackEnd.data(); backEnd && !mBypassed) {
        backEnd->SetCombinedPathDirty();
    }
    emit addToCombinedChanged(add);
}

void cPEQQmlBandBase2::SetFrequency(UWORD frequency)
{
    if (frequency == mFrequency) {
        return;
    }
    mFrequency = frequency;
    CalculateFine();
    emit graphDragPointChanged();
}

void cPEQQmlBandBase2::SetWidth(UWORD width)
{
    if (width == mWidth) {
        return;
    }
    mWidth = width;
    CalculateFine();
}

void cPEQQmlBandBase2::SetGain(GAIN gain)
{
    if (gain == mGain) {
        return;
    }
    mGain = gain;
    CalculateFine();
    emit graphDragPointChanged();
}

// Recalculates even when neither bound changed, and leaves the current frequency as it is even if
// it now lies outside the range.
void cPEQQmlBandBase2::SetFrequencyRangeMinMax(UWORD minimum, UWORD maximum)
{
    const bool minChanged = minimum != mFrequencyRangeMin;
    const bool maxChanged = maximum != mFrequencyRangeMax;
    mFrequencyRangeMin = minimum;
    mFrequencyRangeMax = maximum;
    CalculateFine();
    if (minChanged) {
        emit frequencyRangeMinChanged();
    }
    if (maxChanged) {
        emit frequencyRangeMaxChanged();
    }
}

void cPEQQmlBandBase2::SetBandPass(bool bandPass)
{
    if (bandPass == mBandPass) {
        return;
    }
    mBandPass = bandPass;
    emit BandPassChanged();
    CalculateFine();
}

void cPEQQmlBandBase2::SetBandPassFreq(UWORD frequency)
{
    if (frequency == mBandPassFreq) {
        return;
    }
    mBandPassFreq = frequency;
    CalculateFine();
    emit graphDragPointChanged();
}

void cPEQQmlBandBase2::setBypassed(bool bypassed)
{
    if (bypassed == mBypassed) {
        return;
    }
    mBypassed = bypassed;
    // Bypassing changes the combined curve only for a band that is added to it.
    if (cPEQQmlBackEnd2* backEnd = mBackEnd.data(); backEnd && mAddToCombined) {
        backEnd->SetCombinedPathDirty();
    }
    emit bypassedChanged();
}

void cPEQQmlBandBase2::setBandColour(const QColor& colour)
{
    if (colour != mBandColour) {
        mBandColour = colour;
        emit bandColourChanged(colour);
    }
}

void cPEQQmlBandBase2::setBandBackground(const QString& background)
{
    if (background != mBandBackground) {
        mBandBackground = background;
        emit bandBackgroundChanged();
    }
}

void cPEQQmlBandBase2::CalculateCoarse()
{
    if (cPEQQmlBackEnd2* backEnd = mBackEnd.data()) {
        // The flag is not a counter, so several edits made before the back end's timer runs leave
        // one pending calculation.
        mCoarsePending = true;
        backEnd->Update();
    }
}

void cPEQQmlBandBase2::CalculateFine()
{
    if (cPEQQmlBackEnd2* backEnd = mBackEnd.data()) {
        mFinePending = true;
        backEnd->Update();
    }
}

bool cPEQQmlBandBase2::DragFrequency(int xPos)
{
    const cPEQQmlBackEnd2* backEnd = mBackEnd.data();
    if (!backEnd) {
        return false;
    }
    // Negative positions are held at column 0 before conversion, and the upper bound is tested
    // first, so a minimum above the maximum yields the maximum.
    const UWORD dragged = backEnd->XToFreqCode(std::max(xPos, 0));
    const UWORD code = dragged > mFrequencyRangeMax ? mFrequencyRangeMax : std::max(dragged, mFrequencyRangeMin);
    if (code == mFrequency) {
        return false;
    }
    mFrequency = code;
    emit FreqChanged();
    return true;
}

bool cPEQQmlBandBase2::DragGain(int yPos)
{
    const cPEQQmlBackEnd2* backEnd = mBackEnd.data();
    if (!backEnd) {
        return false;
    }
    // YToGain's result is truncated to an int, then held to the gain range with the maximum tested
    // first, as for the frequency.
    const int dragged = int(backEnd->YToGain(std::max(yPos, 0)));
    const GAIN gain = GAIN(dragged > mGainRangeMax ? mGainRangeMax : std::max(dragged, int(mGainRangeMin)));
    if (gain == mGain) {
        return false;
    }
    mGain = gain;
    emit GainChanged();
    return true;
}

bool cPEQQmlBandBase2::PinchWidth(double millimetres)
{
    if (!mBackEnd) {
        return false;
    }
    // Spreading the fingers lowers the width index: a wider band.
    const double widthPerMillimetre = (int(mWidthRangeMin) - int(mWidthRangeMax)) / 50;
    const double pinched = qBound(double(mWidthRangeMin), mWidth + widthPerMillimetre * millimetres,
                                  double(mWidthRangeMax));
    if (qFuzzyCompare(pinched, double(mWidth))) {
        return false;
    }
    mWidth = UWORD(pinched);
    emit WidthChanged();
    return true;
}

void cPEQQmlBandBase2::CalculateCurve(const sAnalogueSection* sections, int sectionCount, bool everyColumn, bool fine)
{
    cPEQQmlBackEnd2* backEnd = mBackEnd.data();
    if (!backEnd) {
        return;
    }
    const std::vector<double>& grid = backEnd->GetColumnOmegaSquared();
    // The grid may be shorter than the graph, so the smaller count is used; columns 0 to
    // mNumberOfColumns are mNumberOfColumns + 1 values.
    const int columns = std::min(mNumberOfColumns + 1, int(grid.size()));
    const int step = everyColumn ? 1 : kCoarseStep;
    // For example, 401 columns with a step of 10 give 400 / 10 + 1 = 41 points, at columns 0, 10,
    // ..., 400.
    const int points = columns > 0 ? (columns - 1) / step + 1 : 0;
    const double* omegaSquared = grid.data();
    // A coarse run copies every 10th grid entry into a contiguous buffer, so the response function
    // reads its points in order.
    if (step != 1) {
        mCoarseOmegaSquared.resize(std::size_t(points));
        for (int i = 0; i < points; ++i) {
            mCoarseOmegaSquared[std::size_t(i)] = grid[std::size_t(i * step)];
        }
        omegaSquared = mCoarseOmegaSquared.data();
    }
    mDbValues.resize(std::size_t(points));
    MagnitudeResponseDb(sections, sectionCount, omegaSquared, points, mDbValues.data());
    QVector<QPointF> line(points);
    for (int i = 0; i < points; ++i) {
        // x stays the pixel column (i * step), so coarse points still span the full width.
        line[i] = QPointF(i * step, backEnd->GainToY(mDbValues[std::size_t(i)]));
    }
    BuildPaths(*backEnd, SimplifyPolyline(line));
    // A coarse result is provisional and queues a fine one at once; only a fine result marks the
    // combined curve dirty, and only for a band that counts in it.
    if (!fine) {
        mFinePending = true;
        backEnd->Update();
    } else if (!mBypassed && mAddToCombined) {
        backEnd->MarkCombinedCurveDirty();
    }
}

void cPEQQmlBandBase2::BuildPaths(const cPEQQmlBackEnd2& backEnd, const QVector<QPointF>& points)
{
    // The fill starts and ends on the 0 dB line, one pixel past the right edge, so the closed area
    // lies between the curve and 0 dB.
    const double zeroY = backEnd.GainToY(0.0);
    QPainterPath line;
    QPainterPath fill(QPointF(0.0, zeroY));
    for (int i = 0; i < points.size(); ++i) {
        if (i == 0) {
            line.moveTo(points[i]);
        } else {
            line.lineTo(points[i]);
        }
        fill.lineTo(points[i]);
    }
    fill.lineTo(backEnd.GetWidth() + 1.0, zeroY);
    fill.closeSubpath();
    mLinePath->SetPath(line);
    mPath->SetPath(fill);
}
