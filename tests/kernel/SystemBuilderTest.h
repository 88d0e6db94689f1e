/*
 * Declares the system builder test slots. init and cleanup give each case its own kernel fixture
 * in mKernel. The _data slot feeds rows of path length and expected result to the path length
 * case.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cSystemBuilderTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void link_sourceInformsDestination();
    void link_bidirectSendsReverseAddWithoutSync();
    void link_commandsRunOneAfterAnother();
    void link_missingObjectLoggedOnceRetriedPerTickThenMade();
    void remove_dropsTheLink();
    void remove_missingObjectDroppedAfterOneSearch();
    void notFoundCallback_calledInsteadOfRetry();
    void copyLinkPath_refusesPathsThatDoNotFit_data();
    void copyLinkPath_refusesPathsThatDoNotFit();
    void addLinkCommand_unterminatedPathRefused();
    void hostPath_foundOnHostAndRepeatAnsweredFromCache();
    void hostPath_v2SourceGetsLongPayload();
    void connectionLost_dropsEveryHeadCommandNamingHost();
    void connectionLost_lateReplyNotTakenForNextCommand();
    void clearLinkCommands_lateReplyNotTakenForNextCommand();
    void clearLinkCommands_dropsAllAndGoesIdle();
    void poolsFullReport_namesBusyBuildersLink();

private:
    /* Owns the fixture between init and cleanup. Resetting it in cleanup lets the next case start
       with a fresh one. */
    std::unique_ptr<cKernelFixture> mKernel;
};
