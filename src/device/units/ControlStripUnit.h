#pragma once

#include "device/units/DeviceUnit.h"
#include "device/units/UnitStoreBlock.h"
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

/// The net object of a channel strip: holds mute, polarity and gain in its
/// store block (head guard, UBYTE mute, UBYTE polarity as the user sees it,
/// GAIN gain, tail guard: 8 bytes), answers the network, hands changes to its
/// driver and is saved in configuration files (bool mute, bool polarity,
/// qint16 gain).
/// Threading: as cNetObject; saved and recalled on the delivery thread.
class cControlStripUnit : public cDeviceUnit {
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

    void SaveData(QDataStream* stream) override;
    /// Takes the record from the stream and sends the whole strip to the
    /// device; informs only the values that changed. A record cut short is
    /// dropped.
    void RecallData(QDataStream* stream) override;
    /// Takes over the device's settings, once it has sent them.
    void SyncData() override;
    void RestoreDefaults();

    bool GetMute() const;
    bool GetPolarity() const;
    GAIN GetGain() const;

protected:
    bool AppendParameterValue(cZVNetMessage& message, ZV_NET_DATA_SCALE method) const override;

private:
    void LoadDefaults();
    bool DevicePolarity(bool polarity) const { return polarity != (mInvertPolarity != 0); }
    /// Stores and informs what differs; hands the driver the whole state when
    /// something differed or `sendAlways`.
    void TakeState(bool mute, bool polarity, GAIN gain, bool sendAlways);

    cControlStripDriver* mDriver = nullptr;
    UBYTE mInvertPolarity = 0;
    cUnitStoreBlock mBlock;
};
