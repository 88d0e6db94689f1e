#pragma once

#include "common/NonVolatileStorageManager.h"
#include "device/config/SavesManager.h"
#include "device/dsp/CoefficientRecord.h"
#include "support/KernelFixture.h"
#include "support/RecordingNetObject.h"
#include "support/SerialLinkFixture.h"

#include <QByteArray>
#include <QDataStream>
#include <QList>
#include <QMetaType>
#include <QTemporaryDir>

#include <memory>

class cNetObject;
class cSaveObject;

/// A command 2 frame as the device received it.
struct sCoefficientFrame {
    qint32 address = 0;
    tCoefficientRecord record {};
    quint16 frequency = 0;
    quint16 width = 0;
    quint16 gain = 0;
    quint8 type = 0;
    quint8 option = 0;
    quint8 flags = 0;
};

/// A strip parameter frame as the device received it.
struct sParameterFrame {
    qint32 address = 0;
    qint32 value = 0;
    quint32 gain = 0;
    quint32 polarity = 0;
    quint32 mute = 0;
    bool operator==(const sParameterFrame& other) const;
};
char* toString(const sParameterFrame& frame);
Q_DECLARE_METATYPE(sParameterFrame)

/// A delay pair frame as the device received it.
struct sPairFrame {
    qint32 address = 0;
    qint32 value = 0;
    bool operator==(const sPairFrame& other) const;
};
char* toString(const sPairFrame& frame);
Q_DECLARE_METATYPE(sPairFrame)

/// What a device unit needs around it: the kernel (no delivery
/// thread: Pump delivers), a store on a file of its own, a device link that
/// is CONNECTED to the simulated device, the saves manager and a listener
/// object.
/// Create units after the fixture and delete them before it.
/// Threading: the test thread.
struct sUnitFixture {
    static constexpr qint64 kStoreBytes = 0x10000;

    sUnitFixture();
    ~sUnitFixture();

    /// Path of the store's file.
    QString StorePath() const;
    /// Closes the store and maps its file again, keeping what it holds (as a
    /// store left over from an earlier build would); `clear` zeroes it.
    void ReopenStore(bool clear = false);
    /// The bytes the store holds, from its start.
    QByteArray StoreBytes(int count) const;

    /// Writes every queued frame and returns the coefficient frames the
    /// device received since the last call.
    QList<sCoefficientFrame> TakeCoefficientFrames();
    /// Delivers a parameter message to `object` from `source` (the listener
    /// unless given), as the network would.
    void Send(const cNetObject& object, ZV_NET_DATA_SCALE method, const QByteArray& payload,
              ZV_NET_DATA_SCALE source = INVALID_HANDLE);
    /// Makes the listener a listener of `method` of `object` (without sync).
    void Listen(cNetObject& object, ZV_NET_DATA_SCALE method);
    /// The device answers the strip, delay and filter-sync requests (the
    /// filter records are the 36 it holds); the link takes them in.
    void ReadBackDeviceSettings();
    /// A configuration file's path in the test's folder.
    QString FilePath(const char* name) const;

    /// One tick of the program: the units' ActionTick, then the link's step.
    void Tick(int count = 1);
    /// Delivers a reply as if the device had sent it unasked; the link takes
    /// in one reply per step, so it steps past any acknowledgements waiting.
    void FeedReply(quint8 command, const QByteArray& payload);
    /// Strip and delay frames the device received since the last ClearFrames.
    QList<sParameterFrame> ParameterFrames() const;
    QList<sPairFrame> PairFrames() const;
    void ClearFrames();
    /// A net object named `name` that listens to `parameter` of `source`
    /// under `method` (without sync).
    std::unique_ptr<cRecordingNetObject> Listener(const char* name, cNetObject& source, ZV_NET_DATA_SCALE parameter,
                                                  ZV_NET_DATA_SCALE method) const;

    cKernelFixture kernel;
    QTemporaryDir dir;
    std::unique_ptr<cNonVolatileStorageManager> store;
    sLinkFixture link;
    std::unique_ptr<cSavesManager> saves;
    cRecordingNetObject listener {"Listener"};
};

bool operator==(const sCoefficientFrame& a, const sCoefficientFrame& b);
/// For QCOMPARE's failure messages.
char* toString(const sCoefficientFrame& frame);

sCoefficientFrame DecodeCoefficientFrame(const QByteArray& payload);
/// The record a section designed as `coeffs` travels in: b0, -a1, b1, -a2, b2.
tCoefficientRecord DeviceRecord(const sBiquadCoeffs& coeffs);
QByteArray Bytes(std::initializer_list<quint8> bytes);

/// `values` written as a configuration file holds them.
template <typename... tValues>
QByteArray StreamBytes(const tValues&... values)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(cSavesManager::kStreamVersion);
    (stream << ... << values);
    return bytes;
}
/// The record `object` writes into a configuration file.
QByteArray SavedRecord(cSaveObject& object);
/// Lets `object` read `record` as from a configuration file.
void RecallRecord(cSaveObject& object, const QByteArray& record);
