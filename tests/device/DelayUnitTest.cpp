/*
 * Checks the delay unit, which holds a left and a right delay as time codes plus a link flag. Most
 * tests use a unit on channel base 4 with its first sends already done. They post changes through
 * the kernel, tick the fixture, and compare the pair frames, the store block, the saved stream and
 * what recorded listeners heard. A delay change waits: the value posted last goes out on the
 * second tick after it. Link keeps both sides equal, copying left to right when turned on or
 * recalled, and sync from the device writes to the unit without sending back.
 */
#include "device/DelayUnitTest.h"

#include "device/units/DelayDriver.h"
#include "device/units/DelayUnit.h"
#include "support/LogCapture.h"
#include "support/RecordingNetObject.h"
#include "support/UnitFixture.h"

#include <QDataStream>
#include <QTest>

namespace {

constexpr ZV_NET_DATA_SCALE kHeard = 0x1100;
constexpr UWORD kOneMs = 17874;  // 96 samples
constexpr UWORD kTwoMs = 22893;  // about 2 ms
constexpr UWORD kOneSecond = 35747;

QByteArray Byte(UBYTE value)
{
    return QByteArray(1, char(value));
}

// Three big-endian qint16 in the order RecallData reads them: left, right, link.
QByteArray Record(qint16 left, qint16 right, qint16 link)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(19);
    stream << left << right << link;
    return bytes;
}

// Six little-endian qint32 laid out as the device's delay reply. Left and right sit at indices 4
// and 5, which match the channel base of sDelay.
QByteArray DelaySync(qint32 left, qint32 right)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << qint32(1) << qint32(2) << qint32(3) << qint32(4) << left << right;
    return bytes;
}

// The HIGH panel's delay (channels 4 and 5) on the fixture, its first sends done.
struct sDelay {
    // Three ticks let the delayed first sends go out before ClearFrames drops them.
    explicit sDelay(sUnitFixture& fixture, bool forceDefaults = false)
        : driver("LMH 3:  Delay Unit", 4, fixture.store.get(), fixture.link.serial.get(), fixture.saves.get(), forceDefaults)
        , unit(*driver.GetUnit())
    {
        fixture.Tick(3);
        fixture.ClearFrames();
    }
    cDelayDriver driver;
    cDelayUnit& unit;
};

void Recall(cDelayUnit& unit, const QByteArray& record)
{
    QDataStream stream(record);
    stream.setVersion(19);
    unit.RecallData(&stream);
}

QByteArray Payload(const cRecordingNetObject& listener, std::size_t index = 0)
{
    return PayloadOf(listener.MessagesWith(kHeard).at(index));
}

} // namespace

cDelayUnitTest::cDelayUnitTest() = default;
cDelayUnitTest::~cDelayUnitTest() = default;

void cDelayUnitTest::init()
{
    mFixture = std::make_unique<sUnitFixture>();
}

void cDelayUnitTest::cleanup()
{
    mFixture.reset();
}

void cDelayUnitTest::construction_sendsBothDelaysOnSecondTick()
{
    cDelayDriver driver("Delay", 2, mFixture->store.get(), mFixture->link.serial.get(), mFixture->saves.get(), false);
    QCOMPARE(driver.GetUnit()->GetNumberOfParameters(), ZV_NET_DATA_SCALE(3));
    mFixture->Tick();
    // One tick sends nothing. Both pairs appear after the next two ticks and are not repeated
    // later.
    QVERIFY(mFixture->PairFrames().isEmpty());
    mFixture->Tick(2);
    QCOMPARE(mFixture->PairFrames(), (QList<sPairFrame> {{2, 0}, {3, 0}}));
    mFixture->Tick(3);
    QCOMPARE(mFixture->PairFrames().size(), 2);
}

void cDelayUnitTest::construction_defaultsAndGuardsInStore()
{
    sDelay delay(*mFixture);
    QCOMPARE(delay.unit.GetDelay(0), UWORD(0));
    QCOMPARE(delay.unit.GetDelay(1), UWORD(0));
    // Each delay takes two bytes and the link one, nine bytes with the guards.
    QCOMPARE(delay.unit.GetLink(), false);
    // Head guard 26294, left, right, link, tail guard 13994, native order.
    QCOMPARE(mFixture->StoreBytes(9), QByteArray::fromHex("b6660000000000aa36"));
}

