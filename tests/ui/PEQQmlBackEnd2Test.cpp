/*
 * Tests the QML back end of the EQ graph without a window. It checks pixel-to-value conversions,
 * grid lines and labels, layout changes, the timed coarse-then-fine redraw, the combined curve,
 * the QML band list, and the two-way binding to a driver. Expected pixels are worked out from the
 * frequency-code formula in ReferenceX, and from 8.125 pixels per dB around a fixed zero row. A
 * recording driver logs each write as text, so graph-to-driver traffic is compared as a list of
 * strings. Tests that need a settled layout call SettleGraph before measuring.
 */
#include "ui/PEQQmlBackEnd2Test.h"

#include "ui/GraphTestSupport.h"
#include "ui/RecordingPEQDriver.h"
#include "ui/ReferenceResponse.h"
#include "ui/eq/HPFQmlBand2.h"
#include "ui/eq/PEQQmlBackEnd2.h"
#include "ui/eq/PEQQmlBand2.h"
#include "ui/eq/PEQScaleText.h"
#include "ui/eq/PainterPathWrapper.h"

#include <QPainterPath>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

constexpr double kPixelsPerDb = 8.125; // 325 pixels for 40 dB

// One straight grid line. The equality operator and the toString below let QCOMPARE compare and
// print lists of lines.
struct sLine {
    QPointF mFrom;
    QPointF mTo;
    bool operator==(const sLine& other) const { return mFrom == other.mFrom && mTo == other.mTo; }
};

/// The straight lines of a path made of move-line pairs.
QList<sLine> Lines(const QPainterPath& path)
{
    QList<sLine> lines;
    // Reads elements in pairs, assuming the path alternates a move and a line. An odd element left
    // at the end is ignored.
    for (int i = 0; i + 1 < path.elementCount(); i += 2) {
        lines.append({path.elementAt(i), path.elementAt(i + 1)});
    }
    return lines;
}

/// The pixel column of a frequency, from the code's definition.
double ReferenceX(double hz)
{
    // 4608 codes per octave of hz / 4. For example, 1 kHz gives int(log2(250) * 4608) = 36706, and
    // 20 Hz gives 10699, the lowest code.
    const int code = int(std::log10(hz * 0.25) / std::log10(2.0) * 4608.0);
    // Spreads codes 10699 to 56622 over 649 pixels: 1 kHz gives 26007 * 649 / 45923 ≈ 367.54.
    return (code - 10699) * 649.0 / (56622 - 10699);
}

sLine Vertical(double hz, double bottom = 325.0)
{
    // Grid lines are drawn at a pixel's centre: 367.54 truncates to 367 and becomes 367.5.
    const double x = std::trunc(ReferenceX(hz)) + 0.5;
    return {{x, 0.0}, {x, bottom}};
}

sLine Horizontal(double y)
{
    return {{0.0, y}, {649.0, y}};
}

/// The curve's dB at each point of a path line drawn by the graph.
QList<QPair<int, double>> CurvePoints(const QPainterPath& line)
{
    QList<QPair<int, double>> points;
    for (int i = 0; i < line.elementCount(); ++i) {
        const QPointF point = line.elementAt(i);
        // Inverts the gain row mapping: y 163 gives 20 - 162.5 / 8.125 = 0 dB, and y 0.5 gives +20
        // dB.
        points.append({int(point.x()), 20.0 - (point.y() - 0.5) / kPixelsPerDb});
    }
    return points;
}

/// A back end with two parametric bands and a recording driver bound.
struct sGraphFixture {
    cPEQQmlBackEnd2 backEnd;
    cPEQQmlBand2 low;
    cPEQQmlBand2 high;
    // Held in a unique_ptr so that a test can destroy the driver while the back end still points
    // at it.
    std::unique_ptr<cRecordingPEQDriver> driver = std::make_unique<cRecordingPEQDriver>(2);

