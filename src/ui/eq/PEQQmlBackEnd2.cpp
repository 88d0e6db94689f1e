/*
 * Drives an equaliser graph in QML. It keeps the list of band items, maps pixel columns and rows
 * to frequency codes and gains, and builds the painter paths of the scale and of the combined
 * response curve. Band edits flow from the band items' signals into the driver; driver signals and
 * SyncFromDriver push values back into the bands by index. Recalculation is deferred: Update
 * starts one zero-interval timer, and ProcessUpdate first computes pending bands coarsely, then
 * schedules a second pass for the fine result. A size change takes effect only when the
 * whole-pixel size changes and size changes are allowed.
 */
#include "ui/eq/PEQQmlBackEnd2.h"

#include "kernel/Convert.h"
#include "ui/eq/PEQQmlBandBase2.h"
#include "ui/eq/PEQScaleText.h"
#include "ui/eq/PainterPathWrapper.h"
#include "ui/eq/Polyline.h"

#include <QPainterPath>
#include <QTimerEvent>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kTwoPi = 6.283185308;
constexpr int kCoarseStep = cPEQQmlBandBase2::kCoarseStep;
/// Every tenth frequency line (100 Hz, 1 kHz, 10 kHz) is a major one.
constexpr int kLinesPerDecade = 10;
// Gain grid lines in dB, top to bottom. The 0 line goes to the major path, the others to the minor
// one.
constexpr int kGainLines[] = {20, 12, 6, 0, -6, -12, -20};

struct sFrequencyLabel {
    double mHz;
    const char* mText;
};
constexpr sFrequencyLabel kFrequencyLabels[] = {{50, "50"},   {100, "100"}, {200, "200"}, {500, "500"},
                                                {1000, "1k"}, {2000, "2k"}, {5000, "5k"}, {10000, "10k"}};

/// The low 16 bits of the value truncated toward zero, as a pixel column.
UWORD TruncatedColumn(double value)
{
    // The value goes through int64 and then uint64, because converting a negative double straight
    // to an unsigned type is undefined. For example, -1.5 gives 65535.
    return UWORD(std::uint64_t(std::int64_t(value)) & 0xFFFFu);
}

int BandListCount(QQmlListProperty<cPEQQmlBandBase2>* list)
{
    // The QML list callbacks reach the backend through the list's object, which GetScaleTextList
    // and GetBandList set to this.
    return static_cast<cPEQQmlBackEnd2*>(list->object)->GetBandCount();
}

cPEQQmlBandBase2* BandListAt(QQmlListProperty<cPEQQmlBandBase2>* list, int index)
{
    return static_cast<cPEQQmlBackEnd2*>(list->object)->GetBand(index);
}

void BandListAppend(QQmlListProperty<cPEQQmlBandBase2>* list, cPEQQmlBandBase2* band)
{
    static_cast<cPEQQmlBackEnd2*>(list->object)->AppendBand(band);
}

void BandListClear(QQmlListProperty<cPEQQmlBandBase2>* list)
{
    static_cast<cPEQQmlBackEnd2*>(list->object)->ClearBands();
}

int ScaleTextCount(QQmlListProperty<cPEQScaleText>* list)
{
    return static_cast<cPEQQmlBackEnd2*>(list->object)->GetScaleTexts().size();
}

cPEQScaleText* ScaleTextAt(QQmlListProperty<cPEQScaleText>* list, int index)
{
    const QList<cPEQScaleText*>& texts = static_cast<cPEQQmlBackEnd2*>(list->object)->GetScaleTexts();
    // An index out of range gives null.
    return index >= 0 && index < texts.size() ? texts[index] : nullptr;
}

} // namespace

