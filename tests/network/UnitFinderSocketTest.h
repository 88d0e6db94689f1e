#pragma once

#include <QObject>

/// Find requests and their replies on loopback sockets.
class cUnitFinderSocketTest : public QObject {
    Q_OBJECT
private slots:
    void sendFindRequest_sendsFromEveryLocalAddress();
    void replies_reportEachUnitAndDropMalformedOnes();
};
