/*
 * Declares the Qt Test slots for cSeekObject: local and host searches, the reply cache, replies
 * that are ignored or discarded, the path-length limit and the loss of a connection. Each test
 * gets a fresh kernel fixture.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cSeekObjectTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void findObject_answersLocalHandleOrNotFound_data();
    void findObject_answersLocalHandleOrNotFound();
    void findObject_whileSeekingAsksOnce();
    void findObject_secondSearchAnsweredFromCache();
    void reply_whileNotSeekingIsIgnored();
    void reply_forAbandonedSearchIsDiscarded();
    void hostPath_replyFromThatHostIsTakenAndCached();
    void hostPath_replyFromOtherConnectionIsDiscarded();
    void hostPath_v2ReplyCarriesFourByteHandle();
    void reply_shortPayloadIsLoggedAndTakenAsNotFound();
    void seekObject_pathTooLongIsRefused();
    void findLocalObject_answersAtFrontOfBuffer();
    void connectionLost_forgetsCachedAnswersOfConnection();

private:
    /* Rebuilt by init and reset by cleanup for every test slot. */
    std::unique_ptr<cKernelFixture> mKernel;
};