    sGraphFixture()
    {
        // The bands are appended before the driver is bound, so binding pushes the driver's values
        // into both of them.
        backEnd.AppendBand(&low);
        backEnd.AppendBand(&high);
        backEnd.setDriver(driver.get());
        SettleGraph(backEnd);
        // Clears the writes caused by setup, so each test sees only the writes it causes itself.
        driver->mWrites.clear();
    }
};

// Found by QTest through argument lookup when a QCOMPARE of lines fails, so the failure message
// shows coordinates.
char* toString(const sLine& line)
{
    return QTest::toString(QStringLiteral("(%1, %2)-(%3, %4)")
                               .arg(line.mFrom.x())
                               .arg(line.mFrom.y())
                               .arg(line.mTo.x())
                               .arg(line.mTo.y()));
}

} // namespace

void cPEQQmlBackEnd2Test::initTestCase()
{
    RegisterEQSignalTypes();
}

void cPEQQmlBackEnd2Test::defaultGeometry_converts_data()
{
    QTest::addColumn<QString>("conversion");
    QTest::addColumn<double>("argument");
    QTest::addColumn<double>("expected");

    QTest::newRow("column 0 is 20 Hz") << "XToFreqCode" << 0.0 << 10699.0;
    QTest::newRow("column 325") << "XToFreqCode" << 325.0 << double(ReferenceColumnCode(325));
    QTest::newRow("column 649 is 20 kHz") << "XToFreqCode" << 649.0 << 56622.0;
    // Columns outside 0 to 649 are clamped to the end codes and not extrapolated.
    QTest::newRow("columns right of the graph held") << "XToFreqCode" << 1000.0 << 56622.0;
    QTest::newRow("columns left of the graph held") << "XToFreqCode" << -5.0 << 10699.0;
    QTest::newRow("1 kHz code to x") << "FreqCodeToX" << 36706.0 << (36706 - 10699) * 649.0 / 45923;
    QTest::newRow("20 kHz code to x") << "FreqCodeToX" << 56622.0 << 649.0;
    QTest::newRow("200 Hz code normalised") << "FreqCodeToNormalised" << 26007.0 << (26007 - 10699) / 45923.0;
    QTest::newRow("row 0 is +20 dB") << "YToGain" << 0.0 << 5120.0;
    // (20 - 163 / 8.125) * 256 = -15.75. Row 163 is just past 0 dB, so its gain is slightly
    // negative.
    QTest::newRow("row 163") << "YToGain" << 163.0 << (20.0 - 163.0 / kPixelsPerDb) * 256.0;
    QTest::newRow("rows below the graph held") << "YToGain" << 400.0 << -5120.0;
    QTest::newRow("0 dB row") << "GainToY" << 0.0 << 163.0;
    QTest::newRow("+20 dB row") << "GainToY" << 20.0 << 0.5;
    // Normalised gain counts down from the top: (20 - 10) / 40 = 0.25, and (20 - (-20)) / 40 = 1.
    QTest::newRow("+10 dB normalised") << "GainToNormalised" << 10.0 << 0.25;
    QTest::newRow("-20 dB normalised") << "GainToNormalised" << -20.0 << 1.0;
}

void cPEQQmlBackEnd2Test::defaultGeometry_converts()
{
    QFETCH(QString, conversion);
    QFETCH(double, argument);
    QFETCH(double, expected);
    cPEQQmlBackEnd2 backEnd;
    double result = 0.0;
    if (conversion == QLatin1String("XToFreqCode")) {
        result = backEnd.XToFreqCode(int(argument));
    } else if (conversion == QLatin1String("FreqCodeToX")) {
        result = backEnd.FreqCodeToX(UWORD(argument));
    } else if (conversion == QLatin1String("FreqCodeToNormalised")) {
        result = backEnd.FreqCodeToNormalised(UWORD(argument));
    } else if (conversion == QLatin1String("YToGain")) {
        result = backEnd.YToGain(int(argument));
    } else if (conversion == QLatin1String("GainToY")) {
        result = backEnd.GainToY(argument);
    } else {
        result = backEnd.GainToNormalised(argument);
    }
    QCOMPARE(result, expected);
    // Every row also checks the default geometry: 325 pixels over 40 dB, with zero at row 163.5.
    QCOMPARE(backEnd.GetPixelsPerDb(), kPixelsPerDb);
    QCOMPARE(backEnd.GetZeroYPos(), 163.5);
}

