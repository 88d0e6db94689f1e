/*
 * Unit tests for one graph band, most run in a one-band fixture that joins the band to a back end.
 * They drag, pinch, and set type, frequency, gain and ranges, then check the stored codes and the
 * signals counted with QSignalSpy. They also check the coarse and fine curve passes against an
 * independent reference response, and the drag point as fractions of the graph. One test uses a
 * band with no back end, where nothing is calculated or moved.
 */
#include "ui/PEQQmlBand2Test.h"

#include "support/LogCapture.h"
#include "ui/GraphTestSupport.h"
#include "ui/ReferenceResponse.h"
#include "ui/eq/PEQQmlBackEnd2.h"
#include "ui/eq/PEQQmlBand2.h"
#include "ui/eq/PainterPathWrapper.h"

#include <QPainterPath>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

using sBandFixture = sOneBandGraph<cPEQQmlBand2>;

} // namespace

void cPEQQmlBand2Test::drag_holdsFrequencyAndGainToTheirRanges_data()
{
    // Gain codes count 1/256 dB and the rows map y to 20 - y / 8.125 dB, so y 100 gives (20 -
    // 12.31) * 256 = 1969. y 0 (+20 dB) and y 320 (about -19.4 dB) are held to the ±12 dB range,
    // ±3072.
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("gain");

    // Frequency range 14420..47406 and gain range -12..+12 dB for the test.
    QTest::newRow("inside both ranges") << 300 << 100 << int(ReferenceColumnCode(300))
                                        << int((20.0 - 100 / 8.125) * 256.0);
    // x 10 and x -50 both fall left of the range and give its minimum code 14420; x 640 gives the
    // maximum 47406.
    QTest::newRow("left of the frequency range gives its minimum") << 10 << 163 << 14420
                                                                   << int((20.0 - 163 / 8.125) * 256.0);
    QTest::newRow("negative x gives the minimum") << -50 << 163 << 14420 << int((20.0 - 163 / 8.125) * 256.0);
    QTest::newRow("right of the frequency range gives its maximum") << 640 << 163 << 47406
                                                                    << int((20.0 - 163 / 8.125) * 256.0);
    QTest::newRow("above the gain range gives its maximum") << 300 << 0 << int(ReferenceColumnCode(300)) << 3072;
    QTest::newRow("negative y gives the maximum") << 300 << -20 << int(ReferenceColumnCode(300)) << 3072;
    QTest::newRow("below the gain range gives its minimum") << 300 << 320 << int(ReferenceColumnCode(300)) << -3072;
}

void cPEQQmlBand2Test::drag_holdsFrequencyAndGainToTheirRanges()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, frequency);
    QFETCH(int, gain);
    sBandFixture f;
    f.band.SetFrequencyRangeMinMax(14420, 47406);
    f.band.SetGainRangeMinDb(-12.0);
    f.band.SetGainRangeMaxDb(12.0);
    f.Settle();
    // The spies are made after the setup so that the range setters' own signals are not counted.
    QSignalSpy freqChanged(&f.band, &cPEQQmlBandBase2::FreqChanged);
    QSignalSpy gainChanged(&f.band, &cPEQQmlBandBase2::GainChanged);
    QSignalSpy point(&f.band, &cPEQQmlBandBase2::graphDragPointChanged);

    f.band.setDragPos(x, y);

    QCOMPARE(int(f.band.GetFrequency()), frequency);
    QCOMPARE(int(f.band.GetGain()), gain);
    QCOMPARE(freqChanged.count(), 1);
    QCOMPARE(gainChanged.count(), 1);
    // The point moves with the coarse pass that follows, not before.
    QCOMPARE(point.count(), 0);
    QVERIFY(f.band.IsCoarsePending());
}

void cPEQQmlBand2Test::drag_typeWithoutGainMovesTheFrequencyOnly()
{
    sBandFixture f;
    f.band.SetType(4);
    f.Settle();
    QSignalSpy gainChanged(&f.band, &cPEQQmlBandBase2::GainChanged);

    // y 10 would be about +18.8 dB, but type 4 has no gain, so only x takes effect and sets the
    // frequency.
    f.band.setDragPos(200, 10);

    QCOMPARE(f.band.GetFrequency(), ReferenceColumnCode(200));
    QCOMPARE(f.band.GetGain(), GAIN(0));
    QCOMPARE(gainChanged.count(), 0);
}

void cPEQQmlBand2Test::pinch_changesTheWidthOfBellAndNotchOnly_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("millimetres");
    QTest::addColumn<int>("width");

    // (0 - 0x2C80) / 50 = -227 width steps per millimetre: spreading widens.
    QTest::newRow("bell, spread 2 mm") << 0 << 2.0 << 0x1400 - 454;
    QTest::newRow("notch, close 1 mm") << 5 << -1.0 << 0x1400 + 227;
    // 100 mm would be -22700 steps, far past 0, so the width is held at the widest code 0; -100 mm
    // is held at the narrowest, 0x2C80.
    QTest::newRow("bell, spread far: widest") << 0 << 100.0 << 0;
    QTest::newRow("bell, close far: narrowest") << 0 << -100.0 << 0x2C80;
    QTest::newRow("bell, no movement") << 0 << 0.0 << 0x1400;
    QTest::newRow("low shelf has no width") << 1 << 2.0 << 0x1400;
    QTest::newRow("high-pass has no width") << 4 << 2.0 << 0x1400;
    QTest::newRow("low contour has no width") << 6 << 2.0 << 0x1400;
}

