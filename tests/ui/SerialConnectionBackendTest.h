/*
 * Qt Test case for the serial-connection back end: QtTest runs each private slot as a test
 * function, feeding every slot whose name ends in _data to its namesake row by row, and the state
 * the tests share sits in a fixture reached through mFixture.
 */
#pragma once

#include <QObject>

#include <memory>

struct sSerialBackendFixture;

class cSerialConnectionBackendTest : public QObject {
    Q_OBJECT
public:
    cSerialConnectionBackendTest();
    /* Declared here and defined out of line because mFixture holds a forward-declared type, and
       its deleter needs the complete type. */
    ~cSerialConnectionBackendTest() override;

private slots:
    /* QtTest calls init before every test function and cleanup after it. */
    void init();
    void cleanup();

    void construction_linksEveryParameterToTheDriver();
    void connectToUnit_sendsTheFirstListedPort_data();
    void connectToUnit_sendsTheFirstListedPort();
    void connectToNamedUnit_portNameMustFitItsField_data();
    void connectToNamedUnit_portNameMustFitItsField();
    void connectRequests_ignoredWhileAConnectionIsWanted();
    void disconnectFromUnit_sendsOnlyWhileAConnectionIsWanted();
    void setSyncDone_sendsSyncDone();
    void tick_pollsPortListEvery251TicksWhileIdle();
    void tick_pollsStatusEvery51TicksWhileARequestIsInProgress();
    void tick_counterAboveTargetRunsOnAndWraps();
    void linkStateReply_setsStateAndConnect_data();
    void linkStateReply_setsStateAndConnect();
    void portListReply_givesNamesUpToTheirNul();
    void portListReply_signalsEveryList();
    void versionReply_setsVersion();
    void statusReply_followsTheLinkAndAsksForTheVersionOnce();
    void statusReply_errorIsSignalledAndEndsAFailedConnect();
    void statusReply_replugAfterAFailedConnectIsSeen();
    void statusReply_disconnectEndsTheRequest();
    void statusReply_earlyReplyKeepsTheConnectGoing();
    void malformedReplies_areLoggedAndDropped_data();
    void malformedReplies_areLoggedAndDropped();
    void replies_areWrittenOnTheGuiThread();
    void disconnectNetObject_leavesTheNetworkOnceAndStopsPolling();

private:
    std::unique_ptr<sSerialBackendFixture> mFixture;
};
