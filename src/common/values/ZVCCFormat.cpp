/*
 * Turns 16-bit parameter codes into value and unit texts. InterpretValue() dispatches on the
 * format type to the gain, time, frequency, temperature and raw interpreters. The instance methods
 * only supply the stored type, decimal places and compression flag. Numbers pass through
 * RoundToDecimalPlaces or TruncateToDecimalPlaces, which go through an integer so that no negative
 * zero survives, and then through FixedText. Unit texts and their separator come from
 * cValueInterpreterUnitsTr.
 */
#include "common/values/ZVCCFormat.h"

#include "common/values/ValueInterpreterUnitsTr.h"
#include "kernel/Convert.h"

#include <QChar>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace {

using tFormat = cZVCCFormat;

// kPowersOfTen is indexed by the place count, so ToDecimalPlaces returns any count above
// kMaxPlaces unchanged.
constexpr int kMaxPlaces = 4;
constexpr double kPowersOfTen[kMaxPlaces + 1] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
// From here on every double is a whole number, so there is nothing to cut or
// round; below it the scaled value fits an integer exactly.
constexpr double kWholeFrom = 9007199254740992.0; // 2^53

// Levels within +-0.2 dB (in 1/256 dB) that GAIN_OFFSET_DB_FORCE_ZERO shows as 0.
constexpr GAIN kForceZeroGain = 51;
constexpr int kOffsetZero = 0x8000;

/// One unit of a time text: codes up to lastCode show in it, with two
/// decimals below twoPlacesBelow, one up to onePlaceUpTo and none above.
struct sTimeBand {
    // Bands are searched in order, so lastCode must rise from one band to the next; the final
    // 0xFFFF catches every code.
    int lastCode;
    double perSecond;
    const char* unit;
    const char* disambiguation;
    int twoPlacesBelow;
    int onePlaceUpTo;
};

// The band edges are the codes of 10 us, 100 us, 1 ms ... 100 s: every unit
// shows 2 decimals below 10, 1 below 100 and none above.
constexpr sTimeBand kTimeBands[] = {
    {17873, 1e6, "µs", "Units: microseconds", 5958, 11915},
    {35746, 1e3, "ms", "Units: milliseconds", 23832, 29789},
    {0xFFFF, 1.0, "s", "Units: seconds", 41705, 47662}};
// The same edges for twice the time of a code.
constexpr sTimeBand kDoubledTimeBands[] = {
    {16079, 1e6, "µs", "Units: microseconds", 4165, 10122},
    {33953, 1e3, "ms", "Units: milliseconds", 22038, 27995},
    {0xFFFF, 1.0, "s", "Units: seconds", 39912, 45869}};

QString Decimal(qint64 n)
{
    return QString::number(n);
}

QString Decibels(bool compressUnits)
{
    return cValueInterpreterUnitsTr::Unit("dB", "Units: Decibels", compressUnits);
}

QString Seconds(bool compressUnits)
{
    return cValueInterpreterUnitsTr::Unit("s", "Units: seconds", compressUnits);
}

QString Fixed(double value, tFormat::eZVCCTypeDecimalPlaces p)
{
    return tFormat::FixedText(value, p);
}

// The value is cut first, so it is never rounded up: 1.999 cut to two places gives 1.99, and
// FixedText then prints it unchanged.
QString Truncated(double value, tFormat::eZVCCTypeDecimalPlaces p)
{
    return tFormat::FixedText(tFormat::TruncateToDecimalPlaces(p, value), p);
}

QString Hex(UWORD code)
{
    return QStringLiteral("0x%1").arg(code, 4, 16, QLatin1Char('0'));
}

cValueUnitStrings InterpretGain(UWORD code, double exponent, tFormat::eZVCCType type,
                                tFormat::eZVCCTypeDecimalPlaces p, bool compressUnits)
{
    const QString units = type == tFormat::GAIN_OFFSET_DB_NO_UNITS ? QString() : Decibels(compressUnits);
    // Code 0 shows "<-40" for the SUB_40 type and "-Inf" for the other types; only the padded type
    // formats it as a number.
    if (code == 0 && type != tFormat::PADDED_GAIN_OFFSET_DB) {
        return {type == tFormat::GAIN_OFFSET_DB_SUB_40 ? tFormat::tr("<-40") : tFormat::tr("-Inf"), units};
    }
    GAIN gain = UWORDToGAIN(code);
    // For the force-zero type, a level of at most 51 steps of 1/256 dB is set to 0 before
    // truncation; for example, -40 (about -0.16 dB) shows as 0.
    if (type == tFormat::GAIN_OFFSET_DB_FORCE_ZERO && std::abs(gain) <= kForceZeroGain) {
        gain = 0;
    }
    // The level is truncated before the padding exponent is added, so the exponent itself is never
    // cut; FixedText later rounds the sum.
    double db = tFormat::TruncateToDecimalPlaces(p, gain / 256.0);
    if (type == tFormat::PADDED_GAIN_OFFSET_DB) {
        db += exponent / 256.0;
    }
    return {Fixed(db, p), units};
}

