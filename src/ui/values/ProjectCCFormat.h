#pragma once

#include "common/values/ZVCCFormat.h"

/// The project's own value formats, numbered on from the common ones: delay
/// times and distances at 96 kHz, decay rates, filter widths, pan and
/// graphic-EQ band gains.
/// Threading: GUI thread for the object; the static conversion on any thread.
class cProjectCCFormat : public cZVCCFormat {
    Q_OBJECT

public:
    enum eProjectCCType : int {
        DELAY_TIME_MS_96K = 27,
        DELAY_DISTANCE_FT_96K = 28,
        DELAY_DISTANCE_M_96K = 29,
        DB_PER_FRAME_TO_MS_PER_10DB = 30,
        FILTER_WIDTH = 31,
        PAN = 32,
        GEQ_BAND_GAIN = 33,
        SUPPRESS_VALUE_OUPUT = 34
    };
    Q_ENUM(eProjectCCType)

    explicit cProjectCCFormat(eProjectCCType projectType, eZVCCTypeDecimalPlaces places = NO_DECIMAL_PLACES,
                              bool compressUnits = false, QObject* parent = nullptr);

    eProjectCCType GetProjectCCType() const { return mProjectCCType; }

    /// Both texts of `Value` under this object's project type.
    cValueUnitStrings GetValueUnitStrings(UWORD Value, double Exponent) override;

    /// Every project rule: `Value` as `Type` with `p` decimal places where the
    /// type takes them. `Exponent` is the speed of sound in metres per second
    /// for the distance types.
    static cValueUnitStrings InterpretValue(UWORD Value, double Exponent, eProjectCCType Type,
                                            eZVCCTypeDecimalPlaces p, bool compressUnits);

private:
    eProjectCCType mProjectCCType;
};
