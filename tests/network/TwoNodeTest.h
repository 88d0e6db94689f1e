#pragma once

#include <QObject>
#include <QProcess>
#include <QStringList>

#include <memory>

struct sNodeFixture;
class cUdpPortRun;

/// This process and a second node program (narlo-network-peer) linked on
/// loopback, with the product's code on both ends.
class cTwoNodeTest : public QObject {
    Q_OBJECT
public:
    cTwoNodeTest();
    ~cTwoNodeTest() override;

private slots:
    void cleanup();
    void linkedParameter_travelsBothWays();
    void removal_saysByeAndThePeerForgetsTheLink();
    void stoppedPeer_isDeclaredLostOnBothSides();
    void unitName_resolvedThroughTheUnitFinder_reachesThePeer();
    void burstOverManyLinks_reachesThePeerWhole();

private:
    /// Starts the peer with a heartbeat of heartbeatMs and points node's
    /// links at its TCP port; false when it did not start.
    bool StartPeerFor(sNodeFixture& node, int heartbeatMs = 1000);
    /// Runs the event loop until the peer printed a line starting with prefix.
    bool WaitForPeerLine(const QString& prefix);
    void TellPeer(const QByteArray& command);

    std::unique_ptr<QProcess> mPeer;
    /// The peer's UDP ports, held while it runs.
    std::unique_ptr<cUdpPortRun> mPeerUdpPorts;
    QStringList mPeerLines;
    QByteArray mPeerOutput;
};