template <std::size_t tBands>
cValueUnitStrings InterpretTime(UWORD code, double seconds, const sTimeBand (&bands)[tBands], bool compressUnits)
{
    // This is the first band whose lastCode is at least the code. The last band ends at 0xFFFF, so
    // every UWORD code finds a band.
    const sTimeBand* band = std::find_if(std::begin(bands), std::end(bands),
                                         [code](const sTimeBand& b) { return code <= b.lastCode; });
    // The place count is chosen from the code, not from the time; the time is then rounded to that
    // count and printed with the same count.
    const int places = code < band->twoPlacesBelow ? 2 : code <= band->onePlaceUpTo ? 1 : 0;
    const double shown = tFormat::RoundToDecimalPlaces(places, seconds * band->perSecond);
    return {tFormat::FixedText(shown, places),
            cValueInterpreterUnitsTr::Unit(band->unit, band->disambiguation, compressUnits)};
}

cValueUnitStrings InterpretTime(UWORD code, tFormat::eZVCCType type, bool compressUnits)
{
    if (type == tFormat::TIME_SEC_DOUBLED) {
        return InterpretTime(code, 2.0 * UWORDToTime(code), kDoubledTimeBands, compressUnits);
    }
    // The inverted type reads the code from the top, so 0xFFFF is shown as code 0 would be, and 0
    // as 0xFFFF.
    const UWORD shown = type == tFormat::TIME_SEC_INVERTED ? UWORD(0xFFFF - code) : code;
    return InterpretTime(shown, UWORDToTime(shown), kTimeBands, compressUnits);
}

cValueUnitStrings InterpretTemperature(UWORD code, tFormat::eZVCCType type, tFormat::eZVCCTypeDecimalPlaces p,
                                       bool compressUnits)
{
    // Codes are offset around 0x8000 in steps of 1/256 degree: 0x8100 gives 256 / 256 = 1.0 °C,
    // and codes below 0x8000 give negative temperatures.
    const double celsius = (code - kOffsetZero) / 256.0;
    if (type == tFormat::TEMP_C) {
        return {Truncated(celsius, p), cValueInterpreterUnitsTr::Unit("°C", "Units: degrees Celsius", compressUnits)};
    }
    // Single precision, as the readings have always been shown.
    const float fahrenheit = float(celsius * 1.8) + 32.0f;
    return {Truncated(double(fahrenheit), p),
            cValueInterpreterUnitsTr::Unit("°F", "Units: degrees Fahrenheit", compressUnits)};
}

/// Texts of the raw types: the code itself, scaled, offset or in hex.
cValueUnitStrings InterpretRaw(UWORD code, tFormat::eZVCCType type, tFormat::eZVCCTypeDecimalPlaces p)
{
    // offset is signed: code 0x7F00 gives -256, which RAW_OFFSET_DIVIDED_100 shows as -2.56 at two
    // places.
    const int offset = code - kOffsetZero;
    switch (type) {
    case tFormat::DOUBLED_VALUE: return {Decimal(2 * code), {}};
    case tFormat::RAW_DIVIDED_10: return {Fixed(code / 10.0, p), {}};
    case tFormat::RAW_DIVIDED_100: return {Fixed(code / 100.0, p), {}};
    case tFormat::RAW_DIVIDED_1000: return {Fixed(code / 1000.0, p), {}};
    case tFormat::RAW_DIVIDED_10000: return {Fixed(code / 10000.0, p), {}};
    case tFormat::RAW_PLUS_1: return {Decimal(code + 1), {}};
    case tFormat::RAW_OFFSET: return {Decimal(offset), {}};
    case tFormat::RAW_OFFSET_DIVIDED_10: return {Fixed(offset / 10.0, p), {}};
    case tFormat::RAW_OFFSET_DIVIDED_100: return {Fixed(offset / 100.0, p), {}};
    case tFormat::RAW_HEX: return {Hex(code), {}};
    // A trailing 0 digit is appended to the hex text, so 255 shows as "0x00ff0".
    case tFormat::RAW_HEX_SHIFTED_1: return {Hex(code) + QLatin1Char('0'), {}};
    case tFormat::PERCENTAGE: return {Decimal(code), QStringLiteral("%")};
    default: return {Decimal(code), {}};
    }
}

