/*
 * Tests cSerialConnectionBackend, with the test answering in the serial connect driver's place
 * through a recording net object registered under the driver's name. After construction the
 * fixture pumps the kernel and the event loop. Reply sends a driver answer and applies it, Deliver
 * forwards what the back end sent, and Ticks drives the kernel tick that paces polling. ConnectTo
 * lists one port and issues a connect. The cases cover linking, connect and disconnect requests,
 * poll intervals, reply parsing, rejection of malformed replies, the thread that emits signals,
 * and leaving the network.
 */
#include "ui/SerialConnectionBackendTest.h"

#include "kernel/RegistryRouter.h"
#include "support/ConnectDriverReplies.h"
#include "support/FunctionThread.h"
#include "support/KernelFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingNetObject.h"
#include "ui/SerialConnectionBackend.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

using tBackend = cSerialConnectionBackend;

/// A connect request as the driver receives it: the flag and the name in an
/// 8-byte field.
QByteArray ConnectRequest(bool connect, const QByteArray& name)
{
    // The payload is kConnectRequestBytes zero bytes. Byte 0 is the flag and the name starts at
    // byte 1, so "SIM0" fills bytes 1 to 4 and the rest stays zero.
    QByteArray payload(tBackend::kConnectRequestBytes, '\0');
    payload[0] = connect ? char(1) : char(0);
    payload.replace(1, name.size(), name);
    return payload;
}

} // namespace

/// The back end linked to a recording stand-in for the serial connect driver;
/// the test plays the driver's part by answering.
struct sSerialBackendFixture {
    cKernelFixture kernel;
    // The driver is registered before the back end, so the back end can link to it during
    // construction.
    cRecordingNetObject driver {tBackend::kDriverName, tBackend::kParameters};
    tBackend backend;

    sSerialBackendFixture()
    {
        kernel.Pump();
        // Also applies any GUI-thread work queued during construction.
        QCoreApplication::processEvents();
    }

    /// The driver answers `method` with `payload`; delivered and applied.
    void Reply(ZV_NET_DATA_SCALE method, const QByteArray& payload)
    {
        driver.Send(LOCAL_CONNECTION_ID, backend.GetHandle(), method, payload);
        kernel.Pump();
        QCoreApplication::processEvents();
    }

    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Each tick is one step of the back end's poll counter, and the tests count ticks
            // against its poll intervals.
            kernel.Tick();
        }
    }

    /// Delivers what the back end sent from the GUI thread.
    void Deliver()
    {
        kernel.Pump();
        QCoreApplication::processEvents();
    }

    // Unlike the saves fixture, this does not pump, so callers must Deliver before reading what
    // was sent.
    QList<QByteArray> Sent(ZV_NET_DATA_SCALE method) const
    {
        QList<QByteArray> payloads;
        for (const cZVNetMessage& message : driver.MessagesWith(method)) {
            payloads.append(PayloadOf(message));
        }
        return payloads;
    }

    /// One listed port and a connect request to it.
    void ConnectTo(const QByteArray& port)
    {
        // connectToUnit picks from the listed ports, so a list must arrive first.
        Reply(tBackend::kPortListMethod, PortListReply({port}));
        backend.connectToUnit();
        Deliver();
    }
};

cSerialConnectionBackendTest::cSerialConnectionBackendTest() = default;
cSerialConnectionBackendTest::~cSerialConnectionBackendTest() = default;

void cSerialConnectionBackendTest::init()
{
    mFixture = std::make_unique<sSerialBackendFixture>();
}

void cSerialConnectionBackendTest::cleanup()
{
    mFixture.reset();
}

