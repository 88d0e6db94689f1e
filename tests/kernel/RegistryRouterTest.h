/*
 * Declares the Qt Test slots for the registry router. They cover name registration and its length
 * limit, the handle ring, name lookup for local and host paths, message delivery and buffering,
 * tick ordering, full pools and pool dumps. A slot with a `_data` partner runs once for each row
 * that partner adds. init and cleanup build and drop a kernel fixture around each test, so no
 * registry or buffer state carries from one test into the next.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cRegistryRouterTest : public QObject {
    Q_OBJECT
private slots:
    /* Qt Test calls init before each test slot and cleanup after it, which gives each case a new
       mKernel. */
    void init();
    void cleanup();

    void register_nameLengthLimit_data();
    void register_nameLengthLimit();
    void register_duplicateNameRefusedFirstKeepsName();
    void takeHandle_ringRunsOutAndReusesReleasedInOrder();
    void releaseHandle_withNoneOutLeavesRingIntact();
    void releaseHandle_notOutIsRefused_data();
    void releaseHandle_notOutIsRefused();
    void getObjectName_onlyForTableHandles_data();
    void getObjectName_onlyForTableHandles();
    void unregister_freesNameAndHandle();
    void findObject_localNameAnswersHandle_data();
    void findObject_localNameAnswersHandle();
    void findObject_nameWithoutNulAnswersFail();
    void findObject_v2RequesterGetsFourByteHandle();
    void findObject_hostPathIsForwardedToHost();
    void findObject_unreachableHostAnswersFail();
    void findObject_hostPathDoesNotWaitForTheConnection();
    void deliver_destinationWithoutObjectIsDropped_data();
    void deliver_destinationWithoutObjectIsDropped();
    void tick_runsTickListThenTockBehindTickWork();
    void tick_listChangesDuringTickAreSafe();
    void tick_fromAnotherNodeTicksNothing();
    void processMessageBuffer_deliversInOrderIncludingNewMessages();
    void processMessageBuffer_disabledKeepsMessages();
    void queueMessageAtStart_isDeliveredFirst();
    void queueMessages_deliversBatchInOrderAndDropsWhatPoolsCannotHold();
    void poolsFull_dropsMessageAndReportsFirstFailureOnce();
    void printMesspools_appendsBufferedMessages();
    void printMesspools_unopenableFileIsLogged();
    void printMesspools_stopsAtTheFileLimit();
    void unknownRegistryMethod_isLogged();

private:
    /* Owned here so that cleanup can destroy the fixture with reset before the next test builds
       its own. */
    std::unique_ptr<cKernelFixture> mKernel;
};
