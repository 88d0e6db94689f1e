/*
 * Tests the system builder's link commands end to end. Each command names a source path and a
 * destination path with their parameter numbers. The builder searches for both objects, then sends
 * an add-to-inform-list to make the link, or a remove to drop it. The cases cover command order,
 * per-tick retries for missing objects, removes, the not-found callback, path length limits,
 * host-qualified paths resolved over the fake bridge with a per-host cache, lost connections,
 * clearing the list, and the log written when message pools run out. Helpers build commands and
 * filter the recorded traffic.
 */
#include "kernel/SystemBuilderTest.h"

#include "kernel/RegistryRouter.h"
#include "kernel/Syscall.h"
#include "kernel/SystemBuilder.h"
#include "kernel/ZVNetMessagePool.h"
#include "support/FakeNetworkBridge.h"
#include "support/KernelFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingMessageHook.h"
#include "support/RecordingNetObject.h"

#include <QTest>

#include <cstring>
#include <string>

namespace {

// Builds a command with both paths set. Q_ASSERT stops on a path that does not fit in debug
// builds, and the void cast keeps release builds, where Q_ASSERT is empty, free of an
// unused-variable warning. sync and remove default to false.
sParameterLinkingCommand Command(const char* source, UWORD sourceParam, const char* destination, UWORD destParam,
                                 bool sync = false, bool remove = false)
{
    sParameterLinkingCommand command;
    const bool fits = command.SetSourcePath(source) && command.SetDestinationPath(destination);
    Q_ASSERT(fits);
    (void)fits;
    command.SourceParam = sourceParam;
    command.DestParam = destParam;
    command.Sync = sync;
    command.Remove = remove;
    return command;
}

// The builder's messages seen by a hook, in order, as "method:destination".
QStringList BuilderTrace(const cRecordingMessageHook& hook, ZV_NET_DATA_SCALE builder)
{
    QStringList trace;
    for (const cZVNetMessage& message : hook.mMessages) {
        if (message.mSource == builder) {
            // Keeps only messages whose source is the builder's handle, each as
            // method:destination. Registry searches therefore show up with destination 0.
            trace << QStringLiteral("%1:%2").arg(message.mMethod).arg(message.mDestination);
        }
    }
    return trace;
}

// Picks out, in send order, the bridge's messages with one method, so cases can count searches,
// notices or forwarded changes separately.
std::vector<cZVNetMessage> SentWith(const cFakeNetworkBridge& bridge, ZV_NET_DATA_SCALE method)
{
    std::vector<cZVNetMessage> sent;
    for (const cZVNetMessage& message : bridge.mMessages) {
        if (message.mMethod == method) {
            sent.push_back(message);
        }
    }
    return sent;
}

} // namespace

void cSystemBuilderTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(true);
}

void cSystemBuilderTest::cleanup()
{
    mKernel.reset();
}

void cSystemBuilderTest::link_sourceInformsDestination()
{
    cRecordingNetObject source("Source", 2);
    cRecordingNetObject destination("Destination");
    // Sync on, bidirect off. After the pump the link must exist: the source has one inform item
    // for 0x1001, the destination one delete-list entry, and the source one sync request naming
    // the destination.
    gSystemBuilder->AddLinkCommandToList(Command("Source", 0x1001, "Destination", 0x1005, true), false);
    QVERIFY(gSystemBuilder->IsBusy());
    mKernel->Pump();
    QCOMPARE(source.GetNumberOfInformListItems(0x1001), ZV_NET_DATA_SCALE(1));
    QCOMPARE(destination.GetDeleteList().size(), std::size_t(1));
    QCOMPARE(source.SyncRequests().size(), std::size_t(1));
    QCOMPARE(source.SyncRequests()[0].mHandle, destination.GetHandle());
    QVERIFY(!gSystemBuilder->IsBusy());
    QCOMPARE(gSystemBuilder->GetState(), SYSTEM_BUILDER_IDLE);
    QCOMPARE(gSystemBuilder->GetRequestedCount(), ULONG(1));
    QCOMPARE(gSystemBuilder->GetMadeCount(), ULONG(1));
    QCOMPARE(gSystemBuilder->GetQueuedCount(), ULONG(0));
    // A change on the linked source parameter must reach the destination as 0x1005 with the same
    // payload.
    cKernelFixture::Post(source.GetHandle(), 0x1001, Words({0x4242}));
    mKernel->Pump();
    QCOMPARE(destination.Count(0x1005), 1);
    QCOMPARE(PayloadOf(destination.MessagesWith(0x1005)[0]), Words({0x4242}));
}

