#pragma once

#include <QObject>

/// A unit's announcements and answers on loopback sockets.
class cFindMeSocketTest : public QObject {
    Q_OBJECT
private slots:
    void udpRead_answersOnlyTheBareRequest();
    void timerFired_announcesToEveryBroadcastAddress();
};
