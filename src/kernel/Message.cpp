/*
 * A network message: header fields (connection, destination, source, method) plus a byte payload
 * in an owned buffer whose capacity may exceed its length, with a read cursor. Set/Get at an index
 * and Read at the cursor code integers big-endian, and skip the write or give 0 when the bytes do
 * not fit. Append calls grow the buffer, are capped at MAX_MESSAGE_LENGTH, and drop the whole
 * append past it. Strings are NUL-terminated in the payload, and the accessors give an empty text
 * when no terminator is found.
 */
#include "kernel/Message.h"

#include "kernel/Log.h"

#include <QByteArray>

#include <cstring>
#include <utility>

namespace {

// Resize grows capacity by 32 bytes below 128, and by a quarter from 128 up.
constexpr std::size_t kSmallGrowthLimit = 128;
constexpr std::size_t kSmallGrowth = 32;
// Returned in place of unterminated text; it has static storage, so the pointer never dangles.
const char kEmptyText[] = "";

} // namespace

cZVNetMessage::cZVNetMessage(ZV_NET_DATA_SCALE length)
{
    SetLength(length);
}

// Copies the header and payload; the read cursor and the spare capacity are not copied.
cZVNetMessage::cZVNetMessage(const cZVNetMessage& other)
    : mConnectionId(other.mConnectionId)
    , mDestination(other.mDestination)
    , mSource(other.mSource)
    , mMethod(other.mMethod)
{
    // SetLength allocates exactly the source's length when this buffer is empty.
    SetLength(other.mLength);
    if (mLength > 0) {
        std::memcpy(mData.get(), other.mData.get(), mLength);
    }
}

cZVNetMessage& cZVNetMessage::operator=(const cZVNetMessage& other)
{
    if (this == &other) {
        return *this;
    }
    mConnectionId = other.mConnectionId;
    mDestination = other.mDestination;
    mSource = other.mSource;
    mMethod = other.mMethod;
    // The existing buffer is reused when it is big enough, otherwise replaced. This object's read
    // cursor is left unchanged.
    SetLength(other.mLength);
    if (mLength > 0) {
        std::memcpy(mData.get(), other.mData.get(), mLength);
    }
    return *this;
}

// Every field is exchanged, including the buffer pointer, so no bytes are copied and nothing is
// allocated.
void cZVNetMessage::Swap(cZVNetMessage& other) noexcept
{
    std::swap(mReadIndex, other.mReadIndex);
    std::swap(mConnectionId, other.mConnectionId);
    std::swap(mDestination, other.mDestination);
    std::swap(mSource, other.mSource);
    std::swap(mMethod, other.mMethod);
    std::swap(mLength, other.mLength);
    std::swap(mCapacity, other.mCapacity);
    std::swap(mData, other.mData);
}

void cZVNetMessage::TakeNewBuffer(ZV_NET_DATA_SCALE capacity, ZV_NET_DATA_SCALE keep)
{
    // The () zero-fills the new bytes; a capacity of 0 holds no buffer at all.
    std::unique_ptr<UBYTE[]> buffer(capacity > 0 ? new UBYTE[capacity]() : nullptr);
    if (keep > 0) {
        // Callers pass a keep no larger than either the old or the new buffer.
        std::memcpy(buffer.get(), mData.get(), keep);
    }
    // The old buffer is freed here, after its bytes are copied.
    mData = std::move(buffer);
    mCapacity = capacity;
}

void cZVNetMessage::SetLength(ZV_NET_DATA_SCALE n)
{
    // SetLength only ever grows the buffer. Growing discards the old bytes, while shrinking keeps
    // the buffer and its contents.
    if (mCapacity < n) {
        TakeNewBuffer(n, 0);
    }
    mLength = n;
}

void cZVNetMessage::SetCapacity(ZV_NET_DATA_SCALE n)
{
    // Capacity is set exactly, even when it is unchanged. Shrinking below the length truncates:
    // length 10 with SetCapacity(4) keeps 4 bytes.
    const ZV_NET_DATA_SCALE keep = mLength < n ? mLength : n;
    TakeNewBuffer(n, keep);
    mLength = keep;
}

void cZVNetMessage::Reserve(ZV_NET_DATA_SCALE n)
{
    if (mCapacity < n) {
        SetCapacity(n);
    }
}

