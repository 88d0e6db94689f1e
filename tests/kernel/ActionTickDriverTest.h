/*
 * Qt test slots for the action tick driver. Init gives each test a fresh kernel fixture and
 * cleanup destroys it, so buffered messages and registrations never carry over between tests.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cActionTickDriverTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void construction_queuesFirstTick();
    void tick_beforeRunningOnlyRunsParent();
    void tick_atMostTwoInFlight();
    void tick_suppressedWhileBufferBackedUp_data();
    void tick_suppressedWhileBufferBackedUp();
    void tick_afterDeliveryFlowsAgain();
    void ticksNotPostedByTheDriver_leaveTwoInFlightAtMost();
    void thread_ticksParentOnPreciseTimer();
    void destructor_leavesNetwork();

private:
    std::unique_ptr<cKernelFixture> mKernel;
};