cPEQQmlBackEnd2::cPEQQmlBackEnd2(QObject* parent)
    : QObject(parent)
    , mCombinedPath(new QPainterPathWrapper(this))
    , mCombinedPathLine(new QPainterPathWrapper(this))
    , mScaleMinorPath(new QPainterPathWrapper(this))
    , mScaleMajorPath(new QPainterPathWrapper(this))
{
    connect(this, &cPEQQmlBackEnd2::heightChanged, this, &cPEQQmlBackEnd2::qmlSizeChanged);
    connect(this, &cPEQQmlBackEnd2::widthChanged, this, &cPEQQmlBackEnd2::qmlSizeChanged);
    setQMLPEQObjectAndStart();
}

cPEQQmlBackEnd2::~cPEQQmlBackEnd2() = default;

QQmlListProperty<cPEQScaleText> cPEQQmlBackEnd2::GetScaleTextList()
{
    // A read-only list: only count and at are given, so QML cannot append labels.
    return {this, this, &ScaleTextCount, &ScaleTextAt};
}

QQmlListProperty<cPEQQmlBandBase2> cPEQQmlBackEnd2::GetBandList()
{
    return {this, this, &BandListAppend, &BandListCount, &BandListAt, &BandListClear};
}

double cPEQQmlBackEnd2::GetZeroYPos() const
{
    // The value is snapped to a pixel centre, matching the row BuildGainLines uses for its 0 dB
    // line. With a 20 dB top and 5 pixels per dB, GainToY(0) is 100.5, and floor plus 0.5 keeps it
    // at 100.5.
    return std::floor(GainToY(0.0)) + 0.5;
}

void cPEQQmlBackEnd2::SetFillFromMin(bool fill)
{
    if (fill != mFillFromMin) {
        mFillFromMin = fill;
        emit fillFromMinChanged();
    }
}

void cPEQQmlBackEnd2::SetAllowSizeChanges(bool allow)
{
    if (allow != mAllowSizeChanges) {
        mAllowSizeChanges = allow;
        emit allowSizeChangesChanged();
    }
    // Allowing re-runs the size check even when the flag did not change, so a size that arrived
    // while changes were barred is applied now.
    if (allow) {
        qmlSizeChanged();
    }
}

void cPEQQmlBackEnd2::SetYScaleMargin(float margin)
{
    // Any margin change rebuilds the scale, since the margins place the lines and labels.
    if (double(margin) != mYScaleMargin) {
        mYScaleMargin = double(margin);
        emit yScaleMarginChanged();
        BuildScale();
    }
}

void cPEQQmlBackEnd2::SetXScaleMargin(float margin)
{
    if (double(margin) != mXScaleMargin) {
        mXScaleMargin = double(margin);
        emit xScaleMarginChanged();
        BuildScale();
    }
}

bool cPEQQmlBackEnd2::GetAllBandsBypassed() const
{
    bool allBypassed = true;
    // No bands counts as all bypassed.
    ForEachBand([&](cPEQQmlBandBase2& band) { allBypassed = allBypassed && band.IsBypassed(); });
    return allBypassed;
}

cPEQQmlBandBase2* cPEQQmlBackEnd2::GetBand(int index) const
{
    return index >= 0 && index < mBands.size() ? mBands[index].data() : nullptr;
}

void cPEQQmlBackEnd2::AppendBand(cPEQQmlBandBase2* band)
{
    if (!band) {
        return;
    }
    // A new band is sized to the current width and given a coarse calculation at once. It then
    // receives every driver value through SyncFromDriver, which also re-applies the values to the
    // existing bands.
    band->SetBackEnd(this);
    band->SetNumberOfPoints(mWidthPixels);
    band->UpdateSPlaneCalculation(false);
    mBands.append(band);
    // The connection list is kept one-to-one with mBands, so ConnectBand and DisconnectBand can
    // index it by the band's index.
    mBandConnections.emplace_back();
    ConnectBand(mBands.size() - 1);
    SyncFromDriver();
    emit bandListChanged();
}

void cPEQQmlBackEnd2::ClearBands()
{
    // Each band is disconnected before the list is cleared, so no band signal reaches a lambda
    // holding an index that no longer exists.
    for (int i = 0; i < mBands.size(); ++i) {
        DisconnectBand(i);
    }
    mBands.clear();
    mBandConnections.clear();
    emit bandListChanged();
}

