#pragma once

#include "common/NonVolatileStorageManager.h"
#include "device/CoefficientRecord.h"
#include "device/SavesManager.h"
#include "device/SerialLinkFixture.h"
#include "support/KernelFixture.h"
#include "support/RecordingNetObject.h"

#include <QByteArray>
#include <QDataStream>
#include <QList>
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

/// What a filter or equaliser unit needs around it: the kernel (no delivery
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