void cDelayUnitTest::construction_restoresBlockOfEarlierBuild()
{
    {
        sDelay delay(*mFixture);
        cKernelFixture::Post(delay.unit.GetHandle(), DELAY_LEFT, Words({kOneMs}));
        // Link is turned on after left is set, which copies left to right, so the store holds
        // kOneMs on both sides.
        cKernelFixture::Post(delay.unit.GetHandle(), DELAY_LINK, Byte(1));
        mFixture->kernel.Pump();
    }
    mFixture->ReopenStore();
    mFixture->ClearFrames();
    // A new driver on the reopened file at the same base reads the block back and sends both
    // restored delays.
    cDelayDriver driver("Delay", 4, mFixture->store.get(), mFixture->link.serial.get(), mFixture->saves.get(), false);
    QCOMPARE(driver.GetUnit()->GetDelay(0), kOneMs);
    QCOMPARE(driver.GetUnit()->GetDelay(1), kOneMs);
    QCOMPARE(driver.GetUnit()->GetLink(), true);
    mFixture->Tick(3);
    QCOMPARE(mFixture->PairFrames(), (QList<sPairFrame> {{4, 96}, {5, 96}}));
}

void cDelayUnitTest::construction_forceDefaultsIgnoresStore()
{
    {
        sDelay delay(*mFixture);
        cKernelFixture::Post(delay.unit.GetHandle(), DELAY_RIGHT, Words({kOneMs}));
        mFixture->kernel.Pump();
    }
    mFixture->ReopenStore();
    // forceDefaults skips the stored block, so the right delay set above is not restored.
    sDelay delay(*mFixture, true);
    QCOMPARE(delay.unit.GetDelay(1), UWORD(0));
}

void cDelayUnitTest::delay_burstSendsLastValueOnSecondTickAfterIt()
{
    sDelay delay(*mFixture);
    cKernelFixture::Post(delay.unit.GetHandle(), DELAY_LEFT, Words({kOneSecond}));
    mFixture->Tick();
    // This post arrives before the first was sent and replaces it. The 1 s delay never reaches the
    // device, and kOneMs goes out once, on the second tick after its post.
    cKernelFixture::Post(delay.unit.GetHandle(), DELAY_LEFT, Words({kOneMs}));
    mFixture->Tick();
    QVERIFY(mFixture->PairFrames().isEmpty());
    mFixture->Tick();
    QCOMPARE(mFixture->PairFrames(), QList<sPairFrame> {(sPairFrame {4, 96})});
    mFixture->Tick(3);
    QCOMPARE(mFixture->PairFrames().size(), 1);
}

void cDelayUnitTest::delay_informsEvenWhenUnchanged()
{
    sDelay delay(*mFixture);
    const auto other = mFixture->Listener("Other", delay.unit, DELAY_RIGHT, kHeard);
    // Posting the held value 0 still informs listeners but sends no pair.
    cKernelFixture::Post(delay.unit.GetHandle(), DELAY_RIGHT, Words({0}));
    mFixture->Tick(3);
    QCOMPARE(other->Count(kHeard), 1);
    QVERIFY(mFixture->PairFrames().isEmpty());
}

void cDelayUnitTest::link_settingOneSideSetsOther_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("otherSide");

    QTest::newRow("left sets right") << int(DELAY_LEFT) << int(DELAY_RIGHT);
    QTest::newRow("right sets left") << int(DELAY_RIGHT) << int(DELAY_LEFT);
}

void cDelayUnitTest::link_settingOneSideSetsOther()
{
    QFETCH(int, side);
    QFETCH(int, otherSide);
    sDelay delay(*mFixture);
    cKernelFixture::Post(delay.unit.GetHandle(), DELAY_LINK, Byte(1));
    // Link is turned on while both delays are 0, so nothing is copied yet.
    mFixture->Tick(3);
    const auto controller = mFixture->Listener("Controller", delay.unit, ZV_NET_DATA_SCALE(otherSide), kHeard);
    cKernelFixture::Post(delay.unit.GetHandle(), ZV_NET_DATA_SCALE(side), Words({kOneMs}), controller->GetHandle());
    mFixture->Tick(3);
    QCOMPARE(mFixture->PairFrames(), (QList<sPairFrame> {{4, 96}, {5, 96}}));
    // The other side is told to every listener, the sender included.
    QCOMPARE(controller->Count(kHeard), 1);
    QCOMPARE(Payload(*controller), Words({kOneMs}));
    // Setting the same value again informs the other side although it holds it already.
    mFixture->ClearFrames();
    cKernelFixture::Post(delay.unit.GetHandle(), ZV_NET_DATA_SCALE(side), Words({kOneMs}));
    mFixture->Tick(3);
    QCOMPARE(controller->Count(kHeard), 2);
    QVERIFY(mFixture->PairFrames().isEmpty());
}