void cPEQQmlBackEnd2::ConnectBand(int index)
{
    // Earlier connections for this index are removed first, so calling ConnectBand twice does not
    // double the signals.
    DisconnectBand(index);
    cPEQQmlBandBase2* band = GetBand(index);
    if (!band) {
        return;
    }
    std::vector<QMetaObject::Connection>& connections = mBandConnections[std::size_t(index)];
    // The index is captured at connect time, so a band's changes go out under the position it had
    // when it was connected.
    connections.push_back(connect(band, &cPEQQmlBandBase2::FreqChanged, this, [this, index] { BandFreqChanged(index); }));
    connections.push_back(connect(band, &cPEQQmlBandBase2::GainChanged, this, [this, index] { BandGainChanged(index); }));
    connections.push_back(
        connect(band, &cPEQQmlBandBase2::WidthChanged, this, [this, index] { BandWidthChanged(index); }));
    connections.push_back(
        connect(band, &cPEQQmlBandBase2::BandPassChanged, this, &cPEQQmlBackEnd2::BandPassChanged));
    connections.push_back(
        connect(band, &cPEQQmlBandBase2::BandPassFreqChanged, this, &cPEQQmlBackEnd2::BandPassFreqChanged));
    connections.push_back(
        connect(band, &cPEQQmlBandBase2::bypassedChanged, this, &cPEQQmlBackEnd2::allBandsBypassedChanged));
}

void cPEQQmlBackEnd2::DisconnectBand(int index)
{
    for (const QMetaObject::Connection& connection : mBandConnections[std::size_t(index)]) {
        disconnect(connection);
    }
    mBandConnections[std::size_t(index)].clear();
}

UWORD cPEQQmlBackEnd2::XToFreqCode(int x) const
{
    // A width of 0 or less maps every x to the lowest code.
    if (mWidth <= 0.0) {
        return mFrequencyCodeMin;
    }
    // x is clamped to 0..width. With codes 1000 to 2000 and a width of 200, x = 50 gives 1000 × 50
    // / 200 + 1000 = 1250.
    const double column = x > mWidth ? double(UWORD(mWidth)) : double(std::max(x, 0));
    return UWORD(int((mFrequencyCodeMax - mFrequencyCodeMin) * column / mWidth + mFrequencyCodeMin));
}

double cPEQQmlBackEnd2::FreqCodeToX(UWORD code) const
{
    // Converts back without clamping or truncation, so the result may be a fractional column.
    return (code - mFrequencyCodeMin) * mWidth / (mFrequencyCodeMax - mFrequencyCodeMin);
}

double cPEQQmlBackEnd2::FreqCodeToNormalised(UWORD code) const
{
    return double(code - mFrequencyCodeMin) / (mFrequencyCodeMax - mFrequencyCodeMin);
}

double cPEQQmlBackEnd2::YToGain(int y) const
{
    if (mPixelsPerDb == 0.0) {
        // With no pixels per dB, every row reads as the top of the range.
        return mGainRangeMax * 256.0;
    }
    // y is clamped to the graph's rows, and the result is scaled by 256. With a 20 dB top and 5
    // pixels per dB, y = 50 gives (20 − 10) × 256 = 2560.
    return (mGainRangeMax - std::clamp(y, 0, mHeightPixels) / mPixelsPerDb) * 256.0;
}

double cPEQQmlBackEnd2::GainToY(double db) const
{
    // The +0.5 puts the result on a pixel centre. With a 20 dB top and 5 pixels per dB, 6 dB gives
    // 70.5.
    return (mGainRangeMax - db) * mPixelsPerDb + 0.5;
}

double cPEQQmlBackEnd2::GainToNormalised(double db) const
{
    const int range = mGainRangeMax - mGainRangeMin;
    // Gives 0 at the top of the range and 1 at the bottom. An empty range gives 0 instead of
    // dividing by zero.
    return range == 0 ? 0.0 : (mGainRangeMax - db) / range;
}

