/*
 * Declares the Qt Test slots for the meter net object. init builds a fresh kernel fixture before
 * each test and cleanup frees it after, and each *_data slot supplies the rows for the test slot
 * of the same name.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cMeterNetTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void meterValue_followsBallistics_data();
    void meterValue_followsBallistics();
    void meterValue_takeAsIsJumpsMeterAndPeak();
    void resetFlag_nextLevelTakenUnchanged();
    void peak_followsHold_data();
    void peak_followsHold();
    void meterValueAndPeak_setsBothWithoutBallistics();
    void steps_fromNetworkReachDriverAndBallistics();
    void settings_fromNetworkTakeEffect();
    void methods_passedOnToListenersOnceApplied_data();
    void methods_passedOnToListenersOnceApplied();
    void shortPayload_droppedAndLogged_data();
    void shortPayload_droppedAndLogged();
    void otherMethods_goToBaseAndAreNotPassedOn();

private:
    /* Created by init before every test slot and released by cleanup after it. */
    std::unique_ptr<cKernelFixture> mKernel;
};
