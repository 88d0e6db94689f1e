#pragma once

#include <QObject>

/// The TCP half on a real loopback socket: what reaches the peer's end.
class cTCPConnectionSocketTest : public QObject {
    Q_OBJECT
private slots:
    void transmit_writesQueuedFramesInOrder();
    void burstLargerThanTheKernelTakes_arrivesWholeInOrder();
    void peerBye_isAnsweredWithOneBye();
    void politeClose_writesQueuedFramesThenBye();
    void immediateClose_cutsWithoutBye();
    void socketClosedByItsOwner_endsTheConnection();
    void framesRelayedByAnotherLink_areWrittenWithoutAWake();
    void framesRelayedWhileTheSocketHoldsBytes_wakeTheLinkAndKeepTheOrder();
};