void cSerialConnectionBackendTest::construction_linksEveryParameterToTheDriver()
{
    sSerialBackendFixture& f = *mFixture;
    // The driver's four answers are synced to the back end; sync done is not.
    const std::vector<cRecordingNetObject::sSyncRequest>& syncs = f.driver.SyncRequests();
    // The first four parameters are synced, each from and to the same method PARAMETER_BASE + i,
    // and all go to the back end's handle.
    QCOMPARE(syncs.size(), std::size_t(4));
    for (std::size_t i = 0; i < syncs.size(); ++i) {
        QCOMPARE(syncs[i].mSourceMethod, ZV_NET_DATA_SCALE(PARAMETER_BASE + i));
        QCOMPARE(syncs[i].mDestinationMethod, ZV_NET_DATA_SCALE(PARAMETER_BASE + i));
        QCOMPARE(syncs[i].mHandle, f.backend.GetHandle());
    }
    // Every method from kConnectMethod to kSyncDoneMethod, sync done included, has exactly one
    // inform-list entry on each side.
    for (ZV_NET_DATA_SCALE method = tBackend::kConnectMethod; method <= tBackend::kSyncDoneMethod; ++method) {
        QCOMPARE(f.backend.GetNumberOfInformListItems(method), ZV_NET_DATA_SCALE(1));
        QCOMPARE(f.driver.GetNumberOfInformListItems(method), ZV_NET_DATA_SCALE(1));
    }
}

void cSerialConnectionBackendTest::connectToUnit_sendsTheFirstListedPort_data()
{
    QTest::addColumn<QList<QByteArray>>("ports");
    QTest::addColumn<QByteArray>("expectedName");

    QTest::newRow("one port") << QList<QByteArray>{"SIM0"} << QByteArray("SIM0");
    QTest::newRow("two ports") << QList<QByteArray>{"ttyACM0", "ttyACM1"} << QByteArray("ttyACM0");
    // A default QByteArray is null, which marks the row with no ports.
    QTest::newRow("no port") << QList<QByteArray>{} << QByteArray();
}

void cSerialConnectionBackendTest::connectToUnit_sendsTheFirstListedPort()
{
    QFETCH(QList<QByteArray>, ports);
    QFETCH(QByteArray, expectedName);
    sSerialBackendFixture& f = *mFixture;
    f.Reply(tBackend::kPortListMethod, PortListReply(ports));
    QSignalSpy connectSpy(&f.backend, &tBackend::connectChanged);
    QVERIFY(connectSpy.isValid());

    f.backend.connectToUnit();
    f.Deliver();

    // With no port listed, nothing is sent, nothing is signalled and no request is pending.
    if (expectedName.isNull()) {
        QVERIFY(f.Sent(tBackend::kConnectMethod).isEmpty());
        QCOMPARE(connectSpy.count(), 0);
        QVERIFY(!f.backend.IsPending());
        return;
    }
    // Exactly one request goes out, with flag 1 and the first name. Connect becomes true and the
    // request stays pending.
    QCOMPARE(f.Sent(tBackend::kConnectMethod), QList<QByteArray>{ConnectRequest(true, expectedName)});
    QCOMPARE(connectSpy.count(), 1);
    QVERIFY(f.backend.GetConnect());
    QVERIFY(f.backend.IsPending());
}

void cSerialConnectionBackendTest::connectToNamedUnit_portNameMustFitItsField_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fits");

    // The limit counts UTF-8 bytes: 7 bytes fit and 8 do not.
    QTest::newRow("seven bytes") << QStringLiteral("ttyACM0") << true;
    QTest::newRow("eight bytes") << QStringLiteral("ttyACM10") << false;
    // Seven characters that encode to nine bytes are refused even though they are short in
    // characters.
    QTest::newRow("seven characters in nine bytes") << QString::fromUtf8("p\xc3\xb6rt\xc3\xa4\x31\x32") << false;
}

void cSerialConnectionBackendTest::connectToNamedUnit_portNameMustFitItsField()
{
    QFETCH(QString, name);
    QFETCH(bool, fits);
    sSerialBackendFixture& f = *mFixture;
    QSignalSpy errorSpy(&f.backend, &tBackend::errorEvent);
    QVERIFY(errorSpy.isValid());
    cLogCapture log;

    f.backend.connectToNamedUnit(name);
    f.Deliver();

    if (fits) {
        QCOMPARE(f.Sent(tBackend::kConnectMethod), QList<QByteArray>{ConnectRequest(true, name.toUtf8())});
        QVERIFY(f.backend.GetConnect());
        QCOMPARE(errorSpy.count(), 0);
        return;
    }
    QVERIFY(f.Sent(tBackend::kConnectMethod).isEmpty());
    QVERIFY(!f.backend.GetConnect());
    QVERIFY(!f.backend.IsPending());
    // A refused name gives exactly one errorEvent carrying the device-not-found code. Nothing is
    // sent and nothing is left pending.
    QCOMPARE(errorSpy.count(), 1);
    QCOMPARE(errorSpy.at(0).at(0).toInt(), int(ERROR_EVENT_DEVICE_NOT_FOUND));
    QCOMPARE(log.Count(QStringLiteral("does not fit the 8-byte name field of a connect request")), 1);
}

