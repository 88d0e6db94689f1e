/*
 * Exercises the registry router: name registration and its limits, the ring of handles, and
 * find-object look-ups. A look-up is answered locally or passed to a remote host through a fake
 * bridge. Other tests cover delivery order of buffered messages, the tick and tock cycle, message
 * pool exhaustion and the Messpools.txt print-out. Each test runs on a fresh kernel fixture built
 * in init, so handles start again at 1. Tests that need tiny pools put their own registry into
 * gRegistryRouter with sRegistrySwap for the test's lifetime. cProbe lets a test run code inside a
 * tick or tock, and Name builds NUL-terminated payloads.
 */
#include "kernel/RegistryRouterTest.h"

#include "kernel/Message.h"
#include "kernel/MessageBatch.h"
#include "kernel/NetObject.h"
#include "kernel/RegistryRouter.h"
#include "kernel/Syscall.h"
#include "kernel/ZVNetMessagePool.h"
#include "support/FakeNetworkBridge.h"
#include "support/KernelFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingNetObject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A net object whose tick and tock run what the test gives it.
class cProbe : public cNetObject {
public:
    // The fourth base argument is true only when a tock callback is given; both callbacks are
    // moved in and either may be empty.
    cProbe(const char* name, std::function<void()> onTick, std::function<void()> onTock = {})
        : cNetObject(name, 0, true, bool(onTock))
        , mOnTick(std::move(onTick))
        , mOnTock(std::move(onTock))
    {
    }
    // Leaves the network in the derived destructor, before the cNetObject destructor runs, so the
    // probe is no longer registered when its base part is torn down.
    ~cProbe() override { RemoveFromNetwork(); }
    void ActionTick() override
    {
        // Counted before the callback runs, so a test can check how many tick walks reached this
        // probe even when its callback is empty.
        ++mTicks;
        if (mOnTick) {
            mOnTick();
        }
    }
    void ActionTock() override
    {
        if (mOnTock) {
            mOnTock();
        }
    }
    int mTicks = 0;

private:
    std::function<void()> mOnTick;
    std::function<void()> mOnTock;
};

// Swaps in a registry of its own for the life of one test.
struct sRegistrySwap {
    // Members start in declaration order, so mRegistry owns the new router before mSaved records
    // the current global. The destructor body puts the saved pointer back before the owned router
    // is freed, so the global never points at a deleted router.
    explicit sRegistrySwap(std::unique_ptr<cRegistryRouter> registry)
        : mRegistry(std::move(registry))
        , mSaved(gRegistryRouter)
    {
        gRegistryRouter = mRegistry.get();
    }
    ~sRegistrySwap() { gRegistryRouter = mSaved; }
    std::unique_ptr<cRegistryRouter> mRegistry;
    cRegistryRouter* mSaved;
};

// A registry whose pools hold no more than `count` small messages.
std::unique_ptr<cRegistryRouter> RegistryWithSmallMessages(ULONG count)
{
    // Initial and maximum are both count and growth is 1, so no more than count small messages can
    // be out at once. The other fields keep the values sMessagePoolSizes gives them.
    sMessagePoolSizes sizes;
    sizes.mSmallInitial = count;
    sizes.mSmallMaximum = count;
    sizes.mSmallGrowth = 1;
    return std::make_unique<cRegistryRouter>(std::make_unique<cZVNetMessagePool>(sizes));
}

QByteArray Name(const char* text)
{
    // Keeps the terminating NUL in the payload: Name("Twin") is five bytes, so M_REG_FIND_OBJECT
    // sees a terminated name.
    return QByteArray(text, int(qstrlen(text)) + 1);
}

} // namespace

// Qt Test calls init before each test function and cleanup after it, so objects registered by one
// test never reach the next.
void cRegistryRouterTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(false);
}

void cRegistryRouterTest::cleanup()
{
    mKernel.reset();
}

void cRegistryRouterTest::register_nameLengthLimit_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("accepted");
    // The limit is 63 characters: a 64-character name is refused with an error naming its length,
    // while an empty name still registers.
    QTest::newRow("63 characters") << 63 << true;
    QTest::newRow("64 characters") << 64 << false;
    QTest::newRow("empty") << 0 << true;
}