void cPEQQmlBand2Test::pinch_changesTheWidthOfBellAndNotchOnly()
{
    QFETCH(int, type);
    QFETCH(double, millimetres);
    QFETCH(int, width);
    sBandFixture f;
    f.band.SetType(UBYTE(type));
    f.band.SetWidth(0x1400);
    f.Settle();
    QSignalSpy widthChanged(&f.band, &cPEQQmlBandBase2::WidthChanged);

    f.band.setPinchDelta(millimetres);

    QCOMPARE(int(f.band.GetWidth()), width);
    QCOMPARE(widthChanged.count(), width == 0x1400 ? 0 : 1);
    QCOMPARE(f.band.IsCoarsePending(), width != 0x1400);
}

void cPEQQmlBand2Test::calculation_fineCoversEveryColumnAndCoarseEveryTenth()
{
    sBandFixture f;
    f.band.SetGain(2048);
    f.band.SetFrequency(33660);

    // The coarse pass fills 65 values, one for every tenth column 0, 10, ... 640, and its path
    // ends at x 640; it leaves the fine pass pending with the back end's update timer running.
    f.band.UpdateSPlaneCalculation(false);
    QCOMPARE(int(f.band.GetDbValues().size()), 65);
    const QPainterPath coarse = f.band.GetLinePath()->GetPath();
    QCOMPARE(coarse.elementAt(coarse.elementCount() - 1).x, 640.0);
    QVERIFY(f.band.IsFinePending());
    QVERIFY(f.backEnd.IsUpdateTimerRunning());
    for (int i = 0; i < 65; ++i) {
        // Each coarse value must match the reference bell (type 0) at code 33660 and gain 2048,
        // that is +8 dB, taken at column 10 * i, to within 1e-6.
        const double expected = ReferenceBandDb(0, 33660, 2048, 0.404, ReferenceColumnOmega(10 * i));
        QVERIFY(std::abs(f.band.GetDbValues()[std::size_t(i)] - expected) < 1e-6);
    }

    // The fine pass fills one value per column, 650 in all, and its path runs from x 0 to 649.
    f.band.UpdateSPlaneCalculation(true);
    QCOMPARE(int(f.band.GetDbValues().size()), 650);
    const QPainterPath fine = f.band.GetLinePath()->GetPath();
    QCOMPARE(fine.elementAt(0).x, 0.0);
    QCOMPARE(fine.elementAt(fine.elementCount() - 1).x, 649.0);
}

void cPEQQmlBand2Test::calculation_pathsRunFromAndBackToTheZeroLine()
{
    sBandFixture f;
    // -2048 is -8 dB, placed at the frequency of column 324.
    f.band.SetGain(-2048);
    f.band.SetFrequency(ReferenceColumnCode(324));
    f.Settle();

    const QPainterPath line = f.band.GetLinePath()->GetPath();
    const QPainterPath fill = f.band.GetPath()->GetPath();
    QCOMPARE(QPointF(fill.elementAt(0)), QPointF(0.0, 163.0));
    QCOMPARE(QPointF(fill.elementAt(1)), QPointF(line.elementAt(0)));
    // Past the graph's right edge, then closed back to the start.
    QCOMPARE(QPointF(fill.elementAt(fill.elementCount() - 2)), QPointF(650.0, 163.0));
    QCOMPARE(QPointF(fill.elementAt(fill.elementCount() - 1)), QPointF(0.0, 163.0));
    // The three extra elements are the start on the zero line, the point past the right edge and
    // the closing point.
    QCOMPARE(fill.elementCount(), line.elementCount() + 3);
    // -8 dB at the peak: the curve's lowest point (within what simplifying drops).
    QVERIFY(std::abs(line.boundingRect().bottom() - f.backEnd.GainToY(-8.0)) < 0.1);
}

void cPEQQmlBand2Test::calculation_widthIndexAbove44IsLoggedAndUsesTheNarrowest()
{
    sBandFixture f;
    f.band.SetGain(1536);
    f.band.SetFrequency(ReferenceColumnCode(300));
    // 0x2D00 is 11520, whose high byte 45 is one past index 44. The log names it, and column 290
    // must match the reference taken with the narrowest width's figure, 34.623.
    f.band.SetWidth(0x2D00);
    cLogCapture log;

    f.band.UpdateSPlaneCalculation(true);

    QCOMPARE(log.Count(QStringLiteral("Width index out of range 45")), 1);
    const double expected = ReferenceBandDb(0, ReferenceColumnCode(300), 1536, 34.623, ReferenceColumnOmega(290));
    QVERIFY(std::abs(f.band.GetDbValues()[290] - expected) < 1e-6);
}

