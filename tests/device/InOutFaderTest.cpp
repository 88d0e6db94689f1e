/*
 * Tests for cInOutFader, which builds one control strip driver per channel on the fixture's store,
 * serial link and saves manager. init makes a new sUnitFixture for each test and cleanup destroys
 * it, so no fixture object is shared between tests. The tests check four things: strip names and
 * registry handles in channel order, the polarity in each channel's parameter frame, the
 * eight-byte store block each strip writes, and that destroying the fader unregisters its strips.
 */
#include "device/InOutFaderTest.h"

#include "device/units/ControlStripDriver.h"
#include "device/units/ControlStripUnit.h"
#include "device/units/InOutFader.h"
#include "kernel/Convert.h"
#include "kernel/RegistryRouter.h"
#include "support/UnitFixture.h"

#include <QTest>

cInOutFaderTest::cInOutFaderTest() = default;
cInOutFaderTest::~cInOutFaderTest() = default;

void cInOutFaderTest::init()
{
    mFixture = std::make_unique<sUnitFixture>();
}

void cInOutFaderTest::cleanup()
{
    mFixture.reset();
}

// Names follow channel order: two input strips without a number, then left and right pairs
// numbered 1 to 3 for the LOW, MID and HIGH rows.
void cInOutFaderTest::construction_stripsNamedInChannelOrder_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QByteArray>("name");

    QTest::newRow("input left") << 0 << QByteArray("InOutFader:Input L Control Strip Unit");
    QTest::newRow("input right") << 1 << QByteArray("InOutFader:Input R Control Strip Unit");
    QTest::newRow("LOW left") << 2 << QByteArray("InOutFader:L Control Strip Unit1");
    QTest::newRow("LOW right") << 3 << QByteArray("InOutFader:R Control Strip Unit1");
    QTest::newRow("MID left") << 4 << QByteArray("InOutFader:L Control Strip Unit2");
    QTest::newRow("MID right") << 5 << QByteArray("InOutFader:R Control Strip Unit2");
    QTest::newRow("HIGH left") << 6 << QByteArray("InOutFader:L Control Strip Unit3");
    QTest::newRow("HIGH right") << 7 << QByteArray("InOutFader:R Control Strip Unit3");
}

// Channel 5, for example, must be the strip named "R Control Strip Unit2", and its registry handle
// must be the channel 0 strip's handle plus 5.
void cInOutFaderTest::construction_stripsNamedInChannelOrder()
{
    QFETCH(int, channel);
    QFETCH(QByteArray, name);
    cInOutFader fader(mFixture->store.get(), mFixture->link.serial.get(), mFixture->saves.get());
    const cControlStripDriver* strip = fader.GetStrip(channel);
    QVERIFY(strip);
    QCOMPARE(strip->GetChannel(), channel);
    QCOMPARE(QByteArray(strip->GetUnit()->GetName()), name);
    // Registered in channel order: the handles count up from the first strip's.
    QCOMPARE(mFixture->kernel.Registry().FindObjectHandle(name.constData()),
             ZV_NET_DATA_SCALE(fader.GetStrip(0)->GetUnit()->GetHandle() + channel));
}

void cInOutFaderTest::construction_outputsInvertPolarity()
{
    cInOutFader fader(mFixture->store.get(), mFixture->link.serial.get(), mFixture->saves.get());
    // Ticks once for each channel before reading. The test then expects exactly one parameter
    // frame per channel, with the frame at index n addressed to channel n.
    for (int tick = 0; tick < cInOutFader::kChannels; ++tick) {
        mFixture->Tick();
    }
    const QList<sParameterFrame> frames = mFixture->ParameterFrames();
    QCOMPARE(frames.size(), cInOutFader::kChannels);
    for (int channel = 0; channel < cInOutFader::kChannels; ++channel) {
        QCOMPARE(frames[channel].address, channel);
        // Only the two input channels (0 and 1) keep polarity 0. Every channel from 2 on is sent
        // with polarity 1.
        QCOMPARE(frames[channel].polarity, quint32(channel >= 2 ? 1 : 0));
    }
    // Indexes just past either end of the channel range return null rather than a strip.
    QVERIFY(!fader.GetStrip(8));
    QVERIFY(!fader.GetStrip(-1));
}

void cInOutFaderTest::store_blocksInChannelOrder()
{
    cInOutFader fader(mFixture->store.get(), mFixture->link.serial.get(), mFixture->saves.get());
    for (int channel = 0; channel < cInOutFader::kChannels; ++channel) {
        // Posts a different gain to each strip's unit, one per channel, then pumps the kernel once
        // so every post is handled before the store is read.
        cKernelFixture::Post(fader.GetStrip(channel)->GetUnit()->GetHandle(), STRIP_GAIN,
                             Words({GAINToUWORD(GAIN(channel))}));
    }
    mFixture->kernel.Pump();
    for (int channel = 0; channel < cInOutFader::kChannels; ++channel) {
        // Each strip owns eight store bytes at offset 8 × channel. For channel 3 that is bytes 24
        // to 31: a fixed four-byte head, the channel byte, a zero, then two fixed bytes.
        QByteArray block = QByteArray::fromHex("66550000");
        block.append(char(channel)).append('\0').append(QByteArray::fromHex("05fb"));
        QCOMPARE(mFixture->StoreBytes(8 * channel + 8).mid(8 * channel), block);
    }
}

void cInOutFaderTest::destruction_removesEveryStrip()
{
    auto fader = std::make_unique<cInOutFader>(mFixture->store.get(), mFixture->link.serial.get(), mFixture->saves.get());
    // Checks that the last strip is registered first, so the checks after the reset prove the
    // removal and are not trivially true.
    QVERIFY(mFixture->kernel.Registry().FindObjectHandle("InOutFader:R Control Strip Unit3") != INVALID_HANDLE);
    fader.reset();
    QCOMPARE(mFixture->kernel.Registry().FindObjectHandle("InOutFader:Input L Control Strip Unit"), INVALID_HANDLE);
    QCOMPARE(mFixture->kernel.Registry().FindObjectHandle("InOutFader:R Control Strip Unit3"), INVALID_HANDLE);
}