void cSystemBuilderTest::link_bidirectSendsReverseAddWithoutSync()
{
    cRecordingNetObject source("Source", 2);
    cRecordingNetObject destination("Destination", 6);
    cRecordingMessageHook hook;
    // With bidirect true there must be two adds: the forward one to the source and a reverse one
    // to the destination with the roles swapped. The reverse one must not request a sync.
    gSystemBuilder->AddLinkCommandToList(Command("Source", 0x1001, "Destination", 0x1005, true), true);
    mKernel->Pump();
    std::vector<cZVNetMessage> adds;
    for (const cZVNetMessage& message : hook.mMessages) {
        if (message.mMethod == M_OBJECT_ADD_TO_INFORM_LIST) {
            adds.push_back(message);
        }
    }
    QCOMPARE(adds.size(), std::size_t(2));
    QCOMPARE(adds[0].mDestination, source.GetHandle());
    // Each add's words are 0, the partner's handle, the partner's parameter, then the receiver's
    // own parameter.
    QCOMPARE(PayloadOf(adds[0]), Words({0, destination.GetHandle(), 0x1005, 0x1001}) + QByteArray("\x00\x01", 2));
    QCOMPARE(adds[1].mDestination, destination.GetHandle());
    QCOMPARE(PayloadOf(adds[1]), Words({0, source.GetHandle(), 0x1001, 0x1005}) + QByteArray("\x00\x00", 2));
    QCOMPARE(destination.GetNumberOfInformListItems(0x1005), ZV_NET_DATA_SCALE(1));
    QCOMPARE(destination.SyncRequests().size(), std::size_t(0));
}

void cSystemBuilderTest::link_commandsRunOneAfterAnother()
{
    cRecordingNetObject a("A", 1);
    cRecordingNetObject b("B");
    cRecordingNetObject c("C", 1);
    cRecordingNetObject d("D");
    cRecordingMessageHook hook;
    gSystemBuilder->AddLinkCommandToList(Command("A", 0x1000, "B", 0x1000), false);
    gSystemBuilder->AddLinkCommandToList(Command("C", 0x1000, "D", 0x1000), false);
    mKernel->Pump();
    // Searches go to destination 0. The expected trace is both searches for A to B, then the add
    // to A, then the same steps for C to D. This shows the second command starts only after the
    // first is made.
    const QString find = QString::number(M_REG_FIND_OBJECT) + QStringLiteral(":0");
    const QString addToA = QStringLiteral("%1:%2").arg(M_OBJECT_ADD_TO_INFORM_LIST).arg(a.GetHandle());
    const QString addToC = QStringLiteral("%1:%2").arg(M_OBJECT_ADD_TO_INFORM_LIST).arg(c.GetHandle());
    QCOMPARE(BuilderTrace(hook, gSystemBuilder->GetHandle()), (QStringList{find, find, addToA, find, find, addToC}));
    QCOMPARE(gSystemBuilder->GetMadeCount(), ULONG(2));
}