void cRegistryRouterTest::register_nameLengthLimit()
{
    QFETCH(int, length);
    QFETCH(bool, accepted);
    const std::string name(std::size_t(length), 'n');
    cLogCapture log;
    cRecordingNetObject object(name.c_str());
    // A refused object keeps INVALID_HANDLE, gets no name, and the log quotes the name it tried to
    // take.
    QCOMPARE(object.GetHandle() != INVALID_HANDLE, accepted);
    QCOMPARE(log.Contains(QStringLiteral("ERROR: ObjectName length too long: 64")), !accepted);
    if (accepted) {
        QCOMPARE(mKernel->Registry().FindObjectHandle(name.c_str()), object.GetHandle());
    } else {
        QVERIFY(object.GetName() == nullptr);
        QVERIFY(log.Contains(QStringLiteral("Name: \"%1\"").arg(QString::fromStdString(name))));
    }
}

void cRegistryRouterTest::register_duplicateNameRefusedFirstKeepsName()
{
    cRecordingNetObject first("Twin");
    cLogCapture log;
    // The second "Twin" is refused, and the look-up below still finds the first object's handle,
    // so a refused duplicate does not take over the name.
    cRecordingNetObject second("Twin");
    QCOMPARE(second.GetHandle(), INVALID_HANDLE);
    QVERIFY(log.Contains(QStringLiteral("ERROR: Net object name is not unique, Twin")));
    cRecordingNetObject asker("Asker");
    asker.Send(0, REGISTRY_HANDLE, M_REG_FIND_OBJECT, Name("Twin"));
    mKernel->Pump();
    QCOMPARE(asker.Count(M_REPLY_OK), 1);
    QCOMPARE(PayloadOf(asker.MessagesWith(M_REPLY_OK)[0]), Words({first.GetHandle()}));
    // The refused object's handle went back behind the ones never given out.
    QCOMPARE(asker.GetHandle(), ZV_NET_DATA_SCALE(3));
}

void cRegistryRouterTest::takeHandle_ringRunsOutAndReusesReleasedInOrder()
{
    cRegistryRouter registry;
    // A fresh ring hands out handles in order, 1 through 44999; any gap or reordering fails the
    // test at that handle.
    for (int i = 1; i <= 44999; ++i) {
        if (registry.TakeHandle() != ZV_NET_DATA_SCALE(i)) {
            QFAIL(qPrintable(QStringLiteral("handle %1 out of order").arg(i)));
        }
    }
    cLogCapture log;
    // This take fails even though 45000 has not been given out. Once 7 is released, 45000 comes
    // first, and released handles follow in the order they came back: 7, then 9, with 3 still
    // queued behind them.
    QCOMPARE(registry.TakeHandle(), INVALID_HANDLE);
    QVERIFY(log.Contains(QStringLiteral("ERROR: Not enough handles available! *mSlotsHead = 45000")));
    registry.ReleaseHandle(7);
    QCOMPARE(registry.TakeHandle(), ZV_NET_DATA_SCALE(45000));
    registry.ReleaseHandle(9);
    registry.ReleaseHandle(3);
    QCOMPARE(registry.TakeHandle(), ZV_NET_DATA_SCALE(7));
    QCOMPARE(registry.TakeHandle(), ZV_NET_DATA_SCALE(9));
}

void cRegistryRouterTest::releaseHandle_withNoneOutLeavesRingIntact()
{
    cRegistryRouter registry;
    cLogCapture log;
    // Releasing with nothing out is refused and logged, and the ring still starts at 1.
    registry.ReleaseHandle(5);
    QVERIFY(log.Contains(QStringLiteral("ERROR: There are no used handles to release!")));
    QCOMPARE(registry.TakeHandle(), ZV_NET_DATA_SCALE(1));
    QCOMPARE(registry.TakeHandle(), ZV_NET_DATA_SCALE(2));
}

void cRegistryRouterTest::releaseHandle_notOutIsRefused_data()
{
    QTest::addColumn<int>("handle");
    QTest::newRow("registry handle") << 0;
    QTest::newRow("above the table") << 45001;
    QTest::newRow("invalid handle") << 0xFFFF;
    QTest::newRow("never given out") << 100;
    QTest::newRow("released already") << 1;
}

void cRegistryRouterTest::releaseHandle_notOutIsRefused()
{
    QFETCH(int, handle);
    cRegistryRouter registry;
    // Setup: 1 and 2 are out and 1 has been released, so the ring holds 3 onward with 1 at the
    // back. Every row then names a handle that is not out, including the 1 just released.
    QCOMPARE(registry.TakeHandle(), ZV_NET_DATA_SCALE(1));
    QCOMPARE(registry.TakeHandle(), ZV_NET_DATA_SCALE(2));
    registry.ReleaseHandle(1);
    cLogCapture log;
    registry.ReleaseHandle(ZV_NET_DATA_SCALE(handle));
    QVERIFY(log.Contains(QStringLiteral("ERROR: Handle %1 is not in use and cannot be released").arg(handle)));
    // The ring is untouched: fresh handles first, then the one released.
    QCOMPARE(registry.TakeHandle(), ZV_NET_DATA_SCALE(3));
}

