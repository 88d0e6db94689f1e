/*
 * Tests cSerialConnectDriver, the net object built over a cSerialInterface, by driving it through
 * the kernel's message pump with a recording net object as its client. sDriverFixture builds the
 * kernel, a simulated serial link and the driver. init gives each test a fresh fixture and makes
 * the back end a non-sync listener on every method from PARAMETER_BASE through
 * kStateAndErrorMethod. Requests go out with Request and are delivered by Pump, but the link
 * itself only moves when the test calls link.Tick. Tests therefore interleave the two to check
 * what the driver reports before and after the link acts, reading answers back with Last and
 * comparing them as hex.
 */
#include "device/SerialConnectDriverTest.h"

#include "device/link/SerialConnectDriver.h"
#include "kernel/RegistryRouter.h"
#include "support/KernelFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingNetObject.h"
#include "support/SerialLinkFixture.h"

#include <QTest>

namespace {

// Turns hex text into raw bytes, so expected payloads can be written as hex digits.
QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(text);
}

/// A name in its 8-byte slot.
QByteArray Slot(const QByteArray& name)
{
    // Pads the name with NUL bytes up to eight. "ttyACM0" is seven bytes plus one NUL, and "V1.0"
    // is four bytes plus four NULs.
    return name + QByteArray(8 - name.size(), '\0');
}

QByteArray ConnectPayload(bool connect, const QByteArray& name)
{
    // One flag byte (1 to connect, 0 to disconnect), then the port name and its terminating NUL.
    // So (true, "ttyACM1") gives 9 bytes and (false, "") gives 2.
    return QByteArray(1, connect ? '\1' : '\0') + name + '\0';
}

} // namespace

/// The kernel, the link over the simulated device, the driver, and a net
/// object standing in for the user interface's back end.
struct sDriverFixture {
    cKernelFixture kernel {false};
    sLinkFixture link;
    // Held by pointer so destruction_leavesTheNetwork can destroy it while kernel and link live
    // on. Declared after link, it is built after the serial interface it uses and destroyed before
    // it.
    std::unique_ptr<cSerialConnectDriver> driver = std::make_unique<cSerialConnectDriver>(link.serial.get());
    cRecordingNetObject backend {"Serial Connection Backend NetObject", 5};

    /// Makes the back end a listener of `method`, answered at once with `sync`.
    void Listen(ZV_NET_DATA_SCALE method, bool sync)
    {
        // The inform-list payload is four words (the connection, the listener's handle and the
        // method twice), then a zero byte and the sync flag. With sync set, the driver answers the
        // new listener at once.
        QByteArray payload = Words({LOCAL_CONNECTION_ID, backend.GetHandle(), method, method});
        payload.append('\0');
        payload.append(char(sync ? 1 : 0));
        // Posted with the back end as sender; nothing happens until Pump delivers it.
        cKernelFixture::Post(driver->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, payload, backend.GetHandle());
        kernel.Pump();
    }
    /// Sends `method` to the driver from the back end and delivers it.
    void Request(ZV_NET_DATA_SCALE method, const QByteArray& payload = QByteArray())
    {
        backend.Send(LOCAL_CONNECTION_ID, driver->GetHandle(), method, payload);
        // Pump also delivers whatever the driver sends in return, so Last sees it right after.
        kernel.Pump();
    }
    /// The payload of the last message the back end received on `method`.
    QByteArray Last(ZV_NET_DATA_SCALE method) const
    {
        const std::vector<cZVNetMessage> messages = backend.MessagesWith(method);
        // "none" stands for no message at all, so tests can assert silence with one comparison.
        return messages.empty() ? QByteArray("none") : PayloadOf(messages.back());
    }
    /// Asks for state and error and returns the answer.
    QByteArray StateAndError()
    {
        // The reply is read back from what the back end recorded on this method.
        Request(cSerialConnectDriver::kStateAndErrorMethod);
        return Last(cSerialConnectDriver::kStateAndErrorMethod);
    }
};

