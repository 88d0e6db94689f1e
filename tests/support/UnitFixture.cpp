/*
 * Builds the environment a device unit runs in and the helpers that read back what the simulated
 * device received. The constructor maps a cleared store file in the temporary folder, connects the
 * link, and hands the saves manager the link's serial object. The default destructor tears members
 * down in reverse declaration order, so the saves manager goes before the link it was given.
 * Frames the device received collect in link.received until TakeCoefficientFrames,
 * ReadBackDeviceSettings or ClearFrames empties it. The free functions decode or encode the byte
 * layouts the tests compare, and give QCOMPARE printable forms of the frame structs.
 */
#include "support/UnitFixture.h"

#include "device-sim/SimFrame.h"
#include "device/config/SaveObject.h"
#include "kernel/NetObject.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

sUnitFixture::sUnitFixture()
{
    // `true` zeroes the store, whatever the file held, so each fixture starts from a blank store.
    ReopenStore(true);
    link.Connect();
    saves = std::make_unique<cSavesManager>(link.serial.get(), dir.filePath(QStringLiteral("SaveData")));
}

sUnitFixture::~sUnitFixture() = default;

QString sUnitFixture::StorePath() const
{
    return dir.filePath(QStringLiteral("NonVolatileRamFile"));
}

void sUnitFixture::ReopenStore(bool clear)
{
    // Resetting first destroys the old manager before the new one opens the same file, so two
    // managers never hold it at once.
    store.reset();
    store = std::make_unique<cNonVolatileStorageManager>(StorePath(), kStoreBytes, clear, false);
}

QByteArray sUnitFixture::StoreBytes(int count) const
{
    QFile file(StorePath());
    // A missing or unopenable file yields an empty array; a file shorter than `count` yields only
    // the bytes it has.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.read(count);
}

QList<sCoefficientFrame> sUnitFixture::TakeCoefficientFrames()
{
    // One coefficient frame per tick: stop at the first tick that writes none.
    for (int written = -1; written != link.Received(SERIAL_CMD_COEFFICIENTS).size();) {
        // Example: with no frames yet, written becomes 0 and the tick adds one; size 1 differs, so
        // written becomes 1 and another tick adds one; once a tick leaves the size at 2, the loop
        // ends. Starting at -1 forces at least one tick.
        written = link.Received(SERIAL_CMD_COEFFICIENTS).size();
        link.Tick();
    }
    QList<sCoefficientFrame> frames;
    for (const sSimFrame& frame : link.Received(SERIAL_CMD_COEFFICIENTS)) {
        frames.append(DecodeCoefficientFrame(frame.payload));
    }
    // This drops every received frame, parameter and pair frames included, so the next call sees
    // only later frames.
    link.received.clear();
    return frames;
}

void sUnitFixture::Send(const cNetObject& object, ZV_NET_DATA_SCALE method, const QByteArray& payload,
                        ZV_NET_DATA_SCALE source)
{
    // Pumping right after posting delivers the message before Send returns, so the caller can
    // check its effects at once.
    cKernelFixture::Post(object.GetHandle(), method, payload,
                         source == INVALID_HANDLE ? listener.GetHandle() : source);
    kernel.Pump();
}

void sUnitFixture::Listen(cNetObject& object, ZV_NET_DATA_SCALE method)
{
    // `method` goes into both the method and the parameter positions (Listener passes them
    // separately), so the listener hears the parameter under the same id.
    object.AddObjectToInformList(LOCAL_CONNECTION_ID, listener.GetHandle(), method, method, 0, 0, false);
}

void sUnitFixture::ReadBackDeviceSettings()
{
    // Filter sync data already held means a read-back has happened on this connection.
    if (link.serial->GetFilterSyncData()) {
        // The link holds one read-back per connection.
        link.Connect();
    }
    // Set before the requests so the device's filter-sync replies carry kFilterRecords records per
    // frame.
    link.device.setFilterRecordsPerFrame(cDeviceSim::kFilterRecords);
    for (const quint8 command : {SIM_CMD_STRIP_SYNC, SIM_CMD_DELAY_SYNC, SIM_CMD_FILTER_SYNC}) {
        // Each request is encoded as a frame and given to the device directly; its replies go
        // straight into the port's input, not through the link's send path.
        for (const QByteArray& reply : link.device.receive(EncodeSimFrame({command, {}}))) {
            link.port->feed(reply);
        }
    }
    // Acknowledgements may wait before them: one reply is taken per tick.
    for (int i = 0; i < 100 && !link.serial->HasSyncData(); ++i) {
        // The cap of 100 ticks bounds the loop if HasSyncData never turns true.
        link.Tick();
    }
    // Drops the acknowledgements and replies so later frame checks start empty.
    link.received.clear();
}

QString sUnitFixture::FilePath(const char* name) const
{
    return dir.filePath(QString::fromUtf8(name));
}

void sUnitFixture::Tick(int count)
{
    for (int i = 0; i < count; ++i) {
        // The kernel ticks first, so what the units queue in ActionTick is there when the link
        // steps in the same round.
        kernel.Tick();
        link.Tick();
    }
}

