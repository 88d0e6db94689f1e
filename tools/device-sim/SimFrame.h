#pragma once

#include <QByteArray>

#include <optional>

/// Frame commands as the simulated device knows them.
enum eSimCommand : quint8 {
    SIM_CMD_VERSION = 0,
    SIM_CMD_STATUS = 1,
    SIM_CMD_COEFFICIENTS = 2,
    SIM_CMD_FILTER_SYNC = 3,
    SIM_CMD_METERS = 4,
    SIM_CMD_PARAMETER = 6,
    SIM_CMD_STRIP_SYNC = 7,
    SIM_CMD_PAIR = 8,
    SIM_CMD_DELAY_SYNC = 9,
    SIM_CMD_CLOSE = 14,
    SIM_CMD_DISCONNECT = 15
};

/// One frame on the line: A5 A5 00, command, payload length (uint32,
/// little-endian), payload.
struct sSimFrame {
    quint8 command = 0;
    QByteArray payload;
};

constexpr int kSimFrameHeaderSize = 8;

/// The frame's bytes. `lengthField`, when given, is written in place of the
/// payload's true length (for a device that lies about it).
QByteArray EncodeSimFrame(const sSimFrame& frame, std::optional<quint32> lengthField = std::nullopt);

/// The device's receiver: cuts frames out of the byte stream however it is
/// split, skipping bytes until a frame start (A5 A5 00) and refusing lengths
/// above what the device can take.
/// Threading: owner thread.
class cSimFrameDecoder {
public:
    /// The largest payload the device accepts: the host's frames are at most
    /// 520 bytes in all.
    static constexpr quint32 kMaxPayload = 512;

    void push(const QByteArray& bytes);
    /// The next whole frame, or nothing until more bytes arrive.
    std::optional<sSimFrame> next();
    /// Bytes skipped so far while looking for a frame start.
    qint64 discardedBytes() const { return mDiscarded; }
    /// Bytes held towards a frame not yet complete.
    int pendingBytes() const { return mBuffer.size(); }

private:
    void discard(int count);
    bool alignToFrameStart();

    QByteArray mBuffer;
    qint64 mDiscarded = 0;
};