// Defaulted here, where sDriverFixture is complete, because std::unique_ptr needs the full type to
// destroy it.
cSerialConnectDriverTest::cSerialConnectDriverTest() = default;
cSerialConnectDriverTest::~cSerialConnectDriverTest() = default;

void cSerialConnectDriverTest::init()
{
    // A fresh fixture per test, so link state, captured logs and recorded messages never carry
    // over.
    mFixture = std::make_unique<sDriverFixture>();
    // The driver registers itself under kName when built; the registry must hand back that same
    // handle.
    QCOMPARE(mFixture->kernel.Registry().FindObjectHandle(cSerialConnectDriver::kName), mFixture->driver->GetHandle());
    // Listening without sync means the back end hears only later changes, not the current values.
    // newListener_getsTheCurrentValue covers the sync case.
    for (ZV_NET_DATA_SCALE method = PARAMETER_BASE; method <= cSerialConnectDriver::kStateAndErrorMethod; ++method) {
        mFixture->Listen(method, false);
    }
}

void cSerialConnectDriverTest::cleanup()
{
    // Destroys the driver before the link, in reverse member order.
    mFixture.reset();
}

void cSerialConnectDriverTest::newListener_getsTheCurrentValue_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QByteArray>("answer");
    // What a fresh, unconnected link reports for 0x1000 to 0x1003. The state is zero. The port
    // list holds the fixture's two default ports, counted and slotted. The version is eight zero
    // bytes, and state and error are two zero bytes.
    QTest::newRow("4096: the state") << 0x1000 << Hex("00");
    QTest::newRow("4097: the port list") << 0x1001 << Hex("02") + Slot("ttyACM0") + Slot("ttyACM1");
    QTest::newRow("4098: no version yet") << 0x1002 << QByteArray(8, '\0');
    QTest::newRow("4099: state and error") << 0x1003 << Hex("0000");
}

void cSerialConnectDriverTest::newListener_getsTheCurrentValue()
{
    QFETCH(int, method);
    QFETCH(QByteArray, answer);
    cRecordingNetObject listener("Late Listener", 5);
    // Same layout as Listen, but the sync byte below is 1, asking for the current value at once.
    QByteArray payload = Words({LOCAL_CONNECTION_ID, listener.GetHandle(), ZV_NET_DATA_SCALE(method), ZV_NET_DATA_SCALE(method)});
    payload.append('\0');
    payload.append('\1');

    cKernelFixture::Post(mFixture->driver->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, payload, listener.GetHandle());
    mFixture->kernel.Pump();

    const std::vector<cZVNetMessage> answers = listener.MessagesWith(ZV_NET_DATA_SCALE(method));
    // Exactly one answer, the current value, sent by the driver itself.
    QCOMPARE(int(answers.size()), 1);
    QCOMPARE(PayloadOf(answers.front()).toHex(), answer.toHex());
    QCOMPARE(answers.front().mSource, mFixture->driver->GetHandle());
    // Answered directly: the other listeners hear nothing.
    QCOMPARE(mFixture->Last(ZV_NET_DATA_SCALE(method)), QByteArray("none"));
}