void cPEQQmlBackEnd2::MarkCombinedCurveDirty()
{
    // While the combined curve is off nothing marks it dirty; setCalculateCombinedCurve marks it
    // when the curve is turned back on.
    if (mCalculateCombinedCurve) {
        mCombinedCurveDirty = true;
    }
}

void cPEQQmlBackEnd2::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == mTimerId) {
        ProcessUpdate();
    } else {
        QObject::timerEvent(event);
    }
}

void cPEQQmlBackEnd2::ProcessUpdate()
{
    // The timer is used once per pass. Killing it first lets any Update during this pass start a
    // fresh one.
    if (mTimerId != 0) {
        killTimer(mTimerId);
        mTimerId = 0;
    }
    bool anyCoarse = false;
    bool anyFine = false;
    ForEachBand([&](cPEQQmlBandBase2& band) {
        anyCoarse = anyCoarse || band.IsCoarsePending();
        anyFine = anyFine || band.IsFinePending();
    });
    ForEachBand([&](cPEQQmlBandBase2& band) {
        // When any band waits for a coarse calculation, this pass takes coarse and fine waiters
        // alike. It calculates them coarsely, leaves them fine-pending and starts another pass.
        // With no coarse waiter, fine waiters get their fine calculation and are cleared.
        const bool selected =
            anyCoarse ? band.IsCoarsePending() || (anyFine && band.IsFinePending()) : band.IsFinePending();
        if (!selected) {
            return;
        }
        band.UpdateSPlaneCalculation(!anyCoarse);
        MarkCombinedCurveDirty();
        band.ClearCoarsePending();
        band.SetFinePending(anyCoarse);
        if (anyCoarse) {
            Update();
        }
        emit band.graphDragPointChanged();
    });
    if (mCombinedCurveDirty) {
        // The combined curve uses the same resolution as the bands in this pass.
        CalculateCombinedCurve(!anyCoarse);
        mCombinedCurveDirty = false;
    }
    // The label-list and zero-row signals wait for this pass, so several scale rebuilds in a row
    // notify QML once.
    if (mScaleChanged) {
        mScaleChanged = false;
        emit scaleTextListChanged();
        emit zeroYPosChanged();
    }
}

void cPEQQmlBackEnd2::CalculateCombinedCurve(bool fine)
{
    const int step = fine ? 1 : kCoarseStep;
    // With 300 pixels and a step of 10, the curve has 31 points, at columns 0 to 300.
    const int points = mWidthPixels / step + 1;
    QVector<QPointF> curve(points);
    for (int i = 0; i < points; ++i) {
        const int column = i * step;
        double sum = 0.0;
        ForEachBand([&](cPEQQmlBandBase2& band) {
            // Bypassed bands and bands not added to the combined curve contribute nothing.
            if (band.IsAddedToCombined() && !band.IsBypassed()) {
                sum += CombinedContribution(band, column);
            }
        });
        curve[i] = QPointF(column, GainToY(sum));
    }
    curve = SimplifyPolyline(curve);
    const double zeroY = GainToY(0.0);
    // The fill starts and ends on the 0 dB row, which closes the area between the curve and the
    // zero line. The line path carries only the curve.
    QPainterPath fill(QPointF(0.0, zeroY));
    QPainterPath line;
    for (int i = 0; i < curve.size(); ++i) {
        fill.lineTo(curve[i]);
        if (i == 0) {
            line.moveTo(curve[i]);
        } else {
            line.lineTo(curve[i]);
        }
    }
    fill.lineTo(mWidth, zeroY);
    fill.closeSubpath();
    mCombinedPath->SetPath(fill);
    mCombinedPathLine->SetPath(line);
}

