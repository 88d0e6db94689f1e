/*
 * Declares the slots for the scripted serial port: open and write failures, unplug, fed bytes read
 * in pieces, and bytes fed while closed being lost.
 */
#pragma once

#include <QObject>

class cSimSerialPortTest : public QObject {
    Q_OBJECT
private slots:
    void failNextOpen_failsOnceWithTheScriptedError_data();
    void failNextOpen_failsOnceWithTheScriptedError();
    void failNextWrite_losesOneWriteOnly();
    void unplug_failsIoUntilPluggedIn();
    void feed_arrivesAtOnceAndReadsInPieces();
    void feed_whileClosed_isLost();
};
