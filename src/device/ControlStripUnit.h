#pragma once

#include "device/SaveObject.h"
#include "device/StoreBlock.h"
#include "device/UnitNetObject.h"
#include "kernel/Types.h"

class QDataStream;
class cControlStripDriver;
class cNonVolatileStorageManager;

/// Parameters of a channel strip.
enum eControlStripParameter : ZV_NET_DATA_SCALE {
    STRIP_MUTE = PARAMETER_BASE + 0,     ///< 1 byte, boolean
    STRIP_POLARITY = PARAMETER_BASE + 1, ///< 1 byte, boolean, as the user sees it
    STRIP_GAIN = PARAMETER_BASE + 2,     ///< UWORD gain code
    STRIP_RESERVED = PARAMETER_BASE + 3  ///< ignored; a new listener gets 0
};

#pragma pack(push, 1)
/// A strip's block in the non-volatile store.
struct sControlStripBlock {
    UWORD headGuard;
    UBYTE mute;
    UBYTE polarity; ///< as the user sees it
    GAIN gain;
    UWORD tailGuard;
};
#pragma pack(pop)
static_assert(sizeof(sControlStripBlock) == 8, "the store layout is fixed");

/// The net object of a channel strip: holds mute, polarity and gain in its
/// store block, answers the network, hands changes to its driver and is saved
/// in configuration files (bool mute, bool polarity, qint16 gain).
/// Threading: as cNetObject; saved and recalled on the delivery thread.
class cControlStripUnit : public cUnitNetObject, public cSaveObject {
public:
    static constexpr ZV_NET_DATA_SCALE kNumberOfParameters = 4;
    static constexpr UWORD kHeadGuard = 21862;
    static constexpr UWORD kTailGuard = 64261;

    /// `invertPolarity` 1 for the outputs, whose device polarity is the
    /// opposite of the one the user sees.
    cControlStripUnit(const char* name, cControlStripDriver* driver, cNonVolatileStorageManager* store,
                      cSavesManager* saves, UBYTE invertPolarity);
    ~cControlStripUnit() override;

    void EntrypointMessage(cZVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, ZV_NET_DATA_SCALE handle, ZV_NET_DATA_SCALE destinationMethod,
                         ZV_NET_DATA_SCALE sourceMethod) override;

    void SaveData(QDataStream* stream) override;
    /// Takes the record from the stream and sends the whole strip to the
    /// device; informs only the values that changed. A record cut short is
    /// dropped.
    void RecallData(QDataStream* stream) override;
    /// Takes over the device's settings, once it has sent them.
    void SyncData() override;
    void RestoreDefaults();

    bool GetMute() const { return mBlock->mute != 0; }
    bool GetPolarity() const { return mBlock->polarity != 0; }
    GAIN GetGain() const { return mBlock->gain; }

private:
    void LoadDefaults();
    bool DevicePolarity(bool polarity) const { return polarity != (mInvertPolarity != 0); }
    /// Stores and informs what differs; hands the driver the whole state when
    /// something differed or `sendAlways`.
    void TakeState(bool mute, bool polarity, GAIN gain, bool sendAlways);

    cControlStripDriver* mDriver = nullptr;
    UBYTE mInvertPolarity = 0;
    cStoreBlock<sControlStripBlock> mBlock;
};
