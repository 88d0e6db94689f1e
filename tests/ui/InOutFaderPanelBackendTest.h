/*
 * Declares the in/out fader panel tests. init gives mKernel a new kernel fixture before each test
 * and cleanup destroys it afterwards, so every test runs against its own kernel.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cInOutFaderPanelBackendTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void construction_makesTheStripsInPropertyOrder();
    void construction_givesEachStripItsRange_data();
    void construction_givesEachStripItsRange();
    void linkToNetObjects_linksEachStripToItsUnitAndMeterInOrder();
    void deleteNetObjects_takesTheStripsOffInPropertyOrder();
    void destruction_takesEveryDriverOffTheNetwork();

private:
    std::unique_ptr<cKernelFixture> mKernel;
};
