/*
 * Declares the receiver worker's test slots. QtTest runs initTestCase once before them all and
 * cleanup after each test function.
 */
#pragma once

#include <QObject>

/// The heartbeat receiver's time-to-live table, driven tick by tick.
class cLostCommsReceiverWorkerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void silence_warnsAtFiveTicksAndRecoversOnHeartbeat();
    void silence_ofThirtyTicks_reportsTheLossOnce();
    void loss_isNotLoggedWhenLoggingIsOff();
    void heartbeat_forUntrackedLink_changesNothing();
    void secondStart_isLoggedAndKeepsState();
    void newLinkUnderSameId_clearsTheOldWarning();
};
