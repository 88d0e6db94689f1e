/*
 * Tests the base net object: registration under a name, the per-parameter inform lists that name
 * which listeners get a parameter's changes, the delete lists that count links from other objects,
 * leaving the network, and the default handlers that log or reply with a failure. Most tests post
 * messages through the kernel fixture and see the effect only after Pump delivers them. Recording
 * objects keep what they receive, so counts and payloads can be checked, and a log capture
 * collects the error lines. Buffered gives the number of messages sent but not yet pumped.
 */
#include "kernel/NetObjectTest.h"

#include "kernel/Message.h"
#include "kernel/NetObject.h"
#include "kernel/RegistryRouter.h"
#include "kernel/Syscall.h"
#include "support/FakeNetworkBridge.h"
#include "support/KernelFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingNetObject.h"

#include <QTest>

namespace {

// A concrete net object that leaves the network as every concrete class must.
class cPlainNetObject : public cNetObject {
public:
    using cNetObject::cNetObject;
    // Calls RemoveFromNetwork in its own destructor, before the base destructor runs;
    // cForgetfulNetObject leaves this out to reach the base's error path.
    ~cPlainNetObject() override { RemoveFromNetwork(); }
};

// A concrete class that forgets to leave the network.
class cForgetfulNetObject : public cNetObject {
public:
    using cNetObject::cNetObject;
};

// Builds the add-to-inform-list payload. It holds four 16-bit words (connection, listener handle,
// destination method, source method), then a datagram byte and a sync byte, 10 bytes in all.
QByteArray AddPayload(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod, UBYTE dataGram,
                      UBYTE sync)
{
    QByteArray bytes = Words({connectionId, handle, destinationMethod, sourceMethod});
    bytes.append(char(dataGram));
    bytes.append(char(sync));
    return bytes;
}

} // namespace

void cNetObjectTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(false);
}

void cNetObjectTest::cleanup()
{
    mKernel.reset();
}

void cNetObjectTest::construction_registersUnderName()
{
    cPlainNetObject object("Plain", 3, false, false);
    // The first object registered in a fresh kernel gets handle 1, and the registry finds that
    // handle by name.
    QCOMPARE(object.GetHandle(), ZV_NET_DATA_SCALE(1));
    QCOMPARE(QByteArray(object.GetName()), QByteArray("Plain"));
    QCOMPARE(mKernel->Registry().FindObjectHandle("Plain"), ZV_NET_DATA_SCALE(1));
    QCOMPARE(object.GetNumberOfParameters(), ZV_NET_DATA_SCALE(3));
}

void cNetObjectTest::construction_tooManyParametersLogs()
{
    cLogCapture log;
    // 0xF000 parameters exceed the maximum, so an error is logged, and even the last requested
    // parameter, PARAMETER_BASE + 0xEFFF, reports no inform-list items.
    cPlainNetObject object("Huge", 0xF000, false, false);
    QVERIFY(log.Contains(QStringLiteral("ERROR: Huge - mNumberOfParameters  = 0xF000, exceeds maximum")));
    QCOMPARE(object.GetNumberOfInformListItems(PARAMETER_BASE + 0xEFFF), ZV_NET_DATA_SCALE(0));
}

void cNetObjectTest::addToInformListMessage_addsListenerSendsNoticeThenSync()
{
    // The source has two parameters, so source method 0x1001 (parameter 1) is in range.
    cRecordingNetObject source("Source", 2);
    cRecordingNetObject listener("Listener");
    // Connection 0, listener handle, destination method 0x1005, source method 0x1001, no datagram,
    // sync requested.
    cKernelFixture::Post(source.GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST,
                         AddPayload(0, listener.GetHandle(), 0x1005, 0x1001, 0, 1));
    mKernel->Pump();
    // After the pump, the source holds the item, and the listener has received one
    // add-to-delete-list notice naming the source.
    QCOMPARE(source.GetNumberOfInformListItems(0x1001), ZV_NET_DATA_SCALE(1));
    QCOMPARE(listener.Count(M_OBJECT_ADD_TO_DELETE_LIST), 1);
    QCOMPARE(listener.GetDeleteList().size(), std::size_t(1));
    QCOMPARE(listener.GetDeleteList()[0].mHandle, source.GetHandle());
    // Because sync was 1, the source records one sync request for the new listener, carrying the
    // same destination and source methods.
    QCOMPARE(source.SyncRequests().size(), std::size_t(1));
    QCOMPARE(source.SyncRequests()[0].mDestinationMethod, ZV_NET_DATA_SCALE(0x1005));
    QCOMPARE(source.SyncRequests()[0].mSourceMethod, ZV_NET_DATA_SCALE(0x1001));
}