void cDelayUnitTest::link_turningOnCopiesLeftToRight()
{
    sDelay delay(*mFixture);
    cKernelFixture::Post(delay.unit.GetHandle(), DELAY_LEFT, Words({kOneMs}));
    cKernelFixture::Post(delay.unit.GetHandle(), DELAY_RIGHT, Words({kOneSecond}));
    // Four ticks let both pending delays go out before the frames are cleared.
    mFixture->Tick(4);
    mFixture->ClearFrames();
    const auto right = mFixture->Listener("Right", delay.unit, DELAY_RIGHT, kHeard);
    const auto link = mFixture->Listener("Link", delay.unit, DELAY_LINK, kHeard);
    // Turning link on copies left over right. Right and link are told, and only the right pair,
    // now 96 samples, is sent.
    cKernelFixture::Post(delay.unit.GetHandle(), DELAY_LINK, Byte(1));
    mFixture->Tick(3);
    QCOMPARE(delay.unit.GetDelay(0), kOneMs);
    QCOMPARE(delay.unit.GetDelay(1), kOneMs);
    QCOMPARE(Payload(*right), Words({kOneMs}));
    QCOMPARE(Payload(*link), Byte(1));
    QCOMPARE(mFixture->PairFrames(), QList<sPairFrame> {(sPairFrame {5, 96})});
}

void cDelayUnitTest::newListener_answeredWithCurrentValue_data()
{
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QByteArray>("answer");

    QTest::newRow("left") << int(DELAY_LEFT) << Words({kOneMs});
    QTest::newRow("right") << int(DELAY_RIGHT) << Words({kOneSecond});
    // Link was never set, so it answers 0, while the delays answer with the values posted.
    QTest::newRow("link") << int(DELAY_LINK) << Byte(0);
}

void cDelayUnitTest::newListener_answeredWithCurrentValue()
{
    QFETCH(int, parameter);
    QFETCH(QByteArray, answer);
    sDelay delay(*mFixture);
    cKernelFixture::Post(delay.unit.GetHandle(), DELAY_LEFT, Words({kOneMs}));
    cKernelFixture::Post(delay.unit.GetHandle(), DELAY_RIGHT, Words({kOneSecond}));
    mFixture->kernel.Pump();
    cRecordingNetObject listener("New Listener");
    delay.unit.AddObjectToInformList(LOCAL_CONNECTION_ID, listener.GetHandle(), kHeard, ZV_NET_DATA_SCALE(parameter),
                                     0, 1, false);
    mFixture->kernel.Pump();
    QCOMPARE(listener.Count(kHeard), 1);
    QCOMPARE(Payload(listener), answer);
}

void cDelayUnitTest::saveData_writesSixBytes()
{
    sDelay delay(*mFixture);
    cKernelFixture::Post(delay.unit.GetHandle(), DELAY_LEFT, Words({kOneSecond}));
    cKernelFixture::Post(delay.unit.GetHandle(), DELAY_LINK, Byte(1));
    mFixture->kernel.Pump();
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(19);
    delay.unit.SaveData(&stream);
    // Turning link on after left copies kOneSecond (0x8ba3) to right. The record is left, right
    // and link as big-endian 16-bit words.
    QCOMPARE(bytes, QByteArray::fromHex("8ba38ba30001"));
}