void cSystemBuilderTest::link_missingObjectLoggedOnceRetriedPerTickThenMade()
{
    cRecordingNetObject source("Source", 1);
    cLogCapture log;
    gSystemBuilder->AddLinkCommandToList(Command("Source", 0x1000, "Later", 0x1003), false);
    mKernel->Pump(); // returns: the search does not spin on the delivery thread
    // The missing destination is logged once with a dump of the command. Parameters appear in
    // decimal, so 0x1000 shows as 4096 and 0x1003 as 4099.
    QCOMPARE(log.Count(QStringLiteral("ERROR: Can't find = \"Later\"")), 1);
    QVERIFY(log.Contains(QStringLiteral("mSourcePath = \"Source\", mDestinationPath = \"Later\"")));
    QVERIFY(log.Contains(QStringLiteral(
        "SourceParam: 4096,  DestParam: 4099,  Remove: False,  Sync: False,  Bidirect: False,  DataGram: False,")));
    cRecordingMessageHook hook;
    // With a hook present, each tick sends exactly one more search and does not log the error
    // again.
    mKernel->Tick();
    mKernel->Tick();
    QCOMPARE(hook.Count(M_REG_FIND_OBJECT), 2); // one search per tick
    QCOMPARE(log.Count(QStringLiteral("Can't find")), 1);
    // Once Later exists, the next tick finds it, makes the link and leaves the builder idle.
    cRecordingNetObject later("Later");
    mKernel->Tick();
    QCOMPARE(source.GetNumberOfInformListItems(0x1000), ZV_NET_DATA_SCALE(1));
    QVERIFY(!gSystemBuilder->IsBusy());
}

void cSystemBuilderTest::remove_dropsTheLink()
{
    cRecordingNetObject source("Source", 1);
    cRecordingNetObject destination("Destination");
    gSystemBuilder->AddLinkCommandToList(Command("Source", 0x1000, "Destination", 0x1002), false);
    mKernel->Pump();
    // The same link with remove set must leave the source with no inform item and the
    // destination's delete list empty.
    gSystemBuilder->AddLinkCommandToList(Command("Source", 0x1000, "Destination", 0x1002, false, true), false);
    mKernel->Pump();
    QCOMPARE(source.GetNumberOfInformListItems(0x1000), ZV_NET_DATA_SCALE(0));
    QVERIFY(destination.GetDeleteList().empty());
}

void cSystemBuilderTest::remove_missingObjectDroppedAfterOneSearch()
{
    cRecordingNetObject source("Source", 1);
    cRecordingMessageHook hook;
    cLogCapture log;
    // A remove whose destination is missing is dropped after one search for each path rather than
    // retried, so the later tick sends no further search.
    gSystemBuilder->AddLinkCommandToList(Command("Source", 0x1000, "Gone", 0x1002, false, true), false);
    mKernel->Pump();
    mKernel->Tick();
    QCOMPARE(log.Count(QStringLiteral("Can't find = \"Gone\"")), 1);
    QCOMPARE(hook.Count(M_REG_FIND_OBJECT), 2); // source and destination, once each
    QVERIFY(!gSystemBuilder->IsBusy());
    QCOMPARE(gSystemBuilder->GetNumberOfLinkCommands(), std::size_t(0));
}

void cSystemBuilderTest::notFoundCallback_calledInsteadOfRetry()
{
    cRecordingNetObject source("Source", 1);
    sParameterLinkingCommand command = Command("Source", 0x1000, "Gone", 0x1002);
    int calls = 0;
    std::string reported;
    // With a callback set, the missing destination is reported to it once, with an invalid
    // connection and handle. Nothing is logged and nothing is retried.
    command.NotFoundCallback = [&](sParameterLinkingCommand* failed, UWORD connectionId, ZV_NET_DATA_SCALE handle) {
        ++calls;
        reported = failed->mDestinationPath;
        QCOMPARE(connectionId, INVALID_CONNECTION_ID);
        QCOMPARE(handle, INVALID_HANDLE);
    };
    cLogCapture log;
    gSystemBuilder->AddLinkCommandToList(command, false);
    mKernel->Pump();
    mKernel->Tick();
    QCOMPARE(calls, 1);
    QCOMPARE(reported, std::string("Gone"));
    QVERIFY(!log.Contains(QStringLiteral("Can't find")));
    QVERIFY(!gSystemBuilder->IsBusy());
}

void cSystemBuilderTest::copyLinkPath_refusesPathsThatDoNotFit_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("fits");
    // 127 is the longest accepted path. A refused path leaves mSourcePath empty and logs its
    // length.
    QTest::newRow("127 characters") << 127 << true;
    QTest::newRow("128 characters") << 128 << false;
    QTest::newRow("300 characters") << 300 << false;
}