void cNetObjectTest::addToInformList_duplicateGivesFalseWithoutSecondNotice()
{
    cRecordingNetObject source("Source", 1);
    cRecordingNetObject listener("Listener");
    LockRegistry();
    // The first add succeeds. The identical second add returns false and leaves one item, so only
    // one delete-list notice is delivered by the pump.
    QVERIFY(source.AddObjectToInformList(0, listener.GetHandle(), 0x1000, 0x1000, 0, 0, true));
    QVERIFY(!source.AddObjectToInformList(0, listener.GetHandle(), 0x1000, 0x1000, 0, 0, true));
    UnlockRegistry();
    mKernel->Pump();
    QCOMPARE(source.GetNumberOfInformListItems(0x1000), ZV_NET_DATA_SCALE(1));
    QCOMPARE(listener.Count(M_OBJECT_ADD_TO_DELETE_LIST), 1);
}

void cNetObjectTest::addToInformList_sameListenerOnTwoMethodsMakesTwoItems()
{
    cPlainNetObject source("Source", 1, false, false);
    // The same listener handle 7 on destination methods 0x1000 and 0x1001 counts as two items on
    // parameter 0.
    QVERIFY(source.AddObjectToInformList(0, 7, 0x1000, 0x1000, 0, 0, false));
    QVERIFY(source.AddObjectToInformList(0, 7, 0x1001, 0x1000, 0, 0, false));
    QCOMPARE(source.GetNumberOfInformListItems(0x1000), ZV_NET_DATA_SCALE(2));
}

// A peer that asks again and again must neither grow the list without end
// nor fill the log: one line each time the list fills up.
void cNetObjectTest::addToInformList_fullListRefusesAndLogsOncePerFilling()
{
    constexpr int kFull = int(cNetObject::kMaxInformListItems);
    constexpr UWORD kFirst = 0x100;
    cPlainNetObject source("Source", 1, false, false);
    // kFull listeners with distinct handles from 0x100 onward fill the list of parameter 0.
    for (int i = 0; i < kFull; ++i) {
        QVERIFY(source.AddObjectToInformList(0, UWORD(kFirst + i), 0x1000, 0x1000, 0, 0, true));
    }
    // The pump delivers the kFull notices, so the buffered count at the end covers only the sends
    // that follow.
    mKernel->Pump();
    cLogCapture log;

    // The first refusal after filling logs a line; the next one, on the still-full list, logs
    // nothing.
    QVERIFY(!source.AddObjectToInformList(0, UWORD(kFirst + kFull), 0x1000, 0x1000, 0, 0, true));
    QVERIFY(!source.AddObjectToInformList(0, UWORD(kFirst + kFull + 1), 0x1000, 0x1000, 0, 0, true));
    // Removing one entry makes room, so the next add succeeds and fills the list again. The add
    // after that is refused in a new filling and logs once more.
    QVERIFY(source.RemoveObjectFromInformList(0, kFirst, 0x1000, 0x1000, false));
    QVERIFY(source.AddObjectToInformList(0, UWORD(kFirst + kFull + 2), 0x1000, 0x1000, 0, 0, true));
    QVERIFY(!source.AddObjectToInformList(0, UWORD(kFirst + kFull + 3), 0x1000, 0x1000, 0, 0, true));

    QCOMPARE(source.GetNumberOfInformListItems(0x1000), ZV_NET_DATA_SCALE(kFull));
    const QString refusal = QStringLiteral("ERROR: Inform list of parameter 0 of \"Source\" is full (%1 listeners): "
                                           "ConnectionId: 0, Handle: %2 refused");
    // Two lines in all, for handles kFirst + kFull and kFirst + kFull + 3.
    QCOMPARE(log.Lines().size(), 2);
    QVERIFY(log.Contains(refusal.arg(kFull).arg(kFirst + kFull)));
    QVERIFY(log.Contains(refusal.arg(kFull).arg(kFirst + kFull + 3)));
    // Only the listener that got in is told to add a delete-list entry.
    QCOMPARE(mKernel->Buffered(), ULONG(1));
}