void cRegistryRouterTest::getObjectName_onlyForTableHandles_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<bool>("valid");
    // Handle 0 belongs to the registry, and 45001 and 0xFFFF lie outside the table, so only a
    // registered table handle yields a name.
    QTest::newRow("registry handle 0") << 0 << false;
    QTest::newRow("45001") << 45001 << false;
    QTest::newRow("0xFFFF") << 0xFFFF << false;
    QTest::newRow("registered handle") << 1 << true;
}

void cRegistryRouterTest::getObjectName_onlyForTableHandles()
{
    QFETCH(int, handle);
    QFETCH(bool, valid);
    cRecordingNetObject object("Named");
    cLogCapture log;
    const char* name = mKernel->Registry().GetObjectName(ZV_NET_DATA_SCALE(handle));
    if (valid) {
        QCOMPARE(QByteArray(name), QByteArray("Named"));
    } else {
        QVERIFY(name == nullptr);
        QVERIFY(log.Contains(QStringLiteral("ERROR: Invalid Handle %1").arg(handle)));
    }
}

void cRegistryRouterTest::unregister_freesNameAndHandle()
{
    auto object = std::make_unique<cRecordingNetObject>("Leaving", 0, true);
    object.reset();
    QCOMPARE(mKernel->Registry().FindObjectHandle("Leaving"), INVALID_HANDLE);
    cRecordingNetObject again("Leaving");
    // The new object gets 2, not 1, because the released handle 1 went to the back of the ring
    // behind the handles never given out.
    QCOMPARE(again.GetHandle(), ZV_NET_DATA_SCALE(2));
    mKernel->Tick(); // the deleted object left the tick list
}

void cRegistryRouterTest::findObject_localNameAnswersHandle_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("method");
    QTest::addColumn<QByteArray>("answer");
    // Target is the first object registered in a fresh fixture, so its handle is 1 and the OK
    // reply carries that single word. A missing name gets FAIL with no payload.
    QTest::newRow("present") << QByteArray("Target") << int(M_REPLY_OK) << Words({1});
    QTest::newRow("missing") << QByteArray("Nobody") << int(M_REPLY_FAIL) << QByteArray();
    QTest::newRow("bytes after the NUL ignored") << QByteArray("Target\0junk", 11) << int(M_REPLY_OK) << Words({1});
}

void cRegistryRouterTest::findObject_localNameAnswersHandle()
{
    QFETCH(QByteArray, name);
    QFETCH(int, method);
    QFETCH(QByteArray, answer);
    cRecordingNetObject target("Target");
    cRecordingNetObject asker("Asker");
    // A NUL is appended only when the row has none, so the row with bytes after the NUL is sent as
    // given and the look-up must stop at the first NUL.
    asker.Send(0, REGISTRY_HANDLE, M_REG_FIND_OBJECT, name.contains('\0') ? name : name + '\0');
    mKernel->Pump();
    QCOMPARE(asker.Messages().size(), std::size_t(1));
    const cZVNetMessage& reply = asker.Messages()[0];
    QCOMPARE(int(reply.mMethod), method);
    QCOMPARE(reply.mSource, REGISTRY_HANDLE);
    QCOMPARE(PayloadOf(reply), answer);
}

void cRegistryRouterTest::findObject_nameWithoutNulAnswersFail()
{
    cRecordingNetObject target("Target");
    cRecordingNetObject asker("Asker");
    cLogCapture log;
    // QByteArray("Target") holds six bytes and no NUL, so the registry finds no end to the name;
    // it answers FAIL and logs the fault once.
    asker.Send(0, REGISTRY_HANDLE, M_REG_FIND_OBJECT, QByteArray("Target"));
    mKernel->Pump();
    QCOMPARE(asker.Count(M_REPLY_FAIL), 1);
    QCOMPARE(log.Count(QStringLiteral("M_REG_FIND_OBJECT without a terminated name")), 1);
}

