#pragma once

#include <QObject>

/// Dotted-address tests against loopback listeners: one that answers, one
/// that refuses, one that never answers, and a node of this program.
class cTestDottedIPAddressSocketTest : public QObject {
    Q_OBJECT
private slots:
    void localServer_receivesExactlyTheByeAndIsReached();
    void refusedPort_failsWithoutWaitingForTheTimeOut();
    void silentListener_failsAtTheTimeOut();
    void destroyedMidTest_endsCleanly_data();
    void destroyedMidTest_endsCleanly();
    void worker_connectionMadeThenTimedOut_isReached();
    void worker_timedOutBeforeConnecting_failsAndAbortsTheSocket();
    void nodeOfThisProgram_isReachedAndClosesTheLink();
};