void cNetObjectTest::informListMethods_outOfRangeParameterLogs_data()
{
    QTest::addColumn<int>("sourceMethod");
    QTest::addColumn<int>("index");
    // 0x0FFF minus PARAMETER_BASE 0x1000 wraps to 0xFFFF in 16 bits.
    QTest::newRow("below parameter base wraps") << 0x0FFF << 0xFFFF;
    // Two parameters are indexes 0 and 1, so 0x1002 gives index 2, one past the end.
    QTest::newRow("one past the last parameter") << 0x1002 << 2;
    QTest::newRow("framework method") << int(M_REG_TICK) << 0xF001;
}

void cNetObjectTest::informListMethods_outOfRangeParameterLogs()
{
    QFETCH(int, sourceMethod);
    QFETCH(int, index);
    cPlainNetObject source("Source", 2, false, false);
    cLogCapture log;
    // Every row is out of range, so the add returns false and logs the index computed from the
    // source method.
    QVERIFY(!source.AddObjectToInformList(0, 7, 0x1000, ZV_NET_DATA_SCALE(sourceMethod), 0, 0, true));
    QVERIFY(log.Contains(QStringLiteral("Add Parameter out of range Object Name: \"Source\" Parameter: %1, "
                                        "mNumberOfParameters: 2")
                             .arg(index)));
    // The remove also returns false and logs both the raw and the adjusted parameter. Neither call
    // sends anything, as the buffered count of 0 shows.
    QVERIFY(!source.RemoveObjectFromInformList(0, 7, 0x1000, ZV_NET_DATA_SCALE(sourceMethod), true));
    QVERIFY(log.Contains(QStringLiteral("Remove Parameter out of range Object Name: \"Source\" Parameter: %1 "
                                        "Adjusted: %2, mNumberOfParameters: 2")
                             .arg(index + 0x1000)
                             .arg(index)));
    QCOMPARE(mKernel->Buffered(), ULONG(0));
}

void cNetObjectTest::getNumberOfInformListItems_belowParameterBaseLogsAndGivesZero()
{
    cPlainNetObject source("Source", 2, false, false);
    cLogCapture log;
    // 0x0FFF lies below PARAMETER_BASE. The index wraps to 65535, is logged, and the count
    // returned is 0.
    QCOMPARE(source.GetNumberOfInformListItems(0x0FFF), ZV_NET_DATA_SCALE(0));
    QVERIFY(log.Contains(QStringLiteral("Parameter out of range Object Name: \"Source\" Parameter: 65535")));
}

void cNetObjectTest::listMessages_shortPayloadIsLoggedAndDropped_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QByteArray>("payload");
    // An add needs its 10 bytes, so 9 is one short.
    QTest::newRow("add with 9 bytes") << int(M_OBJECT_ADD_TO_INFORM_LIST) << AddPayload(0, 9, 0x1000, 0x1000, 0, 0).left(9);
    QTest::newRow("add empty") << int(M_OBJECT_ADD_TO_INFORM_LIST) << QByteArray();
    // A remove needs four words, 8 bytes, so 7 is one short.
    QTest::newRow("remove with 7 bytes") << int(M_OBJECT_REMOVE_FROM_INFORM_LIST) << Words({0, 9, 0x1000, 0x1000}).left(7);
}

void cNetObjectTest::listMessages_shortPayloadIsLoggedAndDropped()
{
    QFETCH(int, method);
    QFETCH(QByteArray, payload);
    cPlainNetObject source("Source", 1, false, false);
    // An existing item lets the test show that a short remove leaves it in place.
    QVERIFY(source.AddObjectToInformList(0, 9, 0x1000, 0x1000, 0, 0, false));
    cLogCapture log;
    cKernelFixture::Post(source.GetHandle(), ZV_NET_DATA_SCALE(method), payload);
    mKernel->Pump();
    // In each row the message is dropped with one log line, the list stays unchanged and nothing
    // is sent.
    QCOMPARE(log.Count(QStringLiteral("Short payload dropped")), 1);
    QCOMPARE(source.GetNumberOfInformListItems(0x1000), ZV_NET_DATA_SCALE(1));
    QCOMPARE(mKernel->Buffered(), ULONG(0));
}

