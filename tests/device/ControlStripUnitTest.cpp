/*
 * Checks the control strip unit through the kernel messages it takes and sends, using a strip on
 * channel 3 whose construction frames are already cleared. Tests post parameter changes with
 * cKernelFixture::Post, then pump or tick the fixture so that the unit handles them and the driver
 * sends. They compare the device frames, the store bytes, the saved stream and what recorded
 * listeners heard. The unit keeps mute, polarity and gain in a guarded block of the non-volatile
 * store and restores that block on the next build over the same file. On output strips it sends
 * polarity inverted.
 */
#include "device/ControlStripUnitTest.h"

#include "device/units/ControlStripDriver.h"
#include "device/units/ControlStripUnit.h"
#include "kernel/Convert.h"
#include "support/LogCapture.h"
#include "support/RecordingNetObject.h"
#include "support/UnitFixture.h"

#include <QBuffer>
#include <QDataStream>
#include <QTest>

namespace {

// Recording listeners are registered for this message id, and the checks count and read the
// messages carrying it.
constexpr ZV_NET_DATA_SCALE kHeard = 0x1100;
constexpr qint32 kMinus12Db = 539423487;

sParameterFrame Frame(qint32 address, qint32 value, GAIN gain, quint32 polarity, quint32 mute)
{
    return sParameterFrame {address, value, quint32(UWORD(gain)), polarity, mute};
}

QByteArray Byte(UBYTE value)
{
    return QByteArray(1, char(value));
}

// Builds a record in the order RecallData reads it: two bools of one byte each, then the gain as a
// big-endian qint16. The stream version is pinned to 19, as in the save test.
QByteArray Record(bool mute, bool polarity, GAIN gain)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(19);
    stream << mute << polarity << qint16(gain);
    return bytes;
}

// A strip on channel 3 built on the fixture; the frames of its construction are gone.
struct sStrip {
    // driver is declared before unit, so it is built first and unit can bind to the unit it owns.
    // Swapping the two members would bind unit through a driver not yet built.
    sStrip(sUnitFixture& fixture, bool invert = false, int channel = 3)
        : driver("InOutFader:L Control Strip Unit1", fixture.store.get(), fixture.link.serial.get(), fixture.saves.get(),
                 channel, invert)
        , unit(*driver.GetUnit())
    {
        // One tick sends the construction frame, and ClearFrames drops it so that tests see only
        // their own frames.
        fixture.Tick();
        fixture.ClearFrames();
    }
    cControlStripDriver driver;
    cControlStripUnit& unit;
};

void Recall(cControlStripUnit& unit, const QByteArray& record)
{
    QDataStream stream(record);
    stream.setVersion(19);
    unit.RecallData(&stream);
}

} // namespace

cControlStripUnitTest::cControlStripUnitTest() = default;
cControlStripUnitTest::~cControlStripUnitTest() = default;

void cControlStripUnitTest::init()
{
    mFixture = std::make_unique<sUnitFixture>();
}

void cControlStripUnitTest::cleanup()
{
    mFixture.reset();
}

void cControlStripUnitTest::construction_defaultsAndGuardsInStore()
{
    sStrip strip(*mFixture);
    QCOMPARE(strip.unit.GetNumberOfParameters(), ZV_NET_DATA_SCALE(4));
    QCOMPARE(strip.unit.GetMute(), false);
    QCOMPARE(strip.unit.GetPolarity(), false);
    // Each flag takes one byte and the gain two, eight bytes with the guards.
    QCOMPARE(strip.unit.GetGain(), GAIN(-32767));
    // Head guard 21862, mute, polarity, gain -32767, tail guard 64261, native order.
    QCOMPARE(mFixture->StoreBytes(8), QByteArray::fromHex("66550000018005fb"));
}

