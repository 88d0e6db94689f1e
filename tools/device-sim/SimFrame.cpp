/*
 * Builds and parses frames with an 8-byte header. EncodeSimFrame writes the start bytes, command,
 * length and payload. cSimFrameDecoder accumulates pushed bytes and cuts whole frames from the
 * front of its buffer. next() first realigns the buffer on a frame start, then waits until header
 * and payload are both complete.
 */
#include "device-sim/SimFrame.h"

#include <QtEndian>

namespace {

const char kFrameStart[] = {'\xA5', '\xA5', '\x00'};
constexpr int kFrameStartSize = 3;
constexpr int kLengthOffset = 4;

} // namespace

QByteArray EncodeSimFrame(const sSimFrame& frame, std::optional<quint32> lengthField)
{
    QByteArray bytes(kFrameStart, kFrameStartSize);
    bytes.append(char(frame.command));
    char length[4];
    // The length field is normally the payload size; an override changes only the field, not the
    // bytes appended after it.
    qToLittleEndian<quint32>(lengthField.value_or(quint32(frame.payload.size())), length);
    bytes.append(length, sizeof length);
    bytes.append(frame.payload);
    return bytes;
}

void cSimFrameDecoder::push(const QByteArray& bytes)
{
    mBuffer.append(bytes);
}

std::optional<sSimFrame> cSimFrameDecoder::next()
{
    while (alignToFrameStart()) {
        if (mBuffer.size() < kSimFrameHeaderSize) {
            return std::nullopt;
        }
        const quint32 length = qFromLittleEndian<quint32>(mBuffer.constData() + kLengthOffset);
        if (length > kMaxPayload) {
            // Not a frame we could take: look for the next start past this one.
            discard(1);
            continue;
        }
        // A valid length with too few bytes keeps everything buffered; for example, length 20
        // waits until 28 bytes are held.
        if (mBuffer.size() < kSimFrameHeaderSize + int(length)) {
            return std::nullopt;
        }
        sSimFrame frame;
        frame.command = quint8(mBuffer.at(3));
        frame.payload = mBuffer.mid(kSimFrameHeaderSize, int(length));
        mBuffer.remove(0, kSimFrameHeaderSize + int(length));
        return frame;
    }
    return std::nullopt;
}

bool cSimFrameDecoder::alignToFrameStart()
{
    const int start = mBuffer.indexOf(QByteArray::fromRawData(kFrameStart, kFrameStartSize));
    if (start >= 0) {
        discard(start);
        return true;
    }
    // Keep a tail that may be the beginning of a start split across reads.
    int keep = 0;
    // At most two bytes are kept: a trailing A5 or A5 A5 survives, and anything else is counted as
    // discarded.
    while (keep < kFrameStartSize - 1 && keep < mBuffer.size()
           && mBuffer.endsWith(QByteArray::fromRawData(kFrameStart, keep + 1))) {
        ++keep;
    }
    discard(mBuffer.size() - keep);
    return false;
}

void cSimFrameDecoder::discard(int count)
{
    mBuffer.remove(0, count);
    mDiscarded += count;
}