void cPEQQmlBackEnd2Test::defaultGrid_linesAtTheDecadeSteps()
{
    cPEQQmlBackEnd2 backEnd;
    QList<sLine> major;
    QList<sLine> minor;
    for (double decade : {10.0, 100.0, 1000.0}) {
        // Builds the expected grid: 20 to 90 Hz, 200 to 900 Hz and 2 to 9 kHz are minor lines, 100
        // Hz, 1 kHz and 10 kHz are major, so there are 24 minor vertical lines.
        for (int step = decade == 10.0 ? 2 : 1; step <= 9; ++step) {
            (step == 1 ? major : minor).append(Vertical(decade * step));
        }
    }
    major.append(Vertical(10000.0));
    // 0 dB is major; +20 and -20 dB touch the edges and are left out.
    major.append(Horizontal(163.5));
    // ±6 dB and ±12 dB from 163.5 at 8.125 pixels per dB: 163.5 ∓ 48.75 and 163.5 ∓ 97.5.
    for (double y : {66.0, 114.75, 212.25, 261.0}) {
        minor.append(Horizontal(y));
    }

    QCOMPARE(Lines(backEnd.GetScaleMajorPath()->GetPath()), major);
    QCOMPARE(Lines(backEnd.GetScaleMinorPath()->GetPath()), minor);
}

void cPEQQmlBackEnd2Test::defaultLabels_textsAndPositions()
{
    cPEQQmlBackEnd2 backEnd;
    QStringList texts;
    QList<QPointF> positions;
    for (const cPEQScaleText* text : backEnd.GetScaleTexts()) {
        texts << text->GetScaleText();
        positions << text->GetPosition();
    }

    // The dB labels carry no sign. Their rows sit half a pixel above the matching grid lines, for
    // example 66 - 0.5 = 65.5.
    QCOMPARE(texts, QStringLiteral("50 100 200 500 1k 2k 5k 10k 12 6 0 6 12").split(QLatin1Char(' ')));
    const double frequencies[] = {50, 100, 200, 500, 1000, 2000, 5000, 10000};
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(positions[i], QPointF(ReferenceX(frequencies[i]), 325.0));
    }
    const double rows[] = {65.5, 114.25, 163.0, 211.75, 260.5};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(positions[8 + i], QPointF(0.0, rows[i]));
    }
}

void cPEQQmlBackEnd2Test::yScaleMargin_dropsLinesLeftOfItButKeepsTheDecadeCount()
{
    cPEQQmlBackEnd2 backEnd;
    QSignalSpy margin(&backEnd, &cPEQQmlBackEnd2::yScaleMarginChanged);

    // A Y-scale margin of 40 hides vertical lines left of x 40. The X-scale margin of 20 shortens
    // them to 305 and moves the frequency labels up from 325 to 315.
    backEnd.SetYScaleMargin(40.0f);
    backEnd.SetXScaleMargin(20.0f);

    // Only the Y margin is spied on, so the X margin setter must not raise this signal.
    QCOMPARE(margin.count(), 1);
    const QList<sLine> major = Lines(backEnd.GetScaleMajorPath()->GetPath());
    QCOMPARE(major.mid(0, 3), QList<sLine>({Vertical(100, 305), Vertical(1000, 305), Vertical(10000, 305)}));
    const QList<sLine> minor = Lines(backEnd.GetScaleMinorPath()->GetPath());
    // 20 Hz (x 0) and 30 Hz (x 38) lie left of the margin.
    QCOMPARE(minor.first(), Vertical(40, 305));
    // 24 vertical lines minus the two left of the margin, plus the 4 minor dB lines. Frequencies
    // are still mapped over the full width, so the decades do not move.
    QCOMPARE(minor.size(), 22 + 4);
    QCOMPARE(backEnd.GetScaleTexts().first()->GetPosition(), QPointF(ReferenceX(50), 315.0));
    QCOMPARE(backEnd.GetScaleTexts().last()->GetPosition(), QPointF(20.0, 260.5));
}

