/*
 * Declares the Qt test slots for cContinuousController. QTest runs each _data slot's rows through
 * the test of the same name, and calls init and cleanup around every test so that mKernel holds a
 * fresh kernel fixture each time.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cContinuousControllerTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void value_clampedByDriverStoredSoNextTickInformsNobody();
    void touched_readOnlyLoggedAndNotPassedOn();
    void range_upperBelowLowerLoggedAndStillPassedOn();
    void range_setsDriverAndClampsValue_data();
    void range_setsDriverAndClampsValue();
    void externalControl_nonZeroBecomesOne_data();
    void externalControl_nonZeroBecomesOne();
    void shortPayload_loggedAndDropped_data();
    void shortPayload_loggedAndDropped();
    void tick_firstOnlyTakesThenInformsValueAndTouched();
    void updateNewObject_answersStoredState_data();
    void updateNewObject_answersStoredState();
    void updateNewObject_externalControlLogs();
    void postValue_clampedIntoRangeAndDelivered_data();
    void postValue_clampedIntoRangeAndDelivered();
    void postRangeAndValue_postsRangeThenValue();

private:
    std::unique_ptr<cKernelFixture> mKernel;
};
