/*
 * Declares the Qt Test slots for the boolean switch driver. The slots cover per-test setup and
 * teardown of a kernel fixture, binding by net object name, and change notification from QML and
 * from the network. They also cover the read signal and when QML changes reach the network on
 * ticks.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cQtBooleanSwitchDriverTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void construction_fromQmlIsUnbound();
    void construction_withNameBindsAtOnce();
    void setNetObjectName_emptyLeavesUnbound();
    void setNetObjectName_secondNameLoggedAndKeepsBinding();
    void setNetObjectName_nameTheRegistryRefusesLeavesUnbound_data();
    void setNetObjectName_nameTheRegistryRefusesLeavesUnbound();
    void deleteNetObject_unbindsAndAllowsNewName();
    void deleteNetObject_leavesNothingForTheDestructor();
    void setValue_notifiesOnlyOnChange();
    void network_sameByteEmitsNothing();
    void network_outOfRangeByteStoredAndReadsTrue();
    void readSignal_everyDividerthRead_data();
    void readSignal_everyDividerthRead();
    void qmlChange_sentOnNextTickOnce();
    void qmlChange_notSentWithoutTick();
    void unbound_linkDoesNothing();

private:
    /* Built anew in init and dropped in cleanup, so no kernel state carries from one test to the
       next. */
    std::unique_ptr<cKernelFixture> mKernel;
};
