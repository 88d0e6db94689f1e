/*
 * Checks GainToLinear and the control strip driver, each test on a fresh sUnitFixture built in
 * init and dropped in cleanup. A test builds a driver on the fixture's store, serial link and save
 * set, ticks the fixture so queued sends reach the recorded parameter frames, and clears the
 * construction frames where they would get in the way. The frames show how a strip gain becomes a
 * device value: 3082 is taken off the gain, which is in 1/256 dB steps, before conversion. The
 * result is truncated to whole dB and saturates at full scale. Polarity negates the value and mute
 * zeroes it.
 */
#include "device/ControlStripDriverTest.h"

#include "device/units/ControlStripDriver.h"
#include "device/units/ControlStripUnit.h"
#include "support/UnitFixture.h"

#include <QTest>

namespace {

constexpr qint32 kMinus12Db = 539423487; // +12.04 dB full scale, 0 dB at the strip

// The gain goes through UWORD before it is widened, so a negative gain compares as its unsigned
// bit pattern rather than sign-extended.
sParameterFrame Frame(qint32 address, qint32 value, GAIN gain, quint32 polarity, quint32 mute)
{
    return sParameterFrame {address, value, quint32(UWORD(gain)), polarity, mute};
}

} // namespace

// Both are defaulted here, where sUnitFixture is complete, so the unique_ptr member can be
// destroyed.
cControlStripDriverTest::cControlStripDriverTest() = default;
cControlStripDriverTest::~cControlStripDriverTest() = default;

void cControlStripDriverTest::init()
{
    mFixture = std::make_unique<sUnitFixture>();
}

void cControlStripDriverTest::cleanup()
{
    mFixture.reset();
}

// Gains are in 1/256 dB: -3072 is -12 dB and 256 is +1 dB. Conversion truncates toward zero to
// whole dB, so -3327 (-12.996 dB) gives the same value as -3072. Any input of 0 dB or more gives
// full scale.
void cControlStripDriverTest::gainToLinear_wholeDbStepsCappedAndSaturated_data()
{
    QTest::addColumn<int>("gain");
    QTest::addColumn<qint32>("linear");

    QTest::newRow("0 dB is full scale") << 0 << qint32(2147483647);
    QTest::newRow("-12 dB") << -3072 << kMinus12Db;
    QTest::newRow("-12.99 dB truncates to -12") << -3327 << kMinus12Db;
    QTest::newRow("-14.4 dB truncates to -14") << -3682 << qint32(428479327);
    QTest::newRow("-31.57 dB truncates to -31") << -8082 << qint32(60524319);
    // -32777 / 256 is -128.03, and it still converts. The strip reaches this input with gain
    // -29695 once 3082 is taken off.
    QTest::newRow("below the GAIN range") << -32777 << qint32(854);
    QTest::newRow("+0.99 dB truncates to 0") << 255 << qint32(2147483647);
    QTest::newRow("+1 dB saturates") << 256 << qint32(2147483647);
    QTest::newRow("+25 dB cap saturates") << 9000 << qint32(2147483647);
}

void cControlStripDriverTest::gainToLinear_wholeDbStepsCappedAndSaturated()
{
    QFETCH(int, gain);
    QFETCH(qint32, linear);
    QCOMPARE(GainToLinear(gain), linear);
}

// Each row's gain is the strip gain before the offset. 0 becomes -3082 and lands on the -12 dB
// step. 3082 becomes 0, which is full scale. 3338 becomes +1 dB and saturates.
void cControlStripDriverTest::setAll_sendsFrame_data()
{
    QTest::addColumn<bool>("invert");
    QTest::addColumn<bool>("muted");
    QTest::addColumn<bool>("polarity");
    QTest::addColumn<int>("gain");
    QTest::addColumn<sParameterFrame>("frame");

    QTest::newRow("0 dB") << false << false << false << 0 << Frame(2, kMinus12Db, 0, 0, 0);
    QTest::newRow("+12 dB is full scale") << false << false << false << 3082 << Frame(2, 2147483647, 3082, 0, 0);
    // Polarity negates full scale to -2147483647, so the value keeps its size.
    QTest::newRow("polarity negates") << false << false << true << 3082 << Frame(2, -2147483647, 3082, 1, 0);
    // SetAll takes polarity as the device sees it, and the invert flag given at construction does
    // not flip it.
    QTest::newRow("invert flag leaves the device polarity alone") << true << false << false << 0
                                                                  << Frame(2, kMinus12Db, 0, 0, 0);
    QTest::newRow("+13 dB saturates") << false << false << false << 3338 << Frame(2, 2147483647, 3338, 0, 0);
    QTest::newRow("+25 dB saturates negated") << false << false << true << 6400 << Frame(2, -2147483647, 6400, 1, 0);
    // -29696 less 3082 is -32778, one below the input that converts to 854, and the row expects
    // silence. -29695 gives -32777, and the next row expects 854 rather than a wrapped value.
    QTest::newRow("-116 dB is silent") << false << false << false << -29696 << Frame(2, 0, -29696, 0, 0);
    QTest::newRow("-115.996 dB is converted, not wrapped") << false << false << false << -29695
                                                           << Frame(2, 854, -29695, 0, 0);
    QTest::newRow("minus infinity is silent") << false << false << false << -32767 << Frame(2, 0, -32767, 0, 0);
    // Mute zeroes the value, but the frame still carries the gain and polarity.
    QTest::newRow("muted sends its gain silent") << false << true << true << -600 << Frame(2, 0, -600, 1, 1);
}