/// x * 10^places as an integer (toward zero when `truncate`, else half away
/// from zero) over 10^places. Going through an integer keeps -0.4 from
/// becoming -0: the integer 0 has no sign.
double ToDecimalPlaces(int places, double x, bool truncate)
{
    if (places < 0 || places > kMaxPlaces) {
        return x;
    }
    const double scaled = x * kPowersOfTen[places];
    // The negated test also sends infinities and NaN back unchanged, and it keeps the int64 cast
    // below within range.
    if (!(std::abs(scaled) < kWholeFrom)) {
        return x; // also NaN
    }
    // Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3. Truncation instead relies on the
    // int64 cast, which cuts toward zero: -1.99 at one place scales to -19.9, becomes -19, and
    // gives -1.9.
    const double whole = truncate ? scaled : scaled >= 0 ? std::floor(scaled + 0.5) : std::ceil(scaled - 0.5);
    // For example, rounding -0.04 to one place scales to -0.4, and ceil(-0.9) gives -0.0. The cast
    // through int64 turns that into a plain 0, so the result is +0.0.
    return double(std::int64_t(whole)) / kPowersOfTen[places];
}

} // namespace

cZVCCFormat::cZVCCFormat(QObject* parent)
    : QObject(parent)
{
}

cZVCCFormat::cZVCCFormat(eZVCCType type, eZVCCTypeDecimalPlaces places, bool compressUnits, QObject* parent)
    : QObject(parent)
    , mZVCCType(type)
    , mDecimalPlaces(places)
    , mCompressUnits(compressUnits)
{
}

void cZVCCFormat::SetZVCCType(eZVCCType type)
{
    if (type != mZVCCType) {
        mZVCCType = type;
        emit zvCCTypeChanged();
    }
}

void cZVCCFormat::SetDecimalPlaces(eZVCCTypeDecimalPlaces places)
{
    if (places != mDecimalPlaces) {
        mDecimalPlaces = places;
        emit decimalPlacesChanged();
    }
}

void cZVCCFormat::SetCompressUnits(bool compressUnits)
{
    if (compressUnits != mCompressUnits) {
        mCompressUnits = compressUnits;
        emit compressUnitsChanged();
    }
}

cValueUnitStrings cZVCCFormat::GetValueUnitStrings(UWORD Value, double Exponent)
{
    return InterpretValue(Value, Exponent, mZVCCType, mDecimalPlaces, mCompressUnits);
}

// These overloads take the type from the caller but still use the stored decimal places and
// compression flag; each call formats both texts and keeps one.
QString cZVCCFormat::interpretValue(UWORD Value, double Exponent, cZVCCFormat::eZVCCType Type)
{
    return InterpretValue(Value, Exponent, Type, mDecimalPlaces, mCompressUnits).GetValue();
}

QString cZVCCFormat::interpretUnits(UWORD Value, double Exponent, cZVCCFormat::eZVCCType Type)
{
    return InterpretValue(Value, Exponent, Type, mDecimalPlaces, mCompressUnits).GetUnits();
}

QString cZVCCFormat::interpretValue(UWORD Value, double Exponent)
{
    return GetValueUnitStrings(Value, Exponent).GetValue();
}

QString cZVCCFormat::interpretUnits(UWORD Value, double Exponent)
{
    return GetValueUnitStrings(Value, Exponent).GetUnits();
}

