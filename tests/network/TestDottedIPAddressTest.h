#pragma once

#include <QObject>

/// How a dotted-address test keeps its outcome, without a socket.
class cTestDottedIPAddressTest : public QObject {
    Q_OBJECT
private slots:
    void setResult_keepsTheFirstOutcomeAndSignalsOnce();
    void finishedSignal_receiverMayReadTheResult();
    void waitForResult_returnsAtOnceWhenKnown();
    void neverStarted_isDestroyedCleanly();
};