void cSerialConnectionBackendTest::connectRequests_ignoredWhileAConnectionIsWanted()
{
    sSerialBackendFixture& f = *mFixture;
    f.ConnectTo("SIM0");
    // A connection is wanted after ConnectTo, so both of these calls are ignored and only the
    // first request stays.
    f.backend.connectToNamedUnit(QStringLiteral("ttyACM0"));
    f.backend.connectToUnit();
    f.Deliver();
    QCOMPARE(f.Sent(tBackend::kConnectMethod).size(), 1);
}

void cSerialConnectionBackendTest::disconnectFromUnit_sendsOnlyWhileAConnectionIsWanted()
{
    sSerialBackendFixture& f = *mFixture;
    // With no connection wanted, a disconnect sends nothing.
    f.backend.disconnectFromUnit();
    f.Deliver();
    QVERIFY(f.Sent(tBackend::kConnectMethod).isEmpty());
    QVERIFY(!f.backend.IsPending());

    f.ConnectTo("SIM0");
    QSignalSpy connectSpy(&f.backend, &tBackend::connectChanged);
    f.backend.disconnectFromUnit();
    f.Deliver();
    QCOMPARE(f.Sent(tBackend::kConnectMethod).size(), 2);
    // The second request is the disconnect, with flag 0 and no name.
    QCOMPARE(f.Sent(tBackend::kConnectMethod).at(1), ConnectRequest(false, QByteArray()));
    QVERIFY(!f.backend.GetConnect());
    QCOMPARE(connectSpy.count(), 1);
    // The disconnect stays pending until a status reply ends it.
    QVERIFY(f.backend.IsPending());
}

void cSerialConnectionBackendTest::setSyncDone_sendsSyncDone()
{
    sSerialBackendFixture& f = *mFixture;
    f.backend.setSyncDone();
    f.Deliver();
    // Sync done is one message with an empty payload.
    QCOMPARE(f.Sent(tBackend::kSyncDoneMethod), QList<QByteArray>{QByteArray()});
}

void cSerialConnectionBackendTest::tick_pollsPortListEvery251TicksWhileIdle()
{
    sSerialBackendFixture& f = *mFixture;
    // While idle, the port list is polled on the 251st tick and again 251 ticks later. No status
    // is polled.
    f.Ticks(250);
    QCOMPARE(f.driver.Count(tBackend::kPortListMethod), 0);
    f.Ticks(1);
    QCOMPARE(f.driver.Count(tBackend::kPortListMethod), 1);
    f.Ticks(250);
    QCOMPARE(f.driver.Count(tBackend::kPortListMethod), 1);
    f.Ticks(1);
    QCOMPARE(f.driver.Count(tBackend::kPortListMethod), 2);
    QCOMPARE(f.driver.Count(tBackend::kStateAndErrorMethod), 0);
}

void cSerialConnectionBackendTest::tick_pollsStatusEvery51TicksWhileARequestIsInProgress()
{
    sSerialBackendFixture& f = *mFixture;
    f.ConnectTo("SIM0");
    // While a request is pending, status is polled on the 51st tick and then every 51 ticks, with
    // no port-list polls.
    f.Ticks(50);
    QCOMPARE(f.driver.Count(tBackend::kStateAndErrorMethod), 0);
    f.Ticks(1);
    QCOMPARE(f.driver.Count(tBackend::kStateAndErrorMethod), 1);
    f.Ticks(51);
    QCOMPARE(f.driver.Count(tBackend::kStateAndErrorMethod), 2);
    QCOMPARE(f.driver.Count(tBackend::kPortListMethod), 0);
}

