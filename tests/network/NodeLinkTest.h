/*
 * Declares the test cases that QtTest finds through Q_OBJECT and runs as private slots, each slot
 * one loopback scenario between this process as a node and a plain-socket peer. The class holds no
 * fields, so the slots share no state through it, and any setup each case needs is its own.
 */
#pragma once

#include <QObject>

/// This process as a node, linked on loopback with a peer written with plain
/// sockets: handshake, messages both ways, the three ways a link ends, and
/// hostile input.
class cNodeLinkTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls these slots one after another in the order declared here, so a case that leaves
    // sockets or links open can affect the cases below it.
    void handshake_exchangesUdpPortsAndStartsHeartbeat();
    void remoteListener_getsLocalChangesAndSetsTheParameter();
    void byeFromPeer_isAnsweredAndRemovesTheLinkOnce();
    void disconnectRequest_saysByeToThePeer();
    void sendingWhileTheLinkGoes_findsItWholeOrGone();
    void removal_doesNotWaitForTheByeToBeWritten();
    void silentPeer_isDeclaredLostAndForgottenEverywhere();
    void heartbeats_keepTheLinkAlive();
    void hostileFrames_neverBringTheNodeDown();
    void useV2_switchesBothHalvesToV2Frames();
    void adoptionFailure_removesTheLinkWithItsError();
    void shutdown_saysByeToEveryPeerWithoutNotices();
    void secondHello_rebindsTheSameUdpPort();
    void staleRemoval_leavesTheNewLinkUnderTheSameId();
    void outgoingLink_isReusedForTheSameHost();
    void outgoingLink_toClosedPort_fails();

    // The cases from here down stay in the same class and run after the ones above.
    void outgoingLink_toSilentHost_givesUpAtItsTimeLimit();
    void hostLookUp_neverHoldsTheDeliveryThread();
    void hostLookUps_forTheSameHost_shareOneNewLink();
    void silentSockets_areClosedSoARealPeerGetsIn();
    void peerThatNeverReads_isCutAtItsSendBacklog();
    void sendingWhileTheLinkClosesItsHalf_findsItOpenOrClosed();
    void messpoolsRequests_stopAtTheFileLimit();
    void informRequests_areBoundedPerParameter();
    void ticksFromThePeer_driveNothing();
    void udpDatagramEndingInsideAFrame_swallowsNothingAfterIt();
    void removedLink_dropsWhatItsThreadStillParses();
};