bool cZVNetMessage::Resize(ZV_NET_DATA_SCALE n)
{
    if (mCapacity < n) {
        const std::size_t capacity = mCapacity;
        // Trace: capacity 100 asked for 101 becomes 132; capacity 400 asked for 401 becomes 500;
        // capacity 100 asked for 300 takes 300 exactly.
        const std::size_t growth = capacity < kSmallGrowthLimit ? kSmallGrowth : capacity / 4;
        std::size_t wanted = capacity + growth;
        if (wanted < n) {
            wanted = n;
        }
        // The capacity field is 16 bits: past it, the request itself still fits.
        if (wanted > MAX_MESSAGE_LENGTH) {
            wanted = MAX_MESSAGE_LENGTH;
        }
        // The current payload bytes survive the grow.
        TakeNewBuffer(ZV_NET_DATA_SCALE(wanted), mLength);
    }
    // A shrink keeps the old bytes in the buffer, so a later grow within capacity shows them
    // again.
    mLength = n;
    // Returns false only when the new length is zero.
    return n != 0;
}

void cZVNetMessage::AdoptBuffer(UBYTE* data, ZV_NET_DATA_SCALE n, bool freeOld)
{
    if (!freeOld) {
        // The caller keeps the old buffer alive elsewhere; give up ownership.
        (void)mData.release();
    }
    // Takes ownership of data. All n bytes count as both payload and capacity, and the cursor
    // rewinds.
    mData.reset(data);
    mLength = n;
    mCapacity = n;
    mReadIndex = 0;
}

bool cZVNetMessage::SetMinAppendCapacity(std::size_t n)
{
    // Computed in size_t so a large n cannot wrap the 16-bit length before the check.
    const std::size_t needed = std::size_t(mLength) + n;
    if (needed > MAX_MESSAGE_LENGTH) {
        LOG_ERROR("cZVNetMessage::SetMinAppendCapacity exceeded maximum length for single message");
        return false;
    }
    // Grows to exactly the bytes needed, so each append that outgrows the buffer reallocates.
    if (mCapacity < needed) {
        SetCapacity(ZV_NET_DATA_SCALE(needed));
    }
    return true;
}

void cZVNetMessage::SetBigEndian(ULONG value, ZV_NET_DATA_SCALE index, std::size_t width)
{
    // A write out of range is dropped without a log.
    if (!Fits(index, width)) {
        return;
    }
    for (std::size_t i = 0; i < width; ++i) {
        // Most significant byte first: 0x1234 at width 2 stores 0x12 and then 0x34.
        mData[index + i] = UBYTE(value >> (8 * (width - 1 - i)));
    }
}

ULONG cZVNetMessage::GetBigEndian(ZV_NET_DATA_SCALE index, std::size_t width) const
{
    if (!Fits(index, width)) {
        // A read out of range gives 0, which looks the same as a stored zero.
        return 0;
    }
    ULONG value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value = (value << 8) | mData[index + i];
    }
    return value;
}

// Signed values are stored as their unsigned bit pattern, and the Get calls cast them back.
void cZVNetMessage::SetUBYTE(UBYTE value, ZV_NET_DATA_SCALE index) { SetBigEndian(value, index, 1); }
void cZVNetMessage::SetSBYTE(SBYTE value, ZV_NET_DATA_SCALE index) { SetBigEndian(UBYTE(value), index, 1); }
void cZVNetMessage::SetUWORD(UWORD value, ZV_NET_DATA_SCALE index) { SetBigEndian(value, index, 2); }
void cZVNetMessage::SetSWORD(SWORD value, ZV_NET_DATA_SCALE index) { SetBigEndian(UWORD(value), index, 2); }
void cZVNetMessage::SetULONG(ULONG value, ZV_NET_DATA_SCALE index) { SetBigEndian(value, index, 4); }
void cZVNetMessage::SetSLONG(SLONG value, ZV_NET_DATA_SCALE index) { SetBigEndian(ULONG(value), index, 4); }

