/*
 * Declares the Qt test slots for cContinuousControllerWithDelta; tick_sendsDeltas takes its rows
 * from its _data slot, and init rebuilds mKernel before each test.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cContinuousControllerWithDeltaTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void delta_handedToDriverAndPassedOn();
    void delta_shortPayloadLoggedAndDropped();
    void tick_sendsDeltas_data();
    void tick_sendsDeltas();
    void value_stillHandledAsPlainController();

private:
    std::unique_ptr<cKernelFixture> mKernel;
};