void cPEQQmlBackEnd2Test::setWidth_fuzzyEqualWidthSignalsNothing()
{
    cPEQQmlBackEnd2 backEnd;
    QSignalSpy width(&backEnd, &cPEQQmlBackEnd2::widthChanged);

    // The default width is 649; a difference of 1e-10 counts as equal and must not signal.
    backEnd.setWidth(649.0 + 1e-10);
    QCOMPARE(width.count(), 0);
    backEnd.setWidth(650.0);
    QCOMPARE(width.count(), 1);
    QCOMPARE(width.at(0).at(0).toDouble(), 650.0);
}

void cPEQQmlBackEnd2Test::sizeChange_laysOutAgainOnlyWhenAllowed()
{
    cPEQQmlBackEnd2 backEnd;
    cPEQQmlBand2 band;
    backEnd.AppendBand(&band);
    SettleGraph(backEnd);

    // While size changes are not allowed, a new width and height are held and the pixel width
    // stays 649.
    backEnd.setWidth(1000.0);
    backEnd.setHeight(400.0);
    QCOMPARE(backEnd.GetWidthPixels(), 649);

    backEnd.SetAllowSizeChanges(true);
    SettleGraph(backEnd);

    QCOMPARE(backEnd.GetWidthPixels(), 1000);
    QCOMPARE(backEnd.GetHeightPixels(), 400);
    // 400 pixels over 40 dB gives 10 pixels per dB.
    QCOMPARE(backEnd.GetPixelsPerDb(), 10.0);
    QCOMPARE(backEnd.GetZeroYPos(), 200.5);
    // One dB value per column, including both ends: 1000 + 1.
    QCOMPARE(int(band.GetDbValues().size()), 1001);
    QCOMPARE(int(backEnd.GetColumnOmegaSquared().size()), 1001);
}

void cPEQQmlBackEnd2Test::zeroWidthAndEmptyGainRange_neverDivideByZero()
{
    cPEQQmlBackEnd2 backEnd;
    cPEQQmlBand2 band;
    backEnd.AppendBand(&band);
    band.SetGain(1536);

    // A zero width and a gain range of zero span are the inputs that could divide by zero. The
    // test only needs every result to stay finite.
    backEnd.setWidth(0.0);
    backEnd.SetGainRangeMin(10);
    backEnd.SetGainRangeMax(10);
    backEnd.setQMLPEQObjectAndStart();
    SettleGraph(backEnd);
    band.setDragPos(300, 100);
    SettleGraph(backEnd);

    // With no width, every column maps to the lowest code.
    QCOMPARE(backEnd.XToFreqCode(300), UWORD(10699));
    QCOMPARE(backEnd.GetPixelsPerDb(), 0.0);
    // 10 dB at 256 per dB. With an empty range, every row gives that one gain.
    QCOMPARE(backEnd.YToGain(100), 2560.0);
    QCOMPARE(backEnd.GainToNormalised(3.0), 0.0);
    QVERIFY(std::isfinite(backEnd.GetZeroYPos()));
    QVERIFY(std::isfinite(band.graphDragPoint().x()) && std::isfinite(band.graphDragPoint().y()));
    for (const double db : band.GetDbValues()) {
        QVERIFY(std::isfinite(db));
    }
}

