#pragma once

#include "device/dsp/CoefficientRecord.h"
#include "device/units/DeviceUnit.h"
#include "device/units/UnitStoreBlock.h"

class QDataStream;
class cNonVolatileStorageManager;
class cPassFilterDriver;
class cSavesManager;

/// What tells a high-pass filter unit from a low-pass one.
struct sPassFilterKind {
    UWORD mHeadGuard = 0;
    UWORD mTailGuard = 0;
    /// Section `section` of the slope at the corner frequency.
    sBiquadCoeffs (*mDesign)(int slope, UBYTE section, double frequencyHz, double samplePeriod,
                             double sampleRate) = nullptr;
};

/// Common unit of the high-pass and low-pass filters: a frequency, a slope
/// and a bypass shared by both sides of a panel, kept in a non-volatile block
/// with the designed sections, which the driver sends. Parameters: 4096
/// bypass (byte), 4097 frequency code (UWORD), 4098 slope (byte,
/// nPEQ::eHighPassType). With no sections (the HIGH panel's low-pass) the
/// unit keeps, answers, saves and recalls its values but never sends.
/// Threading: as cNetObject (the delivery thread under the registry mutex).
class cPassFilterUnit : public cDeviceUnit {
public:
    enum eParameter : ZV_NET_DATA_SCALE {
        PARAMETER_BYPASS = PARAMETER_BASE + 0,
        PARAMETER_FREQUENCY = PARAMETER_BASE + 1,
        PARAMETER_SLOPE = PARAMETER_BASE + 2
    };
    static constexpr ZV_NET_DATA_SCALE kNumberOfParameters = 3;
    static constexpr UWORD kDefaultFrequency = 21398; ///< 100 Hz
    /// Bytes of the configuration-file record.
    static constexpr int kRecordBytes = 7;

    /// Bytes of the non-volatile block of a filter with `sections` sections.
    static constexpr std::size_t BlockSize(UBYTE sections)
    {
        return kRecordsOffset + sizeof(tCoefficientRecord) * sections + sizeof(UWORD);
    }

    void EntrypointMessage(cZVNetMessage& message) override;

    /// qint16 frequency code, qint32 slope, bool bypass.
    void SaveData(QDataStream* stream) override;
    /// Applies the record read from `stream`: listeners hear of what changed,
    /// and the device gets every section, so it holds the file's values
    /// whatever it held before.
    void RecallData(QDataStream* stream) override;
    /// Takes over the device's own settings from the link's filter sync.
    void SyncData() override;
    void RestoreDefaults() { LoadDefaults(); }

    UWORD GetFrequency() const { return mBlock.Get<UWORD>(kFrequencyOffset); }
    SLONG GetSlope() const { return mBlock.Get<SLONG>(kSlopeOffset); }
    bool GetBypass() const { return mBlock.Get<UBYTE>(kBypassOffset) != 0; }
    UBYTE GetSections() const { return mSections; }
    /// Section `section` as designed, in the design order.
    tCoefficientRecord GetStoredRecord(UBYTE section) const;

protected:
    cPassFilterUnit(const sPassFilterKind& kind, const char* name, cPassFilterDriver* driver,
                    cNonVolatileStorageManager* store, cSavesManager* savesManager, UBYTE sections,
                    double samplePeriod, double sampleRate);

    bool AppendParameterValue(cZVNetMessage& message, ZV_NET_DATA_SCALE method) const override;

private:
    static constexpr std::size_t kFrequencyOffset = 2;
    static constexpr std::size_t kSlopeOffset = 4;
    static constexpr std::size_t kBypassOffset = 8;
    static constexpr std::size_t kRecordsOffset = 9;

    void SetBypassFromNetwork(cZVNetMessage& message);
    void SetFrequencyFromNetwork(cZVNetMessage& message);
    void SetSlopeFromNetwork(cZVNetMessage& message);
    /// Stores a new frequency and slope, designs and sends every section.
    void RecalculateAndSend(UWORD frequency, SLONG slope);
    /// Takes values from a file or the device; `sendAlways` sends the
    /// sections even when nothing changed.
    void ApplySettings(UWORD frequency, SLONG slope, bool bypass, bool sendAlways);
    void SetFrequencyAndSlope(UWORD frequency, SLONG slope);
    void SetBypass(bool bypass);
    void UpdateBiquad(UBYTE section);
    void SendAllCoeffs();
    void LoadDefaults();

    const sPassFilterKind& mKind;
    cPassFilterDriver* mDriver = nullptr;
    double mSamplePeriod = 0.0;
    double mSampleRate = 0.0;
    UBYTE mSections = 0;
    cUnitStoreBlock mBlock;
};