void cSerialConnectionBackendTest::tick_counterAboveTargetRunsOnAndWraps()
{
    sSerialBackendFixture& f = *mFixture;
    // After 100 idle ticks the counter reads 100, above the status target of 50. A further 206
    // ticks give 306, which wraps to 50 on a one-byte counter, so the 207th tick polls.
    f.Ticks(100);
    f.ConnectTo("SIM0");
    // The one-byte counter runs from 100 up to 255, wraps, and polls at 50.
    f.Ticks(206);
    QCOMPARE(f.driver.Count(tBackend::kStateAndErrorMethod), 0);
    f.Ticks(1);
    QCOMPARE(f.driver.Count(tBackend::kStateAndErrorMethod), 1);
}

void cSerialConnectionBackendTest::linkStateReply_setsStateAndConnect_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("connect");

    QTest::newRow("not connected") << int(NOT_CONNECTED) << false;
    QTest::newRow("port open") << int(PORT_OPEN) << true;
    QTest::newRow("connected") << int(CONNECTED) << true;
    // Connect is true for every state except NOT_CONNECTED, including DISCONNECTING.
    QTest::newRow("disconnecting, the last state") << int(DISCONNECTING) << true;
}

void cSerialConnectionBackendTest::linkStateReply_setsStateAndConnect()
{
    QFETCH(int, state);
    QFETCH(bool, connect);
    sSerialBackendFixture& f = *mFixture;
    QSignalSpy connectSpy(&f.backend, &tBackend::connectChanged);
    QSignalSpy stateSpy(&f.backend, &tBackend::stateChanged);

    f.Reply(tBackend::kConnectMethod, QByteArray(1, char(state)));

    QCOMPARE(int(f.backend.GetState()), state);
    QCOMPARE(f.backend.GetConnect(), connect);
    // The NOT_CONNECTED row changes neither state nor connect, yet each signal fires once, so a
    // link-state reply signals every time.
    QCOMPARE(connectSpy.count(), 1);
    QCOMPARE(stateSpy.count(), 1);
}

void cSerialConnectionBackendTest::portListReply_givesNamesUpToTheirNul()
{
    sSerialBackendFixture& f = *mFixture;
    // The reply is one count byte followed by one 8-byte slot per name. "SIM0" fills bytes 1 to 4
    // and its NUL is byte 5, so bytes 6 to 8 are the rest of that slot.
    QByteArray payload = PortListReply({"SIM0", "p\xc3\xb6rt1"});
    payload.replace(1 + 5, 3, "xyz"); // bytes after a name's NUL mean nothing

    f.Reply(tBackend::kPortListMethod, payload);
    QCOMPARE(f.backend.GetPortNames(), (QStringList{QStringLiteral("SIM0"), QString::fromUtf8("p\xc3\xb6rt1")}));

    f.Reply(tBackend::kPortListMethod, PortListReply({}));
    // An empty list clears the names.
    QVERIFY(f.backend.GetPortNames().isEmpty());
}

void cSerialConnectionBackendTest::portListReply_signalsEveryList()
{
    sSerialBackendFixture& f = *mFixture;
    QSignalSpy spy(&f.backend, &tBackend::portNamesChanged);
    f.Reply(tBackend::kPortListMethod, PortListReply({"SIM0"}));
    f.Reply(tBackend::kPortListMethod, PortListReply({"SIM0"}));
    // The same list twice gives two signals, so the signal fires on every list and not only on a
    // change.
    QCOMPARE(spy.count(), 2);
    f.Reply(tBackend::kPortListMethod, PortListReply({"ttyACM0"}));
    QCOMPARE(spy.count(), 3);
    QCOMPARE(f.backend.GetPortNames(), QStringList{QStringLiteral("ttyACM0")});
}

void cSerialConnectionBackendTest::versionReply_setsVersion()
{
    sSerialBackendFixture& f = *mFixture;
    QSignalSpy spy(&f.backend, &tBackend::versionChanged);
    // The version is an 8-byte reply, and its text runs up to the first NUL.
    f.Reply(tBackend::kVersionMethod, QByteArray("V1.0\0\0\0\0", 8));
    QCOMPARE(f.backend.GetVersion(), QStringLiteral("V1.0"));
    QCOMPARE(spy.count(), 1);
}

