/*
 * Declares the filter design test class, whose private slots QTest runs in order; each `_data`
 * slot supplies the rows for the same-named test that follows it.
 */
#pragma once

#include <QObject>

class cFilterDesignTest : public QObject {
    Q_OBJECT
private slots:
    void bells_reachGainAtFrequencyAndUnityAtEnds_data();
    void bells_reachGainAtFrequencyAndUnityAtEnds();
    void bell_zeroGainHasNumeratorEqualToDenominator_data();
    void bell_zeroGainHasNumeratorEqualToDenominator();
    void constantQBell_boostAndCutAreInverses();
    void firstOrderShelves_followTheirPrototypes_data();
    void firstOrderShelves_followTheirPrototypes();
    void secondOrderShelves_reachGainAtTheirEnd_data();
    void secondOrderShelves_reachGainAtTheirEnd();
    void passSections_haveQAtTheirCorner_data();
    void passSections_haveQAtTheirCorner();
    void bandPass_isMinus3dBAtItsEdges();
    void allPasses_haveUnityMagnitude();
    void everyRoutine_givesStableFiniteSectionForHostileInput();
};
