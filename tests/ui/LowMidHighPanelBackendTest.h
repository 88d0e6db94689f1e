/*
 * Declares the Qt Test slots for the LOW/MID/HIGH panel backend: what construction builds and
 * offers, how its drivers are linked to and taken off the network objects, and what destruction
 * undoes. Each _data slot supplies the rows for the test of the same stem.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cLowMidHighPanelBackendTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void construction_makesTheDriversInOrder_data();
    void construction_makesTheDriversInOrder();
    void construction_leavesNamesPastTheRegistryLimitUnbound();
    void construction_offersTheSlopesOfThePanelType_data();
    void construction_offersTheSlopesOfThePanelType();
    void construction_givesEachControlItsRange();
    void linkToNetObjects_linksEveryDriverInOrder_data();
    void linkToNetObjects_linksEveryDriverInOrder();
    void linkToNetObjects_findsEveryUnitOfTheDeviceModel_data();
    void linkToNetObjects_findsEveryUnitOfTheDeviceModel();
    void deleteNetObjects_takesTheDriversOffInOrder_data();
    void deleteNetObjects_takesTheDriversOffInOrder();
    void destruction_takesEveryDriverOffTheNetwork();

private:
    /* Held through a unique_ptr, so the kernel fixture exists only while the pointer is set rather
       than for the whole life of the test object. */
    std::unique_ptr<cKernelFixture> mKernel;
};