void cRegistryRouterTest::findObject_v2RequesterGetsFourByteHandle()
{
    cFakeNetworkBridge bridge;
    // Connection 3 is added with the extra flag set, and the request looks as if it came from
    // handle 0x50 on that connection. The reply therefore leaves through the bridge instead of
    // reaching a local object. Its payload is two words, a zero and then the handle, four bytes in
    // all.
    bridge.AddHost("peer", 3, true);
    cRecordingNetObject target("Target");
    cKernelFixture::Post(REGISTRY_HANDLE, M_REG_FIND_OBJECT, Name("Target"), 0x50, 3);
    mKernel->Pump();
    QCOMPARE(bridge.mMessages.size(), std::size_t(1));
    const cZVNetMessage& reply = bridge.mMessages[0];
    QCOMPARE(reply.mConnectionId, UWORD(3));
    QCOMPARE(reply.mDestination, ZV_NET_DATA_SCALE(0x50));
    QCOMPARE(reply.mMethod, ZV_NET_DATA_SCALE(M_REPLY_OK));
    QCOMPARE(PayloadOf(reply), Words({0, target.GetHandle()}));
}

void cRegistryRouterTest::findObject_hostPathIsForwardedToHost()
{
    cFakeNetworkBridge bridge;
    bridge.AddHost("10.0.0.2", 4);
    cRecordingNetObject asker("Asker");
    // The text before the slash names the host, which is looked up through the bridge. The rest,
    // "Remote Gain" with its NUL, goes to the remote registry on connection 4 with the asker kept
    // as source, so the asker gets no local reply.
    asker.Send(0, REGISTRY_HANDLE, M_REG_FIND_OBJECT, Name("10.0.0.2/Remote Gain"));
    mKernel->Pump();
    QCOMPARE(bridge.mHostLookUps, std::vector<std::string>{"10.0.0.2"});
    QCOMPARE(bridge.mMessages.size(), std::size_t(1));
    const cZVNetMessage& forwarded = bridge.mMessages[0];
    QCOMPARE(forwarded.mConnectionId, UWORD(4));
    QCOMPARE(forwarded.mDestination, REGISTRY_HANDLE);
    QCOMPARE(forwarded.mSource, asker.GetHandle());
    QCOMPARE(forwarded.mMethod, ZV_NET_DATA_SCALE(M_REG_FIND_OBJECT));
    QCOMPARE(PayloadOf(forwarded), Name("Remote Gain"));
    QVERIFY(asker.Messages().empty());
}

void cRegistryRouterTest::findObject_unreachableHostAnswersFail()
{
    cFakeNetworkBridge bridge;
    cRecordingNetObject asker("Asker");
    // No host was added, so the look-up of "nowhere" fails; the asker gets FAIL at once and
    // nothing is sent on the bridge.
    asker.Send(0, REGISTRY_HANDLE, M_REG_FIND_OBJECT, Name("nowhere/Gain"));
    mKernel->Pump();
    QCOMPARE(asker.Count(M_REPLY_FAIL), 1);
    QVERIFY(bridge.mMessages.empty());
}

// While the link to the host is being opened the delivery thread goes on:
// the look-up is forwarded, or failed, when the attempt ends.
void cRegistryRouterTest::findObject_hostPathDoesNotWaitForTheConnection()
{
    cFakeNetworkBridge bridge;
    // With requests deferred, each host look-up stores a callback in mDeferred instead of
    // finishing, yet the local "Target" look-up is still answered in the same pump.
    bridge.mDeferRequests = true;
    cRecordingNetObject asker("Asker");
    cRecordingNetObject target("Target");
    asker.Send(0, REGISTRY_HANDLE, M_REG_FIND_OBJECT, Name("10.0.0.2/Remote Gain"));
    asker.Send(0, REGISTRY_HANDLE, M_REG_FIND_OBJECT, Name("10.0.0.3/Remote Mute"));
    asker.Send(0, REGISTRY_HANDLE, M_REG_FIND_OBJECT, Name("Target"));
    mKernel->Pump();
    QCOMPARE(bridge.mHostLookUps, (std::vector<std::string>{"10.0.0.2", "10.0.0.3"}));
    QCOMPARE(asker.Count(M_REPLY_OK), 1);
    QVERIFY(bridge.mMessages.empty());

    // Completing the first attempt with connection 4 forwards its look-up. Completing the second
    // with INVALID_CONNECTION_ID makes the registry send the asker an empty FAIL.
    bridge.mDeferred[0](4);
    bridge.mDeferred[1](INVALID_CONNECTION_ID);
    mKernel->Pump();

    // Forwarded as a look-up at once would be (see the test above).
    QCOMPARE(bridge.mMessages.size(), std::size_t(1));
    QCOMPARE(bridge.mMessages[0].mConnectionId, UWORD(4));
    QCOMPARE(PayloadOf(bridge.mMessages[0]), Name("Remote Gain"));
    QCOMPARE(asker.Count(M_REPLY_FAIL), 1);
    QCOMPARE(asker.MessagesWith(M_REPLY_FAIL)[0].mSource, REGISTRY_HANDLE);
    QCOMPARE(asker.MessagesWith(M_REPLY_FAIL)[0].GetLength(), ZV_NET_DATA_SCALE(0));
}

