/*
 * Declares the Qt test slots for the delta controller driver, with mKernel holding the kernel
 * fixture between init and cleanup.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cContinuousControllerWithDeltaDriverTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void construction_createsDeltaControllerOnlyWhenAsked();
    void useSlowDeltaGeneration_withoutObjectLogs();
    void linkDeltaTo_queuesCommandWithoutSync();

private:
    std::unique_ptr<cKernelFixture> mKernel;
};
