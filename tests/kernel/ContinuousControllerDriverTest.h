/*
 * Declares the Qt test slots for cContinuousControllerDriver, each _data slot feeding rows to the
 * test of the same name; mKernel holds the kernel fixture for init and cleanup, which QTest runs
 * around every test.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cContinuousControllerDriverTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void construction_createsObjectOnlyWhenAsked();
    void setRange_maxBelowMinGivesEmptyRange();
    void limitToRange_clampsAnyInteger_data();
    void limitToRange_clampsAnyInteger();
    void networkForm_levelTypeCarriesMinAsZero_data();
    void networkForm_levelTypeCarriesMinAsZero();
    void normalisedValue_data();
    void normalisedValue();
    void valueFromNormalised_data();
    void valueFromNormalised();
    void link_queuesCommandWithSync_data();
    void link_queuesCommandWithSync();

private:
    std::unique_ptr<cKernelFixture> mKernel;
};
