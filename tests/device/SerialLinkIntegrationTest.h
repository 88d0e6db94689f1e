#pragma once

#include "support/DeviceSimProcess.h"

#include <QObject>

/// The whole device link through the real serial port against the simulated
/// device program on a pseudo-terminal, the tick pumped by the test.
class cSerialLinkIntegrationTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void link_connectsSendsAndDisconnects_data();
    void link_connectsSendsAndDisconnects();
    void link_onItsOwnTickThread_runsAndShutsDownQuietly();
    void killedDevice_endsTheLinkAndARestartedOneConnects();
    void silentDevice_timesOutWithinTheBound();

private:
    cDeviceSimProcess mSimulator;
};