void cNetObjectTest::removeFromInformListMessage_removesAndSendsNotice()
{
    cRecordingNetObject source("Source", 1);
    cRecordingNetObject listener("Listener");
    QVERIFY(source.AddObjectToInformList(0, listener.GetHandle(), 0x1003, 0x1000, 0, 0, true));
    // The pump delivers the add notice first, so the listener's delete list holds the source
    // before the remove arrives.
    mKernel->Pump();
    cKernelFixture::Post(source.GetHandle(), M_OBJECT_REMOVE_FROM_INFORM_LIST,
                         Words({0, listener.GetHandle(), 0x1003, 0x1000}));
    mKernel->Pump();
    QCOMPARE(source.GetNumberOfInformListItems(0x1000), ZV_NET_DATA_SCALE(0));
    QCOMPARE(listener.Count(M_OBJECT_REMOVE_FROM_DELETE_LIST), 1);
    // The remove notice takes the source off the listener's delete list again.
    QVERIFY(listener.GetDeleteList().empty());
    // A second remove finds no matching item and returns false.
    QVERIFY(!source.RemoveObjectFromInformList(0, listener.GetHandle(), 0x1003, 0x1000, true));
}

void cNetObjectTest::sendToInformList_skipsOriginator()
{
    cRecordingNetObject source("Source", 1);
    cRecordingNetObject first("First");
    cRecordingNetObject second("Second");
    QVERIFY(source.AddObjectToInformList(0, first.GetHandle(), 0x1005, 0x1000, 0, 0, false));
    QVERIFY(source.AddObjectToInformList(0, second.GetHandle(), 0x1006, 0x1000, 0, 0, false));
    // first sends a change to parameter 0 of the source. The source passes it on to its inform
    // list, but not back to first, which sent it.
    first.Send(0, source.GetHandle(), 0x1000, Words({0x1234}));
    mKernel->Pump();
    QCOMPARE(first.Count(0x1005), 0);
    QCOMPARE(second.Count(0x1006), 1);
    const cZVNetMessage passedOn = second.MessagesWith(0x1006)[0];
    // The passed-on message names the source as its sender and keeps the payload.
    QCOMPARE(passedOn.mSource, source.GetHandle());
    QCOMPARE(PayloadOf(passedOn), Words({0x1234}));
}

void cNetObjectTest::sendToInformList_remoteListenersGoToBridge()
{
    cFakeNetworkBridge bridge;
    cPlainNetObject source("Source", 1, false, false);
    // The listeners sit on connections 3 and 4, not the local one. The one with datagram 1 goes
    // out as a datagram and the other as a message, and nothing is queued in the kernel.
    QVERIFY(source.AddObjectToInformList(3, 40, 0x1001, 0x1000, 1, 0, false));
    QVERIFY(source.AddObjectToInformList(4, 41, 0x1002, 0x1000, 0, 0, false));
    // The source handle is left invalid here, yet the bridge message carries the source's handle,
    // so SendToInformList fills it in.
    cZVNetMessage change = MakeZVNetMessage(INVALID_CONNECTION_ID, INVALID_HANDLE, INVALID_HANDLE, 0x1000, Words({7}));
    source.SendToInformList(change);
    QCOMPARE(bridge.mDatagrams.size(), std::size_t(1));
    QCOMPARE(bridge.mDatagrams[0].mConnectionId, UWORD(3));
    QCOMPARE(bridge.mDatagrams[0].mDestination, ZV_NET_DATA_SCALE(40));
    QCOMPARE(bridge.mDatagrams[0].mMethod, ZV_NET_DATA_SCALE(0x1001));
    QCOMPARE(bridge.mMessages.size(), std::size_t(1));
    QCOMPARE(bridge.mMessages[0].mConnectionId, UWORD(4));
    QCOMPARE(bridge.mMessages[0].mSource, source.GetHandle());
    QCOMPARE(mKernel->Buffered(), ULONG(0));
}

void cNetObjectTest::sendToInformList_withoutParametersDoesNothing()
{
    // An object with no parameters has no inform lists, so a change on 0x1000 reaches no one.
    cPlainNetObject source("Source", 0, false, false);
    cZVNetMessage change = MakeZVNetMessage(0, INVALID_HANDLE, INVALID_HANDLE, 0x1000, Words({7}));
    source.SendToInformList(change);
    QCOMPARE(mKernel->Buffered(), ULONG(0));
}

