#pragma once

#include <QObject>

/// The wakes of a link's thread: a frame queued while another link's thread
/// is transmitting leaves its wake to that thread, which sends it when its
/// Transmit ends. Driven on one thread, the posted Transmits run by hand.
class cConnectionBaseQtTest : public QObject {
    Q_OBJECT
private slots:
    void framesQueuedDuringATransmit_wakeEachLinkOnceAfterIt();
    void linkDestroyedBeforeItsWake_isNotWoken();
};
