#pragma once

#include <QObject>

/// Low/mid/high panels linked to the device model's panel units, on the real
/// delivery thread.
class cLowMidHighPanelBackendDeliveryTest : public QObject {
    Q_OBJECT
private slots:
    void highPassFrequency_fromTheWindowSetsTheFilterUnit_data();
    void highPassFrequency_fromTheWindowSetsTheFilterUnit();
    void equaliserBandChange_reachesTheBandDriverAndTheGraph_data();
    void equaliserBandChange_reachesTheBandDriverAndTheGraph();
    void bandGain_fromItsDriverReachesTheGraph_data();
    void bandGain_fromItsDriverReachesTheGraph();
};
