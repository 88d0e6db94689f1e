/*
 * Qt test slots for the audio object, each test with its own kernel fixture.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cAudioObjectTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void informChange_reachesEveryListener();
    void construction_neverOnTockList();

private:
    std::unique_ptr<cKernelFixture> mKernel;
};