UBYTE cZVNetMessage::GetUBYTE(ZV_NET_DATA_SCALE index) const { return UBYTE(GetBigEndian(index, 1)); }
SBYTE cZVNetMessage::GetSBYTE(ZV_NET_DATA_SCALE index) const { return SBYTE(GetBigEndian(index, 1)); }
UWORD cZVNetMessage::GetUWORD(ZV_NET_DATA_SCALE index) const { return UWORD(GetBigEndian(index, 2)); }
// Bytes 0xFF 0xFE read as a SWORD give -2.
SWORD cZVNetMessage::GetSWORD(ZV_NET_DATA_SCALE index) const { return SWORD(GetBigEndian(index, 2)); }
ULONG cZVNetMessage::GetULONG(ZV_NET_DATA_SCALE index) const { return GetBigEndian(index, 4); }
SLONG cZVNetMessage::GetSLONG(ZV_NET_DATA_SCALE index) const { return SLONG(GetBigEndian(index, 4)); }

void cZVNetMessage::SetString(const char* text, ZV_NET_DATA_SCALE index)
{
    // The size counts the terminator, and the string is written whole or not at all.
    const std::size_t size = std::strlen(text) + 1;
    if (Fits(index, size)) {
        std::memcpy(mData.get() + index, text, size);
    }
}

void cZVNetMessage::SetQString(const QString& text, ZV_NET_DATA_SCALE index)
{
    const QByteArray utf8 = text.toUtf8();
    SetString(utf8.constData(), index);
}

std::size_t cZVNetMessage::FindNul(ZV_NET_DATA_SCALE index) const
{
    if (index >= mLength) {
        return mLength;
    }
    // The search stops at the length and never looks into spare capacity.
    const void* nul = std::memchr(mData.get() + index, 0, mLength - index);
    // Returns the absolute index of the NUL, or mLength when there is none.
    return nul ? std::size_t(static_cast<const UBYTE*>(nul) - mData.get()) : mLength;
}

bool cZVNetMessage::HasString(ZV_NET_DATA_SCALE index) const
{
    return FindNul(index) < mLength;
}

const char* cZVNetMessage::GetString(ZV_NET_DATA_SCALE index) const
{
    // The pointer aims into the buffer and is valid only until the buffer is replaced or freed.
    return HasString(index) ? reinterpret_cast<const char*>(mData.get() + index) : kEmptyText;
}

ZV_NET_DATA_SCALE cZVNetMessage::GetQStringSize(const QString& text)
{
    const std::size_t size = std::size_t(text.toUtf8().size()) + 1;
    // The size counts the terminator; text too long for one message reports MAX_MESSAGE_LENGTH.
    return size > MAX_MESSAGE_LENGTH ? MAX_MESSAGE_LENGTH : ZV_NET_DATA_SCALE(size);
}

void cZVNetMessage::AppendData(const void* data, std::size_t n)
{
    // All or nothing: an overflow is logged and no bytes are added.
    if (!SetMinAppendCapacity(n)) {
        return;
    }
    if (n > 0) {
        std::memcpy(mData.get() + mLength, data, n);
    }
    // The check above keeps the new length within MAX_MESSAGE_LENGTH, so the cast does not wrap.
    mLength = ZV_NET_DATA_SCALE(mLength + n);
}

void cZVNetMessage::AppendBigEndian(ULONG value, std::size_t width)
{
    // The width is at most 4; the callers pass 1, 2 or 4.
    UBYTE bytes[4];
    for (std::size_t i = 0; i < width; ++i) {
        bytes[i] = UBYTE(value >> (8 * (width - 1 - i)));
    }
    AppendData(bytes, width);
}

void cZVNetMessage::AppendUBYTE(UBYTE value) { AppendBigEndian(value, 1); }
void cZVNetMessage::AppendSBYTE(SBYTE value) { AppendBigEndian(UBYTE(value), 1); }
void cZVNetMessage::AppendUWORD(UWORD value) { AppendBigEndian(value, 2); }
void cZVNetMessage::AppendSWORD(SWORD value) { AppendBigEndian(UWORD(value), 2); }
void cZVNetMessage::AppendULONG(ULONG value) { AppendBigEndian(value, 4); }
void cZVNetMessage::AppendSLONG(SLONG value) { AppendBigEndian(ULONG(value), 4); }