void cSystemBuilderTest::copyLinkPath_refusesPathsThatDoNotFit()
{
    QFETCH(int, length);
    QFETCH(bool, fits);
    const std::string path(std::size_t(length), 'p');
    sParameterLinkingCommand command;
    cLogCapture log;
    QCOMPARE(command.SetSourcePath(path.c_str()), fits);
    QCOMPARE(std::string(command.mSourcePath), fits ? path : std::string());
    QCOMPARE(log.Contains(QStringLiteral("Link path too long (%1 characters)").arg(length)), !fits);
}

void cSystemBuilderTest::addLinkCommand_unterminatedPathRefused()
{
    sParameterLinkingCommand command = Command("Source", 0x1000, "Destination", 0x1000);
    // Fills the whole destination buffer with no terminating null. AddLinkCommandToList must
    // refuse it before queuing, counting or posting anything.
    std::memset(command.mDestinationPath, 'x', sizeof command.mDestinationPath);
    cLogCapture log;
    gSystemBuilder->AddLinkCommandToList(command, false);
    QVERIFY(log.Contains(QStringLiteral("Link command refused: a path is longer than 127 characters")));
    QCOMPARE(gSystemBuilder->GetNumberOfLinkCommands(), std::size_t(0));
    QCOMPARE(gSystemBuilder->GetRequestedCount(), ULONG(0));
    QCOMPARE(mKernel->Buffered(), ULONG(0));
}

void cSystemBuilderTest::hostPath_foundOnHostAndRepeatAnsweredFromCache()
{
    cFakeNetworkBridge bridge;
    // hostA is reached over connection 4. Paths of the form host/name are searched on that host.
    bridge.AddHost("hostA", 4);
    cRecordingNetObject source("Source", 2);
    gSystemBuilder->AddLinkCommandToList(Command("Source", 0x1000, "hostA/Remote", 0x1007), false);
    gSystemBuilder->AddLinkCommandToList(Command("Source", 0x1001, "hostA/Remote", 0x1008), false);
    mKernel->Pump();
    // Only one search goes out before the reply arrives. Its payload is the name without the host,
    // plus its null terminator, so "Remote" takes 6 + 1 = 7 bytes.
    QCOMPARE(bridge.mMessages.size(), std::size_t(1));
    QCOMPARE(bridge.mMessages[0].mConnectionId, UWORD(4));
    QCOMPARE(PayloadOf(bridge.mMessages[0]), QByteArray("Remote", 7));
    // The remote registry's answer.
    cKernelFixture::Post(gSystemBuilder->GetHandle(), M_REPLY_OK, Words({9}), REGISTRY_HANDLE, 4);
    mKernel->Pump();
    QCOMPARE(SentWith(bridge, M_REG_FIND_OBJECT).size(), std::size_t(1)); // the second from the cache
    QCOMPARE(SentWith(bridge, M_OBJECT_ADD_TO_DELETE_LIST).size(), std::size_t(2)); // the source's notices
    QCOMPARE(source.GetNumberOfInformListItems(0x1000), ZV_NET_DATA_SCALE(1));
    QCOMPARE(source.GetNumberOfInformListItems(0x1001), ZV_NET_DATA_SCALE(1));
    // A change to the source's 0x1001 parameter must go out over connection 4 to handle 9, the
    // handle the remote registry reported, as method 0x1008.
    cKernelFixture::Post(source.GetHandle(), 0x1001, Words({5}));
    mKernel->Pump();
    const std::vector<cZVNetMessage> changes = SentWith(bridge, 0x1008);
    QCOMPARE(changes.size(), std::size_t(1));
    QCOMPARE(changes[0].mConnectionId, UWORD(4));
    QCOMPARE(changes[0].mDestination, ZV_NET_DATA_SCALE(9));
}

