#pragma once

#include "device/units/DelayDriver.h"
#include "device/units/DeviceUnit.h"
#include "device/units/UnitStoreBlock.h"
#include "kernel/Types.h"

class QDataStream;
class cNonVolatileStorageManager;

/// Parameters of a panel's delay.
enum eDelayParameter : ZV_NET_DATA_SCALE {
    DELAY_LEFT = PARAMETER_BASE + 0,  ///< UWORD time code
    DELAY_RIGHT = PARAMETER_BASE + 1, ///< UWORD time code
    DELAY_LINK = PARAMETER_BASE + 2   ///< 1 byte, boolean: a change of one side sets the other
};

/// The net object of a panel's left and right delay: holds both time codes
/// and the link in its store block (head guard, UWORD left, UWORD right,
/// UBYTE link, tail guard: 9 bytes), answers the network and is saved in
/// configuration files (qint16 left, qint16 right, qint16 link). A change is
/// sent on the second tick after it, so a burst of changes sends only the
/// last value.
/// Threading: as cNetObject; ticked, saved and recalled on the delivery thread.
class cDelayUnit : public cDeviceUnit {
public:
    static constexpr ZV_NET_DATA_SCALE kNumberOfParameters = 3;
    static constexpr UWORD kHeadGuard = 26294;
    static constexpr UWORD kTailGuard = 13994;

    cDelayUnit(const char* name, cDelayDriver* driver, cNonVolatileStorageManager* store, bool forceDefaults,
               cSavesManager* saves);
    ~cDelayUnit() override;

    void EntrypointMessage(cZVNetMessage& message) override;
    void ActionTick() override;

    void SaveData(QDataStream* stream) override;
    /// Takes the record from the stream and sends both delays to the device;
    /// informs only the values that changed. A record cut short is dropped.
    void RecallData(QDataStream* stream) override;
    /// Takes over the device's delays, once it has sent them.
    void SyncData() override;
    /// Both delays 0 (sent where they change), link off.
    void LoadDefaults();

    /// `channel` 0 left or 1 right.
    UWORD GetDelay(int channel) const;
    bool GetLink() const;

protected:
    bool AppendParameterValue(cZVNetMessage& message, ZV_NET_DATA_SCALE method) const override;

private:
    /// Where a channel is on its way to the device.
    enum eSendState { IDLE, CHANGED, DUE };

    void SetDelay(int channel, UWORD timeCode);
    void MarkChanged(int channel) { mSendState[channel] = CHANGED; }
    void SetLink(bool link);
    /// With the link on, the other side takes the value just set.
    void FollowLink(int channel);
    /// The right side takes the left one's value.
    void CopyLeftToRight();

    cDelayDriver* mDriver = nullptr;
    eSendState mSendState[cDelayDriver::kChannels] = {CHANGED, CHANGED};
    cUnitStoreBlock mBlock;
};