void cPEQQmlBand2Test::graphDragPoint_isTheBandsPointAsFractions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("gain");
    QTest::addColumn<QPointF>("point");

    // x is (code - 10699) / 45923 and y is (20 - dB) / 40: 2560 is +10 dB, giving 0.25, and -5120
    // is -20 dB, giving 1.0.
    QTest::newRow("bell at 20 Hz, +10 dB") << 0 << 10699 << 2560 << QPointF(0.0, 0.25);
    QTest::newRow("notch at 20 kHz, -20 dB") << 5 << 56622 << -5120 << QPointF(1.0, 1.0);
    // A low-pass has no gain, so its point stays on the 0 dB line at 0.5 whatever gain it holds;
    // 33660 - 10699 = 22961.
    QTest::newRow("low-pass midway: no gain, on the 0 dB line") << 3 << 33660 << 2560 << QPointF(22961 / 45923.0, 0.5);
}

void cPEQQmlBand2Test::graphDragPoint_isTheBandsPointAsFractions()
{
    QFETCH(int, type);
    QFETCH(int, frequency);
    QFETCH(int, gain);
    QFETCH(QPointF, point);
    sBandFixture f;
    f.band.SetType(UBYTE(type));
    QSignalSpy moved(&f.band, &cPEQQmlBandBase2::graphDragPointChanged);

    f.band.SetFrequency(UWORD(frequency));
    f.band.SetGain(GAIN(gain));

    QCOMPARE(f.band.graphDragPoint(), point);
    // The 10699 row expects one signal because that frequency equals the code a band holds before
    // any change, as the back-end-less test below shows; the other rows signal for both setters.
    QCOMPARE(moved.count(), frequency == 10699 ? 1 : 2);
}

void cPEQQmlBand2Test::withoutBackEnd_nothingIsCalculatedOrMoved()
{
    cPEQQmlBand2 band;
    QSignalSpy path(band.GetLinePath(), &QPainterPathWrapper::painterPathChanged);

    band.SetNumberOfPoints(649);
    band.setDragPos(300, 100);
    band.setPinchDelta(2.0);
    band.SetGain(768);
    band.UpdateSPlaneCalculation(true);

    // With no back end, drag and pinch leave frequency 10699 and width 0 unchanged; only SetGain
    // still stores its code, 768 (3 dB).
    QCOMPARE(band.graphDragPoint(), QPointF());
    QCOMPARE(band.GetFrequency(), UWORD(10699));
    QCOMPARE(band.GetWidth(), UWORD(0));
    QCOMPARE(band.GetGain(), GAIN(768));
    QVERIFY(band.GetDbValues().empty());
    QVERIFY(!band.IsFinePending() && !band.IsCoarsePending());
    QCOMPARE(path.count(), 0);
}

void cPEQQmlBand2Test::setType_fromQmlAnnouncesAndFromTheDriverCalculates()
{
    sBandFixture f;
    QSignalSpy typeChanged(&f.band, &cPEQQmlBand2::typeChanged);
    QSignalSpy point(&f.band, &cPEQQmlBandBase2::graphDragPointChanged);

    // The lower-case setter signals the type and moves the point but leaves no coarse pass
    // pending; SetType below leaves one pending.
    f.band.setType(nPEQ::LFSHELF);
    QCOMPARE(f.band.GetType(), UBYTE(nPEQ::LFSHELF));
    QCOMPARE(typeChanged.count(), 1);
    QCOMPARE(point.count(), 1);
    QVERIFY(!f.band.IsCoarsePending());

    f.band.SetType(nPEQ::HFSHELF);
    QCOMPARE(typeChanged.count(), 2);
    QVERIFY(f.band.IsCoarsePending());

    // A type the graph does not know reads as a bell.
    f.band.SetType(12);
    QCOMPARE(f.band.GetType(), UBYTE(12));
    QCOMPARE(f.band.GetEQType(), nPEQ::BELL);
    // Unlike type 0, whose width and gain the pinch and drag tests change, this type reports
    // neither gain nor width.
    QVERIFY(!f.band.HasGain() && !f.band.HasWidth());
}

void cPEQQmlBand2Test::rangeProperties_storeCodesAndSignalOnlyChanges()
{
    cPEQQmlBand2 band;
    QSignalSpy frequencyMin(&band, &cPEQQmlBandBase2::frequencyRangeMinChanged);
    QSignalSpy gainMax(&band, &cPEQQmlBandBase2::gainRangeMaxChanged);

    band.SetFrequencyRangeMinHz(100.0);
    // 100.001 Hz gives the same code, 21398, so only the first call signals; setting an equal dB
    // value twice also signals once.
    band.SetFrequencyRangeMinHz(100.001);
    band.SetGainRangeMaxDb(6.5);
    band.SetGainRangeMaxDb(6.5);

    QCOMPARE(band.GetFrequencyRangeMin(), UWORD(21398));
    QCOMPARE(frequencyMin.count(), 1);
    QCOMPARE(band.GetGainRangeMaxDb(), 6.5);
    QCOMPARE(gainMax.count(), 1);
}
