#pragma once

#include <QObject>

/// The finder of units fed by real announcements and replies on loopback.
class cMultiUnitFinderSocketTest : public QObject {
    Q_OBJECT
private slots:
    void announcements_listTheUnitsOfRegisteredNames();
    void unitFinder_findsAListeningUnit();
    void timerFired_bindsTheListenerOnceThePortIsFree();
};
