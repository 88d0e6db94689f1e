/*
 * Tests cSeekObject through a cSeeker subclass that records every ObjectFound callback. A test
 * starts a search with FindObject, SeekObject or FindLocalObject, then calls Pump so the kernel
 * delivers the registry request and its reply; the recorded results are checked afterwards. Some
 * replies are posted by hand with cKernelFixture::Post from REGISTRY_HANDLE, with a connection id,
 * to give the answer a host added on a cFakeNetworkBridge would send. A cRecordingMessageHook
 * counts M_REG_FIND_OBJECT requests, which shows when the cache or a search already in progress
 * sends no new request.
 */
#include "kernel/SeekObjectTest.h"

#include "kernel/RegistryRouter.h"
#include "kernel/SeekObject.h"
#include "kernel/Syscall.h"
#include "support/FakeNetworkBridge.h"
#include "support/KernelFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingMessageHook.h"
#include "support/RecordingNetObject.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

// Keeps the arguments of one ObjectFound call. The name is copied into a std::string so the test
// can read it after the callback returns.
struct sFound {
    std::string mName;
    UWORD mConnectionId;
    ZV_NET_DATA_SCALE mHandle;
};

// Exposes StopSeeking to the tests and takes the cache size from them. Tests that reach the cache
// pass 4.
class cSeeker : public cSeekObject {
public:
    explicit cSeeker(UWORD cacheSize)
        : cSeekObject("Seeker", 0, false, cacheSize)
    {
    }
    ~cSeeker() override { RemoveFromNetwork(); }
    void ObjectFound(const char* name, UWORD connectionId, ZV_NET_DATA_SCALE handle) override
    {
        mFound.push_back(sFound{name, connectionId, handle});
    }
    using cSeekObject::StopSeeking;
    std::vector<sFound> mFound;
};

// Counts only the requests the hook saw after it was created. Tests therefore create the hook
// after their setup steps so that earlier requests are not counted.
int FindRequests(const cRecordingMessageHook& hook)
{
    return hook.Count(M_REG_FIND_OBJECT);
}

} // namespace

void cSeekObjectTest::init()
{
    mKernel = std::make_unique<cKernelFixture>(false);
}

void cSeekObjectTest::cleanup()
{
    mKernel.reset();
}

void cSeekObjectTest::findObject_answersLocalHandleOrNotFound_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("found");
    QTest::newRow("registered") << QByteArray("Target") << true;
    QTest::newRow("missing") << QByteArray("Missing") << false;
}

// The reply echoes the searched path in both rows. "Target" yields the target's handle on
// connection 0, and "Missing" yields INVALID_HANDLE with INVALID_CONNECTION_ID. IsSeeking stays
// true until Pump delivers the answer.
void cSeekObjectTest::findObject_answersLocalHandleOrNotFound()
{
    QFETCH(QByteArray, path);
    QFETCH(bool, found);
    cRecordingNetObject target("Target");
    cSeeker seeker(0);
    seeker.FindObject(path.constData());
    QVERIFY(seeker.IsSeeking());
    mKernel->Pump();
    QVERIFY(!seeker.IsSeeking());
    QCOMPARE(seeker.mFound.size(), std::size_t(1));
    QCOMPARE(QByteArray(seeker.mFound[0].mName.c_str()), path);
    QCOMPARE(seeker.mFound[0].mHandle, found ? target.GetHandle() : INVALID_HANDLE);
    QCOMPARE(seeker.mFound[0].mConnectionId, found ? UWORD(0) : INVALID_CONNECTION_ID);
}

// The second FindObject comes while "Target" is still pending, so it sends no request and gets no
// callback of its own.
void cSeekObjectTest::findObject_whileSeekingAsksOnce()
{
    cRecordingNetObject target("Target");
    cSeeker seeker(0);
    cRecordingMessageHook hook;
    seeker.FindObject("Target");
    seeker.FindObject("Other");
    mKernel->Pump();
    QCOMPARE(FindRequests(hook), 1);
    QCOMPARE(seeker.mFound.size(), std::size_t(1));
    QCOMPARE(seeker.mFound[0].mName, std::string("Target"));
}

