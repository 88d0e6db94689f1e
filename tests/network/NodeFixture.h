#pragma once

#include "kernel/Types.h"
#include "network/ManagerEvents.h"
#include "support/RecordingNetObject.h"

#include <memory>
#include <string>
#include <vector>

class cKernelFixture;
class cNetworkConnection;
class cSyscallThread;
class cUdpPortRun;
class cZVNetTCPServer;

/// This process as a node: the kernel with its delivery thread, the
/// connection manager with a fast heartbeat, and the TCP server on a free
/// port. Net objects of a test are created after it and
/// deleted before it.
/// Threading: test thread.
struct sNodeFixture {
    /// A heartbeat of heartbeatMs: the default outlasts any test, so a peer
    /// that sends none is never declared lost unless a test asks for that.
    explicit sNodeFixture(int heartbeatMs = 1000);
    ~sNodeFixture();

    /// Takes the node down in the product's shutdown order; once.
    void Shutdown();

    quint16 TcpPort() const;

    std::unique_ptr<cKernelFixture> kernel;
    std::unique_ptr<cSyscallThread> delivery;
    cNetworkConnection* manager = nullptr;
    std::unique_ptr<cZVNetTCPServer> server;
    std::unique_ptr<cUdpPortRun> udpPorts;
    quint16 udpBase = 0;
    std::unique_ptr<cManagerEvents> events;
};

/// A recording net object that also records which connections it was told
/// are gone.
class cLinkedObject : public cRecordingNetObject {
public:
    using cRecordingNetObject::cRecordingNetObject;
    ~cLinkedObject() override;

    void ConnectionLost(UWORD connectionId, bool lostComms) override;
    /// "<id> <lostComms>" per notice; read under the registry lock.
    std::vector<std::string> LostConnections() const;
    /// Listeners of parameter 0, under the registry lock.
    int Listeners() const;
    /// Messages received with method, under the registry lock.
    std::vector<cZVNetMessage> Received(ZV_NET_DATA_SCALE method) const;

private:
    std::vector<std::string> mLost;
};
