/*
 * Supplies the helpers behind sUnitFixture and the two frame records that tests compare against
 * what the simulated device received. The constructor builds a fresh store file and connects the
 * serial link before it creates the saves manager on that link. Tests then drive time with Tick
 * and FeedReply. ParameterFrames and PairFrames decode the raw payloads the link recorded, until
 * ClearFrames empties that record. ReopenStore and StoreBytes look at the store file as a later
 * run of the program would.
 */
#include "device/UnitFixture.h"

#include "device-sim/SimFrame.h"
#include "kernel/NetObject.h"
#include "support/RecordingNetObject.h"

#include <QDataStream>
#include <QFile>
#include <QTest>

bool sParameterFrame::operator==(const sParameterFrame& other) const
{
    // Compares every field, so a frame matches only when all five decoded values agree.
    return address == other.address && value == other.value && gain == other.gain && polarity == other.polarity &&
           mute == other.mute;
}

char* toString(const sParameterFrame& frame)
{
    // QTest calls this to print both sides of a failed QCOMPARE; gain is shown in hex without
    // padding, so 0x0 prints as "gain 0x0".
    return QTest::toString(QStringLiteral("{address %1, value %2, gain 0x%3, polarity %4, mute %5}")
                               .arg(frame.address)
                               .arg(frame.value)
                               .arg(frame.gain, 0, 16)
                               .arg(frame.polarity)
                               .arg(frame.mute));
}

bool sPairFrame::operator==(const sPairFrame& other) const
{
    return address == other.address && value == other.value;
}

char* toString(const sPairFrame& frame)
{
    return QTest::toString(QStringLiteral("{address %1, value %2}").arg(frame.address).arg(frame.value));
}

sUnitFixture::sUnitFixture(qint64 size)
    : storePath(dir.filePath(QStringLiteral("NonVolatile/NonVolatileRamFile")))
    , storeSize(size)
    , store(std::make_unique<cNonVolatileStorageManager>(storePath, size, false, false))
{
    // Clears the store so that no block left in the file by an earlier run can pass a unit's guard
    // check.
    store->Clear();
    link.Connect();
    // The saves manager takes the link's serial object, so it can only be made after Connect
    // above; its folder sits inside the temporary dir and goes with it.
    saves = std::make_unique<cSavesManager>(link.serial.get(), dir.filePath(QStringLiteral("SaveData")));
}

sUnitFixture::~sUnitFixture() = default;

void sUnitFixture::Tick(int count)
{
    for (int i = 0; i < count; ++i) {
        // The kernel ticks before the link steps, so frames the units send in this tick go out in
        // the same loop pass.
        kernel.Tick();
        link.Tick();
    }
}

void sUnitFixture::FeedReply(quint8 command, const QByteArray& payload)
{
    // FeedReply takes one reply per step, so these four steps let the fed reply through even when
    // up to three acknowledgements are queued ahead of it.
    constexpr int kStepsPastAcknowledgements = 4;
    link.port->feed(ReplyFrame(command, payload));
    link.Tick(kStepsPastAcknowledgements);
}

QList<sParameterFrame> sUnitFixture::ParameterFrames() const
{
    QList<sParameterFrame> frames;
    for (const sSimFrame& frame : link.Received(SIM_CMD_PARAMETER)) {
        QDataStream stream(frame.payload);
        // Payload fields are little-endian and are read in declaration order: address, value,
        // gain, polarity, mute; a payload that is too short leaves the rest of the fields at 0.
        stream.setByteOrder(QDataStream::LittleEndian);
        sParameterFrame decoded;
        stream >> decoded.address >> decoded.value >> decoded.gain >> decoded.polarity >> decoded.mute;
        frames.append(decoded);
    }
    return frames;
}

QList<sPairFrame> sUnitFixture::PairFrames() const
{
    QList<sPairFrame> frames;
    for (const sSimFrame& frame : link.Received(SIM_CMD_PAIR)) {
        QDataStream stream(frame.payload);
        stream.setByteOrder(QDataStream::LittleEndian);
        sPairFrame decoded;
        stream >> decoded.address >> decoded.value;
        frames.append(decoded);
    }
    return frames;
}

void sUnitFixture::ClearFrames()
{
    link.received.clear();
}

void sUnitFixture::ReopenStore()
{
    // The old manager is destroyed before the new one opens the same path, so the two never hold
    // the file at once; nothing is cleared, so the blocks already written stay.
    store.reset();
    store = std::make_unique<cNonVolatileStorageManager>(storePath, storeSize, false, false);
}

QByteArray sUnitFixture::StoreBytes(int offset, int count) const
{
    QFile file(storePath);
    // A missing file or an offset past its end gives an empty array rather than a failure.
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset)) {
        return QByteArray();
    }
    return file.read(count);
}

std::unique_ptr<cRecordingNetObject> sUnitFixture::Listener(const char* name, cNetObject& source,
                                                            ZV_NET_DATA_SCALE parameter,
                                                            ZV_NET_DATA_SCALE method) const
{
    auto listener = std::make_unique<cRecordingNetObject>(name);
    // Registers the listener under the local connection id, so changes to `parameter` on `source`
    // reach it with `method`.
    source.AddObjectToInformList(LOCAL_CONNECTION_ID, listener->GetHandle(), method, parameter, 0, 0, false);
    return listener;
}
