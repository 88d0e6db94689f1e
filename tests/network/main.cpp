/*
 * Runs the network test classes in one process. The core application is created and the network
 * meta-types are registered before any test runs, then RunTestClasses runs each listed class with
 * the command-line arguments. The unit finder and two-node classes are not in this list, so this
 * runner does not run them.
 */
#include "network/ClientConnectionThreadWorkerTest.h"
#include "network/LostCommsReceiverWorkerTest.h"
#include "network/LostCommsSenderWorkerTest.h"
#include "network/NetworkTypes.h"
#include "network/NetworkConnectionTest.h"
#include "network/TCPConnectionSocketTest.h"
#include "network/TCPConnectionTest.h"
#include "network/ThreadControllerTest.h"
#include "network/TransportBridgeTest.h"
#include "network/UDPConnectionTest.h"
#include "network/ZVNetTCPServerTest.h"
#include "support/TestMain.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    RegisterNetworkMetaTypes();
    return RunTestClasses(argc, argv,
                          {TestClass<cThreadControllerTest>(), TestClass<cTCPConnectionTest>(),
                           TestClass<cLostCommsReceiverWorkerTest>(), TestClass<cLostCommsSenderWorkerTest>(),
                           TestClass<cClientConnectionThreadWorkerTest>(), TestClass<cNetworkConnectionTest>(),
                           TestClass<cTransportBridgeTest>(), TestClass<cTCPConnectionSocketTest>(),
                           TestClass<cUDPConnectionTest>(), TestClass<cZVNetTCPServerTest>()});
}
