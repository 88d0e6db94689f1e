/*
 * Declares the Qt Test case for net objects. The slots cover inform lists, delete lists, leaving
 * the network, default handling of messages, and tick logging. Qt Test runs init before each
 * private slot and cleanup after it, and it runs the slots in the order they are declared. A slot
 * ending in _data supplies the table rows for the slot of the same name.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cNetObjectTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void construction_registersUnderName();
    void construction_tooManyParametersLogs();
    void addToInformListMessage_addsListenerSendsNoticeThenSync();
    void addToInformList_duplicateGivesFalseWithoutSecondNotice();
    void addToInformList_sameListenerOnTwoMethodsMakesTwoItems();
    void addToInformList_fullListRefusesAndLogsOncePerFilling();
    void informListMethods_outOfRangeParameterLogs_data();
    void informListMethods_outOfRangeParameterLogs();
    void getNumberOfInformListItems_belowParameterBaseLogsAndGivesZero();
    void listMessages_shortPayloadIsLoggedAndDropped_data();
    void listMessages_shortPayloadIsLoggedAndDropped();
    void removeFromInformListMessage_removesAndSendsNotice();
    void sendToInformList_skipsOriginator();
    void sendToInformList_remoteListenersGoToBridge();
    void sendToInformList_withoutParametersDoesNothing();
    void sendToOriginator_reachesOnlyOriginator();
    void deleteList_countsLinksPerSender();
    void deleteList_fullListRefusesNewSendersButCountsKnownOnes();
    void removeFromNetwork_tellsEachDeleteListEntryOnce();
    void removeFromNetwork_twiceIsSafe();
    void objectDeleted_dropsEveryEntryOfThatObject();
    void connectionLost_dropsEveryEntryOfThatConnection();
    void destructor_stillRegisteredLogsAndLeavesNetwork();
    void notImplementedMethods_answerReplyFail_data();
    void notImplementedMethods_answerReplyFail();
    void unknownMethod_isLogged();
    void defaultUpdateNewObject_logsAdjustedMethod_data();
    void defaultUpdateNewObject_logsAdjustedMethod();
    void defaultTickAndTock_areLogged();

private:
    /* Created in init and reset in cleanup, so each test starts on its own kernel fixture and
       nothing one test registers outlives it. */
    std::unique_ptr<cKernelFixture> mKernel;
};
