#include "ui/HPFQmlBand2Test.h"

#include "ui/SpecResponse.h"
#include "ui/eq/HPFQmlBand2.h"
#include "ui/eq/PEQQmlBackEnd2.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

void cHPFQmlBand2Test::drag_movesTheFrequencyOnlyAndTheDragPoint()
{
    cPEQQmlBackEnd2 backEnd;
    cHPFQmlBand2 band;
    backEnd.AppendBand(&band);
    band.SetGain(768);
    QSignalSpy freqChanged(&band, &cPEQQmlBandBase2::FreqChanged);
    QSignalSpy gainChanged(&band, &cPEQQmlBandBase2::GainChanged);
    QSignalSpy point(&band, &cPEQQmlBandBase2::graphDragPointChanged);

    band.setDragPos(250, 10);
    band.setDragPos(250, 300);

    QCOMPARE(band.GetFrequency(), SpecColumnCode(250));
    QCOMPARE(band.GetGain(), GAIN(768));
    QCOMPARE(freqChanged.count(), 1);
    QCOMPARE(gainChanged.count(), 0);
    QCOMPARE(point.count(), 1);
    QVERIFY(band.IsCoarsePending());
    // Without a gain the point sits on the 0 dB line.
    QCOMPARE(band.graphDragPoint().y(), 0.5);
}

void cHPFQmlBand2Test::pinch_changesNothing()
{
    cPEQQmlBackEnd2 backEnd;
    cHPFQmlBand2 band;
    backEnd.AppendBand(&band);
    band.SetWidth(0x1400);
    QSignalSpy widthChanged(&band, &cPEQQmlBandBase2::WidthChanged);

    band.setPinchDelta(3.0);

    QCOMPARE(band.GetWidth(), UWORD(0x1400));
    QCOMPARE(widthChanged.count(), 0);
}

void cHPFQmlBand2Test::coarseCalculation_stillCoversEveryColumn()
{
    cPEQQmlBackEnd2 backEnd;
    cHPFQmlBand2 band;
    backEnd.AppendBand(&band);
    band.SetFrequency(SpecColumnCode(200));
    band.SetType(1);

    band.UpdateSPlaneCalculation(false);

    QCOMPARE(int(band.GetDbValues().size()), 650);
    QVERIFY(band.IsFinePending());
    for (const int column : {0, 199, 200, 649}) {
        const double expected = SpecHighPassDb(1, SpecColumnCode(200), SpecColumnOmega(column));
        QVERIFY(std::abs(band.GetDbValues()[std::size_t(column)] - expected) < 1e-6);
    }
}

void cHPFQmlBand2Test::setType_marksACoarseCalculation()
{
    cPEQQmlBackEnd2 backEnd;
    cHPFQmlBand2 band;
    backEnd.AppendBand(&band);
    while (backEnd.IsUpdateTimerRunning()) {
        backEnd.ProcessUpdate();
    }

    band.SetType(3);

    QCOMPARE(band.GetType(), UBYTE(3));
    QVERIFY(band.IsCoarsePending());
    QVERIFY(backEnd.IsUpdateTimerRunning());
    QVERIFY(!band.HasGain() && !band.HasWidth());
}
