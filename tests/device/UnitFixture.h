#pragma once

#include "common/NonVolatileStorageManager.h"
#include "device/SavesManager.h"
#include "device/SerialLinkFixture.h"
#include "support/KernelFixture.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QTemporaryDir>

#include <memory>

class cNetObject;
class cRecordingNetObject;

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

/// What device units run on in a test: the kernel (ticked and pumped by the
/// test), a store file of the test's own, a serial link connected to the
/// simulated device and a saves manager whose folder is the test's own. Create the units after it and delete them before it.
/// Threading: test thread.
struct sUnitFixture {
    static constexpr qint64 kStoreSize = 0x200000;

    explicit sUnitFixture(qint64 storeSize = kStoreSize);
    ~sUnitFixture();

    /// One tick of the program: the units' ActionTick, then the link's step.
    void Tick(int count = 1);
    /// Delivers a reply as if the device had sent it unasked; the link takes
    /// in one reply per step, so it steps past any acknowledgements waiting.
    void FeedReply(quint8 command, const QByteArray& payload);
    /// Frames the device received since the last ClearFrames.
    QList<sParameterFrame> ParameterFrames() const;
    QList<sPairFrame> PairFrames() const;
    void ClearFrames();
    /// Maps the store's file again without clearing it, as a program that
    /// finds the blocks of an earlier build would.
    void ReopenStore();
    /// The store's file bytes from `offset`, as flushed so far.
    QByteArray StoreBytes(int offset, int count) const;
    /// A net object that listens to `parameter` of `source` under `method`.
    std::unique_ptr<cRecordingNetObject> Listener(const char* name, cNetObject& source, ZV_NET_DATA_SCALE parameter,
                                                  ZV_NET_DATA_SCALE method) const;

    cKernelFixture kernel;
    QTemporaryDir dir;
    QString storePath;
    qint64 storeSize = kStoreSize;
    std::unique_ptr<cNonVolatileStorageManager> store;
    sLinkFixture link;
    std::unique_ptr<cSavesManager> saves;
};