void cPEQQmlBackEnd2Test::burstOfEdits_givesOneCoarsePassThenOneFinePass()
{
    cPEQQmlBackEnd2 backEnd;
    cPEQQmlBand2 dragged;
    cPEQQmlBand2 driven;
    backEnd.AppendBand(&dragged);
    backEnd.AppendBand(&driven);
    SettleGraph(backEnd);
    QSignalSpy draggedPath(dragged.GetLinePath(), &QPainterPathWrapper::painterPathChanged);
    QSignalSpy drivenPath(driven.GetLinePath(), &QPainterPathWrapper::painterPathChanged);
    QSignalSpy combined(backEnd.GetCombinedPathLine(), &QPainterPathWrapper::painterPathChanged);
    QSignalSpy point(&dragged, &cPEQQmlBandBase2::graphDragPointChanged);

    // Ten edits in a row only mark the bands dirty and start the update timer. No path or
    // drag-point signal fires until a pass runs.
    for (int i = 0; i < 10; ++i) {
        dragged.setDragPos(100 + 10 * i, 100 - i);
        driven.SetGain(GAIN(256 * i));
    }
    QCOMPARE(draggedPath.count() + drivenPath.count() + combined.count(), 0);
    QCOMPARE(point.count(), 0);
    QVERIFY(backEnd.IsUpdateTimerRunning());

    // The first pass is coarse: 65 values, one for every 10th of the 650 columns. Each path
    // signals once and the timer keeps running for the fine pass.
    backEnd.ProcessUpdate();
    QCOMPARE(int(dragged.GetDbValues().size()), 65);
    QCOMPARE(int(driven.GetDbValues().size()), 65);
    QCOMPARE(draggedPath.count(), 1);
    QCOMPARE(drivenPath.count(), 1);
    QCOMPARE(combined.count(), 1);
    QCOMPARE(point.count(), 1);
    QVERIFY(backEnd.IsUpdateTimerRunning());

    // The fine pass fills all 650 columns, signals each path a second time and stops the timer.
    backEnd.ProcessUpdate();
    QCOMPARE(int(dragged.GetDbValues().size()), 650);
    QCOMPARE(int(driven.GetDbValues().size()), 650);
    QCOMPARE(draggedPath.count(), 2);
    QCOMPARE(drivenPath.count(), 2);
    QCOMPARE(combined.count(), 2);
    QVERIFY(!backEnd.IsUpdateTimerRunning());
}

void cPEQQmlBackEnd2Test::updatePass_withNothingPendingOnlyStopsTheTimer()
{
    cPEQQmlBackEnd2 backEnd;
    cPEQQmlBand2 band;
    backEnd.AppendBand(&band);
    SettleGraph(backEnd);
    QSignalSpy path(band.GetLinePath(), &QPainterPathWrapper::painterPathChanged);
    QSignalSpy labels(&backEnd, &cPEQQmlBackEnd2::scaleTextListChanged);

    // Update starts the timer; a pass with no dirty band must stop it without redrawing or
    // relabelling.
    backEnd.Update();
    backEnd.ProcessUpdate();

    QVERIFY(!backEnd.IsUpdateTimerRunning());
    QCOMPARE(path.count(), 0);
    QCOMPARE(labels.count(), 0);
}

void cPEQQmlBackEnd2Test::combinedCurve_readsEachBandByItsOwnArray()
{
    cPEQQmlBackEnd2 backEnd;
    cPEQQmlBand2 bell;
    cHPFQmlBand2 highPass;
    backEnd.AppendBand(&bell);
    backEnd.AppendBand(&highPass);
    const UWORD bellCode = ReferenceColumnCode(400);
    const UWORD highPassCode = ReferenceColumnCode(150);
    bell.SetFrequency(bellCode);
    bell.SetGain(1536);
    bell.SetWidth(0x1400);
    highPass.SetFrequency(highPassCode);
    highPass.SetType(2);
    SettleGraph(backEnd);

    // A coarse pass: the bell holds every 10th column, the high-pass every one.
    bell.SetType(0);
    // Setting the types again after settling marks both bands dirty, so the next pass is a fresh
    // coarse one.
    highPass.SetType(2);
    backEnd.ProcessUpdate();
    QCOMPARE(int(bell.GetDbValues().size()), 65);
    // The high-pass band still holds a value for every column during a coarse pass, so the two
    // bands must be read with different column steps.
    QCOMPARE(int(highPass.GetDbValues().size()), 650);

    const QList<QPair<int, double>> points = CurvePoints(backEnd.GetCombinedPathLine()->GetPath());
    QVERIFY(points.size() > 10);
    for (const auto& [column, db] : points) {
        const double omega = ReferenceColumnOmega(column);
        // The sum of both bands at that column's omega, from the reference formulas, must match
        // within 1e-6. A bell read at the wrong index would miss.
        const double expected = ReferenceBandDb(0, bellCode, 1536, 1.415, omega) + ReferenceHighPassDb(2, highPassCode, omega);
        QVERIFY2(std::abs(db - expected) < 1e-6, qPrintable(QStringLiteral("column %1").arg(column)));
    }
    // The last coarse column is 64 * 10 = 640.
    QCOMPARE(points.last().first, 640);
}

