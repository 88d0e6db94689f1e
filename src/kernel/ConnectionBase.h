#pragma once

#include "kernel/Message.h"
#include "kernel/Types.h"

#include <memory>

/// The framing of one object-network connection: packs messages into V1 or
/// V2 frames and parses a received byte stream, however it is split into
/// chunks, back into messages and utility frames, resynchronising after
/// garbage. The link classes of the network transport derive from it, feed it
/// the bytes they receive and decide what a complete frame does.
///
/// Frames (multi-byte fields big-endian):
///   V1      F0, connection id:16, destination:16, source:16, method:16,
///           length:16, payload, F7
///   V2      F1, connection id:16, destination:32, source:32, method:32,
///           length:32, payload, F8 (only the low 16 bits of each 32-bit
///           field are kept on receipt; they are sent with the upper bits 0)
///   utility E0, length:16, data, E7
/// Threading: owner thread (the link's thread); the packing functions are
/// pure and safe on any thread.
class cConnectionBase {
public:
    static constexpr UBYTE V1_FRAME_START = 0xF0;
    static constexpr UBYTE V1_FRAME_END = 0xF7;
    static constexpr UBYTE V2_FRAME_START = 0xF1;
    static constexpr UBYTE V2_FRAME_END = 0xF8;
    static constexpr UBYTE UTIL_FRAME_START = 0xE0;
    static constexpr UBYTE UTIL_FRAME_END = 0xE7;
    /// Frame bytes around the payload: a frame is payload length + overhead.
    static constexpr ULONG V1_FRAME_OVERHEAD = 12;
    static constexpr ULONG V2_FRAME_OVERHEAD = 20;
    static constexpr ULONG UTIL_FRAME_OVERHEAD = 4;

    cConnectionBase() = default;
    virtual ~cConnectionBase() = default;
    cConnectionBase(const cConnectionBase&) = delete;
    cConnectionBase& operator=(const cConnectionBase&) = delete;

    /// Writes the V1 frame of message into out, which holds at least
    /// message.GetLength() + V1_FRAME_OVERHEAD bytes.
    static void PackZVNetMessage(const cZVNetMessage& message, UBYTE* out);
    /// Writes the V2 frame of message into out, which holds at least
    /// message.GetLength() + V2_FRAME_OVERHEAD bytes.
    static void PackZVNetMessageV2(const cZVNetMessage& message, UBYTE* out);

    /// Feeds received bytes to the parser, which keeps its place between
    /// calls; complete frames reach the received-frame operations before this
    /// returns. Null data is ignored.
    void MessageReceived(const UBYTE* data, ULONG length);

protected:
    /// Forgets a frame still being assembled and hunts for a start byte
    /// again: for transports whose units (datagrams) each stand alone.
    void ResetParser() { StartFrame(HUNTING); }

    /// Parser states, the values of mReceivingMessageType.
    enum eReceivingMessageType : ULONG {
        HUNTING = 0,
        RECEIVING_V1 = 1,
        RECEIVING_UTIL = 2,
        RECEIVING_V2 = 3
    };

    /// A complete V1 or V2 frame. The message is reused for the next frame:
    /// whatever must outlive the call is copied.
    virtual void ZVNetMessageReceived(cZVNetMessage& message) = 0;
    /// A utility message; called by the link's own UtilFrameReceived.
    virtual void UtilMessageReceived(const UBYTE* data, UWORD length) = 0;
    /// A complete utility frame. data is never null, even for an empty frame,
    /// and is reused for the next frame.
    virtual void UtilFrameReceived(UBYTE* data, UWORD length) = 0;

    ULONG mReceivingMessageType = HUNTING;
    /// Bytes discarded while hunting for a start byte; wraps at 16 bits.
    UWORD mSkippedBytes = 0;
    /// Complete V1 and V2 frames delivered.
    ULONG mReceivedFrames = 0;
    /// Buffers written to the socket, counted by the link classes.
    ULONG mWrittenBuffers = 0;
    /// Link state kept here for the link classes: closed, closing started,
    /// and whether the UDP half closed for lost communications.
    bool mClosed = false;
    bool mDisconnectStarted = false;
    bool mLostComms = false;
    /// Assigned by the transport; names the connection in the parser's log lines.
    UWORD mConnectionId = INVALID_CONNECTION_ID;

private:
    /// Where V1 and V2 message frames differ.
    struct sMessageLayout {
        UBYTE startByte;
        UBYTE endByte;
        /// Width of destination, source, method and length on the wire.
        ULONG fieldBytes;
        /// Bytes between the start byte and the payload.
        ULONG headerBytes;
    };
    static constexpr sMessageLayout V1_LAYOUT{V1_FRAME_START, V1_FRAME_END, 2, 10};
    static constexpr sMessageLayout V2_LAYOUT{V2_FRAME_START, V2_FRAME_END, 4, 18};

    static void PackFrame(const cZVNetMessage& message, UBYTE* out, const sMessageLayout& layout);

    ULONG ParseStep(const UBYTE* data, ULONG available);
    ULONG Hunt(UBYTE byte);
    void StartFrame(eReceivingMessageType type);
    ULONG StoringZVNetMessage(const UBYTE* data, ULONG available, const sMessageLayout& layout);
    ULONG EndMessageFrame(UBYTE byte, const sMessageLayout& layout);
    ULONG StoringUtilMessage(const UBYTE* data, ULONG available);
    void StoreHeader(const UBYTE* data, const sMessageLayout& layout);
    void HeaderStored();
    void StoreHeaderByte(UBYTE byte, const sMessageLayout& layout);
    UWORD& HeaderField(ULONG index, const sMessageLayout& layout);
    void ReserveUtilBuffer();
    ULONG StoreBody(const UBYTE* data, ULONG available, UBYTE* body, ULONG headerBytes, ULONG bodyLength);
    bool EndsFrame(UBYTE byte, UBYTE endByte);

    /// Bytes of the current frame received after its start byte. Wider than
    /// the 16-bit length: the end byte of a 0xFFFF-byte payload lies past
    /// index 0xFFFF.
    ULONG mIndex = 0;
    UWORD mFrameLength = 0;
    cZVNetMessage mReceiveMessage;
    std::unique_ptr<UBYTE[]> mUtilBuffer;
    UWORD mUtilCapacity = 0;
    UWORD mUtilLength = 0;
};