// With a cache of 4, the first answer is stored. The repeat search sends no request, yet its
// ObjectFound still arrives only after Pump.
void cSeekObjectTest::findObject_secondSearchAnsweredFromCache()
{
    cRecordingNetObject target("Target");
    cSeeker seeker(4);
    seeker.FindObject("Target");
    mKernel->Pump();
    cRecordingMessageHook hook;
    seeker.FindObject("Target");
    mKernel->Pump();
    QCOMPARE(FindRequests(hook), 0);
    QCOMPARE(seeker.mFound.size(), std::size_t(2));
    QCOMPARE(seeker.mFound[1].mHandle, target.GetHandle());
}

// No search is open, so both replies are dropped and neither produces a callback.
void cSeekObjectTest::reply_whileNotSeekingIsIgnored()
{
    cSeeker seeker(4);
    cKernelFixture::Post(seeker.GetHandle(), M_REPLY_OK, Words({5}), REGISTRY_HANDLE);
    cKernelFixture::Post(seeker.GetHandle(), M_REPLY_FAIL, QByteArray(), REGISTRY_HANDLE);
    mKernel->Pump();
    QVERIFY(seeker.mFound.empty());
}

// The reply to "First" is still delivered, but it belongs to the stopped search and is thrown
// away. Only "Second" is reported, with its own handle.
void cSeekObjectTest::reply_forAbandonedSearchIsDiscarded()
{
    cRecordingNetObject first("First");
    cRecordingNetObject second("Second");
    cSeeker seeker(0);
    seeker.FindObject("First");
    seeker.StopSeeking(); // abandoned with its request still queued
    seeker.FindObject("Second");
    mKernel->Pump();
    QCOMPARE(seeker.mFound.size(), std::size_t(1));
    QCOMPARE(seeker.mFound[0].mName, std::string("Second"));
    QCOMPARE(seeker.mFound[0].mHandle, second.GetHandle());
}

// "hostA/Gain" goes out through the bridge as one message. The reply from connection 4, carrying
// 9, is reported as connection 4 with handle 9 and then cached, so the repeat search leaves the
// bridge count at 1.
void cSeekObjectTest::hostPath_replyFromThatHostIsTakenAndCached()
{
    cFakeNetworkBridge bridge;
    bridge.AddHost("hostA", 4);
    cSeeker seeker(4);
    seeker.FindObject("hostA/Gain");
    mKernel->Pump();
    QCOMPARE(bridge.mMessages.size(), std::size_t(1));
    cKernelFixture::Post(seeker.GetHandle(), M_REPLY_OK, Words({9}), REGISTRY_HANDLE, 4);
    mKernel->Pump();
    QCOMPARE(seeker.mFound.size(), std::size_t(1));
    QCOMPARE(seeker.mFound[0].mConnectionId, UWORD(4));
    QCOMPARE(seeker.mFound[0].mHandle, ZV_NET_DATA_SCALE(9));
    seeker.FindObject("hostA/Gain");
    mKernel->Pump();
    QCOMPARE(bridge.mMessages.size(), std::size_t(1)); // from the cache
    QCOMPARE(seeker.mFound.size(), std::size_t(2));
    QCOMPARE(seeker.mFound[1].mConnectionId, UWORD(4));
    QCOMPARE(seeker.mFound[1].mHandle, ZV_NET_DATA_SCALE(9));
}

// The search targets hostA on connection 4, so a reply arriving from connection 5 is dropped. The
// search stays open and a second request goes out to the bridge.
void cSeekObjectTest::hostPath_replyFromOtherConnectionIsDiscarded()
{
    cFakeNetworkBridge bridge;
    bridge.AddHost("hostA", 4);
    bridge.AddHost("hostB", 5);
    cSeeker seeker(0);
    seeker.FindObject("hostA/Gain");
    mKernel->Pump();
    cKernelFixture::Post(seeker.GetHandle(), M_REPLY_OK, Words({9}), REGISTRY_HANDLE, 5);
    mKernel->Pump();
    QVERIFY(seeker.mFound.empty());
    QVERIFY(seeker.IsSeeking());
    QCOMPARE(bridge.mMessages.size(), std::size_t(2)); // asked again
}