void cPEQQmlBackEnd2Test::combinedCurve_leavesOutBypassedAndUnaddedBands()
{
    cPEQQmlBackEnd2 backEnd;
    cPEQQmlBand2 kept;
    cPEQQmlBand2 bypassed;
    cPEQQmlBand2 unadded;
    for (cPEQQmlBand2* band : {&kept, &bypassed, &unadded}) {
        backEnd.AppendBand(band);
        band->SetFrequency(33660);
        band->SetGain(768);
    }
    bypassed.setBypassed(true);
    unadded.SetAddToCombined(false);
    SettleGraph(backEnd);

    const QList<QPair<int, double>> points = CurvePoints(backEnd.GetCombinedPathLine()->GetPath());
    for (const auto& [column, db] : points) {
        // Only the kept band adds to the curve: the bypassed one and the one excluded with
        // SetAddToCombined(false) are left out.
        QVERIFY(std::abs(db - kept.GetDbValues()[std::size_t(column)]) < 1e-9);
    }
    const QPainterPath fill = backEnd.GetCombinedPath()->GetPath();
    // The fill path starts on the 0 dB row at x 0 and returns to it at x 649 before closing.
    QCOMPARE(QPointF(fill.elementAt(0)), QPointF(0.0, 163.0));
    QCOMPARE(QPointF(fill.elementAt(fill.elementCount() - 2)), QPointF(649.0, 163.0));
}

void cPEQQmlBackEnd2Test::bandList_appendCountAtAndClearFromQml()
{
    cPEQQmlBackEnd2 backEnd;
    cPEQQmlBand2 first;
    cHPFQmlBand2 second;
    QSignalSpy changed(&backEnd, &cPEQQmlBackEnd2::bandListChanged);
    QQmlListProperty<cPEQQmlBandBase2> list = backEnd.GetBandList();

    list.append(&list, &first);
    list.append(&list, &second);
    QCOMPARE(list.count(&list), 2);
    QCOMPARE(list.at(&list, 1), &second);
    // An index past the end gives nullptr and not an error.
    QCOMPARE(list.at(&list, 2), nullptr);
    // Appending through the QML list also gives the band its back end.
    QCOMPARE(first.GetBackEnd(), &backEnd);

    list.clear(&list);
    QCOMPARE(list.count(&list), 0);
    // Two appends and one clear, with one signal each.
    QCOMPARE(changed.count(), 3);
}

void cPEQQmlBackEnd2Test::allBandsBypassed_followsTheBands()
{
    cPEQQmlBackEnd2 backEnd;
    // An empty band list counts as all bypassed.
    QVERIFY(backEnd.GetAllBandsBypassed());
    cPEQQmlBand2 band;
    backEnd.AppendBand(&band);
    QSignalSpy changed(&backEnd, &cPEQQmlBackEnd2::allBandsBypassedChanged);
    QVERIFY(!backEnd.GetAllBandsBypassed());

    backEnd.SetBypass(0, true);

    QVERIFY(backEnd.GetAllBandsBypassed());
    QCOMPARE(changed.count(), 1);
}

