/*
 * Declares the Qt Test class for cSerialConnectDriver. QtTest runs init before and cleanup after
 * every test slot, and each _data slot feeds rows to its partner. The fixture is only
 * forward-declared, so the constructor and destructor are declared here and defined where
 * sDriverFixture is complete, as std::unique_ptr requires.
 */
#pragma once

#include <QObject>

#include <memory>

struct sDriverFixture;

class cSerialConnectDriverTest : public QObject {
    Q_OBJECT
public:
    cSerialConnectDriverTest();
    ~cSerialConnectDriverTest() override;

private slots:
    void init();
    void cleanup();
    void newListener_getsTheCurrentValue_data();
    void newListener_getsTheCurrentValue();
    void connectAndDisconnect_followTheLink();
    void failedConnect_reportsItsErrorOnce();
    void newStateListener_takesThePendingError();
    void portList_withNoDevice_isOneZeroByte();
    void portList_leavesOutNamesThatDoNotFit_data();
    void portList_leavesOutNamesThatDoNotFit();
    void portList_holdsAtMost255Ports();
    void version_longerThanSevenCharactersTravelsWhole();
    void connectRequest_malformedIsLoggedAndDropped_data();
    void connectRequest_malformedIsLoggedAndDropped();
    void connectFlag_otherThanZeroOrOneConnects();
    void syncDone_connectsOnlyAnOpenLink();
    void syncDoneListener_isLeftToTheBaseClass();
    void destruction_leavesTheNetwork();

private:
    std::unique_ptr<sDriverFixture> mFixture;
};