void cSystemBuilderTest::hostPath_v2SourceGetsLongPayload()
{
    cFakeNetworkBridge bridge;
    // Registered with the v2 flag, so an add sent to a source on this host uses the longer payload
    // checked below.
    bridge.AddHost("hostV2", 6, true);
    cRecordingNetObject destination("Destination");
    sParameterLinkingCommand command = Command("hostV2/Source", 0x1002, "Destination", 0x1003, true);
    command.DataGram = true;
    gSystemBuilder->AddLinkCommandToList(command, false);
    mKernel->Pump();
    // The reply carries the words 0 and 0x21. The add then goes to handle 0x21 over connection 6.
    cKernelFixture::Post(gSystemBuilder->GetHandle(), M_REPLY_OK, Words({0, 0x21}), REGISTRY_HANDLE, 6);
    mKernel->Pump();
    QCOMPARE(bridge.mMessages.size(), std::size_t(2));
    const cZVNetMessage& add = bridge.mMessages[1];
    QCOMPARE(add.mConnectionId, UWORD(6));
    QCOMPARE(add.mDestination, ZV_NET_DATA_SCALE(0x21));
    QCOMPARE(add.mMethod, ZV_NET_DATA_SCALE(M_OBJECT_ADD_TO_INFORM_LIST));
    // The v2 payload has seven words where the local add has four, followed by two trailing bytes.
    QCOMPARE(PayloadOf(add), Words({0, 0, destination.GetHandle(), 0, 0x1003, 0, 0x1002}) + QByteArray("\x01\x01", 2));
}

void cSystemBuilderTest::connectionLost_dropsEveryHeadCommandNamingHost()
{
    cFakeNetworkBridge bridge;
    bridge.AddHost("hostA", 4);
    cRecordingNetObject source("Source", 1);
    cRecordingNetObject destination("Destination");
    gSystemBuilder->AddLinkCommandToList(Command("hostA/X", 0x1000, "Destination", 0x1000), false);
    gSystemBuilder->AddLinkCommandToList(Command("Source", 0x1000, "hostA/Y", 0x1000), false);
    // The first two commands name hostA, and the first sits at the head waiting for hostA's reply
    // when the connection is lost.
    gSystemBuilder->AddLinkCommandToList(Command("Source", 0x1000, "Destination", 0x1001), false);
    mKernel->Pump();
    cLogCapture log;
    // Losing connection 4 drops the head command and then the next one naming hostA, so the local
    // third command goes through. The made count reaches 3, and nothing is logged as missing.
    mKernel->Registry().RemoveConnectionFromObjects(4, true);
    mKernel->Pump();
    QCOMPARE(gSystemBuilder->GetMadeCount(), ULONG(3));
    QCOMPARE(source.GetNumberOfInformListItems(0x1000), ZV_NET_DATA_SCALE(1));
    QVERIFY(!log.Contains(QStringLiteral("Can't find")));
    QVERIFY(!gSystemBuilder->IsBusy());
}

void cSystemBuilderTest::connectionLost_lateReplyNotTakenForNextCommand()
{
    cFakeNetworkBridge bridge;
    bridge.AddHost("hostA", 4);
    cRecordingNetObject source("Source", 1);
    cRecordingNetObject destination("Destination");
    gSystemBuilder->AddLinkCommandToList(Command("hostA/X", 0x1000, "Destination", 0x1000), false);
    gSystemBuilder->AddLinkCommandToList(Command("Source", 0x1000, "Destination", 0x1002), false);
    mKernel->Pump();
    // After the drop, a reply for the dropped search arrives from connection 4. It must not be
    // taken as the answer for the local command now at the head.
    mKernel->Registry().RemoveConnectionFromObjects(4, true);
    // The lost host's answer to the dropped command arrives late.
    cKernelFixture::Post(gSystemBuilder->GetHandle(), M_REPLY_OK, Words({77}), REGISTRY_HANDLE, 4);
    mKernel->Pump();
    // No add went to a remote object, so handle 77 was never used. The local link is made with one
    // delete-list notice naming the source.
    for (const cZVNetMessage& sent : bridge.mMessages) {
        QVERIFY(sent.mMethod != M_OBJECT_ADD_TO_INFORM_LIST);
    }
    QCOMPARE(source.GetNumberOfInformListItems(0x1000), ZV_NET_DATA_SCALE(1));
    QCOMPARE(destination.GetDeleteList().size(), std::size_t(1));
    QCOMPARE(destination.GetDeleteList()[0].mHandle, source.GetHandle());
}