void cRegistryRouterTest::deliver_destinationWithoutObjectIsDropped_data()
{
    QTest::addColumn<int>("destination");
    QTest::newRow("free handle 0x2000") << 0x2000;
    QTest::newRow("above the table") << 45001;
    QTest::newRow("invalid handle") << 0xFFFF;
}

void cRegistryRouterTest::deliver_destinationWithoutObjectIsDropped()
{
    QFETCH(int, destination);
    cRecordingNetObject object("Object");
    cLogCapture log;
    // Posted from 0xFFFF to a destination with no live object: the message leaves the buffer and
    // is dropped, with no log line and no delivery.
    cKernelFixture::Post(ZV_NET_DATA_SCALE(destination), 0x1000, Words({1}), 0xFFFF);
    mKernel->Pump();
    QVERIFY(log.Lines().isEmpty());
    QVERIFY(object.Messages().empty());
    QCOMPARE(mKernel->Buffered(), ULONG(0));
}

void cRegistryRouterTest::tick_runsTickListThenTockBehindTickWork()
{
    cRecordingNetObject receiver("Receiver");
    int receivedAtTock = -1;
    // The tick lambda needs the probe's own handle, but the probe does not exist yet while the
    // lambda is built. It therefore reads this pointer, which is filled in right after
    // construction.
    cProbe* probePointer = nullptr;
    cProbe probe(
        "Probe",
        [&] {
            // The tick posts work to the receiver, and the tock callback records how many such
            // messages had arrived. The expected 1 shows that tock runs only after the work posted
            // during the tick has been delivered.
            cZVNetMessage work = MakeZVNetMessage(0, receiver.GetHandle(), probePointer->GetHandle(), 0x105);
            PostZVNetMessage(work);
        },
        [&] { receivedAtTock = receiver.Count(0x105); });
    probePointer = &probe;
    cRecordingNetObject ticked("Ticked", 0, true, true);
    mKernel->Tick();
    QCOMPARE(probe.mTicks, 1);
    QCOMPARE(ticked.Ticks(), 1);
    QCOMPARE(ticked.Tocks(), 1);
    QCOMPARE(receivedAtTock, 1);
}

void cRegistryRouterTest::tick_listChangesDuringTickAreSafe()
{
    std::unique_ptr<cProbe> victim;
    std::unique_ptr<cRecordingNetObject> born;
    bool victimTicked = false;
    // Deleting Victim mid-walk must keep it from being ticked, and Born, created mid-walk, must
    // still be reached in the same walk. On the second tick victim is already empty, so reset does
    // nothing and Born is not created again.
    cProbe killer("Killer", [&] {
        victim.reset(); // later in the list than the killer
        if (!born) {
            born = std::make_unique<cRecordingNetObject>("Born", 0, true);
        }
    });
    victim = std::make_unique<cProbe>("Victim", [&] { victimTicked = true; });
    cRecordingNetObject last("Last", 0, true);
    mKernel->Tick();
    QVERIFY(!victimTicked);
    QVERIFY(born);
    QCOMPARE(born->Ticks(), 1); // added during the walk, ticked in it
    QCOMPARE(last.Ticks(), 1);
    mKernel->Tick();
    QCOMPARE(killer.mTicks, 2);
    QCOMPARE(born->Ticks(), 2);
    QCOMPARE(last.Ticks(), 2);
}