void cSerialConnectDriverTest::connectAndDisconnect_followTheLink()
{
    sDriverFixture& f = *mFixture;

    // This only queues a request on the serial interface; nothing opens until a tick.
    f.Request(cSerialConnectDriver::kConnectMethod, ConnectPayload(true, "ttyACM1"));
    // The request waits for the link's tick.
    QCOMPARE(f.StateAndError().toHex(), Hex("0000").toHex());
    // Two ticks: the first opens the port and writes the version request, and the next reads the
    // simulated device's reply and connects.
    f.link.Tick(2);

    // Once connected the first byte is 02, while the second byte, the error, stays 00.
    QCOMPARE(f.StateAndError().toHex(), Hex("0200").toHex());
    // The name travels without a directory; the link opens it under /dev.
    QCOMPARE(f.link.port->settings().portName, QStringLiteral("/dev/ttyACM1"));
    f.Request(cSerialConnectDriver::kVersionMethod);
    // The simulated device's "V1.0" in its 8-byte slot.
    QCOMPARE(f.Last(cSerialConnectDriver::kVersionMethod).toHex(), Slot("V1.0").toHex());

    // Two bytes, exactly the minimum length the driver accepts.
    f.Request(cSerialConnectDriver::kConnectMethod, ConnectPayload(false, ""));
    // With empty queues, one tick writes the disconnect and closes the port.
    f.link.Tick();
    QCOMPARE(f.StateAndError().toHex(), Hex("0000").toHex());
    QVERIFY(!f.link.port->isOpen());
    f.Request(cSerialConnectDriver::kVersionMethod);
    // The version goes back to eight zero bytes once the link is down.
    QCOMPARE(f.Last(cSerialConnectDriver::kVersionMethod).toHex(), QByteArray(8, '\0').toHex());
}

void cSerialConnectDriverTest::failedConnect_reportsItsErrorOnce()
{
    sDriverFixture& f = *mFixture;
    // The simulated port refuses the next open with a permission error.
    f.link.port->failNextOpen(cSerialPort::SERIAL_PERMISSION_ERROR);

    f.Request(cSerialConnectDriver::kConnectMethod, ConnectPayload(true, "ttyACM0"));
    f.link.Tick();

    // The first read carries the error in its second byte and takes it, so the second read is
    // clean. The state stays 00 because the port never opened.
    QCOMPARE(f.StateAndError().toHex(), Hex("0001").toHex());
    QCOMPARE(f.StateAndError().toHex(), Hex("0000").toHex());
}

void cSerialConnectDriverTest::newStateListener_takesThePendingError()
{
    sDriverFixture& f = *mFixture;
    f.link.port->failNextOpen(cSerialPort::SERIAL_DEVICE_NOT_FOUND_ERROR);
    f.Request(cSerialConnectDriver::kConnectMethod, ConnectPayload(true, "ttyACM0"));
    f.link.Tick();
    cRecordingNetObject listener("Late Listener", 5);
    // 0x1003 is the state-and-error method, with the sync byte set below.
    QByteArray payload = Words({LOCAL_CONNECTION_ID, listener.GetHandle(), 0x1003, 0x1003});
    payload.append('\0');
    payload.append('\1');

    cKernelFixture::Post(f.driver->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, payload, listener.GetHandle());
    f.kernel.Pump();

    // The late sync listener receives the pending error (02 for device not found) and consumes it,
    // so the back end's next request sees 0000.
    QCOMPARE(PayloadOf(listener.MessagesWith(0x1003).at(0)).toHex(), Hex("0002").toHex());
    QCOMPARE(f.StateAndError().toHex(), Hex("0000").toHex());
}

void cSerialConnectDriverTest::portList_withNoDevice_isOneZeroByte()
{
    mFixture->link.ports->setPorts({});

    mFixture->Request(cSerialConnectDriver::kPortListMethod, Hex("00"));

    // An empty list is just the count byte 00, with no slots.
    QCOMPARE(mFixture->Last(cSerialConnectDriver::kPortListMethod).toHex(), Hex("00").toHex());
}

void cSerialConnectDriverTest::portList_leavesOutNamesThatDoNotFit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("listed");
    QTest::newRow("7 characters") << QStringLiteral("ttyACM9") << true;
    QTest::newRow("8 characters") << QStringLiteral("ttyUSB10") << false;
    // As the row name says, these are seven characters in eight UTF-8 bytes, so the limit counts
    // bytes, not characters.
    QTest::newRow("7 characters in 8 bytes") << QString::fromUtf8("tty\xc3\x84" "CM0") << false;
}