void cPEQQmlBackEnd2Test::driverValues_reachTheBandsAtBindingAndLater()
{
    cPEQQmlBackEnd2 backEnd;
    cPEQQmlBand2 low;
    cPEQQmlBand2 high;
    backEnd.AppendBand(&low);
    backEnd.AppendBand(&high);
    cRecordingPEQDriver driver(2);
    driver.mBands[1] = {768, 40000, 0x1400, 2, 20000, 50000, true};
    driver.mFullyBypassed = true;
    QSignalSpy fully(&backEnd, &cPEQQmlBackEnd2::fullyBypassedChanged);

    // Binding copies the driver's current values into each band by index, and raises
    // fullyBypassedChanged once from the driver's flag.
    backEnd.setDriver(&driver);

    QCOMPARE(high.GetGain(), GAIN(768));
    QCOMPARE(high.GetFrequency(), UWORD(40000));
    QCOMPARE(high.GetWidth(), UWORD(0x1400));
    QCOMPARE(high.GetType(), UBYTE(2));
    QCOMPARE(high.GetFrequencyRangeMin(), UWORD(20000));
    QCOMPARE(high.GetFrequencyRangeMax(), UWORD(50000));
    QVERIFY(high.IsBypassed());
    // Band 0 keeps the recording driver's default frequency of 0.
    QCOMPARE(low.GetFrequency(), UWORD(0));
    QCOMPARE(fully.count(), 1);

    // After binding, driver signals are routed to the band of the same index. The band-pass
    // frequency goes to every band.
    emit driver.FreqChanged(0, 30000);
    emit driver.GainChanged(0, -512);
    emit driver.BandPassFreqChanged(21398);

    QCOMPARE(low.GetFrequency(), UWORD(30000));
    QCOMPARE(low.GetGain(), GAIN(-512));
    QCOMPARE(low.GetBandPassFreq(), UWORD(21398));
    QCOMPARE(high.GetBandPassFreq(), UWORD(21398));
    // Values from the driver are not written back to it.
    QVERIFY(driver.mWrites.filter(QStringLiteral("WriteBandFreq")).isEmpty());
}

void cPEQQmlBackEnd2Test::driverToGraph_bandTheListLacksChangesNothing()
{
    sGraphFixture f;
    QSignalSpy point(&f.low, &cPEQQmlBandBase2::graphDragPointChanged);

    // Band 2, 0xFFFFFFFF, 7 and 99 are all outside the two-band list. They must be ignored and
    // must not start the update timer.
    emit f.driver->FreqChanged(2, 30000);
    emit f.driver->GainChanged(0xFFFFFFFFu, 512);
    f.backEnd.SetBandType(7, 1);
    f.backEnd.SetBypass(2, true);
    f.backEnd.SetBandFreqRange(99, 1, 2);

    QCOMPARE(point.count(), 0);
    QVERIFY(!f.backEnd.IsUpdateTimerRunning());
}

void cPEQQmlBackEnd2Test::graphEdits_areWrittenToTheDriver()
{
    sGraphFixture f;
    f.high.SetType(0);

    // The drag writes the frequency code of column 300 and the gain of row 100: int((20 - 100 /
    // 8.125) * 256) = 1969.
    f.high.setDragPos(300, 100);
    // Closing the fingers by 1 mm narrows the band by 227 width steps.
    f.high.setPinchDelta(-1.0);
    // With no range set, the full code span 10699 to 56622 is written.
    f.backEnd.BandFreqRangeChanged(1);
    f.backEnd.BandTypeChanged(1);

    const UWORD code = ReferenceColumnCode(300);
    const int gain = int((20.0 - 100 / kPixelsPerDb) * 256.0);
    QCOMPARE(f.driver->mWrites,
             QList<QString>({QStringLiteral("WriteBandFreq 1 %1").arg(code), QStringLiteral("WriteBandGain 1 %1").arg(gain),
                             QStringLiteral("WriteBandWidthIndex 1 227"),
                             QStringLiteral("WriteBandFreqRange 1 10699 56622"), QStringLiteral("WriteBandEQType 1 0")}));
}