// Only this node's tick driver ticks its objects: a tick from a link runs no
// tick list and queues no tock, and is logged once, not once per frame.
void cRegistryRouterTest::tick_fromAnotherNodeTicksNothing()
{
    cRecordingNetObject ticked("Ticked", 0, true, true);
    cLogCapture log;
    // Two ticks arrive from source 9 on connection 2. Neither ticks the object, and the error is
    // logged only once.
    cKernelFixture::Post(REGISTRY_HANDLE, M_REG_TICK, QByteArray(), 9, 2);
    cKernelFixture::Post(REGISTRY_HANDLE, M_REG_TICK, QByteArray(), 9, 2);
    mKernel->Pump();
    QCOMPARE(ticked.Ticks(), 0);
    QCOMPARE(ticked.Tocks(), 0);
    QCOMPARE(log.Lines().size(), 1);
    QVERIFY(log.Contains(
        QStringLiteral("ERROR: M_REG_TICK from connection 2 ignored: only this node's tick driver ticks its objects")));

    // A local tick afterwards still runs both tick and tock, so the refused remote ticks did not
    // get in the way of this node's own driver.
    mKernel->Tick();
    QCOMPARE(ticked.Ticks(), 1);
    QCOMPARE(ticked.Tocks(), 1);
}

void cRegistryRouterTest::processMessageBuffer_deliversInOrderIncludingNewMessages()
{
    cRecordingNetObject object("Object", 1);
    QVERIFY(object.AddObjectToInformList(0, object.GetHandle(), 0x1000, 0x1000, 0, 0, false));
    // The object passes each parameter message on to itself once more (it is
    // its own listener, not the originator of a message from handle 0xFFFF).
    cKernelFixture::Post(object.GetHandle(), 0x105, Words({1}));
    // The two posts must come out in the order they were queued.
    cKernelFixture::Post(object.GetHandle(), 0x106, Words({2}));
    mKernel->Pump();
    QCOMPARE(object.Messages().size(), std::size_t(2));
    QCOMPARE(object.Messages()[0].mMethod, ZV_NET_DATA_SCALE(0x105));
    QCOMPARE(object.Messages()[1].mMethod, ZV_NET_DATA_SCALE(0x106));
    object.Clear();
    cKernelFixture::Post(object.GetHandle(), 0x1000, Words({3}));
    mKernel->Pump();
    QCOMPARE(object.Count(0x1000), 2); // the original and the copy it queued
    // The copy queued while the buffer was being processed was delivered in the same pump, leaving
    // nothing buffered.
    QCOMPARE(mKernel->Buffered(), ULONG(0));
}

void cRegistryRouterTest::processMessageBuffer_disabledKeepsMessages()
{
    cRecordingNetObject object("Object");
    // With processing disabled, a pump leaves the message buffered and HasDeliverableMessages
    // reports false. Enabling it again lets the next pump deliver the message.
    mKernel->Registry().SetProcessingEnabled(false);
    cKernelFixture::Post(object.GetHandle(), 0x105);
    mKernel->Pump();
    QVERIFY(object.Messages().empty());
    QCOMPARE(mKernel->Buffered(), ULONG(1));
    QVERIFY(!mKernel->Registry().HasDeliverableMessages());
    mKernel->Registry().SetProcessingEnabled(true);
    mKernel->Pump();
    QCOMPARE(object.Messages().size(), std::size_t(1));
}

void cRegistryRouterTest::queueMessageAtStart_isDeliveredFirst()
{
    cRecordingNetObject object("Object");
    cKernelFixture::Post(object.GetHandle(), 0x105);
    // Posted second but placed at the head of the buffer, so it is delivered before 0x105.
    cZVNetMessage urgent = MakeZVNetMessage(0, object.GetHandle(), INVALID_HANDLE, 0x106);
    mKernel->Registry().QueueMessageAtStart(urgent);
    mKernel->Pump();
    QCOMPARE(object.Messages().size(), std::size_t(2));
    QCOMPARE(object.Messages()[0].mMethod, ZV_NET_DATA_SCALE(0x106));
}

