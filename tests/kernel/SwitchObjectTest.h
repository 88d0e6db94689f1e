/*
 * Declares the Qt Test slots for the switch object kernel tests. The cases cover values from the
 * driver and the network, ticks, deltas, short payloads, new-object updates and setValue.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cSwitchObjectTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void value_handedToDriverStoredAndPassedOn();
    void value_equalToStoredStillHandedAndPassedOn();
    void value_fromNetworkNotEchoedOnNextTick();
    void tick_firstOnlyTakesDriverValue();
    void tick_changeInformsListenersOnce();
    void tick_withoutActionTickNeverInforms();
    void delta_handedToDriverAndInformsNobody();
    void shortPayload_loggedAndDropped_data();
    void shortPayload_loggedAndDropped();
    void updateNewObject_beforeFirstTickAnswersDriverValue();
    void updateNewObject_deltaParameterLogsAndSendsNothing();
    void setValue_handsDriverAndInformsNobody();

private:
    /* Holds the kernel fixture that the cases share between init and cleanup. */
    std::unique_ptr<cKernelFixture> mKernel;
};
