/*
 * Exercises a high-pass band inside a one-band graph. A drag moves only the frequency and the drag
 * point, a pinch leaves the width alone, and a coarse calculation still fills all 650 columns to
 * match the reference high-pass curve. Setting the type schedules a coarse recalculation and
 * starts the back end's update timer.
 */
#include "ui/HPFQmlBand2Test.h"

#include "ui/GraphTestSupport.h"
#include "ui/ReferenceResponse.h"
#include "ui/eq/HPFQmlBand2.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

using sHighPassGraph = sOneBandGraph<cHPFQmlBand2>;

} // namespace

void cHPFQmlBand2Test::drag_movesTheFrequencyOnlyAndTheDragPoint()
{
    sHighPassGraph f;
    f.band.SetGain(768);
    QSignalSpy freqChanged(&f.band, &cPEQQmlBandBase2::FreqChanged);
    QSignalSpy gainChanged(&f.band, &cPEQQmlBandBase2::GainChanged);
    QSignalSpy point(&f.band, &cPEQQmlBandBase2::graphDragPointChanged);

    // Both drags use the same x, so the frequency changes only once and FreqChanged fires once.
    // The y values differ, yet the gain and GainChanged stay untouched.
    f.band.setDragPos(250, 10);
    f.band.setDragPos(250, 300);

    QCOMPARE(f.band.GetFrequency(), ReferenceColumnCode(250));
    QCOMPARE(f.band.GetGain(), GAIN(768));
    QCOMPARE(freqChanged.count(), 1);
    QCOMPARE(gainChanged.count(), 0);
    QCOMPARE(point.count(), 1);
    QVERIFY(f.band.IsCoarsePending());
    // Without a gain the point sits on the 0 dB line.
    QCOMPARE(f.band.graphDragPoint().y(), 0.5);
}

void cHPFQmlBand2Test::pinch_changesNothing()
{
    sHighPassGraph f;
    f.band.SetWidth(0x1400);
    QSignalSpy widthChanged(&f.band, &cPEQQmlBandBase2::WidthChanged);

    f.band.setPinchDelta(3.0);

    QCOMPARE(f.band.GetWidth(), UWORD(0x1400));
    QCOMPARE(widthChanged.count(), 0);
}

void cHPFQmlBand2Test::coarseCalculation_stillCoversEveryColumn()
{
    sHighPassGraph f;
    f.band.SetFrequency(ReferenceColumnCode(200));
    f.band.SetType(1);

    // Passing false runs the coarse pass. The test then expects a fine pass to be pending, and the
    // coarse values already matching the reference curve.
    f.band.UpdateSPlaneCalculation(false);

    QCOMPARE(int(f.band.GetDbValues().size()), 650);
    QVERIFY(f.band.IsFinePending());
    // The checked columns are both ends of the 650 and the two on either side of column 200, where
    // the corner frequency sits. Each must lie within 1e-6 of the reference.
    for (const int column : {0, 199, 200, 649}) {
        const double expected = ReferenceHighPassDb(1, ReferenceColumnCode(200), ReferenceColumnOmega(column));
        QVERIFY(std::abs(f.band.GetDbValues()[std::size_t(column)] - expected) < 1e-6);
    }
}

void cHPFQmlBand2Test::setType_marksACoarseCalculation()
{
    sHighPassGraph f;

    f.band.SetType(3);

    QCOMPARE(f.band.GetType(), UBYTE(3));
    QVERIFY(f.band.IsCoarsePending());
    QVERIFY(f.backEnd.IsUpdateTimerRunning());
    QVERIFY(!f.band.HasGain() && !f.band.HasWidth());
}