cValueUnitStrings cZVCCFormat::InterpretValue(UWORD Value, double Exponent, eZVCCType Type,
                                              eZVCCTypeDecimalPlaces p, bool compressUnits)
{
    switch (Type) {
    case GAIN_OFFSET_DB:
    case PADDED_GAIN_OFFSET_DB:
    case GAIN_OFFSET_DB_FORCE_ZERO:
    case GAIN_OFFSET_DB_NO_UNITS:
    case GAIN_OFFSET_DB_SUB_40: return InterpretGain(Value, Exponent, Type, p, compressUnits);
    case TIME_SEC:
    case TIME_SEC_INVERTED:
    case TIME_SEC_DOUBLED: return InterpretTime(Value, Type, compressUnits);
    case FREQ_HZ: return InterpretFrequency(UWORDToFrequency(Value), compressUnits);
    case FREQ_HZ_COMPACT: return InterpretFrequencyCompact(UWORDToFrequency(Value), compressUnits);
    case DELAY_TIME_SAMPLES:
        return {Decimal(Value), cValueInterpreterUnitsTr::Unit("S", "Units: samples", compressUnits)};
    case TEMP_C:
    case TEMP_F: return InterpretTemperature(Value, Type, p, compressUnits);
    // The code divided by 256 is the time in seconds, cut to the stored places: 0x0180 gives 384 /
    // 256 = 1.5 s.
    case TIME_8_DOT_8_SECONDS: return {Truncated(Value / 256.0, p), Seconds(compressUnits)};
    default: return InterpretRaw(Value, Type, p);
    }
}

cValueUnitStrings cZVCCFormat::InterpretFrequency(double hz, bool compressUnits)
{
    // From 1000 Hz up the value is shown in kHz with two decimals, so 1234.5 Hz shows 1.23. From
    // 100 Hz up to 1000 Hz it is shown in whole hertz, and below 100 Hz with one decimal.
    if (hz >= 1000.0) {
        return {FixedText(RoundToDecimalPlaces(2, hz / 1000.0), 2),
                cValueInterpreterUnitsTr::Unit("kHz", "Units: kilohertz", compressUnits)};
    }
    const QString hertz = cValueInterpreterUnitsTr::Unit("Hz", "Units: Hertz", compressUnits);
    if (hz >= 100.0) {
        return {FixedText(RoundToDecimalPlaces(0, hz), 0), hertz};
    }
    // The band is chosen before rounding, so 99.96 Hz rounds to 100.0 and is shown as "100.0" with
    // one decimal.
    return {FixedText(RoundToDecimalPlaces(1, hz), 1), hertz};
}

cValueUnitStrings cZVCCFormat::InterpretFrequencyCompact(double hz, bool compressUnits)
{
    // From 1000 Hz up the compact form shows one decimal with the unit "k", so 1250 Hz shows 1.3.
    // Lower frequencies use the full form.
    if (hz >= 1000.0) {
        return {FixedText(RoundToDecimalPlaces(1, hz / 1000.0), 1),
                cValueInterpreterUnitsTr::Unit("k", "Units: kilohertz", compressUnits)};
    }
    return InterpretFrequency(hz, compressUnits);
}

QString cZVCCFormat::InterpretFrequencyShort(double hz, bool whole)
{
    if (hz >= 1000.0) {
        // QString::arg(double) uses its shortest default format, so 1500 Hz gives "1.5k", and with
        // whole set it rounds to "2k".
        return QStringLiteral("%1k").arg(RoundToDecimalPlaces(whole ? 0 : 2, hz / 1000.0));
    }
    // Below 99.95 Hz one decimal is kept unless whole is set, so 50.25 Hz gives "50.3"; from 99.95
    // Hz up the value is rounded to whole hertz.
    return QString::number(RoundToDecimalPlaces(whole || hz >= 99.95 ? 0 : 1, hz));
}

QString cZVCCFormat::InterpretSignedGain(UWORD code, float scale)
{
    // The level is computed in float and scaled after conversion to dB. The sign test uses the
    // unrounded level, so 0.3 dB shows "+0".
    const float db = float(UWORDToGAIN(code)) / 256.0f * scale;
    const QString text = FixedText(double(db), 0);
    return db > 0.0f ? QStringLiteral("+%1").arg(text) : text;
}

double cZVCCFormat::RoundToDecimalPlaces(int places, double x)
{
    return ToDecimalPlaces(places, x, false);
}

double cZVCCFormat::TruncateToDecimalPlaces(int places, double x)
{
    return ToDecimalPlaces(places, x, true);
}

QString cZVCCFormat::FixedText(double value, int places)
{
    QString text = QString::number(value, 'f', places);
    // Rounding can leave a sign on nothing but zeros ("-0", "-0.00").
    const bool zero = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        // Only '-', '0' and '.' count as zero characters, so "-0.00" loses its sign while "-0.01"
        // keeps it.
        return c == QLatin1Char('-') || c == QLatin1Char('0') || c == QLatin1Char('.');
    });
    if (zero && text.startsWith(QLatin1Char('-'))) {
        text.remove(0, 1);
    }
    return text;
}
