/*
 * Simulates the device behind a plain byte interface: receive() pushes host bytes into the frame
 * decoder, and it handles each whole frame in turn. Each frame is counted, passed to the listener
 * and checked for a payload size its command allows. Coefficient, parameter and pair frames go
 * into per-kind maps keyed by address, with at most kMaxAddresses entries each. A coefficient
 * frame whose address maps to a filter record also overwrites that record. Version, status, meter
 * and sync requests are answered from that stored state and from the setter values. encode() then
 * turns the reply frames into deliveries and applies the selected misbehaviour.
 */
#include "device-sim/DeviceSim.h"

#include <QStringList>
#include <QtEndian>

#include <algorithm>

namespace {

// The 13 bytes are four for the address, two each for frequency, width and gain, and one each for
// type, option and flags. Any coefficients sit between the address and the frequency, four bytes
// each.
constexpr int kCoefficientFixedBytes = 13; // address, frequency, width, gain, type, option, flags
constexpr int kParameterBytes = 20;
constexpr int kPairBytes = 8;
// A frame header is three start bytes, one command byte and four length bytes, so cutting at 5
// leaves one length byte in the first piece. For example, an 8-byte acknowledgement splits into 5
// and 3 bytes.
constexpr int kSplitOffset = 5;            // inside the length field
constexpr quint8 kUnknownCommand = 12;
const QByteArray kGarbage = QByteArray::fromHex("00a513a5a5015a");
const QByteArray kUnknownPayload = QByteArray::fromHex("deadbe");

// Filter-record layout per panel (side byte 0/1, 2/3, 4/5): first index, the
// stride from left to right equaliser bands, and the slots in use (two
// filter sections, then the bands).
struct sPanelLayout {
    int firstIndex;
    int rightStride;
    int slotCount;
};
// Panel 0 maps to records 0-3 and 6-7, panel 1 to 8-13 and 16-19, and panel 2 to 20-27 and 30-35.
// Records 4-5, 14-15 and 28-29 are reached by no address and change only through
// setFilterRecord().
constexpr sPanelLayout kPanels[] = {{0, 4, 4}, {8, 6, 6}, {20, 8, 8}};

/// Reads little-endian values, never past the end of the payload.
class cPayloadReader {
public:
    explicit cPayloadReader(const QByteArray& payload) : mPayload(payload) {}
    template <typename tValue>
    tValue read()
    {
        // A read that would run past the end moves the offset to the end and yields zero. Every
        // later read then also yields zero instead of touching bytes beyond the payload.
        if (mOffset + int(sizeof(tValue)) > mPayload.size()) {
            mOffset = mPayload.size();
            return tValue(0);
        }
        const tValue value = qFromLittleEndian<tValue>(mPayload.constData() + mOffset);
        mOffset += int(sizeof(tValue));
        return value;
    }

private:
    // Held by reference, so the payload must outlive the reader; each use here is a local reader
    // over the caller's argument.
    const QByteArray& mPayload;
    int mOffset = 0;
};

// Writes the value's bytes in little-endian order whatever the host's byte order is.
template <typename tValue>
void Append(QByteArray& bytes, tValue value)
{
    char raw[sizeof(tValue)];
    qToLittleEndian<tValue>(value, raw);
    bytes.append(raw, int(sizeof raw));
}

// Allowed sizes are 13, 17, 21 and so on: the fixed part plus a whole number of four-byte
// coefficients.
bool IsCoefficientSize(int size)
{
    return size >= kCoefficientFixedBytes && (size - kCoefficientFixedBytes) % 4 == 0;
}

/// Whether a payload of this size is one the command allows.
bool PayloadFits(quint8 command, int size)
{
    switch (command) {
    // The 8-byte short form cannot be mistaken for the long form, which needs at least 13 bytes.
    case SIM_CMD_COEFFICIENTS: return size == kPairBytes || IsCoefficientSize(size);
    case SIM_CMD_PARAMETER: return size == kParameterBytes;
    case SIM_CMD_PAIR: return size == kPairBytes;
    // Commands without a rule, including requests and unknown commands, accept any payload size,
    // and their payload is not read.
    default: return true;
    }
}

template <typename tValue>
bool Store(std::map<qint32, tValue>& map, qint32 address, const tValue& value)
{
    // An address already present may always be overwritten. Only a new address beyond the 256th is
    // refused, which leaves the map unchanged and returns false.
    if (map.size() >= size_t(cDeviceSim::kMaxAddresses) && map.count(address) == 0) {
        return false;
    }
    map[address] = value;
    return true;
}

QString DescribeCoefficients(const QByteArray& payload)
{
    cPayloadReader reader(payload);
    const qint32 address = reader.read<qint32>();
    if (payload.size() == kPairBytes) {
        const qint32 value = reader.read<qint32>();
        return QStringLiteral("coefficient pair address=0x%1 value=%2").arg(quint32(address), 8, 16, QLatin1Char('0')).arg(value);
    }
    QStringList values;
    // The coefficient count comes from the size alone: a 21-byte payload gives (21 - 13) / 4 = 2
    // values.
    for (int i = 0; i < (payload.size() - kCoefficientFixedBytes) / 4; ++i) {
        values << QString::number(reader.read<qint32>());
    }
    const quint16 frequency = reader.read<quint16>();
    const quint16 width = reader.read<quint16>();
    const quint16 gain = reader.read<quint16>();
    const quint8 type = reader.read<quint8>();
    const quint8 option = reader.read<quint8>();
    const quint8 flags = reader.read<quint8>();
    return QStringLiteral("coefficients address=0x%1 values=%2 frequency=%3 width=%4 gain=%5 type=%6 option=%7 flags=%8")
        .arg(quint32(address), 8, 16, QLatin1Char('0')).arg(values.join(QLatin1Char(',')))
        .arg(frequency).arg(width).arg(gain).arg(type).arg(option).arg(flags);
}

// Five four-byte fields make up the 20 bytes that PayloadFits requires.
QString DescribeParameter(const QByteArray& payload)
{
    cPayloadReader reader(payload);
    const qint32 address = reader.read<qint32>();
    const qint32 value = reader.read<qint32>();
    const quint32 gain = reader.read<quint32>();
    const quint32 polarity = reader.read<quint32>();
    const quint32 mute = reader.read<quint32>();
    return QStringLiteral("parameter address=%1 value=%2 gain=%3 polarity=%4 mute=%5")
        .arg(address).arg(value).arg(gain).arg(polarity).arg(mute);
}

QString DescribePair(const QByteArray& payload)
{
    cPayloadReader reader(payload);
    const qint32 address = reader.read<qint32>();
    const qint32 value = reader.read<qint32>();
    return QStringLiteral("pair address=%1 value=%2").arg(address).arg(value);
}

// Used only for commands whose payload has no layout here, so the text names the request rather
// than its contents.
QString DescribeRequest(quint8 command)
{
    switch (command) {
    case SIM_CMD_VERSION: return QStringLiteral("version request");
    case SIM_CMD_STATUS: return QStringLiteral("status request");
    case SIM_CMD_FILTER_SYNC: return QStringLiteral("filter sync request");
    case SIM_CMD_METERS: return QStringLiteral("meter request");
    case SIM_CMD_STRIP_SYNC: return QStringLiteral("strip sync request");
    case SIM_CMD_DELAY_SYNC: return QStringLiteral("delay sync request");
    case SIM_CMD_CLOSE: return QStringLiteral("close");
    case SIM_CMD_DISCONNECT: return QStringLiteral("disconnect");
    default: return QStringLiteral("unknown command");
    }
}

} // namespace

