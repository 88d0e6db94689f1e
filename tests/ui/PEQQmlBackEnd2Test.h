/*
 * Declares the Qt Test class for the graph back end's tests. Each private slot is one test case,
 * and a slot ending in _data supplies the table of rows for the slot named without that suffix,
 * which Qt Test then runs once per row.
 */
#pragma once

#include <QObject>

class cPEQQmlBackEnd2Test : public QObject {
    Q_OBJECT
private slots:
    /* Qt Test calls initTestCase once, before the first test slot runs. */
    void initTestCase();
    void defaultGeometry_converts_data();
    void defaultGeometry_converts();
    void defaultGrid_linesAtTheDecadeSteps();
    void defaultLabels_textsAndPositions();
    void yScaleMargin_dropsLinesLeftOfItButKeepsTheDecadeCount();
    void setWidth_fuzzyEqualWidthSignalsNothing();
    void sizeChange_laysOutAgainOnlyWhenAllowed();
    void zeroWidthAndEmptyGainRange_neverDivideByZero();
    void burstOfEdits_givesOneCoarsePassThenOneFinePass();
    void updatePass_withNothingPendingOnlyStopsTheTimer();
    void combinedCurve_readsEachBandByItsOwnArray();
    void combinedCurve_leavesOutBypassedAndUnaddedBands();
    void bandList_appendCountAtAndClearFromQml();
    void allBandsBypassed_followsTheBands();
    void driverValues_reachTheBandsAtBindingAndLater();
    void driverToGraph_bandTheListLacksChangesNothing();
    void graphEdits_areWrittenToTheDriver();
    void graphToDriver_bandTheListLacksWritesNothing_data();
    void graphToDriver_bandTheListLacksWritesNothing();
    void clearedBands_areDisconnected();
    void setQMLPEQObjectAndStart_twiceConnectsABandOnce();
    void deletedDriver_isForgotten();
    void setDriver_switchingLeavesTheOldDriverUnheard();
    void setPinchDelta_onlyForABandOfTheList();
};
