/*
 * Declares the Qt Test class for the fader control strip backend, whose tests each run against a
 * kernel fixture held in mKernel.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cFaderControlStripBackendTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void construction_bindsTheDriversInOrderUnderTheStripsName();
    void construction_setsRangeMeterAndKind_data();
    void construction_setsRangeMeterAndKind();
    void construction_asQmlMakesIt();
    void construction_nameTakenOrTooLongLeavesTheDriversUnbound_data();
    void construction_nameTakenOrTooLongLeavesTheDriversUnbound();
    void linkToNetObjects_linksTheFourDriversInOrder_data();
    void linkToNetObjects_linksTheFourDriversInOrder();
    void deleteNetObjects_takesTheDriversOffInOrder();
    void destruction_takesTheDriversOffTheNetwork();

private:
    /* Created by init before each test and reset by cleanup after it, so tests never share a
       kernel. */
    std::unique_ptr<cKernelFixture> mKernel;
};