// A batch received from a link: each message gets a copy from the pool of its
// own length, they are delivered in the order received, and one the pools
// cannot hold is dropped (and reported) without losing the rest.
void cRegistryRouterTest::queueMessages_deliversBatchInOrderAndDropsWhatPoolsCannotHold()
{
    // Only two small messages fit. 0x105 and 0x107 take both, and the 256-byte payload of 0x106
    // goes to a pool sized for its length. 0x108 then finds no small message left, so it alone is
    // dropped and logged once. The other three arrive in order with their data and connection 7
    // intact.
    sRegistrySwap swap(RegistryWithSmallMessages(2));
    cRecordingNetObject receiver("Receiver");
    const QByteArray medium(256, '\x6b');
    cMessageBatch batch;
    for (const auto& [method, payload] : std::vector<std::pair<int, QByteArray>>{
             {0x105, Words({1})}, {0x106, medium}, {0x107, Words({3})}, {0x108, Words({4})}}) {
        cZVNetMessage message = MakeZVNetMessage(7, receiver.GetHandle(), 9, ZV_NET_DATA_SCALE(method), payload);
        QVERIFY(batch.Take(message));
    }
    cLogCapture log;

    gRegistryRouter->QueueMessages(batch);
    gRegistryRouter->ProcessMessageBuffer();

    const std::vector<cZVNetMessage>& got = receiver.Messages();
    QCOMPARE(got.size(), std::size_t(3));
    QCOMPARE(got[0].mMethod, ZV_NET_DATA_SCALE(0x105));
    QCOMPARE(got[0].GetUWORD(0), UWORD(1));
    QCOMPARE(got[1].mMethod, ZV_NET_DATA_SCALE(0x106));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(got[1].GetData()), got[1].GetLength()), medium);
    QCOMPARE(got[2].mMethod, ZV_NET_DATA_SCALE(0x107));
    QCOMPARE(got[2].GetUWORD(0), UWORD(3));
    QCOMPARE(got[2].mConnectionId, UWORD(7));
    QCOMPARE(log.Count(QStringLiteral("ERROR: Mess Pools Full")), 1);
    QCOMPARE(gRegistryRouter->GetNumberOfBufferedMessages(), ULONG(0));
}

void cRegistryRouterTest::poolsFull_dropsMessageAndReportsFirstFailureOnce()
{
    // One small message only: the first send takes it, and the second cannot be copied. "Mess
    // Pools Full" is therefore logged at once, and just one message is buffered.
    sRegistrySwap swap(RegistryWithSmallMessages(1));
    cRecordingNetObject sender("Sender");
    cRecordingNetObject receiver("Receiver");
    cLogCapture log;
    sender.Send(0, receiver.GetHandle(), 0x105);
    sender.Send(0, receiver.GetHandle(), 0x106); // no small message left
    QCOMPARE(log.Count(QStringLiteral("ERROR: Mess Pools Full")), 1);
    QCOMPARE(gRegistryRouter->GetNumberOfBufferedMessages(), ULONG(1));
    gRegistryRouter->ProcessMessageBuffer();
    QCOMPARE(receiver.Messages().size(), std::size_t(1));
    // The detailed report is checked after processing. M:262 is 0x106 in decimal, and 0x1 and 0x2
    // are Sender and Receiver, the first two objects registered in the fresh registry.
    QVERIFY(log.Contains(QStringLiteral("ERROR: Message Pools Full, Length: 0,  CID:0, S:%1, D:%2, M:262")
                             .arg(sender.GetHandle())
                             .arg(receiver.GetHandle())));
    QVERIFY(log.Contains(QStringLiteral("Possible Local Source = 0x1 :- \"Sender\"")));
    QVERIFY(log.Contains(QStringLiteral("Possible Local Destination = 0x2 :- \"Receiver\"")));
    // Only the first failure in the registry's life is reported.
    sender.Send(0, receiver.GetHandle(), 0x107);
    sender.Send(0, receiver.GetHandle(), 0x108);
    gRegistryRouter->ProcessMessageBuffer();
    QCOMPARE(log.Count(QStringLiteral("Message Pools Full, Length")), 1);
}

