#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cApplicationBaseTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startUpAndShutDown_ticksFlowThenStop();
    void partsNotCreated_callsDoNothing();

private:
    std::unique_ptr<cKernelFixture> mKernel;
};
