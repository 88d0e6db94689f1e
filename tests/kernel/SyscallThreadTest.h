/*
 * Declares the delivery thread test slots. init and cleanup wrap each case in a fresh kernel
 * fixture held in mKernel.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cSyscallThreadTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void start_twiceStartsOneThread();
    void stop_withoutStartReturns();
    void stop_leavesLaterMessagesBuffered();
    void stop_clearsBuilderLinkCommands();
    void queuedMessage_alwaysWakesIdleThread();
    void manyProducers_everyMessageDeliveredOnceInOrder();

private:
    std::unique_ptr<cKernelFixture> mKernel;
};