void cNetObjectTest::sendToOriginator_reachesOnlyOriginator()
{
    cPlainNetObject source("Source", 1, false, false);
    cRecordingNetObject first("First");
    cRecordingNetObject second("Second");
    QVERIFY(source.AddObjectToInformList(0, first.GetHandle(), 0x1005, 0x1000, 0, 0, false));
    QVERIFY(source.AddObjectToInformList(0, second.GetHandle(), 0x1006, 0x1000, 0, 0, false));
    // The request names first as its source, so SendToOriginator reaches only first, on the
    // destination method first listed for parameter 0.
    cZVNetMessage request = MakeZVNetMessage(0, source.GetHandle(), first.GetHandle(), 0x1000, Words({1}));
    source.SendToOriginator(request);
    mKernel->Pump();
    QCOMPARE(first.Count(0x1005), 1);
    QCOMPARE(second.Count(0x1006), 0);
}

void cNetObjectTest::deleteList_countsLinksPerSender()
{
    cRecordingNetObject object("Object");
    cRecordingNetObject sender("Sender");
    // Two adds and then one remove leave the sender listed with a count of 1; the final remove
    // takes it off.
    sender.Send(0, object.GetHandle(), M_OBJECT_ADD_TO_DELETE_LIST);
    sender.Send(0, object.GetHandle(), M_OBJECT_ADD_TO_DELETE_LIST);
    sender.Send(0, object.GetHandle(), M_OBJECT_REMOVE_FROM_DELETE_LIST);
    mKernel->Pump();
    QCOMPARE(object.GetDeleteList().size(), std::size_t(1));
    QCOMPARE(object.GetDeleteList()[0].mCount, UWORD(1));
    sender.Send(0, object.GetHandle(), M_OBJECT_REMOVE_FROM_DELETE_LIST);
    mKernel->Pump();
    QVERIFY(object.GetDeleteList().empty());
}

void cNetObjectTest::deleteList_fullListRefusesNewSendersButCountsKnownOnes()
{
    constexpr int kFull = int(cNetObject::kMaxDeleteListItems);
    cRecordingNetObject object("Object");
    for (int handle = 1; handle <= kFull + 2; ++handle) {
        // kFull + 2 distinct senders on connection 4, with handles 0x2001 onward; the last two
        // find the list full.
        cKernelFixture::Post(object.GetHandle(), M_OBJECT_ADD_TO_DELETE_LIST, QByteArray(), UWORD(0x2000 + handle), 4);
    }
    // A sender already on the list still counts a further link.
    cKernelFixture::Post(object.GetHandle(), M_OBJECT_ADD_TO_DELETE_LIST, QByteArray(), UWORD(0x2000 + kFull), 4);
    // The capture starts before the pump because the posted messages are handled only then.
    cLogCapture log;
    mKernel->Pump();

    QCOMPARE(object.GetDeleteList().size(), std::size_t(kFull));
    // The sender that was already known counts 2 links and is expected at the front of the list.
    QCOMPARE(object.GetDeleteList().front().mHandle, UWORD(0x2000 + kFull));
    QCOMPARE(object.GetDeleteList().front().mCount, UWORD(2));
    // Only the first refused sender, 0x2000 + kFull + 1, is logged; the second refusal in the same
    // filling is silent.
    QCOMPARE(log.Lines().size(), 1);
    QVERIFY(log.Contains(QStringLiteral("ERROR: Delete list of \"Object\" is full (%1 objects): ConnectionId: 4, "
                                        "Handle: %2 refused")
                             .arg(kFull)
                             .arg(0x2000 + kFull + 1)));
}

void cNetObjectTest::removeFromNetwork_tellsEachDeleteListEntryOnce()
{
    cRecordingNetObject watcher("Watcher");
    auto object = std::make_unique<cRecordingNetObject>("Object");
    // Three links from one watcher make a single entry with a count of 3.
    for (int i = 0; i < 3; ++i) {
        watcher.Send(0, object->GetHandle(), M_OBJECT_ADD_TO_DELETE_LIST);
    }
    mKernel->Pump();
    const ZV_NET_DATA_SCALE handle = object->GetHandle();
    // Destroying the object takes it off the network. The watcher gets exactly one deleted notice
    // despite the count of 3, and the name is no longer registered.
    object.reset();
    mKernel->Pump();
    QCOMPARE(watcher.Count(M_OBJECT_DELETED), 1);
    QCOMPARE(watcher.MessagesWith(M_OBJECT_DELETED)[0].mSource, handle);
    QCOMPARE(mKernel->Registry().FindObjectHandle("Object"), INVALID_HANDLE);
}

