#pragma once

#include "common/values/ValueUnitStrings.h"
#include "kernel/Types.h"

#include <QObject>
#include <QString>

/// A value format: how a 16-bit parameter code reads as a value text and a
/// unit text. The object holds one format for QML ("ZVCCFormat"); the static
/// InterpretValue holds every rule and is what the value interpreter calls.
/// Threading: GUI thread for the object; the static conversions on any thread.
class cZVCCFormat : public QObject {
    Q_OBJECT
    Q_PROPERTY(cZVCCFormat::eZVCCType zvCCType READ GetZVCCType WRITE SetZVCCType NOTIFY zvCCTypeChanged)
    Q_PROPERTY(cZVCCFormat::eZVCCTypeDecimalPlaces decimalPlaces READ GetDecimalPlaces WRITE SetDecimalPlaces
                   NOTIFY decimalPlacesChanged)
    Q_PROPERTY(bool compressUnits READ GetCompressUnits WRITE SetCompressUnits NOTIFY compressUnitsChanged)

public:
    // Fixed underlying types: QML and the project formats pass numbers beyond
    // the listed ones, and those must stay valid values of the enumeration.
    enum eZVCCType : int {
        NO_UNITS = 0,
        GAIN_OFFSET_DB = 1,
        PADDED_GAIN_OFFSET_DB = 2,
        GAIN_OFFSET_DB_FORCE_ZERO = 3,
        GAIN_OFFSET_DB_NO_UNITS = 4,
        GAIN_OFFSET_DB_SUB_40 = 5,
        TIME_SEC = 6,
        TIME_SEC_INVERTED = 7,
        TIME_SEC_DOUBLED = 8,
        FREQ_HZ = 9,
        FREQ_HZ_COMPACT = 10,
        DELAY_TIME_SAMPLES = 11,
        TEMP_C = 12,
        TEMP_F = 13,
        DOUBLED_VALUE = 14,
        DONT_INTERPRET = 15,
        TIME_8_DOT_8_SECONDS = 16,
        RAW_DIVIDED_10 = 17,
        RAW_DIVIDED_100 = 18,
        RAW_DIVIDED_1000 = 19,
        RAW_DIVIDED_10000 = 20,
        RAW_PLUS_1 = 21,
        RAW_OFFSET = 22,
        RAW_OFFSET_DIVIDED_10 = 23,
        RAW_OFFSET_DIVIDED_100 = 24,
        RAW_HEX = 25,
        RAW_HEX_SHIFTED_1 = 26,
        DERIVED_TYPE = 27,
        PERCENTAGE = 28
    };
    Q_ENUM(eZVCCType)

    enum eZVCCTypeDecimalPlaces : int {
        NO_DECIMAL_PLACES = 0,
        ONE_DECIMAL_PLACE = 1,
        TWO_DECIMAL_PLACES = 2,
        THREE_DECIMAL_PLACES = 3,
        FOUR_DECIMAL_PLACES = 4
    };
    Q_ENUM(eZVCCTypeDecimalPlaces)

    explicit cZVCCFormat(QObject* parent = nullptr);
    cZVCCFormat(eZVCCType type, eZVCCTypeDecimalPlaces places, bool compressUnits, QObject* parent = nullptr);

    eZVCCType GetZVCCType() const { return mZVCCType; }
    eZVCCTypeDecimalPlaces GetDecimalPlaces() const { return mDecimalPlaces; }
    bool GetCompressUnits() const { return mCompressUnits; }
    void SetZVCCType(eZVCCType type);
    void SetDecimalPlaces(eZVCCTypeDecimalPlaces places);
    void SetCompressUnits(bool compressUnits);

    /// Both texts of `Value` under this object's format.
    virtual cValueUnitStrings GetValueUnitStrings(UWORD Value, double Exponent);
    /// The value or unit text of `Value` as `Type`, with this object's places
    /// and compress flag.
    Q_INVOKABLE virtual QString interpretValue(UWORD Value, double Exponent, cZVCCFormat::eZVCCType Type);
    Q_INVOKABLE virtual QString interpretUnits(UWORD Value, double Exponent, cZVCCFormat::eZVCCType Type);
    /// The value or unit text of GetValueUnitStrings.
    Q_INVOKABLE virtual QString interpretValue(UWORD Value, double Exponent = 1.0);
    Q_INVOKABLE virtual QString interpretUnits(UWORD Value, double Exponent = 1.0);

    /// Every rule: `Value` as `Type` with `p` decimal places where the type
    /// takes them. `Exponent` is the offset of PADDED_GAIN_OFFSET_DB in
    /// 1/256 dB. Types this enumeration does not name show the code in decimal.
    static cValueUnitStrings InterpretValue(UWORD Value, double Exponent, eZVCCType Type, eZVCCTypeDecimalPlaces p,
                                            bool compressUnits);
    /// Frequency in Hz as "20.0" "Hz", "100" "Hz" or "20.00" "kHz".
    static cValueUnitStrings InterpretFrequency(double hz, bool compressUnits);
    /// As InterpretFrequency, but kilohertz with one place and the unit "k".
    static cValueUnitStrings InterpretFrequencyCompact(double hz, bool compressUnits);
    /// A short frequency without unit: "1.5k", "440", "56.8"; whole numbers
    /// only when `whole`.
    static QString InterpretFrequencyShort(double hz, bool whole);
    /// A gain code's level in dB times `scale`, whole, "+" before a positive one.
    static QString InterpretSignedGain(UWORD code, float scale);

    /// x rounded half away from zero to `places` (0 to 4) decimals; any other
    /// `places` gives x unchanged.
    static double RoundToDecimalPlaces(int places, double x);
    /// x cut toward zero to `places` (0 to 4) decimals; any other `places`
    /// gives x unchanged.
    static double TruncateToDecimalPlaces(int places, double x);
    /// `value` with exactly `places` decimals, rounded to the nearest; a value
    /// that shows as zero never carries a minus sign.
    static QString FixedText(double value, int places);

signals:
    void zvCCTypeChanged();
    void decimalPlacesChanged();
    void compressUnitsChanged();

private:
    eZVCCType mZVCCType = NO_UNITS;
    eZVCCTypeDecimalPlaces mDecimalPlaces = NO_DECIMAL_PLACES;
    bool mCompressUnits = false;
};
