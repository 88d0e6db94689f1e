#pragma once

#include "device/dsp/CoefficientRecord.h"
#include "device/units/DeviceUnit.h"
#include "device/units/UnitStoreBlock.h"

class QDataStream;
class cNonVolatileStorageManager;
class cParametricEQDriver;
class cSavesManager;

/// The net object of one side's parametric equaliser: an equaliser bypass and
/// per band a frequency, width, gain, type, option and band bypass, kept in a
/// non-volatile block with each band's designed section, which the driver
/// sends. Parameters: 4096 bypass (byte), 4097 type of band 0 and 4098 type
/// of the last band (bytes, nPEQ::eParametricEQType), then per band i from
/// 4099 + 5i: the frequency range (5 bytes, read only), frequency code, width
/// code, gain code (UWORDs) and band bypass (byte). The middle bands' types
/// change only through a configuration file.
/// Threading: as cNetObject (the delivery thread under the registry mutex).
class cParametricEQUnit final : public cDeviceUnit {
public:
    enum eParameter : ZV_NET_DATA_SCALE {
        PARAMETER_BYPASS = PARAMETER_BASE + 0,
        PARAMETER_FIRST_TYPE = PARAMETER_BASE + 1,
        PARAMETER_LAST_TYPE = PARAMETER_BASE + 2,
        PARAMETER_FIRST_BAND = PARAMETER_BASE + 3
    };
    /// The five parameters of a band, in number order from its range parameter.
    enum eBandField { FIELD_RANGE = 0, FIELD_FREQUENCY = 1, FIELD_WIDTH = 2, FIELD_GAIN = 3, FIELD_BYPASS = 4 };
    static constexpr int kParametersPerBand = 5;
    static constexpr UWORD kHeadGuard = 17280;
    static constexpr UWORD kTailGuard = 64114;
    static constexpr UWORD kDefaultWidth = 3328;
    /// The range every band reports: 20 Hz to 20 kHz.
    static constexpr UWORD kRangeLower = 10699;
    static constexpr UWORD kRangeUpper = 56622;

    static constexpr ZV_NET_DATA_SCALE BandParameter(UBYTE band, eBandField field)
    {
        return ZV_NET_DATA_SCALE(PARAMETER_FIRST_BAND + kParametersPerBand * band + field);
    }
    static constexpr ZV_NET_DATA_SCALE NumberOfParameters(UBYTE bands)
    {
        return ZV_NET_DATA_SCALE(kParametersPerBand * bands + 4);
    }
    /// Bytes of the non-volatile block.
    static constexpr std::size_t BlockSize(UBYTE bands) { return TailOffset(bands) + sizeof(UWORD); }
    /// Bytes of the configuration-file record.
    static constexpr int RecordBytes(UBYTE bands) { return 1 + 12 * bands; }

    cParametricEQUnit(const char* name, cParametricEQDriver* driver, cNonVolatileStorageManager* store,
                      cSavesManager* savesManager, UBYTE bands, double scale, double samplePeriod,
                      double sampleRate, int multiplier, bool forceDefaults);
    ~cParametricEQUnit() override;

    void EntrypointMessage(cZVNetMessage& message) override;

    /// bool bypass, then per band qint16 frequency, qint16 width, qint16 gain
    /// (GAIN), qint32 type, qint8 option, bool band bypass.
    void SaveData(QDataStream* stream) override;
    /// Applies the record read from `stream`: listeners hear of what changed,
    /// and the device gets every band, so it holds the file's values whatever
    /// it held before.
    void RecallData(QDataStream* stream) override;
    /// Takes over the device's own band settings (not the band bypasses) from
    /// the link's filter sync.
    void SyncData() override;
    void RestoreDefaults() { LoadDefaults(); }
    /// Sends every band again from its stored record, without redesigning it:
    /// the frames' gang bit has changed.
    void ResendAllBands();

    /// Where the default frequency of band `band` is placed, by band count;
    /// 0 for a band beyond the count or a count without a table (logged).
    UWORD GetFrequencyRangesLower(UBYTE band) const;
    UWORD GetFrequencyRangesUpper(UBYTE band) const;

