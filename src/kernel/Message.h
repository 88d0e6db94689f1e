#pragma once

#include "kernel/Types.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <memory>

/// The one unit of communication of the object network: a header (connection,
/// destination, source, method) and an owned payload of at most 0xFFFF bytes
/// whose multi-byte values are big-endian.
///
/// Every read is bounded by the payload length: a numeric read past it gives 0
/// and a string read without a NUL inside the payload gives "" (payloads come
/// from the network, the device and files). Indexed writes outside the length
/// are ignored.
/// Threading: a value type; one thread at a time.
class cZVNetMessage {
public:
    cZVNetMessage() = default;
    explicit cZVNetMessage(ZV_NET_DATA_SCALE length);
    cZVNetMessage(const cZVNetMessage& other);
    /// Copies header and payload; the read index stays where it was.
    cZVNetMessage& operator=(const cZVNetMessage& other);
    ~cZVNetMessage() = default;
    /// Exchanges header, payload, buffer and read index with other; no byte
    /// is copied.
    void Swap(cZVNetMessage& other) noexcept;

    ZV_NET_DATA_SCALE GetLength() const { return mLength; }
    ZV_NET_DATA_SCALE GetCapacity() const { return mCapacity; }
    const UBYTE* GetData() const { return mData.get(); }
    UBYTE* GetData() { return mData.get(); }
    /// Bytes left between the read index and the length.
    ZV_NET_DATA_SCALE Remaining() const { return mReadIndex < mLength ? mLength - mReadIndex : 0; }

    /// Sets the length; a larger length than the capacity takes a new buffer
    /// without keeping the old bytes.
    void SetLength(ZV_NET_DATA_SCALE n);
    /// New buffer of n bytes keeping the payload (cut to n when shorter).
    void SetCapacity(ZV_NET_DATA_SCALE n);
    void Reserve(ZV_NET_DATA_SCALE n);
    /// Sets the length keeping the bytes, growing by 32 bytes below 128 and by a
    /// quarter above; returns whether n is non-zero.
    bool Resize(ZV_NET_DATA_SCALE n);
    /// Takes ownership of `data` (allocated with new[]) holding n bytes.
    void AdoptBuffer(UBYTE* data, ZV_NET_DATA_SCALE n, bool freeOld);
    /// Makes room for n more bytes; false (and logged) past 0xFFFF in total.
    bool SetMinAppendCapacity(std::size_t n);

    void SetUBYTE(UBYTE value, ZV_NET_DATA_SCALE index);
    void SetSBYTE(SBYTE value, ZV_NET_DATA_SCALE index);
    void SetUWORD(UWORD value, ZV_NET_DATA_SCALE index);
    void SetSWORD(SWORD value, ZV_NET_DATA_SCALE index);
    void SetULONG(ULONG value, ZV_NET_DATA_SCALE index);
    void SetSLONG(SLONG value, ZV_NET_DATA_SCALE index);
    void SetString(const char* text, ZV_NET_DATA_SCALE index);
    void SetQString(const QString& text, ZV_NET_DATA_SCALE index);

    UBYTE GetUBYTE(ZV_NET_DATA_SCALE index) const;
    SBYTE GetSBYTE(ZV_NET_DATA_SCALE index) const;
    UWORD GetUWORD(ZV_NET_DATA_SCALE index) const;
    SWORD GetSWORD(ZV_NET_DATA_SCALE index) const;
    ULONG GetULONG(ZV_NET_DATA_SCALE index) const;
    SLONG GetSLONG(ZV_NET_DATA_SCALE index) const;
    /// The NUL-terminated text at index, or "" when no NUL lies inside the payload.
    const char* GetString(ZV_NET_DATA_SCALE index) const;
    /// Whether a NUL-terminated text starts at index inside the payload.
    bool HasString(ZV_NET_DATA_SCALE index) const;
    /// UTF-8 length of the text plus its NUL.
    static ZV_NET_DATA_SCALE GetQStringSize(const QString& text);

    void AppendUBYTE(UBYTE value);
    void AppendSBYTE(SBYTE value);
    void AppendUWORD(UWORD value);
    void AppendSWORD(SWORD value);
    void AppendULONG(ULONG value);
    void AppendSLONG(SLONG value);
    void AppendData(const void* data, std::size_t n);
    void AppendString(const char* text);
    void AppendQString(const QString& text);

    UBYTE ReadUBYTE();
    SBYTE ReadSBYTE();
    UWORD ReadUWORD();
    SWORD ReadSWORD();
    ULONG ReadULONG();
    SLONG ReadSLONG();
    /// The text at the read index ("" and the index moved to the end when it has
    /// no NUL inside the payload).
    const char* ReadString();
    /// UTF-8 text at the read index, the counterpart of AppendQString.
    QString ReadQString();

    UWORD mReadIndex = 0;
    UWORD mConnectionId = INVALID_CONNECTION_ID;
    ZV_NET_DATA_SCALE mDestination = INVALID_HANDLE;
    ZV_NET_DATA_SCALE mSource = INVALID_HANDLE;
    ZV_NET_DATA_SCALE mMethod = M_INVALID_MESSAGE;

private:
    bool Fits(ZV_NET_DATA_SCALE index, std::size_t width) const
    {
        return std::size_t(index) + width <= mLength;
    }
    std::size_t FindNul(ZV_NET_DATA_SCALE index) const;
    void SetBigEndian(ULONG value, ZV_NET_DATA_SCALE index, std::size_t width);
    ULONG GetBigEndian(ZV_NET_DATA_SCALE index, std::size_t width) const;
    void AppendBigEndian(ULONG value, std::size_t width);
    ULONG ReadBigEndian(std::size_t width);
    void TakeNewBuffer(ZV_NET_DATA_SCALE capacity, ZV_NET_DATA_SCALE keep);

    ZV_NET_DATA_SCALE mLength = 0;
    ZV_NET_DATA_SCALE mCapacity = 0;
    std::unique_ptr<UBYTE[]> mData;
};

/// A message ready to post or to pass to listeners: the given header and
/// `payload` as its bytes. A net object sends as `source` its own handle.
cZVNetMessage MakeZVNetMessage(UWORD connectionId, ZV_NET_DATA_SCALE destination, ZV_NET_DATA_SCALE source,
                               ZV_NET_DATA_SCALE method, const QByteArray& payload = QByteArray());
