/*
 * Qt test slots for the connection base. Each _data slot supplies the rows for the slot of the
 * same name, and the chunking test reuses the frame table.
 */
#pragma once

#include <QObject>

class cConnectionBaseTest : public QObject {
    Q_OBJECT
private slots:
    void pack_writesExactFrame_data();
    void pack_writesExactFrame();
    void parse_deliversFrames_data();
    void parse_deliversFrames();
    void parse_isIndependentOfChunking_data();
    void parse_isIndependentOfChunking();
    void roundTrip_atSizeLimit_data();
    void roundTrip_atSizeLimit();
    void utilityFrame_atSizeLimit();
    void receivedMessage_startsWithReadIndexZero();
    void unknownState_logsOnceAndHuntsAgain();
    void randomStreams_parseSafelyInAnyChunking();
};
