#pragma once

#include <QObject>

/// The TCP half driven directly: frames are fed to its parser and its queue
/// is read back, with a socket that is never connected.
class cTCPConnectionTest : public QObject {
    Q_OBJECT
private slots:
    void handshake_emitsPortOrLogs_data();
    void handshake_emitsPortOrLogs();
    void burstOfFrames_emitsOneSendInOrder();
    void useV2_switchesMessagesToV2Frames();
    void bye_closesOnceAndStopsQueueing();
    void byeAfterOwnClose_isNotAnsweredAgain();
    void byeWithExtraByte_isNotAClose();
    void framesAfterBye_areNotRead();
    void informListRequest_refersBackOverTheLink_data();
    void informListRequest_refersBackOverTheLink();
    void shortInformListRequest_isDroppedAndLogged_data();
    void shortInformListRequest_isDroppedAndLogged();
    void byeFrame_isSevenExactBytes();
    void sendBacklog_beyondItsBound_isRefusedAndReportedOnce();
    void detachedLink_dropsWhatItStillReceives();
    void longRead_deliversEveryMessageInOrder();
};