double cPEQQmlBackEnd2::CombinedContribution(const cPEQQmlBandBase2& band, int column) const
{
    // A band holds every column after a fine calculation (a high-pass band
    // always does) and every 10th after a coarse one; an array of another
    // size was made for another width and adds nothing until recalculated.
    const std::vector<double>& db = band.GetDbValues();
    const std::size_t fineCount = std::size_t(mWidthPixels) + 1;
    const std::size_t coarseCount = std::size_t(mWidthPixels / kCoarseStep) + 1;
    std::size_t index = db.size();
    // With 300 pixels, a fine array has 301 values and a coarse one at a step of 10 has 31. Column
    // 120 then reads index 120 or index 12.
    if (db.size() == fineCount) {
        index = std::size_t(column);
    } else if (db.size() == coarseCount) {
        index = std::size_t(column / kCoarseStep);
    }
    return index < db.size() ? db[index] : 0.0;
}

void cPEQQmlBackEnd2::setDriver(cPEQDriverInterface* driver)
{
    if (driver == mDriver) {
        return;
    }
    if (mDriver) {
        // Every connection from the old driver to this object is dropped before the new driver is
        // connected.
        disconnect(mDriver, nullptr, this, nullptr);
    }
    mDriver = driver;
    if (driver) {
        // The driver may emit from another thread; the automatic connection type queues such
        // emissions to this object's thread.
        connect(driver, &cPEQDriverInterface::GainChanged, this, &cPEQQmlBackEnd2::SetBandGain);
        connect(driver, &cPEQDriverInterface::FreqChanged, this, &cPEQQmlBackEnd2::SetBandFreq);
        connect(driver, &cPEQDriverInterface::WidthChanged, this, &cPEQQmlBackEnd2::SetBandWidth);
        connect(driver, &cPEQDriverInterface::TypeChanged, this, &cPEQQmlBackEnd2::SetBandType);
        connect(driver, &cPEQDriverInterface::FreqRangeChanged, this, &cPEQQmlBackEnd2::SetBandFreqRange);
        connect(driver, &cPEQDriverInterface::BypassChanged, this, &cPEQQmlBackEnd2::SetBypass);
        connect(driver, &cPEQDriverInterface::FullyBypassedChanged, this, &cPEQQmlBackEnd2::SetFullyBypassed);
        connect(driver, &cPEQDriverInterface::BandPassChanged, this, &cPEQQmlBackEnd2::SetBandPass);
        connect(driver, &cPEQDriverInterface::BandPassFreqChanged, this, &cPEQQmlBackEnd2::SetBandPassFreq);
        // A new driver's current values are pushed into the bands at once, without waiting for its
        // next change.
        SyncFromDriver();
    }
    emit driverChanged();
}

void cPEQQmlBackEnd2::SyncFromDriver()
{
    cPEQDriverInterface* driver = mDriver.data();
    if (!driver) {
        return;
    }
    // Driver band indices are bytes.
    const int count = std::min(mBands.size(), UINT8_MAX + 1);
    for (int i = 0; i < count; ++i) {
        const UBYTE band = UBYTE(i);
        SetBandGain(band, driver->GetBandGain(band));
        SetBandFreq(band, driver->GetBandFreq(band));
        SetBandWidth(band, driver->GetBandWidth(band));
        SetBandType(band, driver->GetBandType(band));
        SetBandFreqRange(band, driver->GetBandFreqMin(band), driver->GetBandFreqMax(band));
        SetBypass(band, driver->GetBandBypassed(band));
    }
    SetBandPass(driver->GetBandPass());
    SetBandPassFreq(driver->GetBandPassFreq());
    SetFullyBypassed(driver->GetFullyBypassed());
}

void cPEQQmlBackEnd2::SetBandGain(uint BandIndex, GAIN Gain)
{
    // A driver index with no band item is ignored.
    if (cPEQQmlBandBase2* band = BandAt(BandIndex)) {
        band->SetGain(Gain);
    }
}

void cPEQQmlBackEnd2::SetBandFreq(uint BandIndex, UWORD Freq)
{
    if (cPEQQmlBandBase2* band = BandAt(BandIndex)) {
        band->SetFrequency(Freq);
    }
}