void cSystemBuilderTest::clearLinkCommands_lateReplyNotTakenForNextCommand()
{
    cRecordingNetObject first("First", 1);
    cRecordingNetObject second("Second", 1);
    cRecordingNetObject destination("Destination");
    gSystemBuilder->AddLinkCommandToList(Command("First", 0x1000, "Destination", 0x1000), false);
    gSystemBuilder->ClearLinkCommands(); // its search is still queued
    gSystemBuilder->AddLinkCommandToList(Command("Second", 0x1000, "Destination", 0x1000), false);
    // Only Second may be linked. First's queued search reply must not be matched to Second's
    // command.
    mKernel->Pump();
    QCOMPARE(first.GetNumberOfInformListItems(0x1000), ZV_NET_DATA_SCALE(0));
    QCOMPARE(second.GetNumberOfInformListItems(0x1000), ZV_NET_DATA_SCALE(1));
    QCOMPARE(first.Count(M_OBJECT_ADD_TO_INFORM_LIST), 0);
}

void cSystemBuilderTest::clearLinkCommands_dropsAllAndGoesIdle()
{
    cRecordingNetObject source("Source", 1);
    // Later does not exist yet, so both commands wait. After ClearLinkCommands, creating Later
    // must not make any link.
    gSystemBuilder->AddLinkCommandToList(Command("Source", 0x1000, "Later", 0x1000), false);
    gSystemBuilder->AddLinkCommandToList(Command("Source", 0x1000, "Later", 0x1001), false);
    mKernel->Pump();
    gSystemBuilder->ClearLinkCommands();
    QCOMPARE(gSystemBuilder->GetNumberOfLinkCommands(), std::size_t(0));
    QCOMPARE(gSystemBuilder->GetQueuedCount(), ULONG(0));
    QCOMPARE(gSystemBuilder->GetState(), SYSTEM_BUILDER_IDLE);
    QVERIFY(!gSystemBuilder->IsBusy());
    // Filled with paths first, so the check shows that GetCurrentLinkCommand overwrote it with an
    // empty command.
    sParameterLinkingCommand current = Command("x", 1, "y", 2);
    gSystemBuilder->GetCurrentLinkCommand(current);
    QCOMPARE(current.mSourcePath[0], '\0');
    cRecordingNetObject later("Later");
    mKernel->Tick();
    QCOMPARE(source.GetNumberOfInformListItems(0x1000), ZV_NET_DATA_SCALE(0));
}

void cSystemBuilderTest::poolsFullReport_namesBusyBuildersLink()
{
    // Swaps in a router whose small pool holds one message and cannot grow, posts two, and
    // processes the buffer. The log must then name the busy builder's current link and its
    // counters.
    gSystemBuilder->AddLinkCommandToList(Command("Nobody", 0x1000, "Nothing", 0x1000), false);
    sMessagePoolSizes sizes;
    sizes.mSmallInitial = 1;
    sizes.mSmallMaximum = 1;
    sizes.mSmallGrowth = 1;
    cRegistryRouter* saved = gRegistryRouter;
    auto tiny = std::make_unique<cRegistryRouter>(std::make_unique<cZVNetMessagePool>(sizes));
    gRegistryRouter = tiny.get();
    cLogCapture log;
    cKernelFixture::Post(0x2000, 0x105);
    cKernelFixture::Post(0x2000, 0x106);
    gRegistryRouter->ProcessMessageBuffer();
    // Restored before any check, because a failing QVERIFY returns at once and would leave the
    // global pointing at tiny after it is freed.
    gRegistryRouter = saved;
    QVERIFY(log.Contains(QStringLiteral("ERROR: SysBuild is busy. Current link is:")));
    QVERIFY(log.Contains(QStringLiteral("mSourcePath = \"Nobody\", mDestinationPath = \"Nothing\"")));
    // Requested 1, made 0, queued 1: the command added first was counted and is still waiting.
    QVERIFY(log.Contains(QStringLiteral("SysBuild LinkPerformance:-  Requested: 1   Made: 0   Queued: 1")));
}
