#pragma once

#include "device/config/SaveObject.h"
#include "device/units/UnitStoreBlock.h"
#include "kernel/NetObject.h"

class QDataStream;
class cNonVolatileStorageManager;
class cParametricEQDriver;
class cSavesManager;

/// Gangs a panel's right equaliser to its left one. While ganged, the system
/// builder links the left unit's bypass, outer band types and every band's
/// frequency, width, gain and band bypass to the right unit (one way, with
/// sync, so ganging copies the left side over at once), and both drivers mark
/// their band frames with the gang bit. Parameter 4096: ganged (byte). Stored
/// in configuration files.
/// Threading: as cNetObject (the delivery thread under the registry mutex).
class cParametricEQGangDriver final : public cNetObject, public cSaveObject {
public:
    static constexpr ZV_NET_DATA_SCALE PARAMETER_GANGED = PARAMETER_BASE + 0;
    static constexpr ZV_NET_DATA_SCALE kNumberOfParameters = 1;
    static constexpr UWORD kHeadGuard = 4352;
    static constexpr UWORD kTailGuard = 45904;
    /// Bytes of the non-volatile block: head guard, ganged, tail guard.
    static constexpr std::size_t kBlockSize = 5;
    /// Bytes of the configuration-file record.
    static constexpr int kRecordBytes = 1;

    /// `left` and `right` stay the panel's; the gang copies their units' names.
    cParametricEQGangDriver(const char* name, cNonVolatileStorageManager* store, cSavesManager* savesManager,
                            cParametricEQDriver* left, cParametricEQDriver* right, UBYTE bands);
    ~cParametricEQGangDriver() override;

    void EntrypointMessage(cZVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, ZV_NET_DATA_SCALE handle, ZV_NET_DATA_SCALE destinationMethod,
                         ZV_NET_DATA_SCALE sourceMethod) override;

    /// bool ganged.
    void SaveData(QDataStream* stream) override;
    void RecallData(QDataStream* stream) override;
    /// Gangs when the device marks some band ganged on both sides, and
    /// ungangs when it marks none.
    void SyncData() override;

    bool IsGanged() const { return mBlock.Get<UBYTE>(kGangedOffset) != 0; }

private:
    static constexpr std::size_t kGangedOffset = 2;
    static constexpr std::size_t kNameSize = 64;

    /// Stores the state, marks both drivers and adds or removes the links;
    /// true when the state changed.
    bool SetGanged(bool ganged);
    /// Queues one link command per linked parameter, adding or removing.
    void SetLinks(bool remove);
    bool BothUnitsOnNetwork() const;
    void InformGanged();

    cParametricEQDriver* mLeft = nullptr;
    cParametricEQDriver* mRight = nullptr;
    char mLeftName[kNameSize] = {};
    char mRightName[kNameSize] = {};
    UBYTE mBands = 0;
    cUnitStoreBlock mBlock;
};