void cPEQQmlBackEnd2Test::graphToDriver_bandTheListLacksWritesNothing_data()
{
    QTest::addColumn<int>("band");

    QTest::newRow("band n") << 2;
    QTest::newRow("negative") << -1;
    // 258 is beyond a byte; its low byte, 2, is also outside the two-band list.
    QTest::newRow("beyond a byte") << 258;
}

void cPEQQmlBackEnd2Test::graphToDriver_bandTheListLacksWritesNothing()
{
    QFETCH(int, band);
    sGraphFixture f;

    f.backEnd.BandFreqChanged(band);
    f.backEnd.BandGainChanged(band);
    f.backEnd.BandWidthChanged(band);
    f.backEnd.BandFreqRangeChanged(band);
    f.backEnd.BandTypeChanged(band);

    QVERIFY(f.driver->mWrites.isEmpty());
}

void cPEQQmlBackEnd2Test::clearedBands_areDisconnected()
{
    sGraphFixture f;

    // After clearing, the bands' own edits must no longer reach the driver.
    f.backEnd.ClearBands();
    f.low.setDragPos(300, 100);
    f.low.setPinchDelta(-2.0);

    QVERIFY(f.driver->mWrites.isEmpty());
}

void cPEQQmlBackEnd2Test::setQMLPEQObjectAndStart_twiceConnectsABandOnce()
{
    sGraphFixture f;

    // Starting twice must not connect a band twice; a second connection would write the frequency
    // twice.
    f.backEnd.setQMLPEQObjectAndStart();
    f.backEnd.setQMLPEQObjectAndStart();
    f.low.setDragPos(300, 163);

    QCOMPARE(f.driver->mWrites.filter(QStringLiteral("WriteBandFreq")).size(), 1);
}

void cPEQQmlBackEnd2Test::deletedDriver_isForgotten()
{
    sGraphFixture f;

    // The back end must drop its pointer when the driver is destroyed, and later drags and
    // band-pass changes must not use it.
    f.driver.reset();
    f.low.setDragPos(300, 100);
    f.backEnd.BandPassChanged();

    QCOMPARE(f.backEnd.GetDriver(), nullptr);
}

void cPEQQmlBackEnd2Test::setDriver_switchingLeavesTheOldDriverUnheard()
{
    sGraphFixture f;
    cRecordingPEQDriver next(2);
    next.mBands[0].mFreq = 20000;
    QSignalSpy driverChanged(&f.backEnd, &cPEQQmlBackEnd2::driverChanged);

    // Binding the same driver again raises no second driverChanged.
    f.backEnd.setDriver(&next);
    f.backEnd.setDriver(&next);
    // The old driver's signal must not reach the band. The drag after binding replaces the new
    // driver's 20000 with column 400's code.
    emit f.driver->FreqChanged(0, 45000);
    f.low.setDragPos(400, 163);

    QCOMPARE(driverChanged.count(), 1);
    QCOMPARE(f.low.GetFrequency(), ReferenceColumnCode(400));
    QVERIFY(f.driver->mWrites.isEmpty());
    QCOMPARE(next.mWrites.filter(QStringLiteral("WriteBandFreq")).size(), 1);
}

void cPEQQmlBackEnd2Test::setPinchDelta_onlyForABandOfTheList()
{
    sGraphFixture f;
    f.low.SetWidth(0x1400);
    QSignalSpy width(&f.low, &cPEQQmlBandBase2::WidthChanged);

    // Indices -1 and 2 are outside the list and are ignored; only band 0 changes width.
    f.backEnd.setPinchDelta(-1, 1.0);
    f.backEnd.setPinchDelta(2, 1.0);
    QCOMPARE(width.count(), 0);

    f.backEnd.setPinchDelta(0, 1.0);
    QCOMPARE(width.count(), 1);
}
