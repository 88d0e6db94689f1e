/*
 * Declares the Qt Test slots for the switch driver base: object creation with or without a name,
 * link commands and a linked listener, and the default handling of deltas.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cSwitchBaseDriverTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void construction_withNameCreatesTickedSwitch();
    void construction_withoutNameHasNoObject();
    void link_queuesCommand_data();
    void link_queuesCommand();
    void link_withoutObjectLogsAndQueuesNothing();
    void linkValueTo_listenerReceivesValue();
    void delta_ignoredByDefault();

private:
    /* Built by init and reset by cleanup, so each test gets its own registry and system builder
       state. */
    std::unique_ptr<cKernelFixture> mKernel;
};