void sUnitFixture::FeedReply(quint8 command, const QByteArray& payload)
{
    // With one reply taken per step, four steps reach this reply only if at most three replies
    // wait ahead of it.
    constexpr int kStepsPastAcknowledgements = 4;
    link.port->feed(ReplyFrame(command, payload));
    link.Tick(kStepsPastAcknowledgements);
}

QList<sParameterFrame> sUnitFixture::ParameterFrames() const
{
    QList<sParameterFrame> frames;
    // Frames are not removed, so repeated calls return the same frames plus later ones until
    // ClearFrames.
    for (const sSimFrame& frame : link.Received(SIM_CMD_PARAMETER)) {
        QDataStream stream(frame.payload);
        // Five little-endian 32-bit fields in this order, so a frame's payload is 20 bytes.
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
        // Two little-endian 32-bit fields, an 8-byte payload.
        stream >> decoded.address >> decoded.value;
        frames.append(decoded);
    }
    return frames;
}

void sUnitFixture::ClearFrames()
{
    link.received.clear();
}

std::unique_ptr<cRecordingNetObject> sUnitFixture::Listener(const char* name, cNetObject& source,
                                                            ZV_NET_DATA_SCALE parameter,
                                                            ZV_NET_DATA_SCALE method) const
{
    auto recorder = std::make_unique<cRecordingNetObject>(name);
    source.AddObjectToInformList(LOCAL_CONNECTION_ID, recorder->GetHandle(), method, parameter, 0, 0, false);
    return recorder;
}

bool sParameterFrame::operator==(const sParameterFrame& other) const
{
    return address == other.address && value == other.value && gain == other.gain && polarity == other.polarity &&
           mute == other.mute;
}

char* toString(const sParameterFrame& frame)
{
    // QTest::toString copies the text into a new char array, which QTest frees after printing;
    // gain appears in hex.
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

bool operator==(const sCoefficientFrame& a, const sCoefficientFrame& b)
{
    return a.address == b.address && a.record == b.record && a.frequency == b.frequency && a.width == b.width &&
           a.gain == b.gain && a.type == b.type && a.option == b.option && a.flags == b.flags;
}

char* toString(const sCoefficientFrame& frame)
{
    // The address is padded to four hex digits: 160 prints as 0x00a0.
    const QString text =
        QStringLiteral("address 0x%1 record %2 %3 %4 %5 %6 frequency %7 width %8 gain 0x%9 type %10 option %11 "
                       "flags 0x%12")
            .arg(quint32(frame.address), 4, 16, QLatin1Char('0'))
            .arg(frame.record[0]).arg(frame.record[1]).arg(frame.record[2]).arg(frame.record[3]).arg(frame.record[4])
            .arg(frame.frequency).arg(frame.width).arg(frame.gain, 0, 16).arg(frame.type).arg(frame.option)
            .arg(frame.flags, 0, 16);
    // qstrdup allocates with new[], and QTest releases the message after using it.
    return qstrdup(text.toUtf8().constData());
}

sCoefficientFrame DecodeCoefficientFrame(const QByteArray& payload)
{
    sCoefficientFrame frame;
    // The layout is 33 bytes: address at 0, the record from 4, frequency at 24, width 26, gain 28,
    // then type, option and flags at 30, 31 and 32. Any other size returns the zero-initialised
    // frame.
    if (payload.size() != 33) {
        return frame;
    }
    const char* at = payload.constData();
    frame.address = qFromLittleEndian<qint32>(at);
    for (int i = 0; i < COEFFICIENTS_PER_RECORD; ++i) {
        // Coefficient i sits at 4 + 4i; with the five coefficients DeviceRecord writes, the record
        // ends at 23, just before frequency at 24.
        frame.record[size_t(i)] = qFromLittleEndian<qint32>(at + 4 + 4 * i);
    }
    frame.frequency = qFromLittleEndian<quint16>(at + 24);
    frame.width = qFromLittleEndian<quint16>(at + 26);
    frame.gain = qFromLittleEndian<quint16>(at + 28);
    frame.type = quint8(at[30]);
    frame.option = quint8(at[31]);
    frame.flags = quint8(at[32]);
    return frame;
}

tCoefficientRecord DeviceRecord(const sBiquadCoeffs& coeffs)
{
    // Written out here rather than through the product's reordering.
    return {CoefficientToFixed(coeffs.mB0), CoefficientToFixed(coeffs.mNegA1), CoefficientToFixed(coeffs.mB1),
            CoefficientToFixed(coeffs.mNegA2), CoefficientToFixed(coeffs.mB2)};
}

QByteArray SavedRecord(cSaveObject& object)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The saves manager's stream version makes these bytes match what it writes into configuration
    // files.
    stream.setVersion(cSavesManager::kStreamVersion);
    object.SaveData(&stream);
    return bytes;
}

void RecallRecord(cSaveObject& object, const QByteArray& record)
{
    QDataStream stream(record);
    // The version must match the one the record was written with, or RecallData may read a
    // different byte layout.
    stream.setVersion(cSavesManager::kStreamVersion);
    object.RecallData(&stream);
}

QByteArray Bytes(std::initializer_list<quint8> bytes)
{
    QByteArray out;
    for (const quint8 byte : bytes) {
        // Each value becomes one byte: Bytes({0x01, 0xFF}) is a two-byte array.
        out.append(char(byte));
    }
    return out;
}