void cSerialConnectDriverTest::portList_leavesOutNamesThatDoNotFit()
{
    QFETCH(QString, name);
    QFETCH(bool, listed);
    sDriverFixture& f = *mFixture;
    // The name under test sits between two names that always fit, so dropping it must leave the
    // others in order.
    f.link.ports->setPorts({cManualSerialPortEnumerator::narloPort(QStringLiteral("ttyACM0")),
                            cManualSerialPortEnumerator::narloPort(name),
                            cManualSerialPortEnumerator::narloPort(QStringLiteral("SIM0"))});
    cLogCapture log;

    f.Request(cSerialConnectDriver::kPortListMethod);
    const QByteArray first = f.Last(cSerialConnectDriver::kPortListMethod);
    // Asked twice: both answers must match, and the log line for a dropped name must appear only
    // once across both requests.
    f.Request(cSerialConnectDriver::kPortListMethod);

    // When the name is listed, the answer is 03 and three slots, 25 bytes. When it is left out,
    // the answer is 02 and two slots, 17 bytes.
    const QByteArray expected = listed ? Hex("03") + Slot("ttyACM0") + Slot(name.toUtf8()) + Slot("SIM0")
                                       : Hex("02") + Slot("ttyACM0") + Slot("SIM0");
    QCOMPARE(first.toHex(), expected.toHex());
    QCOMPARE(f.Last(cSerialConnectDriver::kPortListMethod).toHex(), expected.toHex());
    const QString line = QStringLiteral("ERROR: Port %1 left out of the port list: its name is longer than 7 bytes").arg(name);
    QCOMPARE(log.Count(line), listed ? 0 : 1);
}

void cSerialConnectDriverTest::portList_holdsAtMost255Ports()
{
    QList<sSerialPortInfo> ports;
    for (int i = 0; i < 300; ++i) {
        // 300 ports named p0 to p299.
        ports.append(cManualSerialPortEnumerator::narloPort(QStringLiteral("p%1").arg(i)));
    }
    mFixture->link.ports->setPorts(ports);
    cLogCapture log;

    mFixture->Request(cSerialConnectDriver::kPortListMethod);

    const QByteArray list = mFixture->Last(cSerialConnectDriver::kPortListMethod);
    // The count byte caps at 255, giving 1 + 8 × 255 = 2041 bytes. The last slot, at offset 1 + 8
    // × 254 = 2033, holds p254, so order is kept and the tail is cut.
    QCOMPARE(list.size(), 1 + 8 * 255);
    QCOMPARE(UBYTE(list[0]), UBYTE(255));
    QCOMPARE(list.mid(1 + 8 * 254, 8), Slot("p254"));
    // One log line per port left out: 300 − 255 = 45.
    QCOMPARE(log.Count(QStringLiteral("left out of the port list: more than 255 ports")), 45);
}

void cSerialConnectDriverTest::version_longerThanSevenCharactersTravelsWhole()
{
    sDriverFixture& f = *mFixture;
    // Makes the version "V255.255", eight characters, one too many for an 8-byte slot with its
    // NUL.
    f.link.device.setVersion(255, 255);
    QVERIFY(f.link.Connect());

    f.Request(cSerialConnectDriver::kVersionMethod);

    // The answer is nine bytes, the eight characters plus the NUL, not cut to the slot.
    QCOMPARE(f.Last(cSerialConnectDriver::kVersionMethod), QByteArray("V255.255", 9));
}

void cSerialConnectDriverTest::connectRequest_malformedIsLoggedAndDropped_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("logged");
    // Below two bytes (flag plus NUL) the length check drops the request. A QByteArray built from
    // a literal stops at its NUL, so the third payload is the flag plus seven name bytes, 8 in
    // all, with no terminator, and a separate check drops it.
    QTest::newRow("empty") << QByteArray() << QStringLiteral("ERROR: Short payload dropped: Method: 0x1000, Length: 0, needs 2");
    QTest::newRow("flag only") << Hex("01") << QStringLiteral("ERROR: Short payload dropped: Method: 0x1000, Length: 1, needs 2");
    QTest::newRow("name without NUL") << QByteArray("\x01ttyACM0")
                                      << QStringLiteral("ERROR: Connect request of 8 bytes without a NUL-terminated port name dropped");
}

