/*
 * Turns a 16-bit parameter code into a value text and a unit text for the project's own format
 * types. InterpretValue switches on the type. Delay codes are sample counts at 96 kHz, scaled to
 * milliseconds, feet or metres. Decay, width and pan go to the helpers in the unnamed namespace.
 * Graphic-EQ gains are rescaled and passed to the common gain rule. An object fixes one type at
 * construction, and GetValueUnitStrings forwards to the static InterpretValue with the object's
 * decimal places and unit style, so callers without an object can use the static form.
 */
#include "ui/values/ProjectCCFormat.h"

#include "common/values/ValueInterpreterUnitsTr.h"
#include "device/dsp/BandWidth.h"
#include "kernel/Convert.h"
#include "kernel/Log.h"

#include <cmath>

namespace {

using tFormat = cProjectCCFormat;

constexpr double kSampleRate = 96000.0;
constexpr double kFeetPerMetre = 3.28;
constexpr double kFrameMs = 20.0;
// The highest code with a text: the high byte indexes gBandWidthText, so it must stay below
// NUMBER_OF_WIDTH_VALUES.
constexpr int kLastWidthCode = NUMBER_OF_WIDTH_VALUES * 256 - 1;
// The pan code shown as 0; codes below it read L and codes above it read R, by their distance from
// it.
constexpr int kPanCentre = 37;
// A graphic-EQ band gain code 0..255 spans -12 dB to +12 dB as a gain code.
constexpr double kGeqGainStep = 24.094117647058823;
constexpr int kGeqGainBottom = 0x7400;

QString Milliseconds(bool compressUnits)
{
    return cValueInterpreterUnitsTr::Unit("ms", "Units: milliseconds", compressUnits);
}

QString Truncated(double value, int places)
{
    return tFormat::FixedText(tFormat::TruncateToDecimalPlaces(places, value), places);
}

/// The time in ms to fall 10 dB at the code's level change per 20 ms frame.
cValueUnitStrings InterpretDecayRate(UWORD code, bool compressUnits)
{
    const double dbPerFrame = UWORDToGAIN(code) / 256.0;
    if (dbPerFrame == 0.0) {
        // No change per frame never falls 10 dB: no finite time to show.
        LOG_ERROR("A rate of 0 dB per frame (code 0x%X) never falls 10 dB", unsigned(code));
        return {tFormat::tr("Inf"), Milliseconds(compressUnits)};
    }
    // The time to move 10 dB at dbPerFrame per 20 ms frame: a dbPerFrame of 2 gives |10 / 0.1| =
    // 100 ms. The abs makes a falling rate and a rising rate read alike.
    const double ms = std::abs(10.0 / (dbPerFrame / kFrameMs));
    // Fewer places as the time grows: 99.5 ms shows two places, 100 ms shows one and 1000 ms shows
    // none.
    const int places = ms < 100.0 ? 2 : ms < 1000.0 ? 1 : 0;
    return {Truncated(ms, places), Milliseconds(compressUnits)};
}

cValueUnitStrings InterpretWidth(UWORD code)
{
    if (code > kLastWidthCode) {
        LOG_ERROR("%d / 256 == %d >= NUMBER_OF_WIDTH_VALUES", code, code >> 8);
        return {};
    }
    // Only the high byte picks the text, so 0x0305 and 0x03FF both show entry 3.
    return {QString::fromLatin1(gBandWidthText[code >> 8]), {}};
}

cValueUnitStrings InterpretPan(UWORD code)
{
    if (code < kPanCentre) {
        // The number is right-aligned in two characters, so code 30 gives "L  7".
        return {QStringLiteral("L %1").arg(kPanCentre - code, 2), {}};
    }
    if (code == kPanCentre) {
        return {QStringLiteral("     0"), {}};
    }
    return {QStringLiteral("R %1").arg(code - kPanCentre, 2), {}};
}

} // namespace

// The base gets DERIVED_TYPE; the real type is kept here and applied by GetValueUnitStrings.
cProjectCCFormat::cProjectCCFormat(eProjectCCType projectType, eZVCCTypeDecimalPlaces places, bool compressUnits,
                                   QObject* parent)
    : cZVCCFormat(DERIVED_TYPE, places, compressUnits, parent)
    , mProjectCCType(projectType)
{
}

// Uses the type fixed at construction, with the decimal places and unit style held by the base.
cValueUnitStrings cProjectCCFormat::GetValueUnitStrings(UWORD Value, double Exponent)
{
    return InterpretValue(Value, Exponent, mProjectCCType, GetDecimalPlaces(), GetCompressUnits());
}

cValueUnitStrings cProjectCCFormat::InterpretValue(UWORD Value, double Exponent, eProjectCCType Type,
                                                   eZVCCTypeDecimalPlaces p, bool compressUnits)
{
    // Codes are sample counts at 96 kHz: 960 is 0.01 s, which shows as 10 ms, as 3.43 m with an
    // Exponent of 343, and as 3.43 × 3.28 ft.
    const double seconds = Value / kSampleRate;
    switch (Type) {
    case DELAY_TIME_MS_96K: return {Truncated(seconds * 1000.0, p), Milliseconds(compressUnits)};
    case DELAY_DISTANCE_FT_96K:
        return {Truncated(seconds * Exponent * kFeetPerMetre, p),
                cValueInterpreterUnitsTr::Unit("ft", "Units: feet", compressUnits)};
    case DELAY_DISTANCE_M_96K:
        return {Truncated(seconds * Exponent, p), cValueInterpreterUnitsTr::Unit("m", "Units: meters", compressUnits)};
    case DB_PER_FRAME_TO_MS_PER_10DB: return InterpretDecayRate(Value, compressUnits);
    case FILTER_WIDTH: return InterpretWidth(Value);
    case PAN: return InterpretPan(Value);
    case GEQ_BAND_GAIN:
        // Scales the code into the range of the common gain rule, truncating toward zero through
        // int; code 0 becomes 0x7400.
        return cZVCCFormat::InterpretValue(UWORD(int(Value * kGeqGainStep) + kGeqGainBottom), Exponent,
                                           GAIN_OFFSET_DB, p, compressUnits);
    // Both texts are empty.
    case SUPPRESS_VALUE_OUPUT: return {};
    // An unknown type is logged, and the raw code is shown as a decimal number with no unit.
    default: LOG_ERROR("Unhandled type: %d", int(Type)); return {QString::number(Value), {}};
    }
}
