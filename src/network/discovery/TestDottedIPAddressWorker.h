#pragma once

#include "network/NetworkTypes.h"

#include <QObject>

#include <string>

class QTcpSocket;
class QTimer;
class cTestDottedIPAddress;

/// Result codes of a dotted-address test.
enum eTestDottedIPAddressResult {
    TEST_DOTTED_IP_PENDING = 0,
    TEST_DOTTED_IP_REACHED = 1,
    TEST_DOTTED_IP_FAILED = 2
};

/// Where and how long a dotted-address test tries; tests shorten and move it.
struct sTestDottedIPAddressSettings {
    quint16 port = ZVNET_TCP_PORT;
    int timeoutMs = 4000;
};

/// Does the socket work of one dotted-address test: connects, says "BYE" at
/// once if the connection is made, and hands the outcome to its owner. The
/// first of close, error and time-out decides: a connection that was made
/// counts as reached however it ends, anything else before it as failed.
/// Threading: owner thread (the test's thread); tests call its slots directly.
class cTestDottedIPAddressWorker : public QObject {
    Q_OBJECT
public:
    /// host: a dotted address or a name (looked up here).
    cTestDottedIPAddressWorker(cTestDottedIPAddress* owner, std::string host, sTestDottedIPAddressSettings settings);

signals:
    void StartSignal();

public slots:
    /// Starts the test once; later calls do nothing.
    void Start();
    /// A socket error or the time-out.
    void AbortTcpPing();
    void TcpPingConnected();
    void TcpPingDisconnected();

private:
    /// Hands the outcome to the owner once and lets the socket go.
    void Finish();

    cTestDottedIPAddress* const mOwner;
    QTcpSocket* mSocket = nullptr; // child; null before the test and after its outcome
    QTimer* mTimer = nullptr;      // child
    const std::string mHost;
    const sTestDottedIPAddressSettings mSettings;
    bool mStarted = false;
    bool mConnected = false;
};