void cControlStripUnitTest::construction_restoresBlockOfEarlierBuild()
{
    {
        // The first strip writes its changes into the store and is destroyed at the end of this
        // scope, before the file is reopened.
        sStrip strip(*mFixture);
        cKernelFixture::Post(strip.unit.GetHandle(), STRIP_GAIN, Words({GAINToUWORD(-1000)}));
        cKernelFixture::Post(strip.unit.GetHandle(), STRIP_MUTE, Byte(1));
        cKernelFixture::Post(strip.unit.GetHandle(), STRIP_POLARITY, Byte(1));
        mFixture->kernel.Pump();
    }
    mFixture->ReopenStore();
    mFixture->ClearFrames();
    // A new strip on the same file reads the block back instead of taking defaults.
    sStrip strip(*mFixture, false);
    QCOMPARE(strip.unit.GetMute(), true);
    QCOMPARE(strip.unit.GetPolarity(), true);
    QCOMPARE(strip.unit.GetGain(), GAIN(-1000));
    // Unmuting sends the restored state: gain -1000 less 3082, negated for polarity 1.
    cKernelFixture::Post(strip.unit.GetHandle(), STRIP_MUTE, Byte(0));
    mFixture->Tick();
    // The gain held in the store comes back on unmute.
    QCOMPARE(mFixture->ParameterFrames(),
             QList<sParameterFrame> {Frame(3, -GainToLinear(-1000 - 3082), -1000, 1, 0)});
}

void cControlStripUnitTest::construction_withoutRoomInStoreKeepsOwnBlock()
{
    cLogCapture log;
    // A four-byte store cannot hold the eight-byte block, so allocation fails and is logged.
    mFixture->store = std::make_unique<cNonVolatileStorageManager>(
        mFixture->dir.filePath(QStringLiteral("Tiny")), 4, true, false);
    sStrip strip(*mFixture);
    QVERIFY(log.Contains(QStringLiteral("Alloccation out of range")));
    QCOMPARE(strip.unit.GetGain(), GAIN(-32767));
    // The unit still holds and sends its state in its own memory.
    cKernelFixture::Post(strip.unit.GetHandle(), STRIP_GAIN, Words({GAINToUWORD(0)}));
    mFixture->Tick();
    QCOMPARE(strip.unit.GetGain(), GAIN(0));
    QCOMPARE(mFixture->ParameterFrames(), QList<sParameterFrame> {Frame(3, kMinus12Db, 0, 0, 0)});
}

void cControlStripUnitTest::parameter_changeSendsAndInformsOthers_data()
{
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<sParameterFrame>("frame");

    QTest::newRow("mute") << int(STRIP_MUTE) << Byte(1) << Frame(3, 0, 0, 0, 1);
    // Any nonzero mute byte is taken as on.
    QTest::newRow("mute byte 2 counts as on") << int(STRIP_MUTE) << Byte(2) << Frame(3, 0, 0, 0, 1);
    QTest::newRow("polarity") << int(STRIP_POLARITY) << Byte(1) << Frame(3, -kMinus12Db, 0, 1, 0);
    // 3082 is the gain that reaches full scale once the offset is taken off.
    QTest::newRow("gain") << int(STRIP_GAIN) << Words({GAINToUWORD(3082)}) << Frame(3, 2147483647, 3082, 0, 0);
}

void cControlStripUnitTest::parameter_changeSendsAndInformsOthers()
{
    QFETCH(int, parameter);
    QFETCH(QByteArray, payload);
    QFETCH(sParameterFrame, frame);
    sStrip strip(*mFixture);
    // 0x8000 is the word for gain 0, as the recall test hears for GAIN(0). Each row therefore
    // starts from 0 dB rather than minus infinity.
    cKernelFixture::Post(strip.unit.GetHandle(), STRIP_GAIN, Words({0x8000}));
    mFixture->Tick();
    mFixture->ClearFrames();
    const auto controller = mFixture->Listener("Controller", strip.unit, ZV_NET_DATA_SCALE(parameter), kHeard);
    const auto other = mFixture->Listener("Other", strip.unit, ZV_NET_DATA_SCALE(parameter), kHeard);
    // The change is posted as coming from controller, which the unit leaves out when it informs.
    // other gets the same payload.
    cKernelFixture::Post(strip.unit.GetHandle(), ZV_NET_DATA_SCALE(parameter), payload, controller->GetHandle());
    mFixture->Tick();
    QCOMPARE(mFixture->ParameterFrames(), QList<sParameterFrame> {frame});
    QCOMPARE(controller->Count(kHeard), 0);
    QCOMPARE(other->Count(kHeard), 1);
    QCOMPARE(PayloadOf(other->MessagesWith(kHeard).front()), payload);
}