// Loops until the decoder holds no whole frame. One read carrying several frames yields replies to
// all of them, and a partial frame stays buffered for the next call.
QList<QByteArray> cDeviceSim::receive(const QByteArray& hostBytes)
{
    mDecoder.push(hostBytes);
    QList<sSimFrame> replies;
    while (std::optional<sSimFrame> frame = mDecoder.next()) {
        // Counting and the listener come before handling, so refused and unanswered frames are
        // counted and reported too. The 256-entry array covers every quint8 command.
        ++mFramesReceived[frame->command];
        if (mFrameListener) {
            mFrameListener(*frame);
        }
        replies += handle(*frame);
        // UNSOLICITED adds its two extra frames after every received frame, even when handle()
        // produced no reply.
        if (mMisbehaviour == UNSOLICITED) {
            replies.append({SIM_CMD_STATUS, QByteArray(1, char(mStatus))});
            replies.append({kUnknownCommand, kUnknownPayload});
        }
    }
    // SILENT still decodes and stores everything, so state and counters keep advancing; only the
    // replies are dropped.
    if (mMisbehaviour == SILENT) {
        return {};
    }
    return encode(replies);
}

QList<sSimFrame> cDeviceSim::handle(const sSimFrame& frame)
{
    // A size the command does not allow is counted as refused and gets no answer, not even an
    // acknowledgement.
    if (!PayloadFits(frame.command, frame.payload.size())) {
        ++mFramesRefused;
        return {};
    }
    switch (frame.command) {
    case SIM_CMD_VERSION:
        // The payload is two bytes, major then minor.
        return {{SIM_CMD_VERSION, QByteArray(reinterpret_cast<const char*>(mVersion), 2)}};
    case SIM_CMD_STATUS:
        return {{SIM_CMD_STATUS, QByteArray(1, char(mStatus))}};
    case SIM_CMD_COEFFICIENTS:
        // Acknowledgements echo the command with an empty payload. A store refused by the address
        // limit gets no acknowledgement.
        return takeCoefficients(frame.payload) ? QList<sSimFrame>{{SIM_CMD_COEFFICIENTS, {}}} : QList<sSimFrame>{};
    case SIM_CMD_PARAMETER:
        return takeParameter(frame.payload) ? QList<sSimFrame>{{SIM_CMD_PARAMETER, {}}} : QList<sSimFrame>{};
    case SIM_CMD_PAIR:
        return takePair(frame.payload) ? QList<sSimFrame>{{SIM_CMD_PAIR, {}}} : QList<sSimFrame>{};
    case SIM_CMD_FILTER_SYNC:
        // One request can produce several reply frames, one per group of mFilterRecordsPerFrame
        // records.
        return filterSyncReplies();
    case SIM_CMD_METERS:
        return {meterReply()};
    case SIM_CMD_STRIP_SYNC:
        return {stripSyncReply()};
    case SIM_CMD_DELAY_SYNC:
        return {delaySyncReply()};
    default:
        // Close, disconnect and commands this device does not know: no answer.
        return {};
    }
}