void cPEQQmlBackEnd2::SetBandWidth(uint BandIndex, UWORD Width)
{
    if (cPEQQmlBandBase2* band = BandAt(BandIndex)) {
        band->SetWidth(Width);
    }
}

void cPEQQmlBackEnd2::SetBandFreqRange(uint BandIndex, UWORD FreqMin, UWORD FreqMax)
{
    if (cPEQQmlBandBase2* band = BandAt(BandIndex)) {
        band->SetFrequencyRangeMinMax(FreqMin, FreqMax);
    }
}

void cPEQQmlBackEnd2::SetBandType(uint BandIndex, UBYTE Type)
{
    if (cPEQQmlBandBase2* band = BandAt(BandIndex)) {
        band->SetType(Type);
    }
}

void cPEQQmlBackEnd2::SetBypass(uint BandIndex, bool Bypass)
{
    if (cPEQQmlBandBase2* band = BandAt(BandIndex)) {
        band->setBypassed(Bypass);
    }
}

void cPEQQmlBackEnd2::SetFullyBypassed(bool Bypass)
{
    if (Bypass != mFullyBypassed) {
        mFullyBypassed = Bypass;
        emit fullyBypassedChanged(Bypass);
    }
}

void cPEQQmlBackEnd2::SetBandPass(bool BandPass)
{
    // Only a change is applied to every band and signalled.
    if (BandPass == mBandPass) {
        return;
    }
    mBandPass = BandPass;
    ForEachBand([BandPass](cPEQQmlBandBase2& band) { band.SetBandPass(BandPass); });
    emit bandPassChanged(BandPass);
}

void cPEQQmlBackEnd2::SetBandPassFreq(UWORD BandPassFreq)
{
    if (BandPassFreq == mBandPassFreq) {
        return;
    }
    mBandPassFreq = BandPassFreq;
    ForEachBand([BandPassFreq](cPEQQmlBandBase2& band) { band.SetBandPassFreq(BandPassFreq); });
    emit bandPassFreqChanged(BandPassFreq);
}

cPEQQmlBandBase2* cPEQQmlBackEnd2::BandAt(uint index) const
{
    // The index is unsigned, so negative values cannot occur; an index at or past the count gives
    // null.
    return index < uint(mBands.size()) ? mBands[int(index)].data() : nullptr;
}

void cPEQQmlBackEnd2::BandFreqChanged(int BandIndex)
{
    WriteToDriver(BandIndex, [](cPEQDriverInterface& driver, UBYTE index, const cPEQQmlBandBase2& band) {
        driver.WriteBandFreq(index, band.GetFrequency());
    });
}

void cPEQQmlBackEnd2::BandGainChanged(int BandIndex)
{
    WriteToDriver(BandIndex, [](cPEQDriverInterface& driver, UBYTE index, const cPEQQmlBandBase2& band) {
        driver.WriteBandGain(index, band.GetGain());
    });
}

void cPEQQmlBackEnd2::BandWidthChanged(int BandIndex)
{
    WriteToDriver(BandIndex, [](cPEQDriverInterface& driver, UBYTE index, const cPEQQmlBandBase2& band) {
        driver.WriteBandWidthIndex(index, band.GetWidth());
    });
}

void cPEQQmlBackEnd2::BandFreqRangeChanged(int BandIndex)
{
    WriteToDriver(BandIndex, [](cPEQDriverInterface& driver, UBYTE index, const cPEQQmlBandBase2& band) {
        driver.WriteBandFreqRange(index, band.GetFrequencyRangeMin(), band.GetFrequencyRangeMax());
    });
}

void cPEQQmlBackEnd2::BandTypeChanged(int BandIndex)
{
    WriteToDriver(BandIndex, [](cPEQDriverInterface& driver, UBYTE index, const cPEQQmlBandBase2& band) {
        driver.WriteBandEQType(index, band.GetType());
    });
}