// hostV2 is added with the extra flag. Its two-word reply of 0 and 0x1234 is read as the single
// handle 0x1234.
void cSeekObjectTest::hostPath_v2ReplyCarriesFourByteHandle()
{
    cFakeNetworkBridge bridge;
    bridge.AddHost("hostV2", 6, true);
    cSeeker seeker(4);
    seeker.FindObject("hostV2/Gain");
    mKernel->Pump();
    cKernelFixture::Post(seeker.GetHandle(), M_REPLY_OK, Words({0, 0x1234}), REGISTRY_HANDLE, 6);
    mKernel->Pump();
    QCOMPARE(seeker.mFound.size(), std::size_t(1));
    QCOMPARE(seeker.mFound[0].mHandle, ZV_NET_DATA_SCALE(0x1234));
}

// A one-byte payload is too short to hold a handle. It is logged once and reported as a failed
// search with INVALID_HANDLE.
void cSeekObjectTest::reply_shortPayloadIsLoggedAndTakenAsNotFound()
{
    cFakeNetworkBridge bridge;
    bridge.AddHost("hostA", 4);
    cSeeker seeker(4);
    seeker.FindObject("hostA/Gain");
    mKernel->Pump();
    cLogCapture log;
    cKernelFixture::Post(seeker.GetHandle(), M_REPLY_OK, QByteArray(1, '\x09'), REGISTRY_HANDLE, 4);
    mKernel->Pump();
    QCOMPARE(log.Count(QStringLiteral("Short payload dropped")), 1);
    QCOMPARE(seeker.mFound.size(), std::size_t(1));
    QCOMPARE(seeker.mFound[0].mHandle, INVALID_HANDLE);
}

// A 128-character path is refused before any request is sent, and the log gives its length.
void cSeekObjectTest::seekObject_pathTooLongIsRefused()
{
    cSeeker seeker(0);
    cRecordingMessageHook hook;
    cLogCapture log;
    const std::string path(128, 'p');
    seeker.SeekObject(path.c_str());
    QVERIFY(!seeker.IsSeeking());
    QCOMPARE(FindRequests(hook), 0);
    QVERIFY(log.Contains(QStringLiteral("Seek path refused (128 characters)")));
}

// The FAIL is queued first, but FindLocalObject puts its answer ahead of it and sends no registry
// request.
void cSeekObjectTest::findLocalObject_answersAtFrontOfBuffer()
{
    cRecordingNetObject target("Target");
    cSeeker seeker(0);
    cRecordingMessageHook hook;
    cKernelFixture::Post(seeker.GetHandle(), M_REPLY_FAIL, QByteArray(), REGISTRY_HANDLE);
    seeker.FindLocalObject("Target");
    mKernel->Pump();
    QCOMPARE(FindRequests(hook), 0);
    // Delivered before the FAIL queued earlier, which then finds no search.
    QCOMPARE(seeker.mFound.size(), std::size_t(1));
    QCOMPARE(seeker.mFound[0].mHandle, target.GetHandle());
}

// Dropping connection 4 removes the cached "hostA/Gain" answer, so FindInCache misses even though
// the cache had room.
void cSeekObjectTest::connectionLost_forgetsCachedAnswersOfConnection()
{
    cFakeNetworkBridge bridge;
    bridge.AddHost("hostA", 4);
    cSeeker seeker(4);
    seeker.FindObject("hostA/Gain");
    mKernel->Pump();
    cKernelFixture::Post(seeker.GetHandle(), M_REPLY_OK, Words({9}), REGISTRY_HANDLE, 4);
    mKernel->Pump();
    mKernel->Registry().RemoveConnectionFromObjects(4, false);
    UWORD connection = 0;
    ZV_NET_DATA_SCALE handle = 0;
    QVERIFY(!seeker.FindInCache("hostA/Gain", &connection, &handle));
}
