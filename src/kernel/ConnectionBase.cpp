#include "kernel/ConnectionBase.h"

#include "kernel/Log.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr ULONG kConnectionIdBytes = 2;
constexpr ULONG kUtilHeaderBytes = 2;

UBYTE* PutBigEndian(UBYTE* out, ULONG value, ULONG width)
{
    for (ULONG i = width; i > 0; --i) {
        *out++ = UBYTE(value >> (8 * (i - 1)));
    }
    return out;
}

} // namespace

void cConnectionBase::PackZVNetMessage(const cZVNetMessage& message, UBYTE* out)
{
    PackFrame(message, out, V1_LAYOUT);
}

void cConnectionBase::PackZVNetMessageV2(const cZVNetMessage& message, UBYTE* out)
{
    PackFrame(message, out, V2_LAYOUT);
}

void cConnectionBase::PackFrame(const cZVNetMessage& message, UBYTE* out, const sMessageLayout& layout)
{
    *out++ = layout.startByte;
    out = PutBigEndian(out, message.mConnectionId, kConnectionIdBytes);
    for (ULONG field : {ULONG(message.mDestination), ULONG(message.mSource), ULONG(message.mMethod), ULONG(message.GetLength())}) {
        out = PutBigEndian(out, field, layout.fieldBytes);
    }
    // An empty message may have no buffer at all.
    if (message.GetLength() > 0) {
        std::memcpy(out, message.GetData(), message.GetLength());
        out += message.GetLength();
    }
    *out = layout.endByte;
}

void cConnectionBase::MessageReceived(const UBYTE* data, ULONG length)
{
    if (data == nullptr) {
        return;
    }
    ULONG position = 0;
    while (position < length) {
        position += ParseStep(data + position, length - position);
    }
}

// Consumes bytes from data (at least one is available) and returns how many.
// Returns 0 only after a frame lacked its end byte: the parser is hunting
// again and examines that byte afresh, since it may start the next frame.
ULONG cConnectionBase::ParseStep(const UBYTE* data, ULONG available)
{
    switch (mReceivingMessageType) {
    case HUNTING:
        return Hunt(data[0]);
    case RECEIVING_V1:
        return StoringZVNetMessage(data, available, V1_LAYOUT);
    case RECEIVING_UTIL:
        return StoringUtilMessage(data, available);
    case RECEIVING_V2:
        return StoringZVNetMessage(data, available, V2_LAYOUT);
    default:
        // Go back to hunting: staying in an unknown state would log every byte.
        LOG_ERROR("Invalid mReceivingMessageType");
        mReceivingMessageType = HUNTING;
        return 1;
    }
}

ULONG cConnectionBase::Hunt(UBYTE byte)
{
    switch (byte) {
    case V1_FRAME_START: StartFrame(RECEIVING_V1); break;
    case V2_FRAME_START: StartFrame(RECEIVING_V2); break;
    case UTIL_FRAME_START: StartFrame(RECEIVING_UTIL); break;
    default: ++mSkippedBytes; break;
    }
    return 1;
}

void cConnectionBase::StartFrame(eReceivingMessageType type)
{
    mReceivingMessageType = type;
    mIndex = 0;
}

// A frame whose end byte is already in the chunk is taken whole: body and
// end byte in one step.
ULONG cConnectionBase::StoringZVNetMessage(const UBYTE* data, ULONG available, const sMessageLayout& layout)
{
    if (mIndex == 0 && available >= layout.headerBytes) {
        StoreHeader(data, layout);
        const ULONG endIndex = layout.headerBytes + mFrameLength;
        if (available <= endIndex) {
            return layout.headerBytes;
        }
        if (mFrameLength > 0) {
            std::memcpy(mReceiveMessage.GetData(), data + layout.headerBytes, mFrameLength);
        }
        mIndex = endIndex;
        return endIndex + EndMessageFrame(data[endIndex], layout);
    }
    if (mIndex < layout.headerBytes) {
        StoreHeaderByte(data[0], layout);
        return 1;
    }
    if (mIndex < layout.headerBytes + mFrameLength) {
        return StoreBody(data, available, mReceiveMessage.GetData(), layout.headerBytes, mFrameLength);
    }
    return EndMessageFrame(data[0], layout);
}