    UBYTE GetBands() const { return mBands; }
    bool GetBypass() const { return mBlock.Get<UBYTE>(kBypassOffset) != 0; }
    UWORD GetFrequency(UBYTE band) const { return mBlock.Get<UWORD>(FrequencyOffset(band)); }
    UWORD GetWidth(UBYTE band) const { return mBlock.Get<UWORD>(WidthOffset(band)); }
    GAIN GetGain(UBYTE band) const { return mBlock.Get<GAIN>(GainOffset(band)); }
    SLONG GetType(UBYTE band) const { return mBlock.Get<SLONG>(TypeOffset(band)); }
    UBYTE GetOption(UBYTE band) const { return mBlock.Get<UBYTE>(OptionOffset(band)); }
    bool GetBandBypass(UBYTE band) const { return mBlock.Get<UBYTE>(BandBypassOffset(band)) != 0; }
    /// Band `band` as designed, in the design order.
    tCoefficientRecord GetStoredRecord(UBYTE band) const { return mBlock.Get<tCoefficientRecord>(RecordOffset(band)); }

protected:
    bool AppendParameterValue(cZVNetMessage& message, ZV_NET_DATA_SCALE method) const override;

private:
    /// One band's settings as a file or the device gives them.
    struct sBand {
        UWORD mFrequency = 0;
        UWORD mWidth = 0;
        GAIN mGain = 0;
        SLONG mType = 0;
        UBYTE mOption = 0;
        bool mBypass = false;
    };

    // Block layout: head guard, bypass, then each field for every band in
    // turn, the sections, the tail guard.
    static constexpr std::size_t kBypassOffset = 2;
    static constexpr std::size_t kFirstBandFieldOffset = 3;
    std::size_t FrequencyOffset(UBYTE band) const { return kFirstBandFieldOffset + 2 * band; }
    std::size_t WidthOffset(UBYTE band) const { return kFirstBandFieldOffset + 2 * mBands + 2 * band; }
    std::size_t GainOffset(UBYTE band) const { return kFirstBandFieldOffset + 4 * mBands + 2 * band; }
    std::size_t TypeOffset(UBYTE band) const { return kFirstBandFieldOffset + 6 * mBands + 4 * band; }
    std::size_t OptionOffset(UBYTE band) const { return kFirstBandFieldOffset + 10 * mBands + band; }
    std::size_t BandBypassOffset(UBYTE band) const { return kFirstBandFieldOffset + 11 * mBands + band; }
    std::size_t RecordOffset(UBYTE band) const
    {
        return kFirstBandFieldOffset + 12 * mBands + sizeof(tCoefficientRecord) * band;
    }
    static constexpr std::size_t TailOffset(UBYTE bands)
    {
        return kFirstBandFieldOffset + (12 + sizeof(tCoefficientRecord)) * bands;
    }

    template <typename tValue>
    bool StoreIfChanged(std::size_t offset, tValue value)
    {
        if (mBlock.Get<tValue>(offset) == value) {
            return false;
        }
        mBlock.Set<tValue>(offset, value);
        return true;
    }

    // Each answers whether the message held a value to apply and pass on (the
    // read-only range and short payloads do not).
    bool SetBypassFromNetwork(const cZVNetMessage& message);
    bool SetTypeFromNetwork(const cZVNetMessage& message, UBYTE band);
    bool SetBandFieldFromNetwork(const cZVNetMessage& message, UBYTE band, eBandField field);
    /// Stores the equaliser bypass and marks the driver; true when it changed.
    bool StoreBypass(bool bypass);
    /// Stores a file's or the device's band, telling the listeners of each
    /// parameter that changed; true when anything changed.
    bool ApplyBand(UBYTE band, const sBand& settings);
    UWORD FrequencyRange(UBYTE band, bool upper) const;
    void UpdateBand(UBYTE band, bool defaults);
    void SendBand(UBYTE band);
    void UpdateAndSendAllBands();
    void LoadDefaults();

    cParametricEQDriver* mDriver = nullptr;
    UBYTE mBands = 0;
    double mSamplePeriod = 0.0;
    double mSampleRate = 0.0;
    cUnitStoreBlock mBlock;
};
