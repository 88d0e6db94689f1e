#pragma once

#include <QObject>

/// Fader strips linked to the device model's strip units, on the real
/// delivery thread.
class cFaderControlStripBackendDeliveryTest : public QObject {
    Q_OBJECT
private slots:
    void fader_fromTheWindowSetsTheStripUnit_data();
    void fader_fromTheWindowSetsTheStripUnit();
    void unitChange_reachesTheStripsDrivers();
    void fader_changeThroughOneViewReachesTheOtherView_data();
    void fader_changeThroughOneViewReachesTheOtherView();
};