void cSerialConnectionBackendTest::statusReply_followsTheLinkAndAsksForTheVersionOnce()
{
    sSerialBackendFixture& f = *mFixture;
    f.ConnectTo("SIM0");
    QSignalSpy stateSpy(&f.backend, &tBackend::stateChanged);

    f.Reply(tBackend::kStateAndErrorMethod, StatusReply(PORT_OPEN, ERROR_EVENT_NONE));
    QCOMPARE(f.backend.GetState(), PORT_OPEN);
    QVERIFY(f.backend.GetConnect());
    // PORT_OPEN keeps connect true but does not ask for the version yet.
    QCOMPARE(f.driver.Count(tBackend::kVersionMethod), 0);

    f.Reply(tBackend::kStateAndErrorMethod, StatusReply(CONNECTED, ERROR_EVENT_NONE));
    // Deliver is needed so the version request that CONNECTED triggers reaches the driver.
    f.Deliver();
    QCOMPARE(f.backend.GetState(), CONNECTED);
    QCOMPARE(f.driver.Count(tBackend::kVersionMethod), 1);

    f.Reply(tBackend::kStateAndErrorMethod, StatusReply(CONNECTED, ERROR_EVENT_NONE));
    f.Deliver();
    QCOMPARE(f.driver.Count(tBackend::kVersionMethod), 1);
    // A repeated CONNECTED status neither signals the state nor asks for the version again, unlike
    // link-state replies. The request stays pending while connected.
    QCOMPARE(stateSpy.count(), 2);
    QVERIFY(f.backend.IsPending());
}

void cSerialConnectionBackendTest::statusReply_errorIsSignalledAndEndsAFailedConnect()
{
    sSerialBackendFixture& f = *mFixture;
    f.ConnectTo("SIM0");
    QSignalSpy errorSpy(&f.backend, &tBackend::errorEvent);
    QSignalSpy stateSpy(&f.backend, &tBackend::stateChanged);

    f.Reply(tBackend::kStateAndErrorMethod, StatusReply(NOT_CONNECTED, ERROR_EVENT_CONNECTION_FAILED_DEVICE_IN_USE));

    QCOMPARE(errorSpy.count(), 1);
    QCOMPARE(errorSpy.at(0).at(0).toInt(), int(ERROR_EVENT_CONNECTION_FAILED_DEVICE_IN_USE));
    // The state stays NOT_CONNECTED, so only the error is signalled. The failed connect leaves
    // connect false and nothing pending.
    QCOMPARE(stateSpy.count(), 0);
    QVERIFY(!f.backend.GetConnect());
    QVERIFY(!f.backend.IsPending());
}

void cSerialConnectionBackendTest::statusReply_replugAfterAFailedConnectIsSeen()
{
    sSerialBackendFixture& f = *mFixture;
    f.ConnectTo("SIM0");
    f.Reply(tBackend::kStateAndErrorMethod, StatusReply(NOT_CONNECTED, ERROR_EVENT_DEVICE_NOT_FOUND));
    // Recorded messages are cleared so the counts below start from zero.
    f.driver.Clear();

    // After the failure the back end is idle again, so it polls the port list at 251 ticks and
    // takes a new list.
    f.Ticks(251);
    QCOMPARE(f.driver.Count(tBackend::kPortListMethod), 1);
    QCOMPARE(f.driver.Count(tBackend::kStateAndErrorMethod), 0);
    f.Reply(tBackend::kPortListMethod, PortListReply({"ttyACM0"}));
    QCOMPARE(f.backend.GetPortNames(), QStringList{QStringLiteral("ttyACM0")});
}

void cSerialConnectionBackendTest::statusReply_disconnectEndsTheRequest()
{
    sSerialBackendFixture& f = *mFixture;
    f.ConnectTo("SIM0");
    f.Reply(tBackend::kStateAndErrorMethod, StatusReply(CONNECTED, ERROR_EVENT_NONE));
    f.backend.disconnectFromUnit();
    f.Deliver();
    // The disconnect stays pending after it is sent.
    QVERIFY(f.backend.IsPending());

    f.Reply(tBackend::kStateAndErrorMethod, StatusReply(NOT_CONNECTED, ERROR_EVENT_NONE));
    QCOMPARE(f.backend.GetState(), NOT_CONNECTED);
    QVERIFY(!f.backend.GetConnect());
    // NOT_CONNECTED with no error, after a disconnect, ends the request.
    QVERIFY(!f.backend.IsPending());
}

