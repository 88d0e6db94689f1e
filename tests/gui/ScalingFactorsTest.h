/*
 * Declares the Qt Test slots for the scaling helpers. There is no init slot, because cleanup()
 * restores the global factors after each test.
 */
#pragma once

#include <QObject>

class cScalingFactorsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void factors_startAtOneAndFollowTheirSetters();
    void scaleIntoRange_placesValueInBar_data();
    void scaleIntoRange_placesValueInBar();
    void scaleIntoRange_emptyRangeLogsAndGivesZero();
    void scaledOffsets_followTheirFormulas();
    void ceilingQuotientPlus_staysDefined_data();
    void ceilingQuotientPlus_staysDefined();
};
