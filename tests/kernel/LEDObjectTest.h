/*
 * Declares the LED net object tests: forwarding a new state, not forwarding a repeated one,
 * dropping a short payload, and sync answers for defined and undefined parameters. Each test runs
 * on a fresh kernel fixture.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cLEDObjectTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void state_newStatePassedOnAndHandedToDriver();
    void state_sameStateHandedToDriverButNotPassedOn();
    void state_shortPayloadDroppedAndLogged();
    void syncLink_answersCurrentState();
    void syncLink_otherParameterLogsAndSendsNothing();

private:
    std::unique_ptr<cKernelFixture> mKernel;
};