void cSerialConnectDriverTest::connectRequest_malformedIsLoggedAndDropped()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, logged);
    sDriverFixture& f = *mFixture;
    cLogCapture log;

    f.Request(cSerialConnectDriver::kConnectMethod, payload);
    // Two ticks would be enough to open and connect, so an untouched port shows the request was
    // dropped, not just pending.
    f.link.Tick(2);

    QCOMPARE(log.Count(logged), 1);
    QCOMPARE(f.link.port->openCount(), 0);
    QCOMPARE(f.StateAndError().toHex(), Hex("0000").toHex());
}

void cSerialConnectDriverTest::connectFlag_otherThanZeroOrOneConnects()
{
    sDriverFixture& f = *mFixture;
    cLogCapture log;

    // The explicit length 9 keeps the literal's trailing NUL, so only the flag is out of range.
    f.Request(cSerialConnectDriver::kConnectMethod, QByteArray("\x02ttyACM0", 9));
    f.link.Tick(2);

    // The flag 2 is logged but still read as true, and the link connects.
    QCOMPARE(log.Count(QStringLiteral("ERROR: Bad conversion to boolean for UBYTE with value 0x2")), 1);
    QCOMPARE(f.StateAndError().toHex(), Hex("0200").toHex());
}

void cSerialConnectDriverTest::syncDone_connectsOnlyAnOpenLink()
{
    sDriverFixture& f = *mFixture;
    cLogCapture log;

    // No link is open, so the request is logged and ignored, and the state stays 0000.
    f.Request(cSerialConnectDriver::kSyncDoneMethod);
    QCOMPARE(f.StateAndError().toHex(), Hex("0000").toHex());
    QCOMPARE(log.Count(QStringLiteral("Sync done while the device link is not connected; ignored")), 1);

    // With the device silent, the link stops at port open (0100) waiting for the version reply.
    f.link.answering = false;
    f.Request(cSerialConnectDriver::kConnectMethod, ConnectPayload(true, "ttyACM0"));
    f.link.Tick();
    QCOMPARE(f.StateAndError().toHex(), Hex("0100").toHex());
    // Sync done promotes the open port to connected without any version reply.
    f.Request(cSerialConnectDriver::kSyncDoneMethod, Hex("01"));
    QCOMPARE(f.StateAndError().toHex(), Hex("0200").toHex());
}

void cSerialConnectDriverTest::syncDoneListener_isLeftToTheBaseClass()
{
    cLogCapture log;

    // A sync listener on sync-done falls to the base class, which logs that it needs overloading
    // and answers nothing.
    mFixture->Listen(cSerialConnectDriver::kSyncDoneMethod, true);

    QCOMPARE(log.Count(QStringLiteral("UpdateNewObject needs overloading to enable sync-up")), 1);
    QCOMPARE(mFixture->Last(cSerialConnectDriver::kSyncDoneMethod), QByteArray("none"));
}

void cSerialConnectDriverTest::destruction_leavesTheNetwork()
{
    sDriverFixture& f = *mFixture;
    // Kept so a message can still be sent to the handle once the driver is gone.
    const ZV_NET_DATA_SCALE handle = f.driver->GetHandle();

    f.driver.reset();
    // A request to the stale handle must go unanswered.
    f.backend.Send(LOCAL_CONNECTION_ID, handle, cSerialConnectDriver::kStateAndErrorMethod);
    f.kernel.Pump();

    QCOMPARE(f.kernel.Registry().FindObjectHandle(cSerialConnectDriver::kName), INVALID_HANDLE);
    QCOMPARE(f.Last(cSerialConnectDriver::kStateAndErrorMethod), QByteArray("none"));
}
