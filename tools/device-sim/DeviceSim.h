#pragma once

#include "device-sim/SimFrame.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <vector>

/// The simulated Narlo device, without any I/O: bytes from the host go in,
/// reply bytes come out. It answers the version, status, meter and sync
/// requests, acknowledges coefficient, parameter and pair frames, keeps the
/// last values received per address, and can be told to misbehave.
///
/// Sync replies come from what the host sent: the strip block from parameter
/// frames of channels 0 to 7, the delay block from pair frames of delay
/// channels 0 to 5, and the 36 filter records from coefficient frames, indexed
/// as the host reads them (per panel: high-pass/low-pass slots, then left and
/// right equaliser bands).
/// Threading: owner thread.
class cDeviceSim {
public:
    enum eMisbehaviour {
        BEHAVE,          ///< answer as a healthy device
        SILENT,          ///< take every frame, answer nothing
        GARBAGE,         ///< put stray bytes before every reply
        UNSOLICITED,     ///< after each received frame also send a status reply and a command 12 frame
        SPLIT_REPLIES,   ///< deliver each reply in two pieces, cut inside the header
        OVERSIZED_LENGTH ///< give every reply a length field far above the host's receive area
    };

    static constexpr int kChannels = 8;
    static constexpr int kDelayChannels = 6;
    static constexpr int kFilterRecords = 36;
    static constexpr int kMeters = 8;
    /// Distinct addresses kept per kind; later new addresses are refused, so a
    /// hostile host cannot grow the device's memory without bound.
    static constexpr int kMaxAddresses = 256;
    static constexpr quint32 kDefaultOversizedLength = 0x10000;

    struct sCoefficientSet {
        std::vector<qint32> coefficients;
        quint16 frequency = 0;
        quint16 width = 0;
        quint16 gain = 0;
        quint8 type = 0;
        quint8 option = 0;
        quint8 flags = 0;
    };

    struct sParameterSet {
        qint32 value = 0;
        quint32 gain = 0;
        quint32 polarity = 0;
        quint32 mute = 0;
    };

    /// One record of the filter-sync reply: six little-endian uint16.
    struct sFilterRecord {
        quint16 frequency = 0;
        quint16 width = 0;
        quint16 gain = 0;
        quint16 type = 0;
        quint16 option = 0;
        quint16 flags = 0;
    };

    /// Takes bytes from the host. Returns the reply bytes as separate
    /// deliveries, in order: one while behaving, two per reply frame with
    /// SPLIT_REPLIES, none while silent or when nothing is due.
    QList<QByteArray> receive(const QByteArray& hostBytes);

    void setVersion(quint8 major, quint8 minor);
    void setStatus(quint8 status) { mStatus = status; }
    void setMeters(const std::array<quint32, kMeters>& peaks) { mMeters = peaks; }
    void setFilterRecord(int index, const sFilterRecord& record);
    /// Records per filter-sync reply frame, 1 to 36 (6 by default: six frames
    /// of six records answer one request).
    void setFilterRecordsPerFrame(int count);
    void setMisbehaviour(eMisbehaviour misbehaviour) { mMisbehaviour = misbehaviour; }
    void setOversizedLength(quint32 length) { mOversizedLength = length; }
    /// Called with every frame received, before it is handled.
    void setFrameListener(std::function<void(const sSimFrame&)> listener) { mFrameListener = std::move(listener); }

    eMisbehaviour misbehaviour() const { return mMisbehaviour; }
    const std::map<qint32, sCoefficientSet>& coefficients() const { return mCoefficients; }
    const std::map<qint32, sParameterSet>& parameters() const { return mParameters; }
    const std::map<qint32, qint32>& pairs() const { return mPairs; }
    sFilterRecord filterRecord(int index) const;
    int framesReceived(quint8 command) const { return mFramesReceived[command]; }
    /// Well-formed frames whose payload the command does not allow.
    int framesRefused() const { return mFramesRefused; }
    qint64 discardedBytes() const { return mDecoder.discardedBytes(); }

    /// The record index a coefficient address updates, or -1 when none.
    static int filterRecordIndex(qint32 address);
    /// One line describing a received frame ("cmd=2 len=33 address=0x00000100 ...").
    static QString describe(const sSimFrame& frame);

private:
    QList<sSimFrame> handle(const sSimFrame& frame);
    bool takeCoefficients(const QByteArray& payload);
    bool takeParameter(const QByteArray& payload);
    bool takePair(const QByteArray& payload);
    QList<sSimFrame> filterSyncReplies() const;
    sSimFrame stripSyncReply() const;
    sSimFrame delaySyncReply() const;
    sSimFrame meterReply() const;
    QList<QByteArray> encode(const QList<sSimFrame>& replies) const;

    cSimFrameDecoder mDecoder;
    quint8 mVersion[2] = {1, 0};
    quint8 mStatus = 0;
    std::array<quint32, kMeters> mMeters {};
    std::array<sFilterRecord, kFilterRecords> mFilterRecords {};
    int mFilterRecordsPerFrame = 6;
    eMisbehaviour mMisbehaviour = BEHAVE;
    quint32 mOversizedLength = kDefaultOversizedLength;
    std::map<qint32, sCoefficientSet> mCoefficients;
    std::map<qint32, sParameterSet> mParameters;
    std::map<qint32, qint32> mPairs;
    std::array<int, 256> mFramesReceived {};
    int mFramesRefused = 0;
    std::function<void(const sSimFrame&)> mFrameListener;
};