void cZVNetMessage::AppendString(const char* text)
{
    // The terminator is appended too.
    AppendData(text, std::strlen(text) + 1);
}

void cZVNetMessage::AppendQString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // The extra byte appends the NUL that QByteArray keeps after its data.
    AppendData(utf8.constData(), std::size_t(utf8.size()) + 1);
}

ULONG cZVNetMessage::ReadBigEndian(std::size_t width)
{
    if (!Fits(mReadIndex, width)) {
        // A failed read leaves the cursor where it was.
        return 0;
    }
    const ULONG value = GetBigEndian(mReadIndex, width);
    // After a successful read the cursor moves on by the width.
    mReadIndex = UWORD(mReadIndex + width);
    return value;
}

UBYTE cZVNetMessage::ReadUBYTE() { return UBYTE(ReadBigEndian(1)); }
SBYTE cZVNetMessage::ReadSBYTE() { return SBYTE(ReadBigEndian(1)); }
UWORD cZVNetMessage::ReadUWORD() { return UWORD(ReadBigEndian(2)); }
SWORD cZVNetMessage::ReadSWORD() { return SWORD(ReadBigEndian(2)); }
ULONG cZVNetMessage::ReadULONG() { return ReadBigEndian(4); }
SLONG cZVNetMessage::ReadSLONG() { return SLONG(ReadBigEndian(4)); }

const char* cZVNetMessage::ReadString()
{
    const std::size_t nul = FindNul(mReadIndex);
    if (nul >= mLength) {
        // An unterminated string uses up the rest of the payload, so later reads give 0 or empty
        // text.
        if (mReadIndex < mLength) {
            mReadIndex = mLength;
        }
        return kEmptyText;
    }
    const char* text = reinterpret_cast<const char*>(mData.get() + mReadIndex);
    // The cursor moves past the NUL: the payload "ab\0c\0" reads "ab" and then "c".
    mReadIndex = UWORD(nul + 1);
    return text;
}

QString cZVNetMessage::ReadQString()
{
    // The text is decoded as UTF-8; an unterminated string gives an empty QString.
    return QString::fromUtf8(ReadString());
}

const char* FrameworkMethodName(ZV_NET_DATA_SCALE method)
{
    static const char* const kNames[] = {
        "M_INVALID_MESSAGE", "M_REG_TICK", "M_REPLY_OK", "M_REPLY_FAIL", "M_REG_FIND_OBJECT",
        "M_TEST_PRINT_REGISTRY", "M_OBJECT_ADD_TO_INFORM_LIST", "M_OBJECT_REMOVE_FROM_INFORM_LIST",
        "M_OBJECT_ADD_TO_DELETE_LIST", "M_OBJECT_DELETED", "M_ALL_SET_CURRENT_STORE",
        "M_ALL_GET_CURRENT_STORE", "M_ALL_COPY_DEFAULT_TO_CURRENT_STORE",
        "M_OBJECT_REMOVE_FROM_DELETE_LIST", "M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED",
        "M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE", "M_REG_TOCK", "M_TEST_PRINT_MESS_POOLS",
        "M_CURRENT_STORE_TRACKING_CHANGES", "M_ALL_RELATIVE_UPDATE_CURRENT_STORE",
        "M_ALL_SET_CURRENT_STORE_EXTRACT_FILTERS", "M_ALL_GET_CURRENT_STORE_WITH_FILTERS",
        "M_REG_DO_WORK"};
    // The table is checked at compile time against the count of framework methods.
    static_assert(sizeof kNames / sizeof kNames[0] == M_LAST_FRAMEWORK_METHOD + 1);
    // A method above the framework range gives null.
    return method <= M_LAST_FRAMEWORK_METHOD ? kNames[method] : nullptr;
}

cZVNetMessage MakeZVNetMessage(UWORD connectionId, ZV_NET_DATA_SCALE destination, ZV_NET_DATA_SCALE source,
                               ZV_NET_DATA_SCALE method, const QByteArray& payload)
{
    cZVNetMessage message;
    message.mConnectionId = connectionId;
    message.mDestination = destination;
    message.mSource = source;
    message.mMethod = method;
    // The payload bytes are copied into the message; an empty array adds nothing.
    message.AppendData(payload.constData(), std::size_t(payload.size()));
    return message;
}
