/*
 * Declares the Qt Test slots for the connection-manager tests. cleanup runs after each test
 * function, and each _data slot supplies the rows for the test of the same name.
 */
#pragma once

#include <QObject>

/// The connection manager's slots, singleton rules, heartbeat set-up and
/// refusals, without a peer.
class cNetworkConnectionTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void acquire_handsOutLowestFreeIdUpToTwenty();
    void release_ofFreeOrInvalidId_changesNothing();
    void instance_onAnotherThread_isRefused();
    void instance_withAccessRefused_isNull();
    void lostComms_initialisedTwice_isInconsistent();
    void lostComms_offMainThread_isRefused();
    void invalidIds_addressNothing_data();
    void invalidIds_addressNothing();
    void disconnectRequests_forUnknownLinks_areLogged();
    void utilityMessage_unknownIsLoggedEmptyIgnored();
    void outgoing_toUnresolvableHost_failsAndFreesItsId_data();
    void outgoing_toUnresolvableHost_failsAndFreesItsId();
    void pendingAttempt_setTwice_isLogged();
};