void cControlStripUnitTest::parameter_sameValueSendsNothingInformsNobody()
{
    sStrip strip(*mFixture);
    const auto other = mFixture->Listener("Other", strip.unit, STRIP_MUTE, kHeard);
    const auto gainListener = mFixture->Listener("Gain", strip.unit, STRIP_GAIN, kHeard);
    cKernelFixture::Post(strip.unit.GetHandle(), STRIP_MUTE, Byte(0));
    cKernelFixture::Post(strip.unit.GetHandle(), STRIP_POLARITY, Byte(0));
    // The defaults are posted back unchanged. Words 0 and 1 both count as minus infinity, so no
    // frame and no message follow.
    cKernelFixture::Post(strip.unit.GetHandle(), STRIP_GAIN, Words({0}));
    cKernelFixture::Post(strip.unit.GetHandle(), STRIP_GAIN, Words({1})); // also minus infinity
    mFixture->Tick(3);
    QVERIFY(mFixture->ParameterFrames().isEmpty());
    QVERIFY(other->Messages().empty());
    QVERIFY(gainListener->Messages().empty());
}

void cControlStripUnitTest::polarity_outputStripSendsInverted_data()
{
    QTest::addColumn<bool>("invert");
    QTest::addColumn<int>("polarity");
    QTest::addColumn<sParameterFrame>("frame");

    // On an output strip (invert true) the device polarity is the opposite of the unit's. Polarity
    // 0 therefore sends a negated value and device polarity 1.
    QTest::newRow("output, polarity 0") << true << 0 << Frame(3, -kMinus12Db, 0, 1, 0);
    QTest::newRow("output, polarity 1") << true << 1 << Frame(3, kMinus12Db, 0, 0, 0);
    QTest::newRow("input, polarity 0") << false << 0 << Frame(3, kMinus12Db, 0, 0, 0);
    QTest::newRow("input, polarity 1") << false << 1 << Frame(3, -kMinus12Db, 0, 1, 0);
}

void cControlStripUnitTest::polarity_outputStripSendsInverted()
{
    QFETCH(bool, invert);
    QFETCH(int, polarity);
    QFETCH(sParameterFrame, frame);
    sStrip strip(*mFixture, invert);
    cKernelFixture::Post(strip.unit.GetHandle(), STRIP_POLARITY, Byte(UBYTE(polarity)));
    cKernelFixture::Post(strip.unit.GetHandle(), STRIP_GAIN, Words({0x8000}));
    mFixture->Tick();
    QCOMPARE(mFixture->ParameterFrames(), QList<sParameterFrame> {frame});
}

void cControlStripUnitTest::reserved_ignoredAndAnsweredWithZero()
{
    sStrip strip(*mFixture);
    cLogCapture log;
    // The reserved parameter is taken without a log line or a frame. A new listener gets 0 for it,
    // as the newListener rows show.
    cKernelFixture::Post(strip.unit.GetHandle(), STRIP_RESERVED, Words({0x1234}));
    mFixture->Tick();
    QVERIFY(log.Lines().isEmpty());
    QVERIFY(mFixture->ParameterFrames().isEmpty());
}

void cControlStripUnitTest::newListener_answeredWithCurrentValue_data()
{
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QByteArray>("answer");

    QTest::newRow("mute") << int(STRIP_MUTE) << Byte(1);
    QTest::newRow("polarity") << int(STRIP_POLARITY) << Byte(1);
    QTest::newRow("gain") << int(STRIP_GAIN) << Words({GAINToUWORD(-256)});
    QTest::newRow("reserved") << int(STRIP_RESERVED) << Words({0});
}

void cControlStripUnitTest::newListener_answeredWithCurrentValue()
{
    QFETCH(int, parameter);
    QFETCH(QByteArray, answer);
    sStrip strip(*mFixture);
    cKernelFixture::Post(strip.unit.GetHandle(), STRIP_MUTE, Byte(1));
    cKernelFixture::Post(strip.unit.GetHandle(), STRIP_POLARITY, Byte(1));
    cKernelFixture::Post(strip.unit.GetHandle(), STRIP_GAIN, Words({GAINToUWORD(-256)}));
    mFixture->kernel.Pump();
    cRecordingNetObject listener("New Listener");
    // Registering makes the unit answer at once with the current value of that parameter, once per
    // registration.
    strip.unit.AddObjectToInformList(LOCAL_CONNECTION_ID, listener.GetHandle(), kHeard,
                                     ZV_NET_DATA_SCALE(parameter), 0, 1, false);
    mFixture->kernel.Pump();
    QCOMPARE(listener.Count(kHeard), 1);
    QCOMPARE(PayloadOf(listener.MessagesWith(kHeard).front()), answer);
}