void cPEQQmlBackEnd2::BandPassChanged()
{
    WriteToDriver(0, [this](cPEQDriverInterface& driver, UBYTE, const cPEQQmlBandBase2& band) {
        mBandPass = band.GetBandPass();
        driver.WriteBandPass(mBandPass);
    });
}

void cPEQQmlBackEnd2::BandPassFreqChanged()
{
    WriteToDriver(0, [this](cPEQDriverInterface& driver, UBYTE, const cPEQQmlBandBase2& band) {
        mBandPassFreq = band.GetBandPassFreq();
        driver.WriteBandPassFreq(mBandPassFreq);
    });
}

void cPEQQmlBackEnd2::qmlSizeChanged()
{
    // Nothing happens while changes are barred or while either side is zero or less.
    if (!mAllowSizeChanges || mHeight <= 0.0 || mWidth <= 0.0) {
        return;
    }
    const int width = int(mWidth);
    const int height = int(mHeight);
    // Only the whole-pixel size counts: a width going from 300.2 to 300.7 changes nothing.
    if (width == mWidthPixels && height == mHeightPixels) {
        return;
    }
    mWidthPixels = width;
    mHeightPixels = height;
    RecalculateGeometry();
    // A new size asks for a fine recalculation of every band on the next pass.
    ForEachBand([](cPEQQmlBandBase2& band) { band.SetFinePending(true); });
    Update();
}

void cPEQQmlBackEnd2::setHeight(double height)
{
    if (!qFuzzyCompare(height, mHeight)) {
        mHeight = height;
        emit heightChanged(height);
    }
}

void cPEQQmlBackEnd2::setWidth(double width)
{
    if (!qFuzzyCompare(width, mWidth)) {
        mWidth = width;
        emit widthChanged(width);
    }
}

void cPEQQmlBackEnd2::setCalculateCombinedCurve(bool calculate)
{
    if (calculate == mCalculateCombinedCurve) {
        return;
    }
    mCalculateCombinedCurve = calculate;
    if (calculate) {
        // Turning the curve on marks it dirty and schedules a pass, because it was not kept up to
        // date while off.
        SetCombinedPathDirty();
    }
    emit calculateCombinedCurveChanged(calculate);
}

void cPEQQmlBackEnd2::SetCombinedPathDirty()
{
    mCombinedCurveDirty = true;
    Update();
}

void cPEQQmlBackEnd2::Update()
{
    if (mTimerId == 0) {
        // Calls coalesce: while a timer is pending, further Update calls do nothing.
        mTimerId = startTimer(0, Qt::CoarseTimer);
    }
}

void cPEQQmlBackEnd2::setQMLPEQObjectAndStart()
{
    // Sets up the geometry and connects any bands already listed.
    RecalculateGeometry();
    for (int i = 0; i < mBands.size(); ++i) {
        ConnectBand(i);
    }
}

void cPEQQmlBackEnd2::setPinchDelta(int SelectedBand, double PinchDelta)
{
    if (cPEQQmlBandBase2* band = GetBand(SelectedBand)) {
        band->setPinchDelta(PinchDelta);
    }
}

void cPEQQmlBackEnd2::RecalculateGeometry()
{
    const int range = mGainRangeMax - mGainRangeMin;
    // Pixels per dB come from the gain range: 200 rows over a 40 dB range give 5. An empty range
    // gives 0, which YToGain handles.
    mPixelsPerDb = range == 0 ? 0.0 : mHeightPixels / double(range);
    BuildColumnGrid();
    ForEachBand([this](cPEQQmlBandBase2& band) { band.SetNumberOfPoints(mWidthPixels); });
    BuildScale();
}