void cSerialConnectionBackendTest::statusReply_earlyReplyKeepsTheConnectGoing()
{
    sSerialBackendFixture& f = *mFixture;
    f.ConnectTo("SIM0");
    // Answered before the link took the request in: still closed, no error.
    f.Reply(tBackend::kStateAndErrorMethod, StatusReply(NOT_CONNECTED, ERROR_EVENT_NONE));
    // The same reply that ends a disconnect keeps a pending connect going.
    QVERIFY(f.backend.IsPending());

    f.Reply(tBackend::kStateAndErrorMethod, StatusReply(PORT_OPEN, ERROR_EVENT_NONE));
    QCOMPARE(f.backend.GetState(), PORT_OPEN);
    QVERIFY(f.backend.GetConnect());
}

void cSerialConnectionBackendTest::malformedReplies_areLoggedAndDropped_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("logged");

    QTest::newRow("empty link state") << int(tBackend::kConnectMethod) << QByteArray()
                                      << QStringLiteral("Short payload dropped");
    QTest::newRow("empty port list") << int(tBackend::kPortListMethod) << QByteArray()
                                     << QStringLiteral("Short payload dropped");
    QTest::newRow("port list shorter than its count")
        << int(tBackend::kPortListMethod) << PortListReply({"SIM0"}).replace(0, 1, "\x02")
        << QStringLiteral("Port list dropped: 2 names need 17 bytes, the reply has 9");
    // An eight-byte name fills its whole slot and leaves no NUL.
    QTest::newRow("port name filling its slot") << int(tBackend::kPortListMethod) << QByteArray("\x01ttyACM10")
                                                << QStringLiteral("Port list dropped: name 0 has no NUL");
    QTest::newRow("version without NUL") << int(tBackend::kVersionMethod) << QByteArray("V1.0")
                                         << QStringLiteral("Version reply of 4 bytes without a NUL");
    QTest::newRow("status of one byte") << int(tBackend::kStateAndErrorMethod) << QByteArray(1, char(CONNECTED))
                                        << QStringLiteral("Short payload dropped");
    const QString undefinedState = QStringLiteral("Link state %1 outside the defined states dropped");
    QTest::newRow("link state one past the last") << int(tBackend::kConnectMethod) << QByteArray(1, '\x07')
                                                  << undefinedState.arg(7);
    QTest::newRow("link state 255") << int(tBackend::kConnectMethod) << QByteArray(1, '\xff')
                                    << undefinedState.arg(255);
    QTest::newRow("status with an undefined state and an error")
        << int(tBackend::kStateAndErrorMethod) << StatusReply(0x80, ERROR_EVENT_DEVICE_NOT_FOUND)
        << undefinedState.arg(128);
    // Each row below puts a different invalid UTF-8 form in the second name, which is counted from
    // 0 as name 1.
    const QString notUtf8 = QStringLiteral("Port list dropped: name 1 is not valid UTF-8");
    QTest::newRow("port name with a stray byte") << int(tBackend::kPortListMethod)
                                                 << PortListReply({"SIM0", "tty\xff"}) << notUtf8;
    QTest::newRow("port name cut inside a character") << int(tBackend::kPortListMethod)
                                                      << PortListReply({"SIM0", "p\xc3"}) << notUtf8;
    QTest::newRow("port name with an overlong slash") << int(tBackend::kPortListMethod)
                                                      << PortListReply({"SIM0", "a\xc0\xaf"}) << notUtf8;
    QTest::newRow("port name with a surrogate") << int(tBackend::kPortListMethod)
                                                << PortListReply({"SIM0", "\xed\xa0\x80"}) << notUtf8;
}

