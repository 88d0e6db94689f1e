/*
 * Exercises the free functions the kernel calls into the transport once InstallNetworkBridge has
 * run. With no cNetworkConnection, every send must do nothing and every query must report no
 * connection. EnsureNetworkConnection must create the singleton once and return the same pointer
 * again. cleanup deletes the instance after each test, so each starts without a manager.
 */
#include "network/TransportBridgeTest.h"

#include "kernel/Message.h"
#include "kernel/NetworkBridge.h"
#include "network/NetworkConnection.h"
#include "network/TransportBridge.h"

#include <QTest>

namespace {

void VerifyNeutral()
{
    // Two bytes on connection 1; both sends must leave no trace, so each query after them still
    // reports nothing.
    cZVNetMessage message(2);
    message.SetLength(2);
    message.mConnectionId = 1;
    SendZVNetMessageToConnection(&message);
    SendZVNetDatagramToConnection(&message);
    QVERIFY(!IsConnectionV2(1));
    QCOMPARE(GetConnectionIdForHost("127.0.0.1"), INVALID_CONNECTION_ID);
    QCOMPARE(GetConnectionHostName(1), std::string());
    QCOMPARE(GetNumberOfNetworkConnections(), UBYTE(0));
    QVERIFY(!IsHostConnected("127.0.0.1"));
}

} // namespace

void cTransportBridgeTest::initTestCase()
{
    InstallNetworkBridge();
}

void cTransportBridgeTest::cleanup()
{
    cNetworkConnection::DeleteInstance();
}

void cTransportBridgeTest::withoutManager_everyCallIsNeutral()
{
    VerifyNeutral();
    QVERIFY(EnsureNetworkConnection() != nullptr);
    // Deleted mid-test to show the bridge is neutral again after the manager goes, not only before
    // it exists.
    cNetworkConnection::DeleteInstance();
    VerifyNeutral();
}

void cTransportBridgeTest::ensure_createsTheManagerThatTheBridgeReaches()
{
    void* manager = EnsureNetworkConnection();

    QCOMPARE(manager, static_cast<void*>(cNetworkConnection::Instance()));
    QCOMPARE(EnsureNetworkConnection(), manager);
    // A null host and an unknown name both give INVALID_CONNECTION_ID.
    QCOMPARE(GetConnectionIdForHost(nullptr), INVALID_CONNECTION_ID);
    QCOMPARE(GetConnectionIdForHost("no-such-unit"), INVALID_CONNECTION_ID);
    QCOMPARE(GetNumberOfNetworkConnections(), UBYTE(0));
}