// Returns 1, or 0 when byte is not the end byte: it is examined again while
// hunting.
ULONG cConnectionBase::EndMessageFrame(UBYTE byte, const sMessageLayout& layout)
{
    if (!EndsFrame(byte, layout.endByte)) {
        LOG_ERROR("ERROR - Invalid ZVNetMessage Data Packet! - No message delimiter mConnectionId = %d", int(mConnectionId));
        return 0;
    }
    ZVNetMessageReceived(mReceiveMessage);
    ++mReceivedFrames;
    return 1;
}

// Header fields go in high byte first; shifting each byte into a 16-bit field
// keeps the last two bytes, which is exactly the low half of a V2 field.
void cConnectionBase::StoreHeaderByte(UBYTE byte, const sMessageLayout& layout)
{
    UWORD& field = HeaderField(mIndex, layout);
    field = UWORD((field << 8) | byte);
    if (++mIndex == layout.headerBytes) {
        HeaderStored();
    }
}

// A whole header in the chunk is read at once, with the same result as byte
// by byte: each field keeps its last two bytes.
void cConnectionBase::StoreHeader(const UBYTE* data, const sMessageLayout& layout)
{
    const auto lastTwoBytes = [data](ULONG fieldEnd) { return UWORD((data[fieldEnd - 2] << 8) | data[fieldEnd - 1]); };
    const ULONG width = layout.fieldBytes;
    mReceiveMessage.mConnectionId = lastTwoBytes(kConnectionIdBytes);
    mReceiveMessage.mDestination = lastTwoBytes(kConnectionIdBytes + width);
    mReceiveMessage.mSource = lastTwoBytes(kConnectionIdBytes + 2 * width);
    mReceiveMessage.mMethod = lastTwoBytes(kConnectionIdBytes + 3 * width);
    mFrameLength = lastTwoBytes(kConnectionIdBytes + 4 * width);
    mIndex = layout.headerBytes;
    HeaderStored();
}

void cConnectionBase::HeaderStored()
{
    mReceiveMessage.SetLength(mFrameLength);
    mReceiveMessage.mReadIndex = 0;
}

UWORD& cConnectionBase::HeaderField(ULONG index, const sMessageLayout& layout)
{
    if (index < kConnectionIdBytes) {
        return mReceiveMessage.mConnectionId;
    }
    switch ((index - kConnectionIdBytes) / layout.fieldBytes) {
    case 0: return mReceiveMessage.mDestination;
    case 1: return mReceiveMessage.mSource;
    case 2: return mReceiveMessage.mMethod;
    default: return mFrameLength;
    }
}

ULONG cConnectionBase::StoringUtilMessage(const UBYTE* data, ULONG available)
{
    if (mIndex < kUtilHeaderBytes) {
        mUtilLength = UWORD((mUtilLength << 8) | data[0]);
        if (++mIndex == kUtilHeaderBytes) {
            ReserveUtilBuffer();
        }
        return 1;
    }
    if (mIndex < kUtilHeaderBytes + mUtilLength) {
        return StoreBody(data, available, mUtilBuffer.get(), kUtilHeaderBytes, mUtilLength);
    }
    if (!EndsFrame(data[0], UTIL_FRAME_END)) {
        LOG_ERROR("ERROR - Invalid Util Data Packet! - No message delimiter, mConnectionId = %d", int(mConnectionId));
        return 0;
    }
    UtilFrameReceived(mUtilBuffer.get(), mUtilLength);
    return 1;
}

// At least one byte, so an empty frame still hands over a valid pointer.
void cConnectionBase::ReserveUtilBuffer()
{
    if (mUtilBuffer && mUtilCapacity >= mUtilLength) {
        return;
    }
    mUtilCapacity = std::max<UWORD>(mUtilLength, 1);
    mUtilBuffer.reset(new UBYTE[mUtilCapacity]());
}

// Copies as much of the frame's body as this chunk holds; the body starts
// headerBytes into the frame and is bodyLength long.
ULONG cConnectionBase::StoreBody(const UBYTE* data, ULONG available, UBYTE* body, ULONG headerBytes, ULONG bodyLength)
{
    const ULONG offset = mIndex - headerBytes;
    const ULONG count = std::min(available, bodyLength - offset);
    std::memcpy(body + offset, data, count);
    mIndex += count;
    return count;
}

bool cConnectionBase::EndsFrame(UBYTE byte, UBYTE endByte)
{
    mReceivingMessageType = HUNTING;
    mIndex = 0;
    return byte == endByte;
}