bool cDeviceSim::takeCoefficients(const QByteArray& payload)
{
    // The short form carries two values and no filter settings; it is
    // acknowledged and otherwise has no effect here.
    if (payload.size() == kPairBytes) {
        return true;
    }
    cPayloadReader reader(payload);
    const qint32 address = reader.read<qint32>();
    sCoefficientSet set;
    // Fields are read in wire order: the address, the coefficients, then the six settings, the
    // same order DescribeCoefficients uses.
    for (int i = 0; i < (payload.size() - kCoefficientFixedBytes) / 4; ++i) {
        set.coefficients.push_back(reader.read<qint32>());
    }
    set.frequency = reader.read<quint16>();
    set.width = reader.read<quint16>();
    set.gain = reader.read<quint16>();
    set.type = reader.read<quint8>();
    set.option = reader.read<quint8>();
    set.flags = reader.read<quint8>();
    // This refusal also increments mFramesRefused, so framesRefused() counts address-limit
    // refusals as well as bad sizes.
    if (!Store(mCoefficients, address, set)) {
        ++mFramesRefused;
        return false;
    }
    // Only sets whose address maps to a record change what filter sync reports; the coefficients
    // themselves are kept only in mCoefficients.
    const int index = filterRecordIndex(address);
    if (index >= 0) {
        mFilterRecords[size_t(index)] = {set.frequency, set.width, set.gain, set.type, set.option, set.flags};
    }
    return true;
}

bool cDeviceSim::takeParameter(const QByteArray& payload)
{
    cPayloadReader reader(payload);
    const qint32 address = reader.read<qint32>();
    sParameterSet set;
    set.value = reader.read<qint32>();
    set.gain = reader.read<quint32>();
    set.polarity = reader.read<quint32>();
    set.mute = reader.read<quint32>();
    if (!Store(mParameters, address, set)) {
        ++mFramesRefused;
        return false;
    }
    return true;
}

bool cDeviceSim::takePair(const QByteArray& payload)
{
    cPayloadReader reader(payload);
    const qint32 address = reader.read<qint32>();
    const qint32 value = reader.read<qint32>();
    if (!Store(mPairs, address, value)) {
        ++mFramesRefused;
        return false;
    }
    return true;
}

QList<sSimFrame> cDeviceSim::filterSyncReplies() const
{
    QList<sSimFrame> replies;
    // Records go out in groups of mFilterRecordsPerFrame at 12 bytes each. With 6, that is six
    // frames of 72 bytes; with 5, it is eight frames, and the last holds only record 35.
    for (int first = 0; first < kFilterRecords; first += mFilterRecordsPerFrame) {
        sSimFrame reply {SIM_CMD_FILTER_SYNC, {}};
        for (int i = first; i < std::min(first + mFilterRecordsPerFrame, kFilterRecords); ++i) {
            const sFilterRecord& record = mFilterRecords[size_t(i)];
            for (quint16 word : {record.frequency, record.width, record.gain, record.type, record.option, record.flags}) {
                Append<quint16>(reply.payload, word);
            }
        }
        replies.append(reply);
    }
    return replies;
}

sSimFrame cDeviceSim::stripSyncReply() const
{
    sSimFrame reply {SIM_CMD_STRIP_SYNC, {}};
    // The reply always carries eight channels of three 16-bit words, 48 bytes in all, written as
    // mute, gain, polarity. A channel never set reads as zeros, and each stored 32-bit value keeps
    // only its low 16 bits.
    for (qint32 channel = 0; channel < kChannels; ++channel) {
        const auto found = mParameters.find(channel);
        const sParameterSet set = found != mParameters.end() ? found->second : sParameterSet {};
        Append<quint16>(reply.payload, quint16(set.mute));
        Append<quint16>(reply.payload, quint16(set.gain));
        Append<quint16>(reply.payload, quint16(set.polarity));
    }
    return reply;
}