void cControlStripUnitTest::saveData_writesFourBytes()
{
    sStrip strip(*mFixture);
    cKernelFixture::Post(strip.unit.GetHandle(), STRIP_POLARITY, Byte(1));
    cKernelFixture::Post(strip.unit.GetHandle(), STRIP_GAIN, Words({GAINToUWORD(-2)}));
    mFixture->kernel.Pump();
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(19);
    strip.unit.SaveData(&stream);
    // QDataStream writes big-endian, unlike the store block: mute 00, polarity 01, and gain -2 as
    // fffe.
    QCOMPARE(bytes, QByteArray::fromHex("0001fffe"));
}

void cControlStripUnitTest::recallData_sendsFullStateInformsChanges()
{
    // On this output strip, recalled polarity true goes to the device as 0 and the value stays
    // positive.
    sStrip strip(*mFixture, true);
    const auto mute = mFixture->Listener("Mute", strip.unit, STRIP_MUTE, kHeard);
    const auto polarity = mFixture->Listener("Polarity", strip.unit, STRIP_POLARITY, kHeard);
    const auto gain = mFixture->Listener("Gain", strip.unit, STRIP_GAIN, kHeard);
    Recall(strip.unit, Record(false, true, 0));
    mFixture->Tick();
    // Only parameters that differ from the current state are told to listeners, and mute was
    // already false.
    QCOMPARE(mute->Count(kHeard), 0);
    QCOMPARE(polarity->Count(kHeard), 1);
    QCOMPARE(PayloadOf(polarity->MessagesWith(kHeard).front()), Byte(1));
    QCOMPARE(gain->Count(kHeard), 1);
    QCOMPARE(PayloadOf(gain->MessagesWith(kHeard).front()), Words({0x8000}));
    QCOMPARE(mFixture->ParameterFrames(), QList<sParameterFrame> {Frame(3, kMinus12Db, 0, 0, 0)});
    QCOMPARE(strip.unit.GetPolarity(), true);
    QCOMPARE(strip.unit.GetGain(), GAIN(0));
}

void cControlStripUnitTest::recallData_unchangedRecordStillSent()
{
    sStrip strip(*mFixture);
    const auto gain = mFixture->Listener("Gain", strip.unit, STRIP_GAIN, kHeard);
    Recall(strip.unit, Record(false, false, GAIN_MINUS_INFINITY));
    mFixture->Tick();
    // The device may hold anything: the file's state goes to it all the same.
    QCOMPARE(mFixture->ParameterFrames(), QList<sParameterFrame> {Frame(3, 0, -32767, 0, 0)});
    QVERIFY(gain->Messages().empty());
}

void cControlStripUnitTest::syncData_takesDeviceStrip()
{
    sStrip strip(*mFixture, true);
    const auto polarity = mFixture->Listener("Polarity", strip.unit, STRIP_POLARITY, kHeard);
    const auto gain = mFixture->Listener("Gain", strip.unit, STRIP_GAIN, kHeard);
    QByteArray block(48, '\0');
    // Channel 3: not muted, gain -256, device polarity normal (inverted as the user sees it).
    block[18 + 2] = char(0x00);
    block[18 + 3] = char(0xFF);
    mFixture->FeedReply(7, block);
    mFixture->ClearFrames();
    // SyncData takes the block fed earlier, informs listeners and sends the taken state to the
    // device. -256 less 3082 is -3338, which truncates to -13 dB.
    strip.unit.SyncData();
    mFixture->Tick();
    QCOMPARE(strip.unit.GetPolarity(), true);
    QCOMPARE(strip.unit.GetGain(), GAIN(-256));
    QCOMPARE(PayloadOf(polarity->MessagesWith(kHeard).front()), Byte(1));
    QCOMPARE(PayloadOf(gain->MessagesWith(kHeard).front()), Words({GAINToUWORD(-256)}));
    QCOMPARE(mFixture->ParameterFrames(), QList<sParameterFrame> {Frame(3, GainToLinear(-256 - 3082), -256, 0, 0)});
}
