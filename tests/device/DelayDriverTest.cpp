/*
 * Checks the delay driver: the conversion from time code to sample count, the address each pair
 * frame goes to, the sync record taken from the device's reply and the reset to defaults. Each
 * test builds a driver on a fresh fixture. Sends reach the recorded pair frames only when the link
 * or the fixture is ticked.
 */
#include "device/DelayDriverTest.h"

#include "device/units/DelayDriver.h"
#include "device/units/DelayUnit.h"
#include "support/UnitFixture.h"

#include <QDataStream>
#include <QTest>

cDelayDriverTest::cDelayDriverTest() = default;
cDelayDriverTest::~cDelayDriverTest() = default;

void cDelayDriverTest::init()
{
    mFixture = std::make_unique<sUnitFixture>();
}

void cDelayDriverTest::cleanup()
{
    mFixture.reset();
}

void cDelayDriverTest::delaySamples_roundedAndSaturated_data()
{
    QTest::addColumn<int>("timeCode");
    QTest::addColumn<qint32>("samples");

    // Codes 17874 and 35747 give 96 and 95966 samples. Results round to a whole sample and clamp
    // at the qint32 maximum, and 61662 is the last code that still fits.
    QTest::newRow("code 0 is no delay") << 0 << qint32(0);
    QTest::newRow("1 microsecond rounds to 0") << 1 << qint32(0);
    QTest::newRow("1 ms") << 17874 << qint32(96);
    QTest::newRow("1 s") << 35747 << qint32(95966);
    QTest::newRow("24 s") << 44000 << qint32(2330007);
    QTest::newRow("last code inside 32 bits") << 61662 << qint32(2147164654);
    QTest::newRow("first code past 32 bits saturates") << 61663 << qint32(2147483647);
    QTest::newRow("longest code saturates") << 65535 << qint32(2147483647);
}

void cDelayDriverTest::delaySamples_roundedAndSaturated()
{
    QFETCH(int, timeCode);
    QFETCH(qint32, samples);
    QCOMPARE(DelaySamples(UWORD(timeCode)), samples);
}

void cDelayDriverTest::sendDelay_pairOnChannelBasePlusSide_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("address");

    QTest::newRow("LOW left") << 0 << 0 << 0;
    QTest::newRow("MID right") << 2 << 1 << 3;
    QTest::newRow("HIGH right") << 4 << 1 << 5;
}

void cDelayDriverTest::sendDelay_pairOnChannelBasePlusSide()
{
    QFETCH(int, base);
    QFETCH(int, channel);
    QFETCH(int, address);
    // The address is the channel base plus the side, so base 2 with the right side (1) goes to 3.
    cDelayDriver driver("Delay", UBYTE(base), mFixture->store.get(), mFixture->link.serial.get(), mFixture->saves.get(), false);
    QCOMPARE(driver.GetChannelBase(), UBYTE(base));
    driver.SendDelay(channel, 17874);
    mFixture->link.Tick();
    QCOMPARE(mFixture->PairFrames(), QList<sPairFrame> {(sPairFrame {address, 96})});
}

void cDelayDriverTest::syncData_noneUntilDeviceSentDelays()
{
    cDelayDriver driver("Delay", 2, mFixture->store.get(), mFixture->link.serial.get(), mFixture->saves.get(), false);
    QVERIFY(!driver.GetSyncData());
    QByteArray block;
    QDataStream stream(&block, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    // Reply kind 9 holds six little-endian qint32 sample counts. The driver takes the two at its
    // channel base, indices 2 and 3 here, and passes the negative count through as it is.
    stream << qint32(0) << qint32(1) << qint32(96) << qint32(-5) << qint32(4) << qint32(5);
    mFixture->FeedReply(9, block);
    const auto samples = driver.GetSyncData();
    QVERIFY(samples);
    QCOMPARE((*samples)[0], SLONG(96));
    QCOMPARE((*samples)[1], SLONG(-5));
}

void cDelayDriverTest::restoreDefaults_clearsDelaysAndLink()
{
    cDelayDriver driver("Delay", 0, mFixture->store.get(), mFixture->link.serial.get(), mFixture->saves.get(), false);
    cKernelFixture::Post(driver.GetUnit()->GetHandle(), DELAY_LEFT, Words({17874}));
    cKernelFixture::Post(driver.GetUnit()->GetHandle(), DELAY_LINK, QByteArray(1, '\1'));
    mFixture->Tick(3);
    mFixture->ClearFrames();
    // RestoreDefaults zeroes both delays and turns link off, sending one zero pair per side.
    driver.RestoreDefaults();
    mFixture->Tick(3);
    QCOMPARE(driver.GetUnit()->GetDelay(0), UWORD(0));
    QCOMPARE(driver.GetUnit()->GetDelay(1), UWORD(0));
    QCOMPARE(driver.GetUnit()->GetLink(), false);
    QCOMPARE(mFixture->PairFrames(), (QList<sPairFrame> {{0, 0}, {1, 0}}));
}