sSimFrame cDeviceSim::delaySyncReply() const
{
    sSimFrame reply {SIM_CMD_DELAY_SYNC, {}};
    // Six four-byte values make 24 bytes, and a delay channel with no pair frame sends 0.
    for (qint32 channel = 0; channel < kDelayChannels; ++channel) {
        const auto found = mPairs.find(channel);
        Append<qint32>(reply.payload, found != mPairs.end() ? found->second : 0);
    }
    return reply;
}

sSimFrame cDeviceSim::meterReply() const
{
    sSimFrame reply {SIM_CMD_METERS, {}};
    // Eight four-byte peaks make 32 bytes, as last given to setMeters().
    for (quint32 peak : mMeters) {
        Append<quint32>(reply.payload, peak);
    }
    return reply;
}

QList<QByteArray> cDeviceSim::encode(const QList<sSimFrame>& replies) const
{
    QList<QByteArray> deliveries;
    QByteArray joined;
    for (const sSimFrame& reply : replies) {
        // Each reply is encoded on its own. GARBAGE puts the stray bytes before every frame.
        // OVERSIZED_LENGTH writes mOversizedLength in place of the true length but still sends the
        // real payload.
        QByteArray bytes = mMisbehaviour == GARBAGE ? kGarbage : QByteArray();
        bytes += EncodeSimFrame(reply, mMisbehaviour == OVERSIZED_LENGTH ? std::optional<quint32>(mOversizedLength) : std::nullopt);
        if (mMisbehaviour == SPLIT_REPLIES) {
            // Split mode gives two deliveries per frame and leaves joined empty; every other mode
            // joins all frames into one delivery.
            deliveries << bytes.left(kSplitOffset) << bytes.mid(kSplitOffset);
        } else {
            joined += bytes;
        }
    }
    // No replies means no delivery at all, rather than an empty one.
    if (!joined.isEmpty()) {
        deliveries << joined;
    }
    return deliveries;
}

void cDeviceSim::setVersion(quint8 major, quint8 minor)
{
    mVersion[0] = major;
    mVersion[1] = minor;
}

void cDeviceSim::setFilterRecord(int index, const sFilterRecord& record)
{
    if (index >= 0 && index < kFilterRecords) {
        mFilterRecords[size_t(index)] = record;
    }
}

void cDeviceSim::setFilterRecordsPerFrame(int count)
{
    // Out-of-range counts are clamped, so 0 becomes 1 and 50 becomes 36; this keeps the loop in
    // filterSyncReplies() advancing.
    mFilterRecordsPerFrame = std::clamp(count, 1, kFilterRecords);
}

cDeviceSim::sFilterRecord cDeviceSim::filterRecord(int index) const
{
    // An index outside 0-35 returns an all-zero record.
    return index >= 0 && index < kFilterRecords ? mFilterRecords[size_t(index)] : sFilterRecord {};
}

int cDeviceSim::filterRecordIndex(qint32 address)
{
    // The low byte selects panel and side (0/1 panel 0, 2/3 panel 1, 4/5 panel 2, odd meaning
    // right), and the upper 24 bits the slot. For example, 0x0301 is side 1, slot 3 on panel 0, a
    // right band, giving 0 + 3 + 4 = 7, while 0x0300 gives 3. Negative addresses become large
    // unsigned values and fail the side or slot check.
    const quint32 bits = quint32(address);
    const quint32 side = bits & 0xFF;
    const quint32 slot = bits >> 8;
    if (side >= 6) {
        return -1;
    }
    const sPanelLayout& panel = kPanels[side / 2];
    if (slot >= quint32(panel.slotCount)) {
        return -1;
    }
    // Both sides share the filter sections; the bands of the right side follow the left's.
    const bool rightBand = (side & 1) != 0 && slot >= 2;
    return panel.firstIndex + int(slot) + (rightBand ? panel.rightStride : 0);
}

QString cDeviceSim::describe(const sSimFrame& frame)
{
    QString text = QStringLiteral("cmd=%1 len=%2 ").arg(frame.command).arg(frame.payload.size());
    // Refused sizes are described without reading the payload, so the describers only ever see
    // sizes they can parse in full.
    if (!PayloadFits(frame.command, frame.payload.size())) {
        return text + QStringLiteral("refused");
    }
    switch (frame.command) {
    case SIM_CMD_COEFFICIENTS: return text + DescribeCoefficients(frame.payload);
    case SIM_CMD_PARAMETER: return text + DescribeParameter(frame.payload);
    case SIM_CMD_PAIR: return text + DescribePair(frame.payload);
    default: return text + DescribeRequest(frame.command);
    }
}
