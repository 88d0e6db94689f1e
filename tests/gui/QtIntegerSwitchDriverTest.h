/*
 * Declares the Qt Test slots for the integer switch driver. A kernel fixture is made and dropped
 * around each test, and the _data slot feeds rows to the table-driven setValue case.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cQtIntegerSwitchDriverTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void setValue_notifiesWithTheGivenIntOnChange_data();
    void setValue_notifiesWithTheGivenIntOnChange();
    void setValue_afterEqualNetworkValueEmitsNothing();
    void properties_readTheValueByte();
    void network_changeNotifiesAndIsNotEchoed();
    void setNetObjectName_secondNameLoggedKeepsBinding();
    void delta_ignored();

private:
    std::unique_ptr<cKernelFixture> mKernel;
};
