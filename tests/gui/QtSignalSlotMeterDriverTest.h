/*
 * Declares the Qt Test class for the meter driver. Its private slots run as test functions, and
 * each _data slot feeds table rows to the slot of the same name. A kernel fixture is held so that
 * tests can post messages to the driver and pump them.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cQtSignalSlotMeterDriverTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void construction_fromQmlDefaults();
    void construction_startAtZeroAndNoBallisticsMode();
    void normalise_data();
    void normalise();
    void update_newMeterEmitsEverythingOnce();
    void update_onlyPeakMovedEmitsPeakSignals();
    void bounds_notifyOnlyTheirOwnSignalOnChange();
    void linkToMeterSource_parameterFollowsNoBallistics_data();
    void linkToMeterSource_parameterFollowsNoBallistics();
    void readings_reachTheDriverThroughBallistics();
    void setAttackStep_copiedIntoTheBoundMeter();
    void resetMeterBallistics_takesNextReadingAsIs();
    void networkSteps_storedAndNotifiedEveryTime();
    void unbound_stepsStoredResetDoesNothing();
    void shortReading_loggedAndDropped();

private:
    /* Created in init() and reset in cleanup(), so each test gets its own kernel. */
    std::unique_ptr<cKernelFixture> mKernel;
};