void cNetObjectTest::removeFromNetwork_twiceIsSafe()
{
    cRecordingNetObject watcher("Watcher");
    cPlainNetObject object("Object", 2, true, false);
    QVERIFY(object.AddObjectToInformList(0, watcher.GetHandle(), 0x1000, 0x1000, 0, 0, false));
    watcher.Send(0, object.GetHandle(), M_OBJECT_ADD_TO_DELETE_LIST);
    mKernel->Pump();
    // The second call adds nothing: the watcher still gets a single deleted notice after the pump.
    object.RemoveFromNetwork();
    object.RemoveFromNetwork();
    mKernel->Pump();
    QCOMPARE(watcher.Count(M_OBJECT_DELETED), 1);
    QCOMPARE(object.GetNumberOfInformListItems(0x1001), ZV_NET_DATA_SCALE(0));
    QVERIFY(!object.IsRegistered());
    // Off the tick list too: ticking reaches nothing of it.
    cLogCapture log;
    // No log line after a tick shows the object is no longer ticked.
    mKernel->Tick();
    QVERIFY(log.Lines().isEmpty());
}

void cNetObjectTest::objectDeleted_dropsEveryEntryOfThatObject()
{
    cPlainNetObject source("Source", 2, false, false);
    cRecordingNetObject other("Other");
    QVERIFY(source.AddObjectToInformList(0, 30, 0x1000, 0x1000, 0, 0, false));
    QVERIFY(source.AddObjectToInformList(0, 30, 0x1001, 0x1001, 0, 0, false));
    QVERIFY(source.AddObjectToInformList(2, 30, 0x1000, 0x1000, 0, 0, false));
    QVERIFY(source.AddObjectToInformList(0, other.GetHandle(), 0x1000, 0x1000, 0, 0, false));
    // Handle 30 has three items: two on connection 0 (parameters 0 and 1) and one on connection 2.
    // A deleted notice from handle 30 on connection 0 drops only the two items on connection 0.
    cKernelFixture::Post(source.GetHandle(), M_OBJECT_DELETED, QByteArray(), 30, 0);
    mKernel->Pump();
    QCOMPARE(source.GetNumberOfInformListItems(0x1000), ZV_NET_DATA_SCALE(2)); // connection 2 and Other stay
    QCOMPARE(source.GetNumberOfInformListItems(0x1001), ZV_NET_DATA_SCALE(0));
}

void cNetObjectTest::connectionLost_dropsEveryEntryOfThatConnection()
{
    cRecordingNetObject object("Object", 1);
    QVERIFY(object.AddObjectToInformList(5, 30, 0x1000, 0x1000, 0, 0, false));
    QVERIFY(object.AddObjectToInformList(0, 31, 0x1000, 0x1000, 0, 0, false));
    // Delete-list entries from handle 30 on connection 5 and handle 31 on connection 0 match the
    // two inform items.
    cKernelFixture::Post(object.GetHandle(), M_OBJECT_ADD_TO_DELETE_LIST, QByteArray(), 30, 5);
    cKernelFixture::Post(object.GetHandle(), M_OBJECT_ADD_TO_DELETE_LIST, QByteArray(), 31, 0);
    mKernel->Pump();
    // Dropping connection 5 removes both the inform item and the delete-list entry of handle 30,
    // while those on connection 0 stay.
    mKernel->Registry().RemoveConnectionFromObjects(5, true);
    QCOMPARE(object.GetNumberOfInformListItems(0x1000), ZV_NET_DATA_SCALE(1));
    QCOMPARE(object.GetDeleteList().size(), std::size_t(1));
    QCOMPARE(object.GetDeleteList()[0].mConnectionId, UWORD(0));
}

void cNetObjectTest::destructor_stillRegisteredLogsAndLeavesNetwork()
{
    cLogCapture log;
    {
        // This class never calls RemoveFromNetwork, so the base destructor finds it still
        // registered, logs the error and takes it off the network itself.
        cForgetfulNetObject object("Forgetful", 0, true, false);
    }
    QVERIFY(log.Contains(QStringLiteral("ERROR: This object (Forgetful) should have been unregistered by now")));
    QCOMPARE(mKernel->Registry().FindObjectHandle("Forgetful"), INVALID_HANDLE);
    // Neither a message nor a tick reaches the deleted object.
    cKernelFixture::Post(1, M_OBJECT_ADD_TO_DELETE_LIST);
    mKernel->Tick();
}