void cSerialConnectionBackendTest::malformedReplies_areLoggedAndDropped()
{
    QFETCH(int, method);
    QFETCH(QByteArray, payload);
    QFETCH(QString, logged);
    sSerialBackendFixture& f = *mFixture;
    QSignalSpy connectSpy(&f.backend, &tBackend::connectChanged);
    QSignalSpy stateSpy(&f.backend, &tBackend::stateChanged);
    QSignalSpy portsSpy(&f.backend, &tBackend::portNamesChanged);
    QSignalSpy versionSpy(&f.backend, &tBackend::versionChanged);
    QSignalSpy errorSpy(&f.backend, &tBackend::errorEvent);
    cLogCapture log;

    f.Reply(ZV_NET_DATA_SCALE(method), payload);

    QCOMPARE(log.Count(logged), 1);
    // A malformed reply must log its exact message once, emit no signal and leave state, ports and
    // version as they were.
    QCOMPARE(connectSpy.count() + stateSpy.count() + portsSpy.count() + versionSpy.count() + errorSpy.count(), 0);
    QCOMPARE(f.backend.GetState(), NOT_CONNECTED);
    QVERIFY(f.backend.GetPortNames().isEmpty());
    QVERIFY(f.backend.GetVersion().isEmpty());
}

void cSerialConnectionBackendTest::replies_areWrittenOnTheGuiThread()
{
    sSerialBackendFixture& f = *mFixture;
    QList<QThread*> emitters;
    const auto record = [&emitters] { emitters.append(QThread::currentThread()); };
    // A direct connection runs record in the emitting thread, so it captures which thread emitted
    // each signal.
    connect(&f.backend, &tBackend::stateChanged, this, record, Qt::DirectConnection);
    connect(&f.backend, &tBackend::portNamesChanged, this, record, Qt::DirectConnection);
    connect(&f.backend, &tBackend::versionChanged, this, record, Qt::DirectConnection);

    f.driver.Send(LOCAL_CONNECTION_ID, f.backend.GetHandle(), tBackend::kPortListMethod, PortListReply({"SIM0"}));
    f.driver.Send(LOCAL_CONNECTION_ID, f.backend.GetHandle(), tBackend::kVersionMethod, QByteArray("V1.0\0", 5));
    f.driver.Send(LOCAL_CONNECTION_ID, f.backend.GetHandle(), tBackend::kStateAndErrorMethod,
                  StatusReply(PORT_OPEN, ERROR_EVENT_NONE));
    // Delivered on a thread of its own, as the delivery thread does.
    auto delivery = std::make_unique<cFunctionThread>([&f] { f.kernel.Pump(); });
    delivery->start();
    // The wait is bounded, so a hung pump fails the test instead of blocking it.
    QVERIFY(delivery->Join(5000));

    QVERIFY(emitters.isEmpty());
    QCOMPARE(f.backend.GetState(), NOT_CONNECTED);
    QCoreApplication::processEvents();
    // All three signals are emitted on the test thread.
    QCOMPARE(emitters, (QList<QThread*>{QThread::currentThread(), QThread::currentThread(), QThread::currentThread()}));
    QCOMPARE(f.backend.GetPortNames(), QStringList{QStringLiteral("SIM0")});
    QCOMPARE(f.backend.GetVersion(), QStringLiteral("V1.0"));
    QCOMPARE(f.backend.GetState(), PORT_OPEN);
}

void cSerialConnectionBackendTest::disconnectNetObject_leavesTheNetworkOnceAndStopsPolling()
{
    sSerialBackendFixture& f = *mFixture;
    cLogCapture log;
    f.backend.DisconnectNetObject();
    // The second call must have no effect and log nothing.
    f.backend.DisconnectNetObject();
    QVERIFY(!f.backend.IsRegistered());
    QCOMPARE(f.kernel.Registry().FindObjectHandle(tBackend::kName), INVALID_HANDLE);
    f.driver.Clear();
    // 300 ticks exceed the 251-tick idle interval, yet nothing is polled, so polling has stopped.
    f.Ticks(300);
    QCOMPARE(f.driver.Count(tBackend::kPortListMethod), 0);
    // The fixture is destroyed inside the test so that log lines from teardown are still captured.
    mFixture.reset();
    QVERIFY(log.Lines().isEmpty());
}