void cRegistryRouterTest::printMesspools_appendsBufferedMessages()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString previous = QDir::currentPath();
    // The print-out goes to Messpools.txt in the current directory, so the test works in a
    // temporary folder and returns to the previous directory before asserting, even if opening
    // failed.
    QVERIFY(QDir::setCurrent(folder.path()));
    cRecordingNetObject object("Mixer");
    // The print request is buffered first, so the print-out lists the four messages behind it; the
    // request itself is not listed.
    cKernelFixture::Post(REGISTRY_HANDLE, M_TEST_PRINT_MESS_POOLS);
    cKernelFixture::Post(object.GetHandle(), 0x1001, Words({1}).append('\0'), REGISTRY_HANDLE);
    cKernelFixture::Post(0x2000, M_REG_FIND_OBJECT, QByteArray(), 5, 2);
    cKernelFixture::Post(46000, 0x105, QByteArray(), INVALID_HANDLE);
    cKernelFixture::Post(object.GetHandle(), 30, QByteArray(), object.GetHandle());
    mKernel->Pump();
    mKernel->Pump();
    QFile file(QStringLiteral("Messpools.txt"));
    const bool opened = file.open(QIODevice::ReadOnly);
    QDir::setCurrent(previous);
    QVERIFY(opened);
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 6);
    QVERIFY(lines[0].startsWith(QStringLiteral("-------------------Messpools Printout: ")));
    // Adjusted values drop the method base: 4097 is 0x1001 and shows 1, 261 is 0x105 and shows 5,
    // and 30 stays 30 under no base. Length 3 is Words({1}) plus the appended NUL. Source 5 on
    // connection 2 prints as a remote object, 0x2000 (8192) as a NULL object, and 46000 as
    // INVALID_HANDLE.
    QCOMPARE(lines[1], QStringLiteral("Message - Connection ID: 0   RawMethod: 4097  Adjusted: 1  PARAMETER_BASE method   "
                                      "Length: 3   Source: \"Registry\"   Destination: \"Mixer\""));
    QCOMPARE(lines[2], QStringLiteral("Message - Connection ID: 2   RawMethod: 4  Adjusted: 4  Is: M_REG_FIND_OBJECT   "
                                      "Length: 0   Source: \"Remote Object - Handle 5\"   "
                                      "Destination: \"NULL Object - Handle 8192\""));
    QCOMPARE(lines[3], QStringLiteral("Message - Connection ID: 0   RawMethod: 261  Adjusted: 5  NON_PARAMETER_BASE method   "
                                      "Length: 0   Source: \"INVALID_HANDLE\"   Destination: \"INVALID_HANDLE\""));
    QCOMPARE(lines[4], QStringLiteral("Message - Connection ID: 0   RawMethod: 30  Adjusted: 30  unspecified base method   "
                                      "Length: 0   Source: \"Mixer\"   Destination: \"Mixer\""));
    QVERIFY(lines[5].startsWith(QStringLiteral("----------------------------------End: ")));
    // Both frame lines have 39-character prefixes, so the text after those prefixes must be the
    // same in header and footer.
    QCOMPARE(lines[5].mid(39), lines[0].mid(39));
}

void cRegistryRouterTest::printMesspools_unopenableFileIsLogged()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A directory named Messpools.txt cannot be opened as a file for writing, and that failure
    // must be logged.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Messpools.txt")));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    cLogCapture log;
    mKernel->Registry().PrintMesspools();
    QDir::setCurrent(previous);
    QVERIFY(log.Contains(QStringLiteral("ERROR: Could not open Messpools.txt for writing")));
}

// A print-out that does not fit whole under the limit is dropped; the file
// keeps what it had, and only the first refusal is logged.
void cRegistryRouterTest::printMesspools_stopsAtTheFileLimit()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    const QString path = folder.filePath(QStringLiteral("Messpools.txt"));
    mKernel->Registry().PrintMesspools();
    // One print-out with nothing buffered sets the unit size, and the limit is 3.5 units. The five
    // calls add two print-outs, reaching 3 units, and drop three, logging only the first drop.
    // Raising the limit to exactly 4 units admits one more, so a print-out ending right at the
    // limit is kept.
    const qint64 one = QFileInfo(path).size();
    mKernel->Registry().SetMesspoolsFileLimit(std::size_t(3 * one + one / 2));
    cLogCapture log;
    for (int i = 0; i < 5; ++i) {
        mKernel->Registry().PrintMesspools();
    }
    const qint64 capped = QFileInfo(path).size();
    mKernel->Registry().SetMesspoolsFileLimit(std::size_t(4 * one));
    mKernel->Registry().PrintMesspools();
    const qint64 raised = QFileInfo(path).size();
    QDir::setCurrent(previous);

    QVERIFY(one > 0);
    QCOMPARE(capped, 3 * one);
    QCOMPARE(raised, 4 * one);
    QCOMPARE(log.Lines().size(), 1);
    QVERIFY(log.Contains(QStringLiteral("ERROR: Messpools.txt has reached its limit of %1 bytes: print-outs are dropped")
                             .arg(3 * one + one / 2)));
}

void cRegistryRouterTest::unknownRegistryMethod_isLogged()
{
    cLogCapture log;
    // Method 0x1000 sent to the registry from source 7 on connection 0 has no handler there, and
    // the log gives method, source and connection in hex.
    cKernelFixture::Post(REGISTRY_HANDLE, 0x1000, QByteArray(), 7, 0);
    mKernel->Pump();
    QVERIFY(log.Contains(QStringLiteral(
        "Reg EntrypointMessage unknown method 0x1000, Message->mSource = 0x7, Message->mConnectionId = 0x0")));
}
