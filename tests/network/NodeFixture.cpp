/*
 * Brings one node up and down for link tests. The constructor starts, in order, the network
 * bridge, the kernel, the delivery thread, the manager with its ports and heartbeat, the TCP
 * server and the event recorder. Shutdown removes the server and delivery thread before ending
 * lost comms and deleting the manager. cLinkedObject records lost-connection notices and reads its
 * state under the registry lock.
 */
#include "network/NodeFixture.h"

#include "kernel/Syscall.h"
#include "kernel/SyscallThread.h"
#include "network/NetworkConnection.h"
#include "network/RegistryAccess.h"
#include "network/TransportBridge.h"
#include "network/ZVNetTCPServer.h"
#include "support/KernelFixture.h"
#include "support/NetworkTestSupport.h"

sNodeFixture::sNodeFixture(int heartbeatMs)
{
    InstallNetworkBridge();
    kernel = std::make_unique<cKernelFixture>(false);
    delivery = std::make_unique<cSyscallThread>();
    delivery->Start();
    manager = cNetworkConnection::Instance();
    // One UDP port per possible link. The link tests expect link 1 to use base + 1.
    udpPorts = std::make_unique<cUdpPortRun>(MAX_NETWORK_CONNECTIONS);
    udpBase = udpPorts->Base();
    manager->SetPorts({ZVNET_TCP_PORT, udpBase});
    manager->InitialiseLostComms(heartbeatMs);
    server = std::make_unique<cZVNetTCPServer>(nullptr, quint16(0));
    events = std::make_unique<cManagerEvents>(manager);
}

sNodeFixture::~sNodeFixture()
{
    Shutdown();
    events.reset();
    kernel.reset();
}

void sNodeFixture::Shutdown()
{
    // Clearing manager at the end makes any later call return here, including the destructor's
    // call after an explicit Shutdown.
    if (manager == nullptr) {
        return;
    }
    server.reset();
    delivery.reset();
    manager->UninitialiseLostComms();
    cNetworkConnection::DeleteInstance();
    manager = nullptr;
}

quint16 sNodeFixture::TcpPort() const
{
    return server->serverPort();
}

cLinkedObject::~cLinkedObject() = default;

void cLinkedObject::ConnectionLost(UWORD connectionId, bool lostComms)
{
    // Recorded as "<id> <0|1>" before the base class handles the notice.
    mLost.push_back(std::to_string(connectionId) + " " + std::to_string(int(lostComms)));
    cRecordingNetObject::ConnectionLost(connectionId, lostComms);
}

std::vector<std::string> cLinkedObject::LostConnections() const
{
    cRegistryLocker lock;
    return mLost;
}

int cLinkedObject::Listeners() const
{
    cRegistryLocker lock;
    return GetNumberOfInformListItems(PARAMETER_BASE);
}

std::vector<cZVNetMessage> cLinkedObject::Received(ZV_NET_DATA_SCALE method) const
{
    cRegistryLocker lock;
    return MessagesWith(method);
}
