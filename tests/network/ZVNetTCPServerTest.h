#pragma once

#include <QObject>

/// The node's listening socket on loopback: adoption, refusal when full, and
/// a port that cannot be listened on.
class cZVNetTCPServerTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void listenFailure_isLoggedAndTheNodeRunsOn();
    void accepted_isAdoptedAsLinkOne();
    void accepted_whenAllIdsAreInUse_isClosed();
};
