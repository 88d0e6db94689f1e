#pragma once

#include <QObject>

/// The serial-connection back end against the real connect driver and serial
/// interface, on the simulated device's pseudo-terminal.
class cSerialConnectionLinkTest : public QObject {
    Q_OBJECT
private slots:
    void connect_reachesTheDeviceAndShowsItsVersion();
    void failedConnect_endsTheRequestAndTheReplugIsSeen();
    void killedDevice_reportsTheFailureAndARestartedOneConnects();
};
