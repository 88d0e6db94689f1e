/*
 * Declares the serial interface's Qt Test case: QtTest runs each private slot as one test
 * function, and a slot whose name ends in _data fills the table of rows that the slot of the same
 * name without that suffix then runs once per row.
 */
#pragma once

#include <QObject>

class cSerialInterfaceTest : public QObject {
    Q_OBJECT
private slots:
    /* QtTest calls these slots in the order they are declared here, and a failed check ends only
       the function it occurs in. */
    void connect_opensThePortAndAsksForTheVersion();
    void versionReply_connectsAndFlushesInTheSameTick();
    void entries_areDroppedUntilConnected();
    void flush_writesByteExactFrames();
    void flush_writesOneFramePerQueuePerTick();
    /* Each _data slot is paired with the slot named just below it. */
    void queue_replacesOnlyTheNewestEntryOfAnAddress_data();
    void queue_replacesOnlyTheNewestEntryOfAnAddress();
    void coefficientRecord_isReadWhenTheFrameIsBuilt();
    void coefficientRecord_withBadLengthIsRefused_data();
    void coefficientRecord_withBadLengthIsRefused();
    void dropCoefficients_forgetsOnlyThoseRecords();
    void disconnect_drainsTheQueuesFirst();
    void disconnect_withEmptyQueuesClosesAtOnce();
    void failedOpen_setsTheErrorEvent_data();
    void failedOpen_setsTheErrorEvent();
    void absentPort_failsWithoutErrorEvent();
    void failedReopen_leavesTheLinkNotConnected();
    void reconnect_waitsForTheNewVersionReply();
    void versionWait_isBoundedInTicks_data();
    void versionWait_isBoundedInTicks();
    void portError_endsTheLinkOnlyWhenTheDeviceIsGone_data();
    void portError_endsTheLinkOnlyWhenTheDeviceIsGone();
    void unplug_endsTheLinkAndAReplugConnectsAgain();
    void laterRequest_replacesAnEarlierOne();
    void versionString_isACopy();
    void portNames_listDevicesInOrder();
    void syncDone_connectsOnlyAnOpenLink();
    void syncData_heldOnlyOnceEveryBlockArrived();
    void meterPoll_unansweredTenTimes_endsInNoReply();
    void meterData_onlyWhileThePortIsOpen();
    void unitsOnAnotherThread_neverSeeHalfWrittenRecords();
};