void cPEQQmlBackEnd2::BuildColumnGrid()
{
    // One squared angular frequency per column, from 0 to the width inclusive, so a 300-pixel
    // graph gets 301 entries.
    mColumnOmegaSquared.resize(std::size_t(std::max(mWidthPixels, 0)) + 1);
    for (std::size_t i = 0; i < mColumnOmegaSquared.size(); ++i) {
        // Each column goes through XToFreqCode, so the grid uses the same pixel-to-frequency
        // mapping as the rest of the graph.
        const double omega = UWORDToFrequency(XToFreqCode(int(i))) * kTwoPi;
        mColumnOmegaSquared[i] = omega * omega;
    }
}

void cPEQQmlBackEnd2::BuildScale()
{
    QPainterPath major;
    QPainterPath minor;
    BuildFrequencyLines(major, minor);
    ReplaceScaleTexts();
    for (const sFrequencyLabel& label : kFrequencyLabels) {
        AddScaleText(QString::fromLatin1(label.mText),
                     QPointF(FreqCodeToX(FrequencyToUWORD(label.mHz)), mHeightPixels - mXScaleMargin * 0.5));
    }
    BuildGainLines(major, minor);
    mScaleMajorPath->SetPath(major);
    mScaleMinorPath->SetPath(minor);
    // Signals for the new labels wait for ProcessUpdate.
    mScaleChanged = true;
    Update();
}

void cPEQQmlBackEnd2::BuildFrequencyLines(QPainterPath& major, QPainterPath& minor) const
{
    // Lines stop at the bottom margin, and lines left of the left margin are skipped.
    const double bottom = int(mHeightPixels - mXScaleMargin);
    const int left = int(mYScaleMargin);
    int counter = 1;
    for (float hz = float(kLowestFrequency); hz < float(kHighestFrequency);) {
        // The counter starts at 1 and is bumped before the test, so the ninth line after each
        // reset is major. The step grows tenfold at each power of ten: lines run 100, 200, … 900,
        // 1000, 2000.
        ++counter;
        // The decade from the double logarithm: a single-precision one may
        // fall just short at a power of ten.
        const float step = float(std::pow(10.0, std::floor(std::log10(double(hz)))));
        const UWORD code = FrequencyToUWORD(hz);
        const UWORD x = TruncatedColumn(FreqCodeToX(code));
        const bool isMajor = counter == kLinesPerDecade;
        if (isMajor) {
            counter = 1;
        }
        if (x >= left) {
            QPainterPath& path = isMajor ? major : minor;
            path.moveTo(x + 0.5, 0.0);
            path.lineTo(x + 0.5, bottom);
        }
        hz += step;
    }
}

void cPEQQmlBackEnd2::BuildGainLines(QPainterPath& major, QPainterPath& minor)
{
    for (const int db : kGainLines) {
        const double y = GainToY(db);
        // Lines touching the first or last rows are left out, together with their labels.
        if (std::floor(y) <= 0.0 || std::ceil(y) >= mHeightPixels - 1) {
            continue;
        }
        // The 0 dB line is snapped to the same row as GetZeroYPos.
        const double lineY = db == 0 ? std::floor(y) + 0.5 : y + 0.5;
        QPainterPath& path = db == 0 ? major : minor;
        path.moveTo(0.0, lineY);
        path.lineTo(mWidthPixels, lineY);
        // Labels show only the magnitude: -6 and 6 both read 6.
        AddScaleText(QString::number(std::abs(db)), QPointF(mYScaleMargin * 0.5, y));
    }
}

void cPEQQmlBackEnd2::ReplaceScaleTexts()
{
    const QList<cPEQScaleText*> old = mScaleTexts;
    mScaleTexts.clear();
    // The emptied list is signalled before the old labels are scheduled for deletion.
    emit scaleTextListChanged();
    // QML may still hold the old labels until it has read the new list.
    for (cPEQScaleText* text : old) {
        text->deleteLater();
    }
}

void cPEQQmlBackEnd2::AddScaleText(const QString& text, const QPointF& position)
{
    // Each label is a child of the backend; the next ReplaceScaleTexts deletes it.
    mScaleTexts.append(new cPEQScaleText(text, position, this));
}
