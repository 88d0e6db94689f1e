/*
 * Declares the child-controller test slots; stepForRange_data feeds its rows to stepForRange, and
 * init and cleanup wrap every test in a kernel fixture.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cMultiCCDriverChildTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void stepForRange_data();
    void stepForRange();
    void setRange_newStep();
    void valueFromNetwork_clampedIntoRange();

private:
    std::unique_ptr<cKernelFixture> mKernel;
};