void cControlStripDriverTest::setAll_sendsFrame()
{
    QFETCH(bool, invert);
    QFETCH(bool, muted);
    QFETCH(bool, polarity);
    QFETCH(int, gain);
    QFETCH(sParameterFrame, frame);
    // Construction queues the strip's own state. One tick and ClearFrames leave only the frame of
    // SetAll.
    cControlStripDriver driver("Strip", mFixture->store.get(), mFixture->link.serial.get(), mFixture->saves.get(), 2, invert);
    mFixture->Tick();
    mFixture->ClearFrames();
    driver.SetAll(muted, polarity, GAIN(gain));
    mFixture->Tick();
    QCOMPARE(mFixture->ParameterFrames(), QList<sParameterFrame> {frame});
}

// A gain set while muted is sent with mute on and value 0. Unmute then sends GainToLinear(-3072 -
// 3082 = -6154), which truncates to -24 dB.
void cControlStripDriverTest::mute_holdsGainAndUnmuteRestoresIt()
{
    cControlStripDriver driver("Strip", mFixture->store.get(), mFixture->link.serial.get(), mFixture->saves.get(), 0, false);
    driver.SetGain(0);
    mFixture->Tick();
    mFixture->ClearFrames();
    driver.SetMute(true);
    mFixture->Tick();
    driver.SetGain(-3072);
    mFixture->Tick();
    driver.SetMute(false);
    mFixture->Tick();
    QCOMPARE(mFixture->ParameterFrames(), (QList<sParameterFrame> {Frame(0, 0, 0, 0, 1), Frame(0, 0, -3072, 0, 1),
                                                                   Frame(0, 135497039, -3072, 0, 0)}));
}

// -600 and -700 less 3082 are -3682 and -3782, that is -14.38 and -14.77 dB. Both truncate to -14,
// so the two frames carry the same value while their gain fields differ.
void cControlStripDriverTest::gain_changesOnlyInWholeDbSteps()
{
    cControlStripDriver driver("Strip", mFixture->store.get(), mFixture->link.serial.get(), mFixture->saves.get(), 7, false);
    mFixture->Tick();
    mFixture->ClearFrames();
    driver.SetGain(-600);
    mFixture->Tick();
    driver.SetGain(-700);
    mFixture->Tick();
    const QList<sParameterFrame> frames = mFixture->ParameterFrames();
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames[0].value, frames[1].value);
    QCOMPARE(frames[0].gain, quint32(UWORD(GAIN(-600))));
    QCOMPARE(frames[1].gain, quint32(UWORD(GAIN(-700))));
}

void cControlStripDriverTest::construction_sendsStateOnChannel()
{
    // Channel 5 becomes the frame address. Invert turns the default polarity false into device
    // polarity 1.
    cControlStripDriver driver("Strip", mFixture->store.get(), mFixture->link.serial.get(), mFixture->saves.get(), 5, true);
    QCOMPARE(driver.GetChannel(), 5);
    QCOMPARE(QByteArray(driver.GetUnit()->GetName()), QByteArray("Strip"));
    mFixture->Tick();
    // Defaults: not muted, minus infinity, the output's polarity inverted.
    QCOMPARE(mFixture->ParameterFrames(), QList<sParameterFrame> {Frame(5, 0, -32767, 1, 0)});
}

void cControlStripDriverTest::syncData_noneUntilDeviceSentStrips()
{
    cControlStripDriver driver("Strip", mFixture->store.get(), mFixture->link.serial.get(), mFixture->saves.get(), 1, false);
    QVERIFY(!driver.GetSyncData());
    // The reply holds six bytes per channel, starting at channel × 6. Mute comes first and the
    // gain follows two bytes on as a little-endian word, so channel 1 starts at byte 6.
    QByteArray block(48, '\0');
    block[6] = 1;  // channel 1 muted
    block[8] = 0x10; // gain 0xFF10
    block[9] = char(0xFF);
    // The driver reads strips from reply kind 7, and only once it has arrived does GetSyncData
    // return a record.
    mFixture->FeedReply(7, block);
    const std::optional<sStripSync> record = driver.GetSyncData();
    QVERIFY(record);
    QCOMPARE(record->mute, UWORD(1));
    QCOMPARE(record->gain, UWORD(0xFF10));
    QCOMPARE(record->polarity, UWORD(0));
}
