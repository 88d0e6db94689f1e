/*
 * Declares the Qt Test class for the serial port manager, which main.cpp registers with the other
 * device test classes. QtTest runs each private slot as one test function. A slot ending in
 * `_data` fills a table of rows for the slot of the same name without that suffix, and that slot
 * then runs once per row.
 */
#pragma once

#include <QObject>

class cSerialPortManagerTest : public QObject {
    Q_OBJECT
private slots:
    /* Runs before sendOperations_writeByteExactFrames and adds the rows it is run with; the other
       `_data` slots pair up the same way. */
    void sendOperations_writeByteExactFrames_data();
    void sendOperations_writeByteExactFrames();
    void closedPort_writesNothing();
    void autoConnect_opensTheChosenListedPort_data();
    void autoConnect_opensTheChosenListedPort();
    void portList_isListedOnlyWhenAskedFor();
    void autoConnect_listsAgainForAPortArrivedSinceTheLastListing();
    void versionReply_givesVersionText_data();
    void versionReply_givesVersionText();
    void syncAndMeterReplies_areFiledInDeviceOrder();
    void replies_areTakenOnePerCall();
    void unusedReplies_areConsumedAndIgnored_data();
    void unusedReplies_areConsumedAndIgnored();
    void shortReply_isIgnoredAndLogged_data();
    void shortReply_isIgnoredAndLogged();
    void splitReply_waitsForItsRest_data();
    void splitReply_waitsForItsRest();
    void garbageBeforeHeader_isSkippedAndLoggedOnce();
    void oversizedLength_isSkippedWithoutOverrun_data();
    void oversizedLength_isSkippedWithoutOverrun();
    void largestReply_fitsTheReceiveArea();
    void filterSync_completesAt36Records_data();
    void filterSync_completesAt36Records();
    void filterSync_dropsRecordsPast36();
    void filterSync_ignoresPartialRecord();
    void closePort_forgetsWhatTheDeviceTold();
    void writeFailure_isLoggedAndLosesTheFrame();
    void pollMeters_countsMissesUpToTen();
};