void cDelayUnitTest::recallData_sendsBothDelaysInformsChanges()
{
    sDelay delay(*mFixture);
    const auto left = mFixture->Listener("Left", delay.unit, DELAY_LEFT, kHeard);
    const auto right = mFixture->Listener("Right", delay.unit, DELAY_RIGHT, kHeard);
    const auto link = mFixture->Listener("Link", delay.unit, DELAY_LINK, kHeard);
    // Only the right delay differs from the current state, so the left and link listeners hear
    // nothing.
    Recall(delay.unit, Record(0, qint16(kOneMs), 0));
    mFixture->Tick(3);
    QCOMPARE(left->Count(kHeard), 0);
    QCOMPARE(Payload(*right), Words({kOneMs}));
    QCOMPARE(link->Count(kHeard), 0);
    // The device gets the whole record, the unchanged left delay included.
    QCOMPARE(mFixture->PairFrames(), (QList<sPairFrame> {{4, 0}, {5, 96}}));
}

void cDelayUnitTest::recallData_linkOnWithDifferentDelaysTakesLeft()
{
    sDelay delay(*mFixture);
    const auto right = mFixture->Listener("Right", delay.unit, DELAY_RIGHT, kHeard);
    const auto link = mFixture->Listener("Link", delay.unit, DELAY_LINK, kHeard);
    // The record has link on but different sides, and the unit keeps left and gives right the same
    // value.
    Recall(delay.unit, Record(qint16(kTwoMs), qint16(kOneSecond), 1));
    mFixture->Tick(3);
    QCOMPARE(delay.unit.GetDelay(0), kTwoMs);
    QCOMPARE(delay.unit.GetDelay(1), kTwoMs);
    QCOMPARE(delay.unit.GetLink(), true);
    // The last message right heard is the one compared, since it holds the value right ends with.
    QCOMPARE(Payload(*right, right->MessagesWith(kHeard).size() - 1), Words({kTwoMs}));
    QCOMPARE(link->Count(kHeard), 1);
    QCOMPARE(Payload(*link), Byte(1));
    const qint32 samples = DelaySamples(kTwoMs);
    QCOMPARE(mFixture->PairFrames(), (QList<sPairFrame> {{4, samples}, {5, samples}}));
}

void cDelayUnitTest::syncData_takesDeviceDelaysWithoutSending()
{
    sDelay delay(*mFixture);
    const auto left = mFixture->Listener("Left", delay.unit, DELAY_LEFT, kHeard);
    const auto right = mFixture->Listener("Right", delay.unit, DELAY_RIGHT, kHeard);
    // 96 samples on the left side map back to the time code kOneMs. Right stays 0, unchanged and
    // not told.
    mFixture->FeedReply(9, DelaySync(96, 0));
    mFixture->ClearFrames();
    delay.unit.SyncData();
    // SyncData writes to the unit and its listeners only, so no pair goes to the device.
    mFixture->Tick(3);
    QCOMPARE(delay.unit.GetDelay(0), kOneMs);
    QCOMPARE(Payload(*left), Words({kOneMs}));
    QVERIFY(right->Messages().empty());
    QVERIFY(mFixture->PairFrames().isEmpty());
}

void cDelayUnitTest::syncData_differentDelaysTurnLinkOff()
{
    sDelay delay(*mFixture);
    cKernelFixture::Post(delay.unit.GetHandle(), DELAY_LINK, Byte(1));
    mFixture->Tick(3);
    const auto link = mFixture->Listener("Link", delay.unit, DELAY_LINK, kHeard);
    // The device reports 96 and 96000 samples, which differ, so link is turned off and listeners
    // are told.
    mFixture->FeedReply(9, DelaySync(96, 96000));
    delay.unit.SyncData();
    mFixture->kernel.Pump();
    QCOMPARE(delay.unit.GetLink(), false);
    QCOMPARE(Payload(*link), Byte(0));
}

void cDelayUnitTest::syncData_negativeCountIgnored()
{
    sDelay delay(*mFixture);
    cKernelFixture::Post(delay.unit.GetHandle(), DELAY_RIGHT, Words({kOneSecond}));
    mFixture->Tick(3);
    cLogCapture log;
    // The right count is negative and is logged with side index 1, not device channel 5. The right
    // delay keeps kOneSecond, while the left count is still taken.
    mFixture->FeedReply(9, DelaySync(96, -96000));
    delay.unit.SyncData();
    mFixture->kernel.Pump();
    QVERIFY(log.Contains(QStringLiteral("Device reports a negative delay of -96000 samples on channel 1, ignored")));
    QCOMPARE(delay.unit.GetDelay(0), kOneMs);
    QCOMPARE(delay.unit.GetDelay(1), kOneSecond);
}
