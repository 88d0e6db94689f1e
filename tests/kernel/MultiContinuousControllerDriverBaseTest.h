/*
 * Declares the multi-controller driver test slots. Each *_data slot feeds rows to its matching
 * test, and init and cleanup build and free the kernel fixture around every test.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cMultiContinuousControllerDriverBaseTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void construction_linksSelectionFromSource();
    void select_outOfRangeLoggedAndIgnored_data();
    void select_outOfRangeLoggedAndIgnored();
    void select_shortPayloadLoggedAndDropped();
    void steps_moveOnlyTheSelectedEnabledChild_data();
    void steps_moveOnlyTheSelectedEnabledChild();
    void steps_changeReachesChildListeners();
    void addChild_outsideCountOrTakenLogged();

private:
    std::unique_ptr<cKernelFixture> mKernel;
};