void cNetObjectTest::notImplementedMethods_answerReplyFail_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("expected");
    QTest::newRow("absolute update") << int(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE)
                                     << QStringLiteral("NYI - M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE for Object on 15");
    QTest::newRow("relative update") << int(M_ALL_RELATIVE_UPDATE_CURRENT_STORE)
                                     << QStringLiteral("NYI - M_ALL_RELATIVE_UPDATE_CURRENT_STORE for Object on 19");
}

void cNetObjectTest::notImplementedMethods_answerReplyFail()
{
    QFETCH(int, method);
    QFETCH(QString, expected);
    cPlainNetObject object("Object", 0, false, false);
    cRecordingNetObject asker("Asker");
    cLogCapture log;
    // Each unimplemented update logs its name and answers the asker with M_REPLY_FAIL sent from
    // the object.
    asker.Send(0, object.GetHandle(), ZV_NET_DATA_SCALE(method));
    mKernel->Pump();
    QVERIFY(log.Contains(expected));
    QCOMPARE(asker.Count(M_REPLY_FAIL), 1);
    QCOMPARE(asker.MessagesWith(M_REPLY_FAIL)[0].mSource, object.GetHandle());
}

void cNetObjectTest::unknownMethod_isLogged()
{
    cPlainNetObject object("Object", 0, false, false);
    cLogCapture log;
    // Method 0x123 is not handled; the log shows it with source 9, connection 0, the object's name
    // and its handle 1.
    cKernelFixture::Post(object.GetHandle(), 0x123, QByteArray(), 9, 0);
    mKernel->Pump();
    QVERIFY(log.Contains(QStringLiteral(
        "Unknown Method: 0x123  Source: 0x9, ConnId: 0 ObjectName: \"Object\", mHandle = 0x1")));
}

void cNetObjectTest::defaultUpdateNewObject_logsAdjustedMethod_data()
{
    QTest::addColumn<int>("sourceMethod");
    QTest::addColumn<QString>("expected");
    // 0x1003 minus PARAMETER_BASE gives parameter 3.
    QTest::newRow("parameter") << 0x1003 << QStringLiteral("PARAMETER_BASE Adjusted SourceMethod: 3,");
    QTest::newRow("class method") << 0x105 << QStringLiteral("NON_PARAMETER_BASE Adjusted SourceMethod: 5,");
    // A framework method gets no third log line.
    QTest::newRow("framework method") << 0x10 << QString();
}

void cNetObjectTest::defaultUpdateNewObject_logsAdjustedMethod()
{
    QFETCH(int, sourceMethod);
    QFETCH(QString, expected);
    cPlainNetObject object("Object", 0, false, false);
    cLogCapture log;
    // Connection 2, destination handle 0x20, destination method 0x1000. The default handler only
    // logs and sends nothing, as the buffered count of 0 shows.
    object.UpdateNewObject(2, 0x20, 0x1000, ZV_NET_DATA_SCALE(sourceMethod));
    QVERIFY(log.Contains(QStringLiteral("UpdateNewObject needs overloading to enable sync-up")));
    // The expected text prints the source method in upper-case hex without leading zeros.
    const QString hex = QString::number(sourceMethod, 16).toUpper();
    QVERIFY(log.Contains(
        QStringLiteral("Object Name: \"Object\" SourceMethod: 0x%1, Destination Handle: 0x20  ConnectionId: 2").arg(hex)));
    // Two lines for every source method, plus a third with the adjusted method for parameter and
    // class methods.
    QCOMPARE(log.Lines().size(), expected.isEmpty() ? 2 : 3);
    if (!expected.isEmpty()) {
        QVERIFY(log.Contains(expected));
    }
    QCOMPARE(mKernel->Buffered(), ULONG(0));
}

void cNetObjectTest::defaultTickAndTock_areLogged()
{
    // With both flags set and neither ActionTick nor ActionTock overridden, one tick logs exactly
    // one error for the tick scan and one for the tock scan.
    cPlainNetObject object("Object", 0, true, true);
    cLogCapture log;
    mKernel->Tick();
    QCOMPARE(log.Count(QStringLiteral("ERROR: Object Object, scanned with no ActionTick?")), 1);
    QCOMPARE(log.Count(QStringLiteral("ERROR: Object Object, tock scanned with no ActionTock?")), 1);
}
